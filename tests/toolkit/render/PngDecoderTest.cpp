// The decoder of plain PNGs against the system decoder: what it takes it
// decodes to the same pixels, row filters and split data included; what it
// leaves (other kinds, colour chunks, any damage) the system decoder still
// decides, so an image looks the same whichever decoder took it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <zlib.h>

#include "tests/toolkit/render/ImageTestSupport.h"
#include "toolkit/render/CGdiPlusSession.h"
#include "toolkit/render/CImageData.h"
#include "toolkit/render/PngDecoder.h"

namespace {

// Builds PNGs from known pixels, runs them through DecodePlainPng and compares the outcome with
// those pixels and with GDI+. Pattern supplies the pixels, FilteredRows turns them into scanlines,
// Compressed packs them, and chunk lists passed to PngOf frame the result. Images that are
// accepted must match exactly; those refused must leave the output untouched, and DecodeImage must
// then agree with GDI+ wherever it succeeds. Sizes, truncation and null pointers are tested
// against DecodePlainPng alone.
constexpr uint32_t kSide = 16384;
// This is 33,554,432 pixels, far below kSide squared, so an image can pass the side limit and
// still exceed this one.
constexpr uint64_t kPixels = 32u << 20;

// Picks whichever of left (a), above (b) and upper left (c) lies closest to a + b - c. For 10, 20
// and 12 the estimate is 18, the distances are 8, 2 and 6, and the result is 20. Ties go to a,
// then b; the PNG standard fixes that order, and another order would give bytes that decoders
// restore wrongly.
unsigned char Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<unsigned char>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Rows of straight ARGB pixels, each row filtered with filters[y % size].
std::vector<unsigned char> FilteredRows(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb, bool alpha,
                                        const std::vector<unsigned char>& filters)
{
    const size_t bpp = alpha ? 4 : 3, length = width * bpp;
    // The unfiltered bytes of all rows are laid out first, because each filter predicts from
    // unfiltered neighbours, including those in the row above.
    std::vector<std::vector<unsigned char>> plain(height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t p = argb[y * width + x];
            plain[y].insert(plain[y].end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                             static_cast<unsigned char>(p)});
            if (alpha) plain[y].push_back(static_cast<unsigned char>(p >> 24));
        }
    }
    std::vector<unsigned char> rows;
    for (uint32_t y = 0; y < height; ++y) {
        // filters must not be empty, or the remainder divides by zero. With {0, 4}, even rows are
        // unfiltered and odd rows use Paeth.
        const unsigned char filter = filters[y % filters.size()];
        rows.push_back(filter);
        for (size_t i = 0; i < length; ++i) {
            // The left neighbour is the same channel of the previous pixel, so it lies bpp bytes
            // back and not one. Neighbours outside the image count as zero, so the very first
            // pixel is stored unchanged under every filter.
            const int a = i >= bpp ? plain[y][i - bpp] : 0, b = y > 0 ? plain[y - 1][i] : 0;
            const int c = y > 0 && i >= bpp ? plain[y - 1][i - bpp] : 0;
            // The average is taken in int, so 200 and 100 give 150; a sum kept in one byte would
            // wrap before the division.
            const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? Paeth(a, b, c) : 0;
            // The difference wraps modulo 256: 5 with a prediction of 10 is stored as 251, and
            // adding 10 back yields 261, which is 5 again in a byte.
            rows.push_back(static_cast<unsigned char>(plain[y][i] - predicted));
        }
    }
    return rows;
}

std::vector<unsigned char> Compressed(const std::vector<unsigned char>& raw)
{
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(size);
    compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    // compress has replaced the capacity in size with the real length; unused bytes left at the
    // end would count as data after the stream.
    packed.resize(size);
    return packed;
}

// The compressed rows as IDAT chunks of about equal size.
std::vector<PngChunk> DataChunks(const std::vector<unsigned char>& packed, size_t pieces)
{
    std::vector<PngChunk> chunks;
    // Rounding up keeps the count at or below pieces: 10 bytes in 3 pieces gives a step of 4 and
    // chunks of 4, 4 and 2. When pieces exceeds the byte count the step is 1, so every byte gets
    // its own chunk. pieces must not be zero.
    const size_t step = (packed.size() + pieces - 1) / pieces;
    for (size_t at = 0; at < packed.size(); at += step) {
        chunks.push_back({"IDAT", {packed.begin() + at, packed.begin() + std::min(packed.size(), at + step)}});
    }
    return chunks;
}

