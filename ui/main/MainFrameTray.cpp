// The notification-area icon.
#include "ui/main/MainFrame.h"

bool MainFrame::AddTrayIcon()
{
    return false;
}

void MainFrame::ModifyTrayIcon() {}

void MainFrame::DeleteTrayIcon() {}

void MainFrame::OnTrayIcon(UINT /*iconId*/, UINT /*mouseMessage*/) {}
