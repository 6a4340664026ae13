// Decoding images made at test time into premultiplied DIB sections.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <zlib.h>

#include <objidl.h>
#include <gdiplus.h>

#include "tests/toolkit/render/ImageTestSupport.h"
#include "tests/toolkit/render/TestFolder.h"
#include "toolkit/base/CSkinResources.h"
#include "toolkit/render/CGdiPlusSession.h"
#include "toolkit/render/CImageCache.h"
#include "toolkit/render/CImageData.h"
#include "toolkit/render/ImageHeaderCheck.h"

namespace {

// The chunks of a 4 x 4 palette image: two colours in stripes.
std::vector<PngChunk> PaletteChunks()
{
    std::vector<unsigned char> rows;
    // Each row is a filter byte of 0 followed by four palette indices, 0 1 0 1, which gives
    // vertical stripes. Four rows make 20 bytes.
    for (int y = 0; y < 4; ++y) rows.insert(rows.end(), {0, 0, 1, 0, 1});
    // compressBound gives the largest size the result can have. compress then writes the real size
    // into packedSize, and the buffer is cut to it so that no unused bytes end up in the IDAT
    // chunk.
    std::vector<unsigned char> packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(packedSize);
    // The order and sizes matter to the tests: they replace or swap chunks by index and compute
    // byte offsets from 25 bytes for IHDR and 18 for PLTE. Colour type 3 is a palette image, whose
    // index 0 is red and index 1 blue.
    return {{"IHDR", PngHeader(4, 4, 8, 3)}, {"PLTE", {255, 0, 0, 0, 0, 255}}, {"tEXt", {'a', 0, 'b'}},
            {"IDAT", packed}, {"IEND", {}}};
}

TEST(CGdiPlusSession, StartsGdiPlus)
{
    CGdiPlusSession session;
    EXPECT_TRUE(session.IsStarted());
}

TEST(DecodeImage, DecodesAPngWithAlphaIntoPremultipliedPixels)
{
    // Straight, not premultiplied ARGB, with alpha values of full, half, quarter and none to cover
    // the cases of the conversion.
    const std::vector<DWORD> pixels = {0xFFFF0000, 0x80FF0000, 0x00123456, 0xFF00FF00, 0x400000FF, 0xFFFFFFFF};
    const std::vector<unsigned char> png = MakePng(3, 2, pixels);
    CImageData image;
    ASSERT_TRUE(DecodeImage(png.data(), png.size(), 0, &image));
    ASSERT_TRUE(image.IsValid());
    EXPECT_NE(image.Get().bitmap, nullptr);
    EXPECT_EQ(image.Get().width, 3);
    EXPECT_EQ(image.Get().height, 2);
    EXPECT_TRUE(image.Get().hasAlpha);
    const DWORD* p = image.GetPixels();
    EXPECT_EQ(p[0], 0xFFFF0000u);
    // Premultiplied: red 255 * 128 / 255 = 128, so 0x80FF0000 becomes 0x80800000.
    EXPECT_EQ(p[1], 0x80800000u);
    // A fully transparent pixel loses its colour, as 0x123456 times an alpha of zero is zero.
    EXPECT_EQ(p[2], 0x00000000u);
    EXPECT_EQ(p[3], 0xFF00FF00u);
    // Blue 255 * 64 / 255 = 64, which is 0x40, the same as the alpha.
    EXPECT_EQ(p[4], 0x40000040u);
    EXPECT_EQ(p[5], 0xFFFFFFFFu);
}

TEST(DecodeImage, KeepsADeviceContextToDrawFromUntilTheImageGoes)
{
    const std::vector<unsigned char> png = MakePng(2, 2, std::vector<DWORD>(4, 0xFF336699));
    CImageData image;
    ASSERT_TRUE(DecodeImage(png.data(), png.size(), 0, &image));
    const HDC source = image.Get().source;
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(::GetObjectType(source), static_cast<DWORD>(OBJ_MEMDC));
    // The image's bitmap stays selected in its memory DC, so drawing can use the DC as its source
    // directly.
    EXPECT_EQ(::GetCurrentObject(source, OBJ_BITMAP), image.Get().bitmap);
    EXPECT_EQ(image.Get().pixels, image.GetPixels());

    CImageData moved(std::move(image));
    EXPECT_EQ(moved.Get().source, source);
    // The moved-from image must give up the DC as well. If it kept the handle, two objects would
    // own the same DC.
    EXPECT_EQ(image.Get().source, nullptr);
    moved.Reset();
    // GetObjectType returns 0 for a handle that is no longer valid, which is how the deletion can
    // be seen from outside.
    EXPECT_EQ(::GetObjectType(source), 0u) << "the DC is deleted with the image";
}

TEST(DecodeImage, DecodesAnOpaqueBitmapWithoutAlpha)
{
    // The colours carry no alpha byte. The decoded pixels below must have it filled in as 0xFF.
    const std::vector<DWORD> pixels = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
    const std::vector<unsigned char> bmp = MakeBmp(2, 2, pixels);
    CImageData image;
    ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), 0, &image));
    EXPECT_FALSE(image.Get().hasAlpha);
    EXPECT_EQ(image.GetPixels()[0], 0xFF102030u);
    EXPECT_EQ(image.GetPixels()[3], 0xFFA0B0C0u) << "rows come out top row first";
}

