// Image headers read before decoding; see ImageHeaderCheck.h. Only what the
// formats' own specifications define is accepted, and only what skins need.
#include "toolkit/render/ImageHeaderCheck.h"

#include <cstring>

#include "toolkit/render/PngStructure.h"

namespace {

// The three byte readers check no bounds, so the callers must have compared the size first. They
// build the number from single bytes, so alignment and the processor's byte order do not matter:
// the bytes 34 12 give 0x1234 here and 0x3412 from Be16.
uint32_t Le16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const unsigned char* p) { return Le16(p) | Le16(p + 2) << 16; }
uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }

// The product comes last on purpose. Once both sides are known to be at most a 32-bit maxSide,
// width * height cannot overflow 64 bits.
bool WithinLimits(uint64_t width, uint64_t height, uint32_t maxSide, uint64_t maxPixels)
{
    return width >= 1 && height >= 1 && width <= maxSide && height <= maxSide && width * height <= maxPixels;
}

const char* const kTooLarge = "the picture is larger than skin images may be";

// Reads the fields of the file header and of the info header, then works out where the colour
// table and the pixels must lie and compares that with the real size. Sizes are summed in 64 bits,
// so a huge claimed number cannot wrap round to a small one.
const char* CheckBmp(const unsigned char* data, size_t size, uint32_t maxSide, uint64_t maxPixels)
{
    constexpr size_t kFileHeader = 14;
    // Eighteen bytes are enough for the pixel offset at 10 and the header size at 14. Further
    // fields are read only after the size is checked against the header's own length.
    if (size < kFileHeader + 4) return "the BMP ends inside its header";
    const uint32_t pixelOffset = Le32(data + 10);
    const uint32_t headerSize = Le32(data + 14);
    int64_t width = 0;
    int64_t height = 0;
    uint32_t planes = 0, bits = 0, compression = 0, coloursUsed = 0, entrySize = 4;
    // The oldest header has unsigned 16-bit sides, three-byte colour entries and no compression
    // field, so compression and coloursUsed keep their zeros.
    if (headerSize == 12) {
        if (size < kFileHeader + 12) return "the BMP ends inside its header";
        width = Le16(data + 18);
        height = Le16(data + 20);
        planes = Le16(data + 22);
        bits = Le16(data + 24);
        entrySize = 3;
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124) {
        if (size < kFileHeader + headerSize) return "the BMP ends inside its header";
        // The sides are signed in these headers. A negative height means the rows are stored from
        // the top down.
        width = int32_t(Le32(data + 18));
        height = int32_t(Le32(data + 22));
        planes = Le16(data + 26);
        bits = Le16(data + 28);
        compression = Le32(data + 30);
        coloursUsed = Le32(data + 46);
    } else {
        return "the BMP header is of no known size";
    }
    const bool topDown = height < 0;
    // Negating in 64 bits also works for the lowest 32-bit value, which becomes 2147483648 and
    // then fails the limit.
    if (topDown) height = -height;
    // A negative width is turned into 0 so that it fails the lower bound instead of becoming a
    // huge unsigned number.
    if (!WithinLimits(uint64_t(width < 0 ? 0 : width), uint64_t(height), maxSide, maxPixels)) return kTooLarge;
    if (planes != 1) return "the BMP has other than one plane";
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return "the BMP has a pixel size of no known kind";

    enum : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };
    // Run-length coding goes with one pixel size each, 8 or 4 bits, and with bottom-up rows. Bit
    // fields go with 16 or 32 bits.
    const bool runLength = compression == kRle8 || compression == kRle4;
    if (compression > kBitFields || (compression == kRle8 && bits != 8) || (compression == kRle4 && bits != 4) ||
        (compression == kBitFields && bits != 16 && bits != 32) || (runLength && topDown)) {
        return "the BMP is compressed in a way skins do not use";
    }
    // The shift relies on bits having been checked above. A 4-bit picture may claim at most 16
    // colours.
    if (bits <= 8 && coloursUsed > (1u << bits)) return "the BMP claims more colours than its pixels can name";
    // Zero colours used means the full table for up to 8 bits and no table for deeper pixels.
    const uint64_t entries = coloursUsed != 0 ? coloursUsed : bits <= 8 ? (1u << bits) : 0;
    // With the 40-byte header the three 4-byte colour masks follow the header. The longer headers
    // contain them, so nothing is added there.
    const uint64_t masks = compression == kBitFields && headerSize == 40 ? 12 : 0;
    // For an 8-bit picture with a 40-byte header and no colour count this is 14 + 40 + 0 + 256 * 4
    // = 1078.
    const uint64_t tableEnd = kFileHeader + headerSize + masks + entries * entrySize;
    if (tableEnd > size) return "the BMP's colour table lies beyond the file";
    // Refusing an offset at or beyond the end also keeps the subtraction below from wrapping.
    if (pixelOffset < kFileHeader + headerSize + masks || pixelOffset >= size) return "the BMP's pixels lie beyond the file";
    const uint64_t pixelBytes = size - pixelOffset;
    if (!runLength) {
        // Rows are padded to whole 32-bit words. Three pixels of 24 bits are 72 bits, and (72 +
        // 31) / 32 * 4 gives 12 bytes.
        const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
        if (stride * uint64_t(height) > pixelBytes) return "the BMP file is shorter than its pixels";
    } else if (pixelBytes < 2) {
        return "the BMP file is shorter than its pixels";
    }
    return nullptr;
}

// Skips a chain of GIF data sub-blocks; false when it runs beyond the data.
bool SkipSubBlocks(const unsigned char* data, size_t size, size_t& pos)
{
    // On success pos stands just after the zero-length block that ends the chain. It never passes
    // size, which the callers need for their own size - pos.
    for (;;) {
        if (pos >= size) return false;
        const size_t length = data[pos++];
        if (length == 0) return true;
        if (length > size - pos) return false;
        pos += length;
    }
}

