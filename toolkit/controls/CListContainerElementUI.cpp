// List element holding controls; see CListContainerElementUI.h. Its children
// usually have the mouse switched off, so presses on them reach the element.
#include "toolkit/controls/CListContainerElementUI.h"

// Makes a horizontal layout behave as one list item: events go to HandleListItemEvent first, and
// the selected and hot flags kept here decide the frame painted over the layout's background. The
// owner supplies the look and the default height. Without an owner the element can still be
// measured, but it paints no frame.
LPCTSTR CListContainerElementUI::GetClass() const
{
    return L"ListContainerElementUI";
}

LPVOID CListContainerElementUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"ListItem") == 0) return static_cast<IListItemUI*>(this);
    if (wcscmp(name, L"ListContainerElement") == 0) return static_cast<CListContainerElementUI*>(this);
    return CHorizontalLayoutUI::GetInterface(name);
}

void CListContainerElementUI::Select(bool selected)
{
    if (m_selected == selected) return;
    m_selected = selected;
    Invalidate();
}

void CListContainerElementUI::SetHot(bool hot)
{
    if (m_hot == hot) return;
    m_hot = hot;
    Invalidate();
}

void CListContainerElementUI::DoEvent(TEventUI& event)
{
    // With the mouse switched off, list handling is skipped for every event, keys included.
    if (IsMouseEnabled() && HandleListItemEvent(this, this, event)) return;
    CHorizontalLayoutUI::DoEvent(event);
}

SIZE CListContainerElementUI::EstimateSize(SIZE /*available*/)
{
    const int height = m_owner != nullptr ? m_owner->GetListInfo().itemHeight : TListInfoUI().itemHeight;
    return GetScale().Scale(SIZE{m_cxyFixed.cx, m_cxyFixed.cy > 0 ? m_cxyFixed.cy : height});
}

void CListContainerElementUI::PaintBkColor(HDC hdc)
{
    CHorizontalLayoutUI::PaintBkColor(hdc);
    if (m_owner == nullptr) return;
    PaintListItemFrame(hdc, m_rcItem, m_rcPaint, m_owner->GetListInfo(), {m_selected, m_hot, IsEnabled()});
}

void CListContainerElementUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    info.role = ROLE_SYSTEM_LISTITEM;
    info.states |= STATE_SYSTEM_SELECTABLE;
    if (m_selected) info.states |= STATE_SYSTEM_SELECTED;
}
