// Popup-menu list; see CMenuUI.h.
#include "toolkit/CMenuUI.h"

#include <algorithm>

#include "toolkit/CMenuElementUI.h"

// Sizes a popup menu from its items and lets one menu take over another's look. EstimateSize
// stacks the visible items, with the widest setting the width and the sum setting the height, so
// the items must be in the list before it is asked.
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
    int width = 0;
    int height = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* item = GetItemAt(i);
        if (!item->IsVisible()) continue;
        const SIZE size = item->EstimateSize(available);
        const RECT padding = item->GetPadding();
        auto* element = static_cast<CMenuElementUI*>(item->GetInterface(L"MenuElement"));
        const int itemWidth = element != nullptr ? element->MeasureWidth()
                                                 : std::max(static_cast<int>(size.cx), item->GetMinWidth());
        // Items 80 and 120 wide, each padded by 5 left and right, give max(90, 130) = 130.
        width = std::max(width, static_cast<int>(itemWidth + padding.left + padding.right));
        height += size.cy + padding.top + padding.bottom;
    }
    const RECT inset = GetInset();
    width += inset.left + inset.right;
    height += inset.top + inset.bottom;
    // A fixed width replaces the measured one, but the minimum still wins: fixed 100 with minimum
    // 120 gives 120.
    if (GetFixedWidth() > 0) width = GetFixedWidth();
    return {std::max(width, GetMinWidth()), height};
}

void CMenuUI::CopyLookFrom(const CMenuUI& other)
{
    GetListInfo() = other.GetListInfo();
    SetBkColor(other.GetBkColor());
    SetBkImage(other.GetBkImage());
    SetBorderColor(other.GetBorderColor());
    SetBorderSize(other.GetBorderSize());
    SetInset(other.GetInset());
}
