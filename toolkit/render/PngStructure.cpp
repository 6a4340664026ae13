// PNG chunk walk; see PngStructure.h.
#include "toolkit/render/PngStructure.h"

#include <cstring>

#include <zlib.h>

namespace {

// Checks a PNG by walking its chunks without decoding any pixels. After the signature, each step
// reads a chunk's length, checks that the chunk fits in the data and matches its CRC, and moves on
// by its full size. IHDR must come first and has its dimensions checked; reaching IEND ends the
// walk.
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF; // PNG lengths are 31-bit
constexpr uint32_t kHeaderLength = 13;

uint32_t BigEndian32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

} // namespace

PngStructure CheckPngStructure(const unsigned char* data, size_t size, uint32_t maxSide, uint64_t maxPixels)
{
    if (data == nullptr || size < sizeof(kSignature) || std::memcmp(data, kSignature, sizeof(kSignature)) != 0) {
        return PngStructure::NotPng;
    }
    size_t offset = sizeof(kSignature);
    bool first = true;
    // Each chunk: length, type, data, CRC of type and data.
    while (size - offset >= 12) {
        const unsigned char* chunk = data + offset;
        const uint32_t length = BigEndian32(chunk);
        // The loop leaves at least 12 bytes, so this subtraction cannot wrap. With 25 bytes left,
        // the length may be at most 13.
        if (length > kMaxChunkLength || length > size - offset - 12) return PngStructure::Damaged;
        const uint32_t crc = BigEndian32(chunk + 8 + length);
        if (crc32(crc32(0L, Z_NULL, 0), chunk + 4, length + 4) != crc) return PngStructure::Damaged;
        const bool header = std::memcmp(chunk + 4, "IHDR", 4) == 0;
        // Refuses both a first chunk other than IHDR and a second IHDR later.
        if (first != header) return PngStructure::Damaged;
        if (header) {
            if (length != kHeaderLength) return PngStructure::Damaged;
            const uint32_t width = BigEndian32(chunk + 8);
            const uint32_t height = BigEndian32(chunk + 12);
            // The product is taken in 64 bits: 65536 * 65536 would wrap to 0 in 32.
            if (width == 0 || height == 0 || width > maxSide || height > maxSide ||
                static_cast<uint64_t>(width) * height > maxPixels) {
                return PngStructure::Damaged;
            }
        }
        if (std::memcmp(chunk + 4, "IEND", 4) == 0) return PngStructure::Sound;
        first = false;
        offset += 12 + static_cast<size_t>(length);
    }
    return PngStructure::Damaged; // no IEND
}
