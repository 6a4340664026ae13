// Resampling of premultiplied 32-bit pixels to another size: an area average
// when reducing and linear interpolation when enlarging, so that a scaled
// image is neither blocky nor aliased. Plain C++.
#pragma once

#include <cstdint>
#include <vector>

// width × height premultiplied 0xAARRGGBB values, top row first, resampled to
// targetWidth × targetHeight. Empty for an empty source or target.
std::vector<uint32_t> ResamplePixels(const uint32_t* pixels, int width, int height, int targetWidth,
                                     int targetHeight);
