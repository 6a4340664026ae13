// Popup-menu list; see CMenuUI.h.
#include "toolkit/menu/CMenuUI.h"

#include <algorithm>

#include "toolkit/menu/CMenuElementUI.h"
#include "toolkit/base/UIParse.h"

// Works out how large a popup menu must be and passes its look on to submenus. CMenuWnd calls
// EstimateSize before it creates the window, and the result sets the window's size. For a submenu
// CopyLookFrom has to run first, since the list info and inset it copies enter into that
// measurement.
CMenuUI::CMenuUI()
{
    GetListInfo().itemHeight = 26;
}

LPCTSTR CMenuUI::GetClass() const
{
    return L"MenuUI";
}

LPVOID CMenuUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"Menu") == 0) return static_cast<CMenuUI*>(this);
    return CListUI::GetInterface(name);
}

SIZE CMenuUI::EstimateSize(SIZE available)
{
    const CDpiScale& scale = GetScale();
    int width = 0;
    int height = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* item = GetItemAt(i);
        if (!item->IsVisible()) continue;
        const SIZE size = item->EstimateSize(available);
        const RECT padding = scale.Scale(item->GetPadding());
        auto* element = static_cast<CMenuElementUI*>(item->GetInterface(L"MenuElement"));
        const int itemWidth = element != nullptr ? element->MeasureWidth()
                                                 : std::max(static_cast<int>(size.cx), scale.Scale(item->GetMinWidth()));
        width = std::max(width, static_cast<int>(itemWidth + padding.left + padding.right));
        height += size.cy + padding.top + padding.bottom;
    }
    const RECT inset = scale.Scale(GetInset());
    width += inset.left + inset.right;
    height += inset.top + inset.bottom;
    if (GetFixedWidth() > 0) width = scale.Scale(GetFixedWidth());
    return {std::max(width, scale.Scale(GetMinWidth())), height};
}

void CMenuUI::CopyLookFrom(const CMenuUI& other)
{
    // Replaces the whole list info, including the item height of 26 set by the constructor.
    GetListInfo() = other.GetListInfo();
    SetBkColor(other.GetBkColor());
    SetBkImage(other.GetBkImage());
    SetBorderColor(other.GetBorderColor());
    SetBorderSize(other.GetBorderSize());
    SetInset(other.GetInset());
    m_hole = other.m_hole;
}

void CMenuUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    if (wcscmp(name, L"hole") == 0) {
        m_hole = ParseBool(value);
        // The flag affects only how the background is painted, so a redraw is enough and no new
        // layout is requested.
        Invalidate();
        return;
    }
    CListUI::SetAttribute(name, value);
}

void CMenuUI::PaintBkImage(HDC hdc)
{
    if (m_bkImage.IsEmpty()) return;
    DrawImage(hdc, m_bkImage, m_hole ? L"hole='true'" : L"hole='false'");
}

void CMenuUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part == 0) info.role = ROLE_SYSTEM_MENUPOPUP;
}
