// The short splash shown after a device has been plugged in and opened while
// the program runs, before the main window rebuilds its full interface: the
// skin "Loading.xml" with a progress bar "Load" that shows 0 at once and 80
// after one second, and closes itself after two seconds or at a click on
// "closebtn". It does not talk to the device; its only effect is the pause.
//
// The main window calls LoadingFrame::RunModal(its window) and carries on
// when it returns.
#pragma once

#include "ui/loading/PanelDialogFrame.h"

class CProgressUI;

class LoadingFrame : public PanelDialogFrame {
public:
    static constexpr UINT_PTR TimerId = 3;
    static constexpr UINT TimerPeriodMs = 1000;
    static constexpr int ProgressStep = 80;
    static constexpr int ProgressLimit = 150;   // a step beyond it closes the window
    static constexpr DWORD Style = 0x96C80000;  // WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS | WS_CLIPCHILDREN
    static constexpr POINT Offset = {275, 330};

    // Shows the window over owner and runs it modally (owner disabled
    // meanwhile); returns once it has closed, or when a quit message ended the
    // loop first.
    static void RunModal(HWND owner);
    // The window created, placed and visible, without a modal loop of its own.
    static LoadingFrame* Open(HWND owner);

    int Progress() const { return progress_; }

protected:
    CStdString GetSkinFile() override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;
    LRESULT OnTimer(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
    LRESULT OnDestroy(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void ShowProgress();
    void StopTimer();

    CProgressUI* load_ = nullptr;
    int progress_ = 0;
    UINT_PTR timer_ = 0;
};
