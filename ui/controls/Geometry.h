// Plain rectangle and point types for the controls' arithmetic, so that the
// geometry units compile without Windows headers and can be tested anywhere.
// The control classes convert to and from RECT / POINT at their edges.
#pragma once

#include <cmath>

namespace controls {

struct IntPoint {
    int x = 0;
    int y = 0;
};

struct IntRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Right and bottom edges are outside, as with GDI rectangles.
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const IntRect&) const = default;
};

// A length of the skin (96 dpi) in device pixels at a display scale, rounded
// to the nearest; the window's scale comes from the control's paint manager.
inline int ScaledPx(int length, double displayScale)
{
    return displayScale == 1.0 ? length : static_cast<int>(std::lround(length * displayScale));
}

}  // namespace controls
