// A look at a PNG's structure before the system decoder sees it: damaged or
// oversized PNGs keep that decoder busy or make it allocate for a lying
// header, so they are refused here. Plain C++ with zlib's crc32.
#pragma once

#include <cstddef>
#include <cstdint>

enum class PngStructure {
    NotPng, // no PNG signature: some other format, for the decoder to judge
    Sound,
    Damaged,
};

// Sound when the signature is followed by chunks that each lie within the
// data and carry the right CRC, the first being an IHDR whose width and
// height are at least 1, at most maxSide and together at most maxPixels, up
// to an IEND (what follows the IEND is ignored).
PngStructure CheckPngStructure(const unsigned char* data, size_t size, uint32_t maxSide, uint64_t maxPixels);
