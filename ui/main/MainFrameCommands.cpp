// Window commands (show, Exit), the end of the program, and the system
// commands of the frameless window.
#include "ui/main/MainFrame.h"

#include "toolkit/core/CControlUI.h"

LRESULT MainFrame::OnCommand(UINT /*msg*/, WPARAM wParam, LPARAM /*lParam*/, bool& handled)
{
    handled = true;
    switch (wParam) {
    case CommandExit:
        ExitApplication();
        break;
    case CommandShow:
        if (::IsWindow(m_hWnd)) ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
        break;
    default:
        break;
    }
    return 0;
}

// "-exitall" sends Exit every 500 ms while the window exists, so Exit commands
// queue up during the refresh's stop; only the first one ends the program.
void MainFrame::ExitApplication()
{
    if (exitInProgress_) return;
    exitInProgress_ = true;
    DeleteTrayIcon();
    StopRefresh();
    SaveChannelNames();
    exitRequested_ = true;
    if (::IsWindow(m_hWnd)) ::PostMessageW(m_hWnd, WM_CLOSE, 1, 0);
}

// Closing only hides the window; once Exit has run, WM_CLOSE destroys it.
bool MainFrame::OnCloseRequest()
{
    if (exitRequested_) return false;
    HideToTray();
    return true;
}

// A logoff or shutdown ends the program without Exit: run it here so that
// the names are saved and the device's metering is switched off.
void MainFrame::OnEndSession(bool ending)
{
    if (ending) ExitApplication();
}

LRESULT MainFrame::OnSysCommand(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    const bool wasMaximized = ::IsZoomed(m_hWnd) != FALSE;
    ::DefWindowProcW(m_hWnd, msg, wParam, lParam);
    if (!::IsWindow(m_hWnd)) return 0;
    const bool maximized = ::IsZoomed(m_hWnd) != FALSE;
    if (maximized == wasMaximized) return 0;
    CControlUI* maximize = m_pm.FindControl(L"maxbtn");
    CControlUI* restore = m_pm.FindControl(L"restorebtn");
    if (maximize != nullptr) maximize->SetVisible(!maximized);
    if (restore != nullptr) restore->SetVisible(maximized);
    return 0;
}