std::vector<uint32_t> Pattern(uint32_t width, uint32_t height, bool alpha)
{
    std::vector<uint32_t> argb;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Each channel follows its own formula, so swapped channels or shifted rows show up.
            // With alpha, pixel (1, 1) is 0x46300ADD. Pixel (0, 0) is 0x000003FF, fully
            // transparent yet coloured, so a decoder that drops colour under zero alpha fails. The
            // blue term may pass below zero, but unsigned wrapping and the mask keep it defined.
            const uint32_t a = alpha ? (x * 53 + y * 17) & 0xFF : 0xFF;
            argb.push_back(a << 24 | ((x * 37 + y * 11) & 0xFF) << 16 | ((x * y * 7 + 3) & 0xFF) << 8 |
                           ((255 - x * 29 - y * 5) & 0xFF));
        }
    }
    return argb;
}

// Converts straight pixels to the form expected from CImageData, whereas PlainPng and
// SystemDecodedArgb are compared as straight ARGB.
std::vector<uint32_t> Premultiplied(const std::vector<uint32_t>& argb)
{
    std::vector<uint32_t> out;
    for (uint32_t p : argb) out.push_back(PremultiplyArgb(p));
    return out;
}

// filters repeats down the rows, pieces is the number of data chunks asked for, and textChunk puts
// a harmless chunk before the data.
struct PlainCase {
    const char* what;
    uint32_t width, height;
    bool alpha;
    std::vector<unsigned char> filters;
    size_t pieces;
    bool textChunk;
};

// GoogleTest finds this through the namespace of PlainCase, so the two must stay together; it
// makes failures show the case's description.
void PrintTo(const PlainCase& c, std::ostream* out)
{
    *out << c.what;
}

class PlainPngCase : public ::testing::TestWithParam<PlainCase> {
protected:
    // As a fixture member the session is open before the test body starts and closes after it
    // ends.
    CGdiPlusSession gdiplus_;
};

TEST_P(PlainPngCase, DecodesToThePixelsTheSystemDecoderGives)
{
    const PlainCase& c = GetParam();
    const std::vector<uint32_t> argb = Pattern(c.width, c.height, c.alpha);
    // Colour type 6 is RGBA and 2 is RGB; it has to agree with the bytes per pixel that
    // FilteredRows chooses from the same flag.
    std::vector<PngChunk> chunks = {{"IHDR", PngHeader(c.width, c.height, 8, c.alpha ? 6 : 2)}};
    if (c.textChunk) chunks.push_back({"tEXt", {'k', 0, 'v'}});
    // The vector returned by DataChunks lives until the loop ends, so its elements can be moved
    // out. The inner temporaries are gone by then, but the chunks hold copies of the bytes.
    for (PngChunk& data : DataChunks(Compressed(FilteredRows(c.width, c.height, argb, c.alpha, c.filters)), c.pieces)) {
        chunks.push_back(std::move(data));
    }
    chunks.push_back({"IEND", {}});
    const std::vector<unsigned char> png = PngOf(chunks);

    PlainPng plain;
    ASSERT_TRUE(DecodePlainPng(png.data(), png.size(), kSide, kPixels, &plain)) << c.what;
    EXPECT_EQ(plain.width, c.width);
    EXPECT_EQ(plain.height, c.height);
    EXPECT_EQ(plain.argb, argb) << c.what;

    const auto system = SystemDecodedArgb(png);
    ASSERT_TRUE(system.has_value()) << c.what;
    EXPECT_EQ(*system, argb) << c.what << ": the test's own encoding is what the system decoder reads";
    CImageData image;
    ASSERT_TRUE(DecodeImage(png.data(), png.size(), 0, &image));
    // The pixels are read as one unbroken run of width times height values, with the count taken
    // from the source pattern.
    const std::vector<uint32_t> decoded(image.GetPixels(), image.GetPixels() + argb.size());
    EXPECT_EQ(decoded, Premultiplied(*system)) << c.what;
    EXPECT_EQ(image.Get().hasAlpha, c.alpha) << c.what;
}

