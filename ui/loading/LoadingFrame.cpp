// The loading window; see LoadingFrame.h.
#include "ui/loading/LoadingFrame.h"

#include "toolkit/controls/CProgressUI.h"
#include "toolkit/core/CControlUI.h"

namespace {

constexpr wchar_t SkinFile[] = L"Loading.xml";
constexpr wchar_t ProgressName[] = L"Load";
constexpr wchar_t CloseButtonName[] = L"closebtn";

}  // namespace

void LoadingFrame::RunModal(HWND owner) {
    // Nothing is deleted here: the frame owns itself once Open succeeds and may be gone when
    // ShowModal returns, so the pointer must not be used afterwards. If no window could be
    // created, the call returns at once.
    if (LoadingFrame* frame = Open(owner)) frame->ShowModal();
}

LoadingFrame* LoadingFrame::Open(HWND owner) {
    return CreateOwned(std::make_unique<LoadingFrame>(), owner, Style, Offset);
}

CStdString LoadingFrame::GetSkinFile() {
    return SkinFile;
}

void LoadingFrame::InitWindow() {
    // A level meter is a progress bar too.
    if (CControlUI* control = m_pm.FindControl(ProgressName)) {
        // load_ stays null when the skin has no such control; the timer still runs and closes the
        // window on time.
        load_ = static_cast<CProgressUI*>(control->GetInterface(L"Progress"));
    }
    ShowProgress();
    // timer_ is non-zero only while a timer is running, which is what StopTimer relies on.
    if (::SetTimer(m_hWnd, TimerId, TimerPeriodMs, nullptr) != 0) timer_ = TimerId;
}

void LoadingFrame::Notify(TNotifyUI& msg) {
    if (msg.sType == UiNotify::kClick && msg.pSender != nullptr && msg.pSender->GetName() == CloseButtonName) {
        Close(1);
    }
}

LRESULT LoadingFrame::OnTimer(UINT /*msg*/, WPARAM wParam, LPARAM /*lParam*/, bool& handled) {
    handled = true;
    if (wParam != TimerId) return 0;
    progress_ += ProgressStep;
    // The first tick reaches 80 and is shown; the second reaches 160, passes the limit of 150 and
    // closes without being drawn.
    if (progress_ <= ProgressLimit) {
        ShowProgress();
    } else {
        StopTimer();
        Close(1);
    }
    return 0;
}

LRESULT LoadingFrame::OnDestroy(UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/, bool& handled) {
    // Only the timer is cleaned up here, so the message is left unhandled for further processing.
    handled = false;
    StopTimer();
    return 0;
}

void LoadingFrame::ShowProgress() {
    if (load_ == nullptr) return;
    load_->SetValue(progress_);
    load_->Invalidate();
}

void LoadingFrame::StopTimer() {
    // Makes a second call harmless: the last tick stops the timer, and OnDestroy calls this again.
    if (timer_ == 0) return;
    ::KillTimer(m_hWnd, timer_);
    timer_ = 0;
}
