// The main window's construction, destruction and message routing. Messages
// of its own (plug and play, device notifications, tray, menu clicks) go to
// their units; everything else takes the window base's course.
#include "ui/main/MainFrame.h"

#include "toolkit/base/CStdString.h"
#include "toolkit/core/CControlUI.h"
#include "toolkit/menu/CMenuChoices.h"

MainFrame::MainFrame(HICON appIcon, MainFrameShell* shell) : trayImage_(appIcon), shell_(shell)
{
    if (shell_ == nullptr) {
        ownShell_ = std::make_unique<SystemShell>();
        shell_ = ownShell_.get();
    }
    CPaintManagerUI::SetTextResolver(&texts_);
}

MainFrame::~MainFrame()
{
    if (CPaintManagerUI::GetTextResolver() == &texts_) CPaintManagerUI::SetTextResolver(nullptr);
    device_.Close();
    knobs_.clear();
    meters_.clear();
    mixer1Cells_.clear();
    mixer2Cells_.clear();
}

// The object outlives its window: whoever created it (the process entry)
// deletes it once the outermost message loop has returned, so that a nested
// loop in which the window went (Exit in the settings window) still returns
// into a living frame.
void MainFrame::OnFinalMessage(HWND hwnd)
{
    // A window destroyed without Exit leaves no icon behind in the tray.
    if (trayIconAdded_) DeleteTrayIcon();
    CMenuChoices::ReleaseFor(hwnd);
    WindowImplBase::OnFinalMessage(hwnd);
    ::PostQuitMessage(0);
}

LRESULT MainFrame::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return WindowImplBase::HandleMessage(msg, wParam, lParam);
}

LRESULT MainFrame::HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (msg) {
    case MessageDeviceArrivalOrRemoval:
        OnDeviceArrivalOrRemoval(wParam);
        return 0;
    case MessageDeviceNotification:
        OnDeviceNotification();
        return 0;
    case MessageRefreshStartDue:
        OnRefreshStartDue(wParam);
        return 0;
    case MessageTrayIcon:
        OnTrayIcon(wParam, lParam);
        return 0;
    case WM_CONTEXTMENU:
        // Shift+F10 or the Application key: the title bar's settings menu.
        if (lParam != static_cast<LPARAM>(static_cast<DWORD>(-1)) && lParam != -1) break;
        ShowSettingsButtonMenu();
        return 0;
    case MessageMenuCommand: {
        // Only a choice one of our menus handed to this window; any other
        // value (another process may post this message) is ignored.
        CStdString name;
        if (CMenuChoices::Take(m_hWnd, wParam, name)) OnMenuCommand(name.GetData());
        return 0;
    }
    case WM_CLOSE:
        if (OnCloseRequest()) return 0;
        break;
    case WM_ENDSESSION:
        OnEndSession(wParam != FALSE);
        return 0;
    default:
        if (msg == TaskbarCreatedMessage()) {
            OnTaskbarCreated();
            return 0;
        }
        break;
    }
    handled = false;
    return 0;
}

LRESULT MainFrame::ResponseDefaultKeyEvent(WPARAM /*key*/)
{
    return FALSE;
}

void MainFrame::ShowErrorBox(const wchar_t* text) const
{
    shell_->ShowMessage(m_hWnd, text, MessageBoxCaption, MB_OK | MB_ICONERROR);
}

void* MainFrame::FindSkinInterface(const wchar_t* name, const wchar_t* kind) const
{
    CControlUI* control = m_pm.FindControl(name);
    return control != nullptr ? control->GetInterface(kind) : nullptr;
}

void MainFrame::ForgetSkinControls()
{
    // A start still due belongs to the tree that goes.
    refreshStart_.Cancel();
    DropBindings();
    mixer1_ = mixer2_ = nullptr;
    stackButton_ = matrixButton_ = nullptr;
    phantom48V1_ = muteInput1_ = muteOutputs12_ = muteOutputs34_ = add4dBuOutputs12_ = nullptr;
    volumeOutputs12_ = volumeOutputs34_ = gainInput1_ = nullptr;
    gainLabel_ = nullptr;
    ghostEndPoint_ = ghostPartnerEndPoint_ = nullptr;
    ghostNode_ = nullptr;
    dragStereo_ = false;
    keyDropRow_.End();
    for (CEditUI*& edit : channelNameEdits_) edit = nullptr;
}
