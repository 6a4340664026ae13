// One column title of a list header: a button with a separator line on its
// right edge ("sepcolor"); a click sends "headerclick".
#pragma once

#include "toolkit/controls/CButtonUI.h"

class CListHeaderItemUI : public CButtonUI {
public:
    CListHeaderItemUI();

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    bool Activate() override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintBorder(HDC hdc) override;

    void SetSepColor(DWORD color);
    DWORD GetSepColor() const { return m_sepColor; }

private:
    DWORD m_sepColor = 0;
};
