// A stack of pages of which one is shown at a time: every child gets the whole
// inner rectangle, and only the selected one is visible. Selecting another
// page sends "tabselect" (wParam the new index, lParam the old one).
#pragma once

#include "toolkit/core/CContainerUI.h"

class CTabLayoutUI : public CContainerUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    bool AddAt(CControlUI* control, int index) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

    int GetCurSel() const { return m_curSel; }
    // False for an index outside the pages.
    bool SelectItem(int index);
    bool SelectItem(CControlUI* control);

    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

private:
    void ShowOnly(int index);

    int m_curSel = -1;
};
