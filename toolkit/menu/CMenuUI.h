// The "Menu" element of popup-menu skins: a list of CMenuElementUI items
// whose common look comes from the list's item attributes, sized to fit its
// items. Hovering an item selects it ("itemselect"). "hole" says whether the
// centre of a nine-slice background image is left out.
#pragma once

#include "toolkit/controls/CListUI.h"

class CMenuUI : public CListUI {
public:
    CMenuUI();

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;
    // The size that shows every item: the widest item and the sum of their
    // heights, with inset and border.
    SIZE EstimateSize(SIZE available) override;

    // Takes over the look of another menu (for a submenu of it).
    void CopyLookFrom(const CMenuUI& other);

    bool IsHole() const { return m_hole; }
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintBkImage(HDC hdc) override;

private:
    bool m_hole = false;
};