// The reversed filter list starts with Paeth, so a first row with no row above it is covered, and
// the one-column case has no left neighbours at all. In the last case 500 exceeds the size of the
// packed data, giving one byte per chunk.
INSTANTIATE_TEST_SUITE_P(
    EveryFilterAndLayout, PlainPngCase,
    ::testing::Values(PlainCase{"no filter, alpha", 5, 4, true, {0}, 1, false},
                      PlainCase{"sub, alpha", 7, 3, true, {1}, 1, false},
                      PlainCase{"up, alpha", 7, 3, true, {2}, 1, false},
                      PlainCase{"average, alpha", 9, 5, true, {3}, 1, false},
                      PlainCase{"paeth, alpha", 9, 5, true, {4}, 1, false},
                      PlainCase{"each filter in turn, alpha, three data chunks", 17, 11, true, {0, 1, 2, 3, 4}, 3, true},
                      PlainCase{"each filter in turn, no alpha", 13, 10, false, {4, 3, 2, 1, 0}, 2, false},
                      PlainCase{"one pixel", 1, 1, true, {4}, 1, false},
                      PlainCase{"one column", 1, 9, false, {1, 2, 3, 4}, 1, true},
                      PlainCase{"data split into byte-sized chunks", 6, 6, true, {4, 2}, 500, false}));

// What the decoder leaves alone; the system decoder's verdict stands.
struct LeftCase {
    const char* what;
    std::vector<unsigned char> png;
};

