// Window dpi through GetDpiForWindow where the system has it (Windows 10
// 1607 and later), else through the device context's logical pixels.
#include "toolkit/core/WnDisplayScale.h"

namespace {

using GetDpiForWindowProc = UINT(WINAPI*)(HWND);

GetDpiForWindowProc DpiForWindow()
{
    static const auto proc = reinterpret_cast<GetDpiForWindowProc>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return proc;
}

}  // namespace

int WnGetSystemDpi()
{
    int dpi = 0;
    if (HDC screen = ::GetDC(nullptr)) {
        dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
    }
    return dpi > 0 ? dpi : 96;
}

int WnGetWindowDpi(HWND hwnd)
{
    if (hwnd != nullptr && DpiForWindow() != nullptr) {
        const UINT dpi = DpiForWindow()(hwnd);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    return WnGetSystemDpi();
}

RECT WnGetWorkArea(HWND hwnd)
{
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    const HMONITOR monitor = hwnd != nullptr ? ::MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST)
                                             : ::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (monitor != nullptr && ::GetMonitorInfoW(monitor, &info)) return info.rcWork;
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}
