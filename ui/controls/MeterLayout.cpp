// Level meter layout. Edges are those of the bar's crop (MeterCrop.cpp):
// products in 64 bits, quotients truncating toward zero.
#include "ui/controls/MeterLayout.h"

#include <algorithm>

namespace controls {

namespace {

long long Span(const MeterRange& range) { return static_cast<long long>(range.max) - range.min; }

// Where the filled part of the bar ends for a value: x of a horizontal bar, y of a vertical one.
int FillEdge(bool horizontal, const MeterRange& range, int value, const IntRect& bar) {
    const long long span = Span(range);
    if (horizontal) return bar.left + static_cast<int>(bar.Width() * (static_cast<long long>(value) - range.min) / span);
    return bar.top + static_cast<int>(bar.Height() * (static_cast<long long>(range.max) - value) / span);
}

}  // namespace

MeterLayout ComputeMeterLayout(bool horizontal, int width, int height, const MeterIndicatorSizes& sizes) {
    const int length = horizontal ? width : height;
    // Taken from the bar's top end: the number outermost, then the indicator.
    int end = length;
    int textFrom = end, clipFrom = end, clipTo = end;
    if (sizes.text > 0) {
        textFrom = std::max(0, end - sizes.text);
        end = std::max(0, textFrom - sizes.gap);
    }
    clipFrom = clipTo = end;
    if (sizes.clip > 0) {
        clipFrom = std::max(0, end - sizes.clip);
        end = std::max(0, clipFrom - sizes.gap);
    }
    const int across = horizontal ? height : width;
    const int thickness = sizes.thickness > 0 ? std::min(sizes.thickness, across) : across;
    const int near = (across - thickness) / 2, far = near + thickness;
    MeterLayout layout;
    if (horizontal) {
        layout.bar = {0, near, end, far};
        if (sizes.clip > 0) layout.clip = {clipFrom, near, clipTo, far};
        if (sizes.text > 0) layout.text = {textFrom, 0, length, height};
    } else {
        // Measured from the top: the far end of a vertical bar.
        layout.bar = {near, length - end, far, height};
        if (sizes.clip > 0) layout.clip = {near, length - clipTo, far, length - clipFrom};
        if (sizes.text > 0) layout.text = {0, 0, width, length - textFrom};
    }
    return layout;
}

IntRect PeakMarkerRect(bool horizontal, const MeterRange& held, const IntRect& bar, int thickness) {
    const int edge = FillEdge(horizontal, held, held.value, bar);
    if (horizontal) {
        const int size = std::min(thickness, bar.Width());
        const int left = std::max(bar.left, edge - size);
        return {left, bar.top, left + size, bar.bottom};
    }
    const int size = std::min(thickness, bar.Height());
    const int top = std::min(bar.bottom - size, edge);
    return {bar.left, top, bar.right, top + size};
}

IntRect ChangedBarBand(bool horizontal, const MeterRange& range, int oldValue, const IntRect& bar) {
    const int a = FillEdge(horizontal, range, oldValue, bar);
    const int b = FillEdge(horizontal, range, range.value, bar);
    if (horizontal) return {std::min(a, b), bar.top, std::max(a, b), bar.bottom};
    return {bar.left, std::min(a, b), bar.right, std::max(a, b)};
}

}  // namespace controls
