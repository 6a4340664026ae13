// The native edit window a CEditUI shows while it is being edited: a
// superclass of the system's "EDIT" class placed over the control, in the
// control's font and colours. It owns itself: it closes when it loses the
// focus and deletes itself after its last message, telling its control.
#pragma once

#include "toolkit/render/CGdiObject.h"
#include "toolkit/base/CStdString.h"
#include "toolkit/core/CSelfDeletingWnd.h"
#include "toolkit/core/IMessageFilterUI.h"

class CEditUI;

class CEditWnd : public CSelfDeletingWnd, public IMessageFilterUI {
public:
    // Creates the window over the control and gives it the focus; nullptr on failure.
    static CEditWnd* Open(CEditUI* owner);

    // The owner is going away: no further calls to it.
    void Detach();
    void SetTextQuietly(LPCTSTR text);
    void UpdatePosition();

    LRESULT MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

protected:
    LPCTSTR GetWindowClassName() const override;
    LPCTSTR GetSuperClassName() const override;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnWindowGone() override;

private:
    explicit CEditWnd(CEditUI* owner);
    ~CEditWnd() override;
    void CheckTextChanged();

    CEditUI* m_owner;
    CStdString m_lastText;
    CGdiObject<HBRUSH> m_bkBrush;
    COLORREF m_bkColor = RGB(255, 255, 255);
    COLORREF m_textColor = RGB(0, 0, 0);
};
