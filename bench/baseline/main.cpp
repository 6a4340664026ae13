// baseline_panel.exe: binds the driver API as the panel does and runs the
// baseline window until it is closed or WM_QUIT arrives.
//   baseline_panel [--scale N]   the window and its bars N times their size at 96 dpi (1..4)
#include <windows.h>

#include <cwchar>

#include "bench/baseline/BaselineWindow.h"
#include "device/TUsbAudioApiDll.h"

namespace {
// The main skin's client size.
constexpr int ClientWidth = 1240, ClientHeight = 552;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
    int scale = 1;
    if (const wchar_t* option = std::wcsstr(commandLine, L"--scale ")) scale = _wtoi(option + 8);
    if (scale < 1 || scale > 4) scale = 1;
    const DWORD status = UsbAudioApi().LoadByClassId(DriverClassId);
    if (status != 0) return static_cast<int>(status);
    int exitCode = 0;
    {
        bench::BaselineWindow window;
        if (!window.Create(instance, ClientWidth * scale, ClientHeight * scale, scale)) return 1;
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        exitCode = static_cast<int>(message.wParam);
    }
    return exitCode;
}
