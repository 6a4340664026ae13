// A native window whose C++ object owns itself: popups and in-place editors
// that close on their own (a click elsewhere, the loss of the focus) delete
// their object after the window's last message. A message handler may end up
// destroying the window it runs in (a notification handler can tear down the
// control that opened it); the object then stays alive until the outermost
// message returns.
#pragma once

#include "toolkit/core/CWindowWnd.h"

class CSelfDeletingWnd : public CWindowWnd {
protected:
    CSelfDeletingWnd() = default;
    ~CSelfDeletingWnd() override = default;

    // Messages of this window; the default passes them to the class procedure.
    virtual LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // The window is gone; the object is deleted right after.
    virtual void OnWindowGone();

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) final;
    void OnFinalMessage(HWND hwnd) final;

private:
    int m_depth = 0;
    bool m_finished = false;
};
