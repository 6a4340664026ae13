// A library that, loaded into a running panel, chooses "menu_setting" as the
// popup menu does: it posts the main window message 1044 with a string on the
// panel's own heap, which the window releases. A test loads it into the panel
// with a remote thread, since a pointer of the test's own heap would mean
// nothing there.
#include <windows.h>

#include "toolkit/base/CStdString.h"

namespace {

constexpr wchar_t MainWindowClass[] = L"ZRB_V-QT7";
constexpr UINT MessageMenuCommand = WM_USER + 20;

BOOL CALLBACK PostToMainWindow(HWND window, LPARAM)
{
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != ::GetCurrentProcessId()) return TRUE;
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (::lstrcmpW(className, MainWindowClass) != 0) return TRUE;
    auto* name = new CStdString(L"menu_setting");
    if (!::PostMessageW(window, MessageMenuCommand, reinterpret_cast<WPARAM>(name), 0)) delete name;
    return FALSE;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) ::EnumWindows(PostToMainWindow, 0);
    return TRUE;
}
