// What a user does with the running panel's windows and menus, done from
// outside by the messages a click or a key produces: each action opens a
// window or menu and closes it again, and returns once it is gone. Shared by
// the bench's soak of windows and menus and the soak test.
#pragma once

#include <windows.h>

#include <string>

#include "bench/support/ChildProcess.h"

namespace bench {

constexpr wchar_t MenuWindowClass[] = L"VQT7MenuWnd";
constexpr wchar_t SettingsWindowClass[] = L"ZRB";
constexpr wchar_t NativeMenuClass[] = L"#32768";

class PanelActions {
public:
    // window: the panel's main window at 96 dpi (the points are the main skin's).
    PanelActions(ChildProcess& panel, HWND window) : panel_(panel), window_(window) {}

    // A menu button's popup menu (FileMenu, ViewMenu, SettingMenu, AboutMenu) or the
    // title bar's "settingbtn" menu: opened by a click, closed by Escape.
    bool OpenAndCloseButtonMenu(const char* button);
    // The settings window: chosen from the Settings menu, closed by its close button.
    bool OpenAndCloseSettingsWindow();
    // The tray icon's menu: opened by a right click on the icon, closed by Escape.
    bool OpenAndCloseTrayMenu();
    // The interface language chosen from the title bar menu's language submenu.
    bool SwitchLanguage(bool chinese);
    // The main window painted whole before this returns (otherwise it paints when its queue runs empty).
    bool PaintMainWindow();

    // What went wrong in the last action that failed.
    const std::string& Error() const { return error_; }
    // Clicks on a menu button that opened no menu and were made again.
    int RepeatedClicks() const { return repeatedClicks_; }

private:
    bool Fail(const std::string& what);
    HWND OpenButtonMenu(const char* button);
    HWND WaitForVisibleWindow(const wchar_t* className, DWORD timeoutMs);
    bool WaitUntilGone(const wchar_t* className);

    ChildProcess& panel_;
    HWND window_;
    std::string error_;
    int repeatedClicks_ = 0;
};

}  // namespace bench
