// See PanelInput.h.
#include "tests/app/PanelInput.h"

#include <vector>

namespace testing_support {

namespace {

// Turns clicks, wheel turns and menu choices into SendInput events at screen positions. Client
// points are converted to screen points first, and a left click goes out as move, press and
// release. ChooseMenuItem repeats the click on the button until a visible menu window of the panel
// process appears, clicks the item at its computed place and waits for the menu to go.
constexpr wchar_t MenuWindowClass[] = L"VQT7MenuWnd";

void SendMouse(DWORD flags, POINT point)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    // Absolute coordinates count 65536 steps across the screen.
    input.mi.dx = static_cast<LONG>((point.x * 65536LL + width - 1) / width);
    // Rounding up keeps the pixel exact when the position is scaled back: with a height of 1080, y
    // = 100 becomes 6069, which gives 100 again, while 6068 would give 99.
    input.mi.dy = static_cast<LONG>((point.y * 65536LL + height - 1) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof input);
}

}  // namespace

void ClickScreen(POINT point)
{
    SendMouse(0, point);
    SendMouse(MOUSEEVENTF_LEFTDOWN, point);
    SendMouse(MOUSEEVENTF_LEFTUP, point);
}

void ClickClient(HWND window, POINT point)
{
    ::ClientToScreen(window, &point);
    ClickScreen(point);
}

void WheelTowardsUserAt(HWND window, POINT point)
{
    ::ClientToScreen(window, &point);
    SendMouse(0, point);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // This event carries no position, so the wheel acts where the pointer was just put.
    input.mi.mouseData = static_cast<DWORD>(-WHEEL_DELTA);
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    ::SendInput(1, &input, sizeof input);
}

bool ChooseMenuItem(const ChildProcess& panel, HWND window, RECT button, int index, int count,
                    std::chrono::milliseconds timeout)
{
    // A click that a busy or still disabled panel missed is made again, as a user would.
    HWND menu = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (menu == nullptr && std::chrono::steady_clock::now() < deadline) {
        ClickClient(window, {(button.left + button.right) / 2, (button.top + button.bottom) / 2});
        WaitUntil(
            [&] {
                for (HWND candidate : panel.Windows(MenuWindowClass)) {
                    if (::IsWindowVisible(candidate)) menu = candidate;
                }
                return menu != nullptr;
            },
            std::chrono::seconds(3));
    }
    if (menu == nullptr) return false;
    RECT area = {};
    ::GetWindowRect(menu, &area);
    // The items share the menu's height, inside a border of one pixel.
    const int itemHeight = (area.bottom - area.top - 2) / count;
    // For a menu with its top at 62, 122 high and with 5 items, itemHeight is 24 and index 2 is
    // clicked at 62 + 1 + 48 + 12 = 123, the middle of the third item.
    ClickScreen({(area.left + area.right) / 2, area.top + 1 + itemHeight * index + itemHeight / 2});
    return WaitUntil([&] { return !::IsWindow(menu) || !::IsWindowVisible(menu); }, timeout);
}

}  // namespace testing_support
