// The notification area as the shell keeps it, asked from any process.
#pragma once

#include <windows.h>

namespace testing_support {

// The id of the panel's icon.
constexpr UINT PanelTrayIconId = 104;

// Whether the notification area holds the icon (id) of the window.
bool ShellHasIcon(HWND window, UINT id);
// Removes the icon behind the window's back, as a restarting shell does.
void ShellForgetIcon(HWND window, UINT id);

}  // namespace testing_support
