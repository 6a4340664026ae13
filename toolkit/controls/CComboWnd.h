// The popup of an open CComboUI: its elements in rows below (or, near the
// bottom of the screen, above) the box, scrolled when there are more than fit.
// The pointer and the arrow keys move the highlight; a click or Enter chooses
// the element; the popup closes on a choice, on Escape and when it loses the
// focus, and then deletes itself.
#pragma once

#include "toolkit/core/CSelfDeletingWnd.h"

class CComboUI;

class CComboWnd : public CSelfDeletingWnd {
public:
    // Shows the popup for the box and gives it the focus; nullptr on failure.
    static CComboWnd* Open(CComboUI* owner);

    // The box is going away: no further calls to it; the popup closes.
    void Detach();
    int GetHotIndex() const { return m_hot; }
    int GetTopIndex() const { return m_top; }

protected:
    LPCTSTR GetWindowClassName() const override;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnWindowGone() override;

private:
    explicit CComboWnd(CComboUI* owner);

    int RowHeight() const;
    int VisibleRows() const;
    int ItemCount() const;
    RECT RowRect(int row) const;
    int IndexAt(POINT pt) const;
    void SetHot(int index);
    void ScrollTo(int top);
    void EnsureVisible(int index);
    void Choose(int index);
    void Paint(HDC hdc, const RECT& rcPaint);

    CComboUI* m_owner;
    int m_hot = -1;
    int m_top = 0;
};