TEST(DecodeImage, MakesTheMaskColourTransparent)
{
    // The third pixel differs from the mask by one step of blue. It must survive, so the mask is
    // matched exactly and not by similarity.
    const std::vector<DWORD> pixels = {0xFF00FF, 0x00FF00, 0xFF00FE, 0xFF00FF};
    const std::vector<unsigned char> bmp = MakeBmp(2, 2, pixels);
    CImageData image;
    // The mask is given with an alpha of 0xFF, like the decoded pixels of an opaque image. The
    // other tests pass 0 here, for no mask.
    ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), 0xFFFF00FF, &image));
    EXPECT_TRUE(image.Get().hasAlpha);
    EXPECT_EQ(image.Get().mask, 0xFFFF00FFu);
    // A masked pixel becomes zero throughout, colour included, which is what premultiplied data
    // needs for a transparent pixel.
    EXPECT_EQ(image.GetPixels()[0], 0u);
    EXPECT_EQ(image.GetPixels()[1], 0xFF00FF00u);
    EXPECT_EQ(image.GetPixels()[2], 0xFFFF00FEu);
    EXPECT_EQ(image.GetPixels()[3], 0u);
}

TEST(DecodeImage, RefusesDataItCannotDecodeAndKeepsTheImageItHad)
{
    const std::vector<unsigned char> png = MakePng(4, 4, std::vector<DWORD>(16, 0xFF336699));
    CImageData image;
    ASSERT_TRUE(DecodeImage(png.data(), png.size(), 0, &image));
    // The handle is remembered to show that a failed decode leaves the output image as it was, and
    // does not reset it first.
    const HBITMAP kept = image.Get().bitmap;

    // Cut after the 8-byte PNG signature, cut at 33 bytes after the IHDR chunk (8 + 25), bytes of
    // no known format, and a BMP signature with almost nothing behind it.
    std::vector<std::vector<unsigned char>> broken = {
        std::vector<unsigned char>(png.begin(), png.begin() + 8),
        std::vector<unsigned char>(png.begin(), png.begin() + 33),
        std::vector<unsigned char>(100, 0xAB),
        {'B', 'M', 0, 0},
    };
    for (const auto& bytes : broken) {
        EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), 0, &image)) << bytes.size();
        EXPECT_EQ(image.Get().bitmap, kept);
    }
    // Bad arguments are refused like bad data: a null buffer with a length, a length of zero and a
    // null output.
    EXPECT_FALSE(DecodeImage(nullptr, 10, 0, &image));
    EXPECT_FALSE(DecodeImage(png.data(), 0, 0, &image));
    EXPECT_FALSE(DecodeImage(png.data(), png.size(), 0, nullptr));
}

TEST(DecodeImage, SurvivesEveryTruncationOfAPng)
{
    const std::vector<unsigned char> png = MakePng(5, 3, std::vector<DWORD>(15, 0x80FFFFFF));
    // Tries each prefix, from one byte up to one byte short of the file. A result of either kind
    // is accepted, as long as nothing crashes and a decoded image has the right width.
    for (size_t length = 1; length < png.size(); ++length) {
        CImageData image;
        if (DecodeImage(png.data(), length, 0, &image)) {
            EXPECT_EQ(image.Get().width, 5) << length;
        }
    }
}

