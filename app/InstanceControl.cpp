// See InstanceControl.h.
#include "app/InstanceControl.h"

#include "ui/main/MainFrame.h"

namespace app {

// Instances detect each other by a named mutex and by the main window's class and title, and are
// steered by posted WM_COMMAND messages, so the sender does not wait for them to be handled.
HWND FindRunningInstance()
{
    return ::FindWindowW(MainWindowClassName, MainWindowTitle);
}

std::unique_ptr<WnHandle> ClaimInstanceOrWakeFirst()
{
    const HANDLE created = ::CreateMutexW(nullptr, FALSE, InstanceMutexName);
    // Read before make_unique, because later calls may overwrite the last error.
    const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
    auto mutex = std::make_unique<WnHandle>(created);
    if (created != nullptr && !existed) return mutex;
    const HWND first = FindRunningInstance();
    if (first != nullptr) ::PostMessageW(first, WM_COMMAND, CommandShow, 0);
    return nullptr;
}

int CloseAllInstances()
{
    HWND previous = nullptr;
    unsigned repeats = 0;
    for (;;) {
        const HWND window = FindRunningInstance();
        if (window == nullptr) return ExitCodeNormal;
        if (window == previous) {
            // One window is asked 21 times, over about 10.5 seconds, before this gives up.
            if (++repeats > ExitAllRepeats) return ExitCodeExitAllGaveUp;
        } else {
            repeats = 0;
        }
        previous = window;
        ::PostMessageW(window, WM_COMMAND, CommandExit, 0);
        ::Sleep(ExitAllIntervalMs);
    }
}

}  // namespace app
