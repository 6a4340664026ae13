// The PNGs skins are made of, decoded without the system decoder: under some
// systems its start and its per-image set-up cost several milliseconds an
// image, a good part of the first paint. Only the plain kind is taken: 8-bit
// truecolour with or without alpha, not interlaced, without palette,
// transparency, gamma or colour-profile chunks. Everything else, and any
// damage, is left to the system decoder, so that what an image looks like
// never depends on which decoder took it. Plain C++ with zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct PlainPng {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> argb; // straight 0xAARRGGBB, top row first
};

// True with *out filled for a plain PNG whose data inflates to exactly its
// rows, each with a known filter; false, with *out left as it was, for any
// other data. A side beyond maxSide or more than maxPixels in all is refused.
[[nodiscard]] bool DecodePlainPng(const unsigned char* data, size_t size, uint32_t maxSide, uint64_t maxPixels,
                                  PlainPng* out);