// Walks the blocks from the screen descriptor to the trailer without unpacking pixels. The walk
// keeps pos at or below size before each subtraction, and each frame must have a colour table, its
// own or the global one.
const char* CheckGif(const unsigned char* data, size_t size, uint32_t maxSide, uint64_t maxPixels)
{
    constexpr size_t kScreenDescriptorEnd = 13;
    if (size < kScreenDescriptorEnd) return "the GIF ends inside its header";
    const uint32_t width = Le16(data + 6);
    const uint32_t height = Le16(data + 8);
    if (!WithinLimits(width, height, maxSide, maxPixels)) return kTooLarge;
    const unsigned flags = data[10];
    const bool globalTable = (flags & 0x80) != 0;
    size_t pos = kScreenDescriptorEnd;
    // The low three bits give the table size: 7 means 2 << 7 = 256 colours, or 768 bytes.
    if (globalTable) pos += 3u * (2u << (flags & 7));
    if (pos > size) return "the GIF's colour table lies beyond the file";

    int frames = 0;
    for (;;) {
        if (pos >= size) return "the GIF ends before its trailer";
        const unsigned char block = data[pos++];
        if (block == 0x3B) break;
        if (block == 0x21) {
            if (pos >= size) return "the GIF ends inside an extension";
            ++pos;  // the extension's label
            if (!SkipSubBlocks(data, size, pos)) return "the GIF ends inside an extension";
            continue;
        }
        if (block != 0x2C) return "the GIF holds a block of no known kind";
        if (size - pos < 9) return "the GIF ends inside a frame header";
        const uint32_t left = Le16(data + pos), top = Le16(data + pos + 2);
        const uint32_t frameWidth = Le16(data + pos + 4), frameHeight = Le16(data + pos + 6);
        const unsigned frameFlags = data[pos + 8];
        pos += 9;
        // The four values are 16-bit numbers held in 32 bits, so the sums cannot overflow.
        if (frameWidth == 0 || frameHeight == 0 || left + frameWidth > width || top + frameHeight > height)
            return "a GIF frame lies outside the picture";
        if ((frameFlags & 0x80) != 0) {
            const size_t table = 3u * (2u << (frameFlags & 7));
            if (table > size - pos) return "a GIF frame's colour table lies beyond the file";
            pos += table;
        } else if (!globalTable) {
            return "a GIF frame has no colour table";
        }
        if (pos >= size) return "the GIF ends inside a frame";
        // This byte precedes the compressed data and is not part of the sub-blocks, so it must be
        // consumed before they are skipped.
        const unsigned codeSize = data[pos++];
        if (codeSize < 2 || codeSize > 8) return "a GIF frame has a code size of no known kind";
        if (!SkipSubBlocks(data, size, pos)) return "the GIF ends inside a frame";
        ++frames;
    }
    return frames > 0 ? nullptr : "the GIF holds no picture";
}

// Steps from segment to segment until the frame header, which holds the sides. It starts at 2
// because CheckImageHeader has already matched the two-byte start marker.
const char* CheckJpeg(const unsigned char* data, size_t size, uint32_t maxSide, uint64_t maxPixels)
{
    size_t pos = 2;
    for (;;) {
        if (pos >= size || data[pos] != 0xFF) return "the JPEG ends or breaks off before its frame header";
        while (pos < size && data[pos] == 0xFF) ++pos;
        if (pos >= size) return "the JPEG ends before its frame header";
        const unsigned marker = data[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length of their own
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return "the JPEG has no frame header before its data";
        if (size - pos < 2) return "the JPEG ends inside a segment";
        // The length counts its own two bytes and pos still points at them, so adding it at the
        // end of the loop lands on the next marker. A length below 2 could not be right.
        const size_t length = Be16(data + pos);
        if (length < 2 || length > size - pos) return "a JPEG segment lies beyond the file";
        // C4, C8 and CC lie in the range of the frame markers but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Baseline, extended and progressive Huffman coding; lossless
            // and arithmetic coding are for no skin.
            if (marker > 0xC2) return "the JPEG is coded in a way skins do not use";
            if (length < 8) return "the JPEG frame header is too short";
            const uint32_t height = Be16(data + pos + 3);
            const uint32_t width = Be16(data + pos + 5);
            const size_t components = data[pos + 7];
            // Each component takes three bytes after the first eight, so three components need a
            // length of at least 17.
            if (components == 0 || components > 4 || length < 8 + 3 * components)
                return "the JPEG frame header is of no known kind";
            if (height == 0) return "the JPEG leaves its height to later data";
            return WithinLimits(width, height, maxSide, maxPixels) ? nullptr : kTooLarge;
        }
        pos += length;
    }
}

}  // namespace

// Chooses the check by the leading bytes, not by a file name. The reasons returned are string
// literals, which the caller must not free.
const char* CheckImageHeader(const unsigned char* data, size_t size, uint32_t maxSide, uint64_t maxPixels)
{
    if (data == nullptr || size == 0) return "there is no image";
    // A PNG is settled here either way. Only data without its signature goes on to the other
    // formats.
    switch (CheckPngStructure(data, size, maxSide, maxPixels)) {
    case PngStructure::Sound: return nullptr;
    case PngStructure::Damaged: return "the PNG is damaged or larger than skin images may be";
    case PngStructure::NotPng: break;
    }
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return CheckBmp(data, size, maxSide, maxPixels);
    if (size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0))
        return CheckGif(data, size, maxSide, maxPixels);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return CheckJpeg(data, size, maxSide, maxPixels);
    return "the image is no PNG, BMP, GIF or JPEG";
}
