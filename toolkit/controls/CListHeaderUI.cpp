// List header row; see CListHeaderUI.h.
#include "toolkit/controls/CListHeaderUI.h"

// Lays out the column titles as a horizontal row, 24 high unless a fixed height above 0 is set.
LPCTSTR CListHeaderUI::GetClass() const
{
    return L"ListHeaderUI";
}

LPVOID CListHeaderUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"ListHeader") == 0) return static_cast<CListHeaderUI*>(this);
    return CHorizontalLayoutUI::GetInterface(name);
}

SIZE CListHeaderUI::EstimateSize(SIZE /*available*/)
{
    return GetScale().Scale(SIZE{m_cxyFixed.cx, m_cxyFixed.cy > 0 ? m_cxyFixed.cy : 24});
}
