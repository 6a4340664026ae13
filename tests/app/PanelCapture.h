// Pictures of another process's window taken from the screen, to tell the
// skins apart as a user sees them.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace testing_support {

struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;   // 0x00RRGGBB, top row first

    // The share of pixels (0..1) that differ clearly; 1 for pictures of other sizes.
    double DifferenceTo(const WindowPicture& other) const;
    // Something has been drawn: more than a twentieth of the picture differs
    // from its most common colour.
    bool Drawn() const;
};

class PanelCapture {
public:
    explicit PanelCapture(HWND window) : window_(window) {}

    WindowPicture Take() const;
    // Until two pictures 300 ms apart hardly differ (the window has settled).
    bool WaitForStill(std::chrono::milliseconds timeout) const;

private:
    HWND window_;
};

}  // namespace testing_support
