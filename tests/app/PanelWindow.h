// The panel's main window as other processes find and command it: its class
// and title, the menus' window class and the command of the Exit item.
#pragma once

#include <windows.h>

namespace testing_support {

constexpr wchar_t PanelWindowClass[] = L"ZRB_V-QT7";
constexpr wchar_t PanelWindowTitle[] = L"Tessaly Audio Controller";
constexpr wchar_t PanelMenuClass[] = L"VQT7MenuWnd";
constexpr UINT PanelCommandExit = 32780;

}  // namespace testing_support