// A damaged PNG is refused before the system decoder sees it (which may
// take seconds over some), and so is one whose header claims a huge image.
TEST(DecodeImage, RefusesAPngWhoseStructureIsDamagedOrTooLargeAndDecodesASoundOne)
{
    CImageData image;
    ASSERT_TRUE(DecodeImage(PngOf(PaletteChunks()).data(), PngOf(PaletteChunks()).size(), 0, &image));
    EXPECT_EQ(image.GetPixels()[0], 0xFFFF0000u);
    // The second pixel uses palette index 1, so both palette entries are seen to be read
    // correctly.
    EXPECT_EQ(image.GetPixels()[1], 0xFF0000FFu);

    std::vector<std::vector<unsigned char>> damaged;
    {
        // The fuzzer's find: a chunk with a bad CRC, then one whose length runs past the end.
        std::vector<unsigned char> png = PngOf(PaletteChunks());
        // Offsets into the file: the 8-byte signature plus 25 bytes of IHDR (length 4, type 4,
        // data 13, CRC 4) puts PLTE at 33.
        const size_t palette = 8 + 25;
        // PLTE takes 18 bytes (4 + 4 + 6 + 4), so tEXt starts at 51. The byte before it is the
        // last one of the CRC of PLTE.
        const size_t text = palette + 18;
        png[text - 1] ^= 0x01;  // the CRC of PLTE
        // The length is big-endian, so setting its second byte turns 3 into 0x00100003, which is
        // 1048579 and far beyond the end of the file.
        png[text + 1] = 0x10;   // tEXt now claims about a megabyte
        damaged.push_back(png);
    }
    {
        std::vector<unsigned char> png = PngOf(PaletteChunks());
        // Index 59 is the first data byte of tEXt, behind its length and type. The CRC has to be
        // checked even for a chunk that is not needed to decode the picture.
        png[8 + 25 + 18 + 8] ^= 0x01;  // a byte of the tEXt chunk, which a decoder may skip over
        damaged.push_back(png);
    }
    {
        std::vector<unsigned char> png = PngOf(PaletteChunks());
        // Index 41 is the first palette byte, the red of entry 0, which changes from 255 to 191.
        // The image would still decode, but in a wrong colour.
        png[8 + 25 + 8] ^= 0x40;  // a palette byte: the CRC no longer fits
        damaged.push_back(png);
    }
    {
        std::vector<unsigned char> png = PngOf(PaletteChunks());
        // An IEND chunk has no data, so it is 12 bytes: length, type and CRC.
        damaged.push_back(std::vector<unsigned char>(png.begin(), png.end() - 12));  // no IEND
    }
    // Too wide, too high, too many pixels (16384 x 16384 is 268435456) and a width of zero. The
    // pixel data stays that of the 4 x 4 image.
    for (const auto& header : {PngHeader(100000, 1, 8, 3), PngHeader(1, 100000, 8, 3), PngHeader(16384, 16384, 8, 3), PngHeader(0, 4, 8, 3)}) {
        std::vector<PngChunk> chunks = PaletteChunks();
        chunks[0].data = header;
        damaged.push_back(PngOf(chunks));
    }
    {
        std::vector<PngChunk> chunks = PaletteChunks();
        // The chunks themselves are untouched and only their order is wrong, so checking each one
        // by itself would not notice.
        std::swap(chunks[0], chunks[1]);  // IHDR not first
        damaged.push_back(PngOf(chunks));
    }
    // Times all the damaged images together. The limit would be broken if even one of them reached
    // a decoder that spends seconds on it.
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_FALSE(DecodeImage(damaged[i].data(), damaged[i].size(), 0, &image)) << i;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // What follows the IEND is no part of the image.
    std::vector<unsigned char> trailing = PngOf(PaletteChunks());
    // Unlike the damage above, extra bytes behind the end chunk must not lead to a refusal.
    trailing.insert(trailing.end(), 100, 0xEE);
    EXPECT_TRUE(DecodeImage(trailing.data(), trailing.size(), 0, &image));
}

