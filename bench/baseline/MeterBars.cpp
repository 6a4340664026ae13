// Bars side by side along the bottom of the window, each 12 px wide and 200 px
// high, filled from the bottom in proportion to its value.
#include "bench/baseline/MeterBars.h"

namespace bench {

namespace {
// Values are clamped, compared with the last one and, if changed, drawn into an off-screen bitmap
// before the window is told to repaint that bar. Painting only copies from the bitmap, so it needs
// no values. Create must succeed first.
constexpr int BarWidth = 12, BarGap = 8, BarHeight = 200, Margin = 40;
}

// The old bitmap is selected back first, because GDI does not delete a bitmap that is still
// selected into a device context.
MeterBars::~MeterBars() {
    if (memory_) {
        SelectObject(memory_, previousBitmap_);
        DeleteDC(memory_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    if (background_) DeleteObject(background_);
    if (level_) DeleteObject(level_);
}

bool MeterBars::Create(HDC screen, int width, int height, int scale) {
    memory_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    background_ = CreateSolidBrush(RGB(0x1E, 0x22, 0x28));
    level_ = CreateSolidBrush(RGB(0x3C, 0xC8, 0x64));
    if (!memory_ || !bitmap_ || !background_ || !level_) return false;
    previousBitmap_ = SelectObject(memory_, bitmap_);
    width_ = width;
    scale_ = scale;
    height_ = height;
    const RECT all = {0, 0, width, height};
    FillRect(memory_, &all, background_);
    return true;
}

RECT MeterBars::BarRect(int bar) const {
    const int left = (Margin + bar * (BarWidth + BarGap)) * scale_;
    const int bottom = height_ - Margin * scale_;
    return {left, bottom - BarHeight * scale_, left + BarWidth * scale_, bottom};
}

void MeterBars::DrawBar(int bar) {
    RECT rect = BarRect(bar);
    // The whole bar is cleared first, otherwise a falling level would leave its old top standing.
    FillRect(memory_, &rect, background_);
    // Multiplying before dividing keeps the fraction: 200 * 3000 / 6000 is 100 pixels.
    rect.top = rect.bottom - (rect.bottom - rect.top) * values_[bar] / MaxValue;
    FillRect(memory_, &rect, level_);
}

void MeterBars::SetValue(HWND window, int bar, int value) {
    if (bar < 0 || bar >= Count || !memory_) return;
    if (value < 0) value = 0;
    if (value > MaxValue) value = MaxValue;
    if (values_[bar] == value) return;
    values_[bar] = value;
    DrawBar(bar);
    const RECT rect = BarRect(bar);
    InvalidateRect(window, &rect, FALSE);
}

void MeterBars::Paint(HDC target, const RECT& area) const {
    if (!memory_) return;
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, memory_, area.left, area.top,
           SRCCOPY);
}

}  // namespace bench
