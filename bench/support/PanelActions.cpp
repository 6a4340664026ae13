// Clicks are the button-down and button-up messages at a button's centre;
// keys are WM_KEYDOWN messages to the top menu window, which acts on its
// deepest open submenu.
#include "bench/support/PanelActions.h"

#include <cstring>

#include "bench/support/PanelProbe.h"

namespace bench {

namespace {

constexpr DWORD ActionTimeoutMs = 5000;
// The panel's tray icon and the message it sends for it.
constexpr WPARAM TrayIconId = 104;
constexpr UINT TrayIconMessage = WM_USER + 10;

struct ButtonPoint {
    const char* name;
    POINT centre;  // client coordinates, from the main skin
};
constexpr ButtonPoint Buttons[] = {{"FileMenu", {38, 51}},    {"ViewMenu", {100, 51}}, {"SettingMenu", {170, 51}},
                                   {"AboutMenu", {242, 51}},  {"settingbtn", {1137, 18}}};

// The settings window's close button, from its skin. (Escape there ends the program.)
constexpr POINT SettingsCloseButton = {416, 22};

void PostKey(HWND window, WPARAM key) { PostMessageW(window, WM_KEYDOWN, key, 0); }

void PostClick(HWND window, POINT at) {
    const LPARAM point = MAKELPARAM(at.x, at.y);
    PostMessageW(window, WM_MOUSEMOVE, 0, point);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(window, WM_LBUTTONUP, 0, point);
}

}  // namespace

bool PanelActions::Fail(const std::string& what) {
    error_ = what;
    return false;
}

HWND PanelActions::WaitForVisibleWindow(const wchar_t* className, DWORD timeoutMs) {
    HWND found = nullptr;
    (void)WaitUntil([&] { return (found = panel_.FindWindowOfClass(className, true)) != nullptr; }, timeoutMs, 2);
    return found;
}

bool PanelActions::WaitUntilGone(const wchar_t* className) {
    return WaitUntil([&] { return panel_.FindWindowOfClass(className, true) == nullptr; }, ActionTimeoutMs, 2);
}

HWND PanelActions::OpenButtonMenu(const char* button) {
    for (const ButtonPoint& b : Buttons) {
        if (std::strcmp(b.name, button) != 0) continue;
        // A click that opened nothing is made once more and counted, so that
        // the soak goes on and the count shows how often it happened.
        for (int click = 0; click < 2; ++click) {
            PostClick(window_, b.centre);
            if (HWND menu = WaitForVisibleWindow(MenuWindowClass, ActionTimeoutMs / 2)) return menu;
            if (click == 0) ++repeatedClicks_;
        }
        (void)Fail(std::string("the ") + button + " menu did not open");
        return nullptr;
    }
    (void)Fail(std::string("no button ") + button);
    return nullptr;
}

bool PanelActions::OpenAndCloseButtonMenu(const char* button) {
    HWND menu = OpenButtonMenu(button);
    if (menu == nullptr) return false;
    PostKey(menu, VK_ESCAPE);
    return WaitUntilGone(MenuWindowClass) || Fail(std::string("the ") + button + " menu did not close");
}

bool PanelActions::OpenAndCloseSettingsWindow() {
    HWND menu = OpenButtonMenu("SettingMenu");
    if (menu == nullptr) return false;
    PostKey(menu, VK_DOWN);
    PostKey(menu, VK_RETURN);
    HWND settings = WaitForVisibleWindow(SettingsWindowClass, ActionTimeoutMs);
    if (settings == nullptr) return Fail("the settings window did not open");
    PostClick(settings, SettingsCloseButton);
    if (!WaitUntilGone(SettingsWindowClass)) return Fail("the settings window did not close");
    // The owner is enabled again as the modal window ends.
    return WaitUntil([&] { return IsWindowEnabled(window_) != FALSE; }, ActionTimeoutMs, 2) ||
           Fail("the main window was not enabled again");
}

bool PanelActions::OpenAndCloseTrayMenu() {
    PostMessageW(window_, TrayIconMessage, TrayIconId, WM_RBUTTONUP);
    HWND menu = WaitForVisibleWindow(NativeMenuClass, ActionTimeoutMs);
    if (menu == nullptr) return Fail("the tray menu did not open");
    PostKey(menu, VK_ESCAPE);
    return WaitUntilGone(NativeMenuClass) || Fail("the tray menu did not close");
}

bool PanelActions::SwitchLanguage(bool chinese) {
    HWND menu = OpenButtonMenu("settingbtn");
    if (menu == nullptr) return false;
    // Import, Export, Language; its submenu, which keys open at its first
    // item: Chinese, English.
    for (int i = 0; i < 3; ++i) PostKey(menu, VK_DOWN);
    PostKey(menu, VK_RIGHT);
    if (!chinese) PostKey(menu, VK_DOWN);
    PostKey(menu, VK_RETURN);
    return WaitUntilGone(MenuWindowClass) || Fail("the language menu did not close");
}

bool PanelActions::PaintMainWindow() {
    return RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN) != FALSE ||
           Fail("the main window could not be painted");
}

}  // namespace bench