// A skin image that cannot be had is not read and decoded again on every
// paint: the cache remembers the failure until the skin is replaced.
TEST(CImageCache, RemembersAnImageItCouldNotDecodeUntilItIsCleared)
{
    TestFolder folder;
    std::vector<unsigned char> png = PngOf(PaletteChunks());
    std::vector<unsigned char> broken = png;
    // Byte 20 is the highest byte of the big-endian height in IHDR, so 4 becomes 16777220, and the
    // chunk's CRC no longer fits either.
    broken[20] ^= 0x01;
    const std::wstring path = folder.Write(L"knob.png", broken);
    // The resource path is static and shared with other tests, so it is saved here and put back at
    // the end.
    const CStdString resourcePath = CSkinResources::GetResourcePath();
    CSkinResources::SetResourcePath(path.substr(0, path.rfind(L'\\')).c_str());

    CImageCache cache;
    EXPECT_EQ(cache.GetImage(L"knob.png", L"", 0), nullptr);
    EXPECT_EQ(cache.GetImage(L"missing.png", L"", 0), nullptr);
    // Both files are now good, so a null result afterwards can come only from the remembered
    // failure. One had failed to decode and the other did not exist.
    folder.Write(L"knob.png", png);
    folder.Write(L"missing.png", png);
    EXPECT_EQ(cache.GetImage(L"knob.png", L"", 0), nullptr) << "remembered, not read again";
    EXPECT_EQ(cache.GetImage(L"missing.png", L"", 0), nullptr);
    // Remembered failures do not count as images.
    EXPECT_EQ(cache.GetCount(), 0);
    cache.Clear();
    const TImageData* image = cache.GetImage(L"knob.png", L"", 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 4);
    // The same pointer shows that the second request was served from the cache and not decoded
    // again.
    EXPECT_EQ(cache.GetImage(L"knob.png", L"", 0), image);
    EXPECT_EQ(cache.GetCount(), 1);
    CSkinResources::SetResourcePath(resourcePath);
}

TEST(CImageData, OwnsItsBitmapAndHandsItOnWhenMoved)
{
    const std::vector<unsigned char> png = MakePng(2, 2, std::vector<DWORD>(4, 0xFF000000));
    // Measures how many GDI objects can still be created. The same number after the block means
    // that every bitmap and DC made inside it was released.
    const size_t before = CountCreatableGdiObjects();
    {
        CImageData first;
        ASSERT_TRUE(DecodeImage(png.data(), png.size(), 0, &first));
        const HBITMAP bitmap = first.Get().bitmap;
        CImageData second = std::move(first);
        EXPECT_FALSE(first.IsValid());
        EXPECT_EQ(second.Get().bitmap, bitmap);
        CImageData third;
        ASSERT_TRUE(DecodeImage(png.data(), png.size(), 0, &third));
        // The target already holds an image of its own, which the move assignment has to free. If
        // it did not, the count at the end would be lower than before.
        third = std::move(second);
        EXPECT_EQ(third.Get().bitmap, bitmap);
        // The bitmap passed through three owners and must still be alive, so no moved-from object
        // may have deleted it.
        EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    }
    EXPECT_EQ(CountCreatableGdiObjects(), before);
}

TEST(CreateDib32, MakesATopDownBitmapOrNothing)
{
    DWORD* pixels = nullptr;
    HBITMAP bitmap = CreateDib32(3, 2, &pixels);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(pixels, nullptr);
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmBitsPixel, 32);
    DeleteObject(bitmap);
    EXPECT_EQ(CreateDib32(0, 2, &pixels), nullptr);
    // The pointer still held the address of the first bitmap's pixels, which went with that
    // bitmap. A failed call has to reset it, not leave it as it was.
    EXPECT_EQ(pixels, nullptr);
}

} // namespace

