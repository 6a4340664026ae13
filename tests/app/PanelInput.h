// Real input for a program of the build on the virtual display: the pointer
// moved and the left button pressed and released through SendInput, as a
// user's mouse does, and the panel's menus opened and chosen from that way.
#pragma once

#include <windows.h>

#include <chrono>

#include "tests/app/ChildProcess.h"

namespace testing_support {

// A click at a point of the screen.
void ClickScreen(POINT point);
// A click at a point of the window's client area.
void ClickClient(HWND window, POINT point);
// The pointer moved to a point of the client area and the wheel turned one
// notch towards the user.
void WheelTowardsUserAt(HWND window, POINT point);

// The menu buttons of the panel's full skin, in client coordinates of the
// main window (the skin's "FileMenu" and "SettingMenu").
constexpr RECT FileMenuButton = {8, 40, 68, 62};
constexpr RECT SettingsMenuButton = {132, 40, 208, 62};

// Clicks the menu button and then the item of that index in the menu of
// count items that opens under it; false when no menu opened.
bool ChooseMenuItem(const ChildProcess& panel, HWND window, RECT button, int index, int count,
                    std::chrono::milliseconds timeout = std::chrono::seconds(15));

}  // namespace testing_support
