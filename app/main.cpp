// The process entry: one instance, the driver API bound, the main window and
// its message loop.
#include <windows.h>
#include <objbase.h>

#include "ui/controls/PanelControls.h"
#include "ui/main/MainFrame.h"
#include "device/TUsbAudioApiDll.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CGdiPlusSession.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    CGdiPlusSession gdiplus;
    CPaintManagerUI::SetInstance(instance);
    controls::RegisterPanelControls();
    const HICON icon = ::LoadIconW(instance, MAKEINTRESOURCEW(111));

    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, L"MixerApp_{7923A8A9-CCB9-309C-0005-B32255451876}");
    if (mutex == nullptr || ::GetLastError() == ERROR_ALREADY_EXISTS) {
        HWND first = ::FindWindowW(MainWindowClassName, MainWindowTitle);
        if (first != nullptr) ::PostMessageW(first, WM_COMMAND, CommandShow, 0);
        if (mutex != nullptr) ::CloseHandle(mutex);
        return 0;
    }
    const DWORD status = UsbAudioApi().LoadByClassId(DriverClassId);
    if (status != 0) {
        ::MessageBoxW(nullptr, L"Load API DLL failed.", MessageBoxCaption, MB_OK | MB_ICONERROR);
        return static_cast<int>(status);
    }
    if (FAILED(::CoInitialize(nullptr))) return 0;
    auto* frame = new MainFrame(icon);
    frame->Create(nullptr, MainWindowTitle, 0x10CF0000, 0x00060000, 0, 0, 600, 800);
    frame->CenterWindow();
    frame->ShowWindow(true);
    CPaintManagerUI::MessageLoop();
    ::CoUninitialize();
    return 0;
}
