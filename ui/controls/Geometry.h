// Plain rectangle and point types for the controls' arithmetic, so that the
// geometry units compile without Windows headers and can be tested anywhere.
// The control classes convert to and from RECT / POINT at their edges.
#pragma once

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

}  // namespace controls
