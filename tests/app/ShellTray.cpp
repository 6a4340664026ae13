// See ShellTray.h.
#include "tests/app/ShellTray.h"

#include <shellapi.h>

namespace testing_support {

namespace {

NOTIFYICONDATAW Probe(HWND window, UINT id)
{
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = id;
    return data;
}

}  // namespace

bool ShellHasIcon(HWND window, UINT id)
{
    // Changing nothing of an icon succeeds exactly when the icon is there.
    NOTIFYICONDATAW data = Probe(window, id);
    return ::Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void ShellForgetIcon(HWND window, UINT id)
{
    NOTIFYICONDATAW data = Probe(window, id);
    ::Shell_NotifyIconW(NIM_DELETE, &data);
}

}  // namespace testing_support
