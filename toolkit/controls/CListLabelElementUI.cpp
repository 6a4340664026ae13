// One-line list element; see CListLabelElementUI.h.
#include "toolkit/controls/CListLabelElementUI.h"

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/controls/UIListInfo.h"

namespace {

// Paints text in the look of the owning list, or in one shared default look while there is no
// owner. Select and SetHot keep the flags that State() passes to the frame and colour choice.
// DrawItemText does the text drawing here and also serves the multi-column element, which calls it
// once per cell.
const TListInfoUI& DefaultLook()
{
    static const TListInfoUI look;
    return look;
}

}  // namespace

CListLabelElementUI::CListLabelElementUI() = default;

LPCTSTR CListLabelElementUI::GetClass() const
{
    return L"ListLabelElementUI";
}

LPVOID CListLabelElementUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"ListItem") == 0) return static_cast<IListItemUI*>(this);
    if (wcscmp(name, L"ListLabelElement") == 0) return static_cast<CListLabelElementUI*>(this);
    return CLabelUI::GetInterface(name);
}

void CListLabelElementUI::SetOwner(IListOwnerUI* owner)
{
    m_owner = owner;
}

void CListLabelElementUI::Select(bool selected)
{
    if (m_selected == selected) return;
    m_selected = selected;
    Invalidate();
}

void CListLabelElementUI::SetHot(bool hot)
{
    if (m_hot == hot) return;
    m_hot = hot;
    Invalidate();
}

void CListLabelElementUI::DoEvent(TEventUI& event)
{
    // While the mouse is off, mouse events go straight to the label, but other events still get
    // list handling.
    if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
        CLabelUI::DoEvent(event);
        return;
    }
    if (HandleListItemEvent(this, this, event)) return;
    CLabelUI::DoEvent(event);
}

SIZE CListLabelElementUI::EstimateSize(SIZE /*available*/)
{
    return GetScale().Scale(SIZE{m_cxyFixed.cx, m_cxyFixed.cy > 0 ? m_cxyFixed.cy : Look().itemHeight});
}

const TListInfoUI& CListLabelElementUI::Look() const
{
    // Asked for on each call and not cached, so changed list attributes show at the next measure
    // or paint.
    return m_owner != nullptr ? m_owner->GetListInfo() : DefaultLook();
}

void CListLabelElementUI::PaintBkColor(HDC hdc)
{
    CLabelUI::PaintBkColor(hdc);
    PaintListItemFrame(hdc, m_rcItem, m_rcPaint, Look(), State());
}

void CListLabelElementUI::DrawItemText(HDC hdc, const RECT& rc, LPCTSTR text)
{
    if (text == nullptr || *text == L'\0' || m_pManager == nullptr) return;
    const TListInfoUI& look = Look();
    RECT inner = rc;
    inner = GetScale().Deflate(inner, look.textPadding);
    const DWORD color = m_textColor != 0 && !m_selected && !m_hot && IsEnabled()
                            ? m_textColor
                            : ListItemTextColor(look, State(), m_pManager);
    const int font = m_font >= 0 ? m_font : look.font;
    CRenderEngine::DrawText(hdc, inner, text, GetAdjustColor(color), m_pManager->GetFont(font),
                            look.textStyle | DT_NOPREFIX);
}

void CListLabelElementUI::PaintText(HDC hdc)
{
    DrawItemText(hdc, m_rcItem, m_text);
}

void CListLabelElementUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    info.role = ROLE_SYSTEM_LISTITEM;
    info.states |= STATE_SYSTEM_SELECTABLE;
    if (m_selected) info.states |= STATE_SYSTEM_SELECTED;
}
