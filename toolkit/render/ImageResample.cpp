// Separable resampling: each row, then each column, through weights computed
// once per axis: the area a target pixel covers when reducing, linear
// interpolation between the nearest source pixels when enlarging.
#include "toolkit/render/ImageResample.h"

#include <algorithm>
#include <cmath>

namespace {

// The source pixels that make one target pixel: weights[k] belongs to source pixel first + k. Taps
// keeps that range inside the source, and the loops in ResamplePixels depend on it because they do
// not check again.
struct TTap {
    int first = 0;
    std::vector<float> weights;
};

// Builds one entry per target pixel for one axis. Going from 3 to 2, the first target pixel covers
// 0 to 1.5 and weighs pixels 0 and 1 by 1 and 0.5, which become 2/3 and 1/3.
std::vector<TTap> Taps(int from, int to)
{
    std::vector<TTap> taps(static_cast<size_t>(to));
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        TTap& tap = taps[static_cast<size_t>(i)];
        double total = 0;
        if (ratio > 1.0) {
            // Reducing: each source pixel weighs by how much of it the target pixel covers.
            const double start = i * ratio;
            const double end = start + ratio;
            tap.first = static_cast<int>(std::floor(start));
            // The end is exclusive, hence the minus one. The minimum keeps a rounding error in end
            // from reaching beyond the last source pixel.
            const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
            for (int s = tap.first; s <= last; ++s) {
                const double w = std::max(0.0, std::min<double>(end, s + 1) - std::max<double>(start, s));
                tap.weights.push_back(static_cast<float>(w));
                total += w;
            }
        } else {
            // Enlarging: linear between the two nearest source pixels.
            const double centre = (i + 0.5) * ratio - 0.5;
            const int left = static_cast<int>(std::floor(centre));
            const double t = centre - left;
            tap.first = std::clamp(left, 0, from - 1);
            const int right = std::clamp(left + 1, 0, from - 1);
            // At either edge both neighbours clamp to the same pixel, which then gets the whole
            // weight.
            if (right == tap.first) {
                tap.weights.push_back(1.0f);
            } else {
                tap.weights.push_back(static_cast<float>(left < 0 ? 0.0 : 1.0 - t));
                tap.weights.push_back(static_cast<float>(left < 0 ? 1.0 : t));
            }
            for (float w : tap.weights) total += w;
        }
        if (total <= 0) {
            tap.first = std::clamp(static_cast<int>(i * ratio), 0, from - 1);
            tap.weights.assign(1, 1.0f);
            continue;
        }
        // The weights must add up to 1, or an area of one colour would change its brightness.
        for (float& w : tap.weights) w = static_cast<float>(w / total);
    }
    return taps;
}

// Rounds the channels, in the order A, R, G, B, into one pixel. Alpha comes first because it is
// the upper bound for the rest: with an alpha of 100, a red of 100.6 rounds to 101 and is cut to
// 100.
uint32_t Pack(const float c[4])
{
    uint32_t out = 0;
    const int alpha = std::clamp(static_cast<int>(std::lround(c[0])), 0, 255);
    out |= static_cast<uint32_t>(alpha) << 24;
    for (int k = 1; k < 4; ++k) {
        // Premultiplied: no channel may exceed the alpha.
        const int v = std::clamp(static_cast<int>(std::lround(c[k])), 0, alpha);
        out |= static_cast<uint32_t>(v) << (8 * (3 - k));
    }
    return out;
}

}  // namespace

std::vector<uint32_t> ResamplePixels(const uint32_t* pixels, int width, int height, int targetWidth,
                                     int targetHeight)
{
    // Also keeps Taps from dividing by a target of zero.
    if (pixels == nullptr || width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0) return {};
    const std::vector<TTap> across = Taps(width, targetWidth);
    const std::vector<TTap> down = Taps(height, targetHeight);

    // Rows first, into four float channels (A, R, G, B).
    std::vector<float> rows(static_cast<size_t>(targetWidth) * height * 4);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * width;
        for (int x = 0; x < targetWidth; ++x) {
            const TTap& tap = across[static_cast<size_t>(x)];
            float c[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const uint32_t p = row[tap.first + static_cast<int>(k)];
                const float w = tap.weights[k];
                // The channels can be averaged independently because they are premultiplied: a
                // fully transparent pixel adds no colour to its neighbours.
                c[0] += w * static_cast<float>(p >> 24);
                c[1] += w * static_cast<float>((p >> 16) & 0xFF);
                c[2] += w * static_cast<float>((p >> 8) & 0xFF);
                c[3] += w * static_cast<float>(p & 0xFF);
            }
            std::copy(c, c + 4, rows.begin() + (static_cast<ptrdiff_t>(y) * targetWidth + x) * 4);
        }
    }
    std::vector<uint32_t> out(static_cast<size_t>(targetWidth) * targetHeight);
    for (int y = 0; y < targetHeight; ++y) {
        const TTap& tap = down[static_cast<size_t>(y)];
        for (int x = 0; x < targetWidth; ++x) {
            float c[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                // The vertical weights choose whole rows of the intermediate buffer, so tap.first
                // + k is a source row while x is already a target column.
                const float* from = &rows[((static_cast<size_t>(tap.first) + k) * targetWidth + x) * 4];
                for (int ch = 0; ch < 4; ++ch) c[ch] += tap.weights[k] * from[ch];
            }
            out[static_cast<size_t>(y) * targetWidth + x] = Pack(c);
        }
    }
    return out;
}
