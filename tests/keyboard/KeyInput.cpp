// See KeyInput.h.
#include "tests/keyboard/KeyInput.h"

#include "tests/app/ChildProcess.h"

namespace keyboard_testing {

namespace {

// The numeric keypad shares scan codes with these keys: VK_LEFT and keypad 4 both map to 0x4B.
// Only the extended flag tells them apart.
bool IsExtended(WORD key)
{
    switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END:
    case VK_INSERT: case VK_DELETE: case VK_APPS:
        return true;
    default:
        return false;
    }
}

INPUT KeyEvent(WORD key, bool up)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtended(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

COLORREF ScreenPixel(POINT pt)
{
    HDC screen = ::GetDC(nullptr);
    // Outside the screen GetPixel gives CLR_INVALID, which can't equal RingColour.
    const COLORREF colour = ::GetPixel(screen, pt.x, pt.y);
    ::ReleaseDC(nullptr, screen);
    return colour;
}

}  // namespace

bool BringToFront(HWND window, std::chrono::milliseconds timeout)
{
    return testing_support::WaitUntil(
        [window] {
            // The system may refuse this request, so its result is ignored and the foreground
            // window itself decides.
            if (::GetForegroundWindow() != window) ::SetForegroundWindow(window);
            return ::GetForegroundWindow() == window;
        },
        timeout);
}

void Press(WORD key, const std::vector<WORD>& modifiers)
{
    std::vector<INPUT> inputs;
    for (WORD m : modifiers) inputs.push_back(KeyEvent(m, false));
    inputs.push_back(KeyEvent(key, false));
    inputs.push_back(KeyEvent(key, true));
    // Released in reverse, so Shift+F6 is Shift down, F6 down, F6 up, Shift up. A single SendInput
    // call keeps other input from slipping in between.
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it) inputs.push_back(KeyEvent(*it, true));
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PressAltAlone()
{
    INPUT inputs[] = {KeyEvent(VK_MENU, false), KeyEvent(VK_MENU, true)};
    ::SendInput(2, inputs, sizeof(INPUT));
}

bool RingAround(HWND window, const RECT& rc)
{
    // Three pixels outside the edge midpoints: {8, 40, 68, 62} gives (38, 37) and (5, 51), then
    // converted to screen coordinates for ScreenPixel.
    POINT top = {(rc.left + rc.right) / 2, rc.top - 3};
    POINT left = {rc.left - 3, (rc.top + rc.bottom) / 2};
    ::ClientToScreen(window, &top);
    ::ClientToScreen(window, &left);
    return ScreenPixel(top) == RingColour && ScreenPixel(left) == RingColour;
}

// The other process paints the ring some time after Press returns, so a single look could come too
// early.
bool AwaitRing(HWND window, const RECT& rc, std::chrono::milliseconds timeout)
{
    return testing_support::WaitUntil([&] { return RingAround(window, rc); }, timeout);
}

}  // namespace keyboard_testing
