// The baseline's 20 level bars, drawn with plain GDI into a memory bitmap of
// the window's client size. Only a bar whose value changed is drawn again and
// invalidated; WM_PAINT copies the invalid part of the bitmap to the screen.
#pragma once

#include <windows.h>

#include <array>

namespace bench {

class MeterBars {
public:
    static constexpr int Count = 20;
    static constexpr int MaxValue = 6000;

    MeterBars() = default;
    ~MeterBars();
    MeterBars(const MeterBars&) = delete;
    MeterBars& operator=(const MeterBars&) = delete;

    // Makes the memory bitmap for a client area of this size, the bars and
    // their gaps scale times their size at 96 dpi; false on failure.
    bool Create(HDC screen, int width, int height, int scale);
    // Sets bar i to value (0..MaxValue); draws and invalidates it only when it changed.
    void SetValue(HWND window, int bar, int value);
    void Paint(HDC target, const RECT& area) const;

private:
    RECT BarRect(int bar) const;
    void DrawBar(int bar);

    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    HBRUSH background_ = nullptr;
    HBRUSH level_ = nullptr;
    int width_ = 0, height_ = 0, scale_ = 1;
    std::array<int, Count> values_{};
};

}  // namespace bench
