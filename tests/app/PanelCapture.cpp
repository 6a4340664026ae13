// See PanelCapture.h.
#include "tests/app/PanelCapture.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "tests/app/ChildProcess.h"

namespace testing_support {

// The share of differing pixels, from 0 to 1. Pictures of different sizes, or without pixels,
// count as wholly different, which also avoids dividing by zero.
double WindowPicture::DifferenceTo(const WindowPicture& other) const
{
    if (width != other.width || height != other.height || pixels.empty()) return 1.0;
    size_t differing = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t a = pixels[i];
        const std::uint32_t b = other.pixels[i];
        for (int shift = 0; shift < 24; shift += 8) {
            // A channel may be off by up to 6: 0x102030 and 0x102036 match, 0x102037 differs. The
            // break counts a pixel once, however many channels differ.
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 6) {
                ++differing;
                break;
            }
        }
    }
    return static_cast<double>(differing) / static_cast<double>(pixels.size());
}

// True when more than 5% of the pixels lack the commonest colour: of 10000 pixels, 9500 alike is
// not drawn, 9499 is.
bool WindowPicture::Drawn() const
{
    if (pixels.empty()) return false;
    std::unordered_map<std::uint32_t, std::size_t> counts;
    std::size_t most = 0;
    for (const std::uint32_t pixel : pixels) most = std::max(most, ++counts[pixel]);
    // Beyond what a window laid over the empty one (the notification area's) could account for.
    return static_cast<double>(pixels.size() - most) / static_cast<double>(pixels.size()) > 0.05;
}

// Copies from the screen, so anything lying over the window is in the picture. A hidden or
// destroyed window gives no pixels.
WindowPicture PanelCapture::Take() const
{
    WindowPicture picture;
    RECT rect = {};
    if (!::GetWindowRect(window_, &rect) || !::IsWindowVisible(window_)) return picture;
    picture.width = rect.right - rect.left;
    picture.height = rect.bottom - rect.top;
    if (picture.width <= 0 || picture.height <= 0) return picture;

    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    // A negative height puts the top row first in memory.
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr) {
        // The flush after the copy matters: GDI may batch drawing, and the bits are read directly.
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, picture.width, picture.height, screen, rect.left, rect.top, SRCCOPY);
        ::GdiFlush();
        const auto* source = static_cast<const std::uint32_t*>(bits);
        picture.pixels.assign(source, source + static_cast<size_t>(picture.width) * picture.height);
        // Clears the unused top byte, which would otherwise make equal colours count as different
        // in Drawn.
        for (std::uint32_t& pixel : picture.pixels) pixel &= 0x00FFFFFF;
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    }
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return picture;
}

bool PanelCapture::WaitForStill(std::chrono::milliseconds timeout) const
{
    WindowPicture previous = Take();
    return WaitUntil(
        [&] {
            // Only a 300 ms pause, so that two successive pictures are compared; an empty one
            // never counts as still.
            WaitUntil([] { return false; }, std::chrono::milliseconds(300));
            WindowPicture next = Take();
            const bool still = !next.pixels.empty() && next.DifferenceTo(previous) < 0.05;
            previous = std::move(next);
            return still;
        },
        timeout);
}

}  // namespace testing_support
