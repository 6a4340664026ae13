// Native run of the image header check under AddressSanitizer and
// UndefinedBehaviorSanitizer: a fixed-seed stream of damaged, truncated and
// extended headers of every accepted format, each in a buffer of exactly its
// size, so that any read beyond the data stops the run. Also checks that
// sound headers pass and that claims beyond the limits are refused.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "tests/native/NativeCheck.h"
#include "toolkit/render/ImageHeaderCheck.h"

namespace {

constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 32u << 20;

using native::Bytes;
using native::Expect;

void Put16(Bytes& b, uint32_t v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); }
void Put32(Bytes& b, uint32_t v) { Put16(b, v & 0xFFFF); Put16(b, v >> 16); }

Bytes Bmp(uint32_t width, uint32_t height)
{
    const uint32_t stride = (width * 3 + 3) & ~3u;
    Bytes b = {'B', 'M'};
    Put32(b, 54 + stride * height);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, width);
    Put32(b, height);
    Put16(b, 1);
    Put16(b, 24);
    for (int i = 0; i < 6; ++i) Put32(b, 0);
    b.resize(54 + stride * height, 0x80);
    return b;
}

Bytes Gif()
{
    return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
            0x21, 0xF9, 4, 1, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
}

Bytes Jpeg(uint32_t width, uint32_t height)
{
    Bytes b = {0xFF, 0xD8, 0xFF, 0xFE, 0, 4, 'h', 'i', 0xFF, 0xC0, 0, 17, 8,
               static_cast<unsigned char>(height >> 8), static_cast<unsigned char>(height),
               static_cast<unsigned char>(width >> 8), static_cast<unsigned char>(width),
               3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1, 0xFF, 0xDA, 0, 12, 3, 1, 0, 2, 0x11, 3, 0x11, 0, 0x3F, 0,
               0x12, 0x34, 0xFF, 0xD9};
    return b;
}

// The check on a copy of exactly the data's size.
const char* Check(const Bytes& data)
{
    return CheckImageHeader(native::ExactCopy(data).get(), data.size(), kMaxSide, kMaxPixels);
}

}  // namespace

int main()
{
    Expect(Check(Bmp(3, 2)) == nullptr, "a sound BMP passes");
    Expect(Check(Gif()) == nullptr, "a sound GIF passes");
    Expect(Check(Jpeg(64, 48)) == nullptr, "a sound JPEG header passes");
    Expect(Check(Jpeg(20000, 16)) != nullptr, "a JPEG wider than the limit is refused");
    Expect(Check(Jpeg(8000, 8000)) != nullptr, "a JPEG of more pixels than the limit is refused");
    Bytes shortBmp = Bmp(16, 16);
    shortBmp.resize(shortBmp.size() - 1);
    Expect(Check(shortBmp) != nullptr, "a BMP one byte short of its pixels is refused");

    const std::vector<Bytes> seeds = {Bmp(3, 2), Gif(), Jpeg(64, 48), Jpeg(4, 4)};
    std::mt19937 random(20261219);
    for (int round = 0; round < 300000; ++round) {
        Bytes data = seeds[round % seeds.size()];
        native::Mutate(data, random, 6);
        (void)Check(data);
    }
    std::printf("%s\n", native::Failures() == 0 ? "image header check: all passed" : "image header check: failures");
    return native::Failures() == 0 ? 0 : 1;
}
