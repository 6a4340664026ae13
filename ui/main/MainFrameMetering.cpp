// Start and stop of the live state, and the 50 ms meter tick.
#include "ui/main/MainFrame.h"

void MainFrame::StartRefresh() {}

void MainFrame::StopRefresh() {}

void MainFrame::OnMeterTimer() {}

LRESULT MainFrame::OnTimer(UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/, bool& handled)
{
    handled = true;
    return 0;
}