namespace {

// Takes the low 16 bits, low byte first. Higher bits are dropped by the casts, so 0x12345 would be
// written as 45 23.
void PutLittleEndian16(std::vector<unsigned char>& out, uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void PutLittleEndian32(std::vector<unsigned char>& out, uint32_t value)
{
    // The low half goes first: 0x12345678 is written as 78 56 34 12.
    PutLittleEndian16(out, value & 0xFFFF);
    PutLittleEndian16(out, value >> 16);
}

// A BMP header claiming the given picture, its colour table and pixel bytes.
std::vector<unsigned char> BmpClaiming(uint32_t width, uint32_t height, uint32_t bits, uint32_t compression,
                                       uint32_t colours, const std::vector<unsigned char>& pixels)
{
    // The file header has 14 bytes and the info header 40, followed by 4 bytes for each colour.
    // With 256 colours the pixels start at 1078, and if no pixel bytes are given that is also
    // where the file ends.
    const uint32_t offset = 54 + 4 * colours;
    std::vector<unsigned char> bmp = {'B', 'M'};
    PutLittleEndian32(bmp, offset + static_cast<uint32_t>(pixels.size()));
    PutLittleEndian32(bmp, 0);
    PutLittleEndian32(bmp, offset);
    PutLittleEndian32(bmp, 40);
    // Width and height are written as given and never compared with the pixel bytes. This is what
    // lets a file of 60 bytes claim 20000 x 20000.
    PutLittleEndian32(bmp, width);
    PutLittleEndian32(bmp, height);
    PutLittleEndian16(bmp, 1);
    PutLittleEndian16(bmp, bits);
    PutLittleEndian32(bmp, compression);
    // The rest of the info header: size of the pixel data, resolution in pixels per metre both
    // ways, colours used, and 0 for the important colours.
    for (uint32_t value : {static_cast<uint32_t>(pixels.size()), 2835u, 2835u, colours, 0u}) PutLittleEndian32(bmp, value);
    bmp.insert(bmp.end(), 4 * colours, 0x40);
    bmp.insert(bmp.end(), pixels.begin(), pixels.end());
    return bmp;
}

// A square GIF of one frame, which may bring a colour table of its own, with
// the given LZW data.
std::vector<unsigned char> Gif(unsigned char side, bool globalTable, bool localTable,
                               const std::vector<unsigned char>& lzw)
{
    std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a', side, 0, side, 0};
    // The top bit announces a colour table. The size bits are left at zero, which means two
    // entries, so the tables below have exactly six bytes.
    gif.push_back(globalTable ? 0x80 : 0x00);
    gif.insert(gif.end(), {0, 0});
    if (globalTable) gif.insert(gif.end(), {0, 0, 0, 255, 255, 255});
    gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, side, 0, side, 0});
    gif.push_back(localTable ? 0x80 : 0x00);
    if (localTable) gif.insert(gif.end(), {255, 0, 0, 0, 0, 255});
    gif.push_back(2);  // code size
    // The data goes out as a single sub-block with a one-byte length, so lzw may have at most 255
    // bytes.
    gif.push_back(static_cast<unsigned char>(lzw.size()));
    gif.insert(gif.end(), lzw.begin(), lzw.end());
    // A zero length ends the sub-blocks, and 0x3B is the trailer that ends the file.
    gif.insert(gif.end(), {0, 0x3B});
    return gif;
}

// One pixel of colour 0, LZW coded.
const std::vector<unsigned char> kOnePixel = {0x44, 0x01};

