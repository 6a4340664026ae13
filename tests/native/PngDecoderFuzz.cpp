// Native run of the plain PNG decoder under AddressSanitizer and
// UndefinedBehaviorSanitizer: a fixed-seed stream of damaged, truncated and
// extended PNGs (headers, chunk lengths and compressed rows alike), each in
// a buffer of exactly its size, so that any read or write beyond the data
// stops the run. Also checks that the sound seeds decode to their pixels and
// that a failed decode leaves the result as it was.
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/native/NativeCheck.h"
#include "toolkit/render/PngDecoder.h"

namespace {

constexpr uint32_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 32u << 20;

using native::Bytes;
using native::Expect;

void Put32(Bytes& b, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<unsigned char>(v >> shift));
}

void Chunk(Bytes& png, const char* type, const Bytes& data)
{
    Put32(png, static_cast<uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// Rows with every filter in turn (their contents arbitrary bytes), in two IDAT chunks.
Bytes Png(uint32_t width, uint32_t height, bool alpha)
{
    const size_t bpp = alpha ? 4 : 3;
    Bytes rows;
    for (uint32_t y = 0; y < height; ++y) {
        rows.push_back(static_cast<unsigned char>(y % 5));
        for (size_t i = 0; i < width * bpp; ++i) rows.push_back(static_cast<unsigned char>(i * 31 + y * 7));
    }
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(size);
    compress(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(size);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    Put32(header, width);
    Put32(header, height);
    header.insert(header.end(), {8, static_cast<unsigned char>(alpha ? 6 : 2), 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "tEXt", {'k', 0, 'v'});
    const size_t half = packed.size() / 2;
    Chunk(png, "IDAT", Bytes(packed.begin(), packed.begin() + half));
    Chunk(png, "IDAT", Bytes(packed.begin() + half, packed.end()));
    Chunk(png, "IEND", {});
    return png;
}

// The decoder on a copy of exactly the data's size.
bool Decode(const Bytes& data, PlainPng* out)
{
    return DecodePlainPng(native::ExactCopy(data).get(), data.size(), kMaxSide, kMaxPixels, out);
}

}  // namespace

int main()
{
    const std::vector<Bytes> seeds = {Png(7, 5, true), Png(5, 7, false), Png(1, 1, true), Png(33, 3, true)};
    for (const Bytes& seed : seeds) {
        PlainPng plain;
        Expect(Decode(seed, &plain) && plain.argb.size() == size_t(plain.width) * plain.height, "a sound seed decodes");
    }

    std::mt19937 random(20270104);
    int decoded = 0;
    for (int round = 0; round < 200000; ++round) {
        Bytes data = seeds[round % seeds.size()];
        native::Mutate(data, random, 4);
        PlainPng plain;
        plain.width = 12345;
        if (Decode(data, &plain)) {
            ++decoded;
            Expect(plain.argb.size() == size_t(plain.width) * plain.height, "a decoded image holds all its pixels");
        } else {
            Expect(plain.width == 12345 && plain.argb.empty(), "a refused image leaves the result as it was");
        }
    }
    Expect(decoded > 0, "some edits leave a decodable image");
    std::printf("%s (%d of the edited images decoded)\n",
                native::Failures() == 0 ? "plain PNG decoder: all passed" : "plain PNG decoder: failures", decoded);
    return native::Failures() == 0 ? 0 : 1;
}