std::vector<LeftCase> LeftCases()
{
    const std::vector<uint32_t> argb = Pattern(4, 4, true);
    // Each row takes 17 bytes, one for the filter and 4 times 4 for the pixels, 68 in all; the
    // cases below cut and extend by that unit.
    const std::vector<unsigned char> rows = FilteredRows(4, 4, argb, true, {0, 4});
    const std::vector<unsigned char> packed = Compressed(rows);
    const std::vector<unsigned char> header = PngHeader(4, 4, 8, 6);
    // Frames the data the same way for each case, so that a case differs in the part it passes.
    // PngOf computes the CRCs from the altered bytes, so the damage has to be noticed in the
    // content and not by a chunk checksum.
    auto with = [&](std::vector<PngChunk> before, std::vector<unsigned char> data, std::vector<unsigned char> ihdr) {
        std::vector<PngChunk> chunks = {{"IHDR", ihdr}};
        chunks.insert(chunks.end(), before.begin(), before.end());
        chunks.push_back({"IDAT", data});
        chunks.push_back({"IEND", {}});
        return PngOf(chunks);
    };
    const std::vector<unsigned char> sound = with({}, packed, header);
    std::vector<unsigned char> badFilter = rows;
    // Byte 0 is the filter type of the first row, and PNG defines types 0 to 4.
    badFilter[0] = 5;
    // Exactly one row is removed here and one row of zeros is added below. Both are compressed
    // afresh, so the zlib stream itself is valid and just the amount of data is wrong.
    std::vector<unsigned char> shortRows(rows.begin(), rows.end() - 17);
    std::vector<unsigned char> longRows = rows;
    longRows.insert(longRows.end(), 17, 0);
    // Removes the four-byte checksum that ends a zlib stream and the last two bytes of compressed
    // data before it.
    std::vector<unsigned char> cut(packed.begin(), packed.end() - 6);
    std::vector<unsigned char> trailing = packed;
    trailing.insert(trailing.end(), {1, 2, 3});
    std::vector<unsigned char> corrupt = packed;
    // The first two bytes are the zlib header; flipping the third leaves that header valid and
    // damages the compressed data itself.
    corrupt[2] ^= 0xFF;
    const std::vector<unsigned char> grey = Compressed(std::vector<unsigned char>(4 * 5, 0x40));
    // Four rows of three bytes: filter 0, then palette indices 0 and 1 for a picture two pixels
    // wide.
    const std::vector<unsigned char> palette = Compressed({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
    const std::vector<unsigned char> wide = Compressed(std::vector<unsigned char>(4 * (1 + 4 * 8), 0x7F));

    // The transparency case has its rows rebuilt without alpha because PNG forbids tRNS with
    // colour type 6. In the case of separated data chunks the two halves join to an intact stream,
    // so the text chunk between them is the sole irregularity. The last case drops 12 bytes,
    // exactly one empty IEND: length, type and CRC.
    return {
        {"palette", PngOf({{"IHDR", PngHeader(2, 4, 8, 3)}, {"PLTE", {255, 0, 0, 0, 0, 255}}, {"IDAT", palette}, {"IEND", {}}})},
        {"grey", PngOf({{"IHDR", PngHeader(4, 4, 8, 0)}, {"IDAT", grey}, {"IEND", {}}})},
        {"16 bits a sample", PngOf({{"IHDR", PngHeader(4, 4, 16, 6)}, {"IDAT", wide}, {"IEND", {}}})},
        {"interlaced", with({}, packed, PngHeader(4, 4, 8, 6, 1))},
        {"gamma chunk", with({{"gAMA", {0, 0, 0xB1, 0x8F}}}, packed, header)},
        {"transparency chunk", with({{"tRNS", {0, 1, 0, 2, 0, 3}}}, Compressed(FilteredRows(4, 4, argb, false, {0})),
                                    PngHeader(4, 4, 8, 2))},
        {"unknown ancillary chunk", with({{"vpAg", {0, 0, 0, 4, 0, 0, 0, 4, 0}}}, packed, header)},
        {"unknown filter", with({}, Compressed(badFilter), header)},
        {"rows missing", with({}, Compressed(shortRows), header)},
        {"more data than rows", with({}, Compressed(longRows), header)},
        {"stream cut short", with({}, cut, header)},
        {"bytes after the stream", with({}, trailing, header)},
        {"stream damaged", with({}, corrupt, header)},
        {"data chunks apart", PngOf({{"IHDR", header},
                                     {"IDAT", {packed.begin(), packed.begin() + 8}},
                                     {"tEXt", {'k', 0, 'v'}},
                                     {"IDAT", {packed.begin() + 8, packed.end()}},
                                     {"IEND", {}}})},
        {"no data", PngOf({{"IHDR", header}, {"IEND", {}}})},
        {"no end", std::vector<unsigned char>(sound.begin(), sound.end() - 12)},
    };
}

TEST(DecodePlainPng, LeavesOtherKindsAndDamageToTheSystemDecoder)
{
    CGdiPlusSession gdiplus;
    for (const LeftCase& c : LeftCases()) {
        PlainPng plain;
        // None of the pictures is 99 wide, so any write to the result before the refusal would
        // show.
        plain.width = 99;
        EXPECT_FALSE(DecodePlainPng(c.png.data(), c.png.size(), kSide, kPixels, &plain)) << c.what;
        EXPECT_EQ(plain.width, 99u) << c.what << ": the result is left as it was";
        // Whatever the system decoder makes of it, decoding neither crashes nor differs from it.
        CImageData image;
        const bool decoded = DecodeImage(c.png.data(), c.png.size(), 0, &image);
        const auto system = SystemDecodedArgb(c.png);
        if (!decoded) continue;  // refused by the header check or by the system decoder
        // DecodePlainPng has already refused these bytes, so if DecodeImage accepts them, GDI+
        // must be able to decode them too.
        ASSERT_TRUE(system.has_value()) << c.what;
        const std::vector<uint32_t> pixels(image.GetPixels(), image.GetPixels() + system->size());
        EXPECT_EQ(pixels, Premultiplied(*system)) << c.what;
    }
}

TEST(DecodePlainPng, RefusesSizesBeyondTheLimitsAndEveryTruncation)
{
    const std::vector<uint32_t> argb = Pattern(8, 8, true);
    const std::vector<unsigned char> png = PngOf(
        {{"IHDR", PngHeader(8, 8, 8, 6)}, {"IDAT", Compressed(FilteredRows(8, 8, argb, true, {1, 4}))}, {"IEND", {}}});
    PlainPng plain;
    // Both limits are inclusive: 8 by 8 passes with a side of 8 and 64 pixels, and lowering either
    // limit by one is enough for a refusal.
    EXPECT_TRUE(DecodePlainPng(png.data(), png.size(), 8, 64, &plain));
    EXPECT_FALSE(DecodePlainPng(png.data(), png.size(), 7, 64, &plain)) << "a side beyond the limit";
    EXPECT_FALSE(DecodePlainPng(png.data(), png.size(), 8, 63, &plain)) << "more pixels than the limit";
    // Runs through every proper prefix, from no bytes at all to a file missing just its last CRC
    // byte; even when all the pixel data is present, an incomplete ending must be refused.
    for (size_t size = 0; size < png.size(); ++size) {
        EXPECT_FALSE(DecodePlainPng(png.data(), size, kSide, kPixels, &plain)) << size;
    }
    // A null input or a null result has to give false; the size passed with the null input is
    // deliberately not zero.
    EXPECT_FALSE(DecodePlainPng(nullptr, png.size(), kSide, kPixels, &plain));
    EXPECT_FALSE(DecodePlainPng(png.data(), png.size(), kSide, kPixels, nullptr));
}

}  // namespace