// A progressive JPEG's segments up to its scan, padded with a comment to the size.
std::vector<unsigned char> ProgressiveJpegClaiming(uint32_t width, uint32_t height, size_t size)
{
    // JPEG stores numbers high byte first and the height before the width. Each is cut to 16 bits,
    // so 65535 is the largest value that can be claimed.
    std::vector<unsigned char> frame = {0xFF, 0xC2, 0, 17, 8, static_cast<unsigned char>(height >> 8),
                                        static_cast<unsigned char>(height), static_cast<unsigned char>(width >> 8),
                                        static_cast<unsigned char>(width), 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    const std::vector<unsigned char> scan = {0xFF, 0xDA, 0, 12, 3, 1, 0, 2, 0x11, 3, 0x11, 0, 0, 0, 0x3F, 0xFF, 0xD9};
    // What remains for the comment segment after the 2-byte start marker, the frame and the scan.
    // For a size of 396 that is 396 - 2 - 19 - 17 = 358. The size must be at least 42, or the
    // unsigned subtractions here and below wrap around.
    const size_t comment = size - 2 - frame.size() - scan.size();
    std::vector<unsigned char> jpeg = {0xFF, 0xD8, 0xFF, 0xFE, static_cast<unsigned char>((comment - 2) >> 8),
                                       static_cast<unsigned char>(comment - 2)};
    // The segment's length field counts itself but not the marker, so it holds 356 here, and 354
    // filler bytes follow.
    jpeg.insert(jpeg.end(), comment - 4, 'c');
    jpeg.insert(jpeg.end(), frame.begin(), frame.end());
    jpeg.insert(jpeg.end(), scan.begin(), scan.end());
    return jpeg;
}

// A 4 x 4 picture encoded by GDI+ in the format of the MIME type.
std::vector<unsigned char> EncodedByGdiPlus(const wchar_t* mime)
{
    UINT count = 0, size = 0;
    // Needs GDI+ to be running. Without it, or with no encoders, the result is empty, and the test
    // that uses it asserts that it is not.
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return {};
    // The size is in bytes and larger than count structures, because the strings they point to,
    // such as MimeType, lie in the same buffer. It therefore has to outlive the use of codecs.
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return {};
    for (UINT i = 0; i < count; ++i) {
        if (wcscmp(codecs[i].MimeType, mime) != 0) continue;
        Gdiplus::Bitmap bitmap(4, 4, PixelFormat24bppRGB);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(255, x * 60, y * 60, 128));
        IStream* stream = nullptr;
        // TRUE makes the stream own its memory, so the Release below frees both.
        if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return {};
        std::vector<unsigned char> bytes;
        if (bitmap.Save(stream, &codecs[i].Clsid, nullptr) == Gdiplus::Ok) {
            STATSTG stat = {};
            // STATFLAG_NONAME leaves out the name, which would otherwise be allocated and have to
            // be freed here.
            stream->Stat(&stat, STATFLAG_NONAME);
            bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
            LARGE_INTEGER start = {};
            // Saving leaves the stream position behind the written data, so a read without going
            // back would return nothing.
            stream->Seek(start, STREAM_SEEK_SET, nullptr);
            ULONG read = 0;
            stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
            // Cut to what was really read, so a short read does not leave zero bytes at the end.
            bytes.resize(read);
        }
        stream->Release();
        return bytes;
    }
    return {};
}

}  // namespace

