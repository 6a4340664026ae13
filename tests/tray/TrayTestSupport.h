// Helpers of the tray and menu tests: a shell that records what the window
// asks of the notification area (and can play a shell that is not ready
// yet), a look at the real notification area, a watcher that reads and
// answers the native tray menu from another thread while the window's thread
// is inside it, the window commands the window retrieves, and the toolkit
// menu windows that are open.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/app/ShellTray.h"
#include "tests/main/MainFrameHarness.h"

class CMenuWnd;

namespace tray_testing {

class TrayShell : public testing_support::RecordingShell {
public:
    struct Call {
        DWORD message;
        NOTIFYICONDATAW data;
        bool result;
    };

    bool NotifyIcon(DWORD message, NOTIFYICONDATAW& data) override;

    std::vector<Call> calls;
    // While false every NIM_ADD fails, as it does before the shell has started.
    bool ready = true;
};

using testing_support::ShellForgetIcon;
using testing_support::ShellHasIcon;

struct NativeMenuItem {
    UINT command;
    std::wstring text;
};

// Waits on its own thread for the native popup menu, reads its items and
// rectangle, then chooses the item at index choose by keys, or closes the
// menu with Escape when choose is negative.
class NativeMenuWatcher {
public:
    explicit NativeMenuWatcher(int choose);
    ~NativeMenuWatcher();
    // Waits for the thread; true when a menu was seen.
    bool Join();

    std::vector<NativeMenuItem> items;
    RECT rect = {};

private:
    void Run(int choose);
    bool seen_ = false;
    std::thread thread_;
};

// Opens the tray menu of the window with the right button, reads its items and
// closes it. Wine ends a native menu at once when the focus change of a window
// closed just before reaches it late; such a menu is opened again, at most
// three times. False when no menu was seen.
bool ReadTrayMenu(HWND window, UINT iconId, std::vector<NativeMenuItem>& items);

// Records the WM_COMMAND ids that the window retrieves from its queue.
class CommandRecorder {
public:
    explicit CommandRecorder(HWND window);
    ~CommandRecorder();
    std::vector<UINT> commands;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    HHOOK hook_ = nullptr;
    HWND window_;
    static CommandRecorder* active_;
};

// The toolkit menu windows of this thread that are shown.
std::vector<HWND> OpenMenuWindows();
CMenuWnd* MenuOf(HWND window);
// Every item of the menu: name and caption.
std::vector<std::pair<std::wstring, std::wstring>> MenuItems(CMenuWnd* menu);

// Pumps until every toolkit menu window is gone.
bool WaitMenusGone();

}  // namespace tray_testing
