// A look at an image's header before the system decoder sees it. The decoder
// trusts what a header claims: a few dozen bytes that promise a picture of
// hundreds of millions of pixels make it allocate gigabytes or crash, and a
// GIF without a colour table crashes it too. So the formats skins may use
// (PNG, BMP, GIF and baseline or progressive JPEG) are read far enough to
// know the picture's size and that the file holds what its header promises;
// everything else is refused. Plain C++.
#pragma once

#include <cstddef>
#include <cstdint>

// nullptr when the decoder may see the data; else why not, in English. A side
// beyond maxSide or more than maxPixels in all is refused in every format.
const char* CheckImageHeader(const unsigned char* data, size_t size, uint32_t maxSide, uint64_t maxPixels);