// Headers that lie make the system decoder allocate gigabytes, run for
// seconds or crash: they are refused before it sees them, and quickly.
TEST(DecodeImage, RefusesImagesWhoseHeadersClaimMoreThanSkinImagesMayBeOrLackWhatTheDecoderNeeds)
{
    // The size fixes the exact length of an entry, and 0 means that it is not checked. For
    // example, the run-length BMP has 54 + 4 + 2 = 60 bytes, and the GIF 13 + 10 + 2 + 10 + 2 =
    // 37. The 24-bit BMP brings 63 of its 64 rows of 192 bytes.
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        size_t size;
    } hostile[] = {
        {"a run-length BMP claiming 20000 x 20000", BmpClaiming(20000, 20000, 8, 1, 1, {0, 1}), 60},
        {"an 8-bit BMP claiming 268435456 x 32768", BmpClaiming(268435456, 32768, 8, 0, 16, {1, 2, 3, 4}), 122},
        {"a GIF without any colour table", Gif(16, false, false, std::vector<unsigned char>(10, 0x55)), 37},
        {"a progressive JPEG claiming 32768 x 30000", ProgressiveJpegClaiming(32768, 30000, 396), 396},
        {"a 24-bit BMP shorter than its pixels", BmpClaiming(64, 64, 24, 0, 0, std::vector<unsigned char>(64 * 3 * 63)), 0},
        {"a BMP whose colours lie beyond the file", BmpClaiming(4, 4, 8, 0, 256, {}), 0},
        {"a TIFF", {'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0}, 0},
    };
    for (const auto& image : hostile) {
        SCOPED_TRACE(image.what);
        if (image.size != 0) {
            // Notices when a change to one of the builders alters an input, which might then be
            // refused for another reason than the one named.
            ASSERT_EQ(image.bytes.size(), image.size);
        }
        // The check returns null for a good header and a message for a bad one. Calling it
        // directly shows that it refuses the data itself, and not just some later step of
        // DecodeImage.
        EXPECT_NE(CheckImageHeader(image.bytes.data(), image.bytes.size(), kMaxImageSide, kMaxImagePixels), nullptr);
        const auto start = std::chrono::steady_clock::now();
        CImageData decoded;
        EXPECT_FALSE(DecodeImage(image.bytes.data(), image.bytes.size(), 0, &decoded));
        // Measured for each image, so the trace names the slow one.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    }
}

TEST(DecodeImage, DecodesSoundBmpGifAndJpegImages)
{
    // The counterpart to the refusals: a header check that grew too strict would fail here. The
    // two GIFs differ only in where their colour table is, as either place is enough.
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        int width;
    } sound[] = {
        {"a 24-bit BMP", MakeBmp(3, 2, std::vector<DWORD>(6, 0xFF336699)), 3},
        {"a GIF with a global colour table", Gif(1, true, false, kOnePixel), 1},
        {"a GIF whose frame brings its colour table", Gif(1, false, true, kOnePixel), 1},
        {"a JPEG of the system's encoder", EncodedByGdiPlus(L"image/jpeg"), 4},
        {"a BMP of the system's encoder", EncodedByGdiPlus(L"image/bmp"), 4},
    };
    for (const auto& image : sound) {
        SCOPED_TRACE(image.what);
        ASSERT_FALSE(image.bytes.empty());
        const char* problem = CheckImageHeader(image.bytes.data(), image.bytes.size(), kMaxImageSide, kMaxImagePixels);
        // The message is streamed only if there is one, because writing a null char pointer to a
        // stream is not allowed.
        EXPECT_EQ(problem, nullptr) << (problem != nullptr ? problem : "");
        CImageData decoded;
        ASSERT_TRUE(DecodeImage(image.bytes.data(), image.bytes.size(), 0, &decoded));
        EXPECT_EQ(decoded.Get().width, image.width);
    }
}

// A skin may name one file with many masks: it is read and decoded once, and
// each mask is applied to a copy.
TEST(CImageCache, AppliesEachMaskToACopyOfTheImageItReadOnce)
{
    TestFolder folder;
    // Left column magenta, the rest grey, all opaque.
    std::vector<DWORD> pixels(16, 0xFF808080);
    // Index y * 4 is the first pixel of each row. Pixels 0 and 1 are therefore magenta and grey,
    // and the checks below need only these two.
    for (int y = 0; y < 4; ++y) pixels[y * 4] = 0xFFFF00FF;
    const std::wstring path = folder.Write(L"keyed.png", MakePng(4, 4, pixels));
    const CStdString resourcePath = CSkinResources::GetResourcePath();
    CSkinResources::SetResourcePath(path.substr(0, path.rfind(L'\\')).c_str());

    CImageCache cache;
    const TImageData* plain = cache.GetImage(L"keyed.png", L"", 0);
    ASSERT_NE(plain, nullptr);
    // Overwrites the file with something that cannot be decoded. If a mask made the cache read it
    // again, the request would return null.
    folder.Write(L"keyed.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    const TImageData* magentaKeyed = cache.GetImage(L"keyed.png", L"", 0xFFFF00FF);
    // A second mask over the other colour. It must start from the unmasked image: built on the
    // magenta copy, its pixel 0 would already be transparent.
    const TImageData* greyKeyed = cache.GetImage(L"keyed.png", L"", 0xFF808080);
    ASSERT_NE(magentaKeyed, nullptr) << "the file is not read again for a mask";
    ASSERT_NE(greyKeyed, nullptr);
    // Masked copies are cached as well, so the same name and mask give the same pointer.
    EXPECT_EQ(cache.GetImage(L"keyed.png", L"", 0xFFFF00FF), magentaKeyed);
    EXPECT_EQ(magentaKeyed->pixels[0], 0u);
    EXPECT_EQ(magentaKeyed->pixels[1], 0xFF808080u);
    EXPECT_TRUE(magentaKeyed->hasAlpha);
    EXPECT_EQ(greyKeyed->pixels[0], 0xFFFF00FFu);
    EXPECT_EQ(greyKeyed->pixels[1], 0u);
    EXPECT_EQ(plain->pixels[0], 0xFFFF00FFu) << "the decoded image itself keeps its pixels";
    // The first pointer is read again after two more images joined the cache, so it has to stay
    // valid as the cache grows.
    EXPECT_EQ(plain->pixels[1], 0xFF808080u);
    EXPECT_FALSE(plain->hasAlpha);
    EXPECT_EQ(magentaKeyed->mask, 0xFFFF00FFu);
    // A masked copy needs a DC of its own to be drawn from, just like a decoded image.
    EXPECT_NE(magentaKeyed->source, nullptr);
    CSkinResources::SetResourcePath(resourcePath);
}
