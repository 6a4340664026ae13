// Window commands (show, Exit) and the system commands of the frameless window.
#include "ui/main/MainFrame.h"

LRESULT MainFrame::OnCommand(UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/, bool& handled)
{
    handled = true;
    return 0;
}

void MainFrame::ExitApplication() {}

LRESULT MainFrame::OnSysCommand(UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/, bool& handled)
{
    handled = false;
    return 0;
}
