// Popup-menu item; see CMenuElementUI.h.
#include "toolkit/menu/CMenuElementUI.h"

#include <algorithm>

#include "toolkit/render/CGdiObject.h"
#include "toolkit/core/CFocusNavigator.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"

namespace {

// Measures and paints one menu entry and turns pointer events into selection and clicks. AddAt
// splits the children: nested menu elements wait in m_subItems until TakeSubItems moves them to a
// submenu, while others become ordinary children. Entering an enabled item selects it in its
// owner, and a button release over it sends the click. Font, text padding and default colours come
// from the owner's list info, with the item's own font and text colour able to override them.
// m_separator turns the entry into a bare line without text or mouse response.
constexpr int kArrowSpace = 16;
constexpr int kSeparatorHeight = 5;
constexpr DWORD kSeparatorColor = 0xFF606060;

}  // namespace

CMenuElementUI::CMenuElementUI() = default;

CMenuElementUI::~CMenuElementUI() = default;

LPCTSTR CMenuElementUI::GetClass() const
{
    return L"MenuElementUI";
}

LPVOID CMenuElementUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"MenuElement") == 0) return static_cast<CMenuElementUI*>(this);
    return CListContainerElementUI::GetInterface(name);
}

bool CMenuElementUI::AddAt(CControlUI* control, int index)
{
    if (control != nullptr && control->GetInterface(L"MenuElement") != nullptr) {
        // The item owns the nested element from here on. The base AddAt is not called, so the
        // element does not become a child of this item, and index is ignored: submenu items keep
        // the order in which they were added.
        m_subItems.emplace_back(control);
        return true;
    }
    return CListContainerElementUI::AddAt(control, index);
}

std::vector<std::unique_ptr<CControlUI>> CMenuElementUI::TakeSubItems()
{
    // The move leaves m_subItems empty, so HasSubMenu then rests on m_subMenu, which the caller
    // sets once the submenu window exists.
    return std::move(m_subItems);
}

CControlUI* CMenuElementUI::FindControl(FINDCONTROLPROC proc, LPVOID data, UINT flags)
{
    // The pointer is always over the item as a whole, never over its icons.
    if ((flags & UIFIND_HITTEST) != 0) return CControlUI::FindControl(proc, data, flags);
    return CListContainerElementUI::FindControl(proc, data, flags);
}

bool CMenuElementUI::Activate()
{
    if (m_separator || !CControlUI::Activate() || m_pManager == nullptr) return false;
    m_pManager->SendNotify(this, UiNotify::kClick);
    return true;
}

void CMenuElementUI::DoEvent(TEventUI& event)
{
    if (m_separator && IsMouseEvent(event.Type)) return;
    switch (event.Type) {
    case UIEVENT_MOUSEENTER:
        SetHot(true);
        if (IsEnabled() && GetOwner() != nullptr) GetOwner()->SelectItem(GetIndex());
        return;
    case UIEVENT_MOUSELEAVE:
        SetHot(false);
        return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
    case UIEVENT_RBUTTONDOWN:
    case UIEVENT_MOUSEMOVE:
        return;
    case UIEVENT_BUTTONUP:
    case UIEVENT_RBUTTONUP:
        if (::PtInRect(&m_rcItem, event.ptMouse)) Activate();
        return;
    default:
        break;
    }
    CHorizontalLayoutUI::DoEvent(event);
}

SIZE CMenuElementUI::EstimateSize(SIZE available)
{
    if (m_separator) return {0, GetScale().Scale(m_cxyFixed.cy > 0 ? m_cxyFixed.cy : kSeparatorHeight)};
    return CListContainerElementUI::EstimateSize(available);
}

int CMenuElementUI::MeasureWidth()
{
    const CDpiScale& scale = GetScale();
    if (m_cxyFixed.cx > 0) return scale.Scale(m_cxyFixed.cx);
    if (m_separator || m_pManager == nullptr) return scale.Scale(GetMinWidth());
    const TListInfoUI look = GetOwner() != nullptr ? GetOwner()->GetListInfo() : TListInfoUI();
    RECT text = {0, 0, 0, 0};
    if (!m_text.IsEmpty()) {
        if (HDC screen = ::GetDC(nullptr)) {
            {
                CDcSelection font(screen, m_pManager->GetFont(m_font >= 0 ? m_font : look.font));
                ::DrawTextW(screen, m_text, -1, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            }
            ::ReleaseDC(nullptr, screen);
        }
    }
    const int width =
        text.right - text.left + scale.Scale(look.textPadding.left + look.textPadding.right + kArrowSpace);
    return std::max(width, scale.Scale(GetMinWidth()));
}

void CMenuElementUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    DWORD color = 0;
    if (key == L"line") {
        m_separator = ParseBool(value);
    } else if (key == L"checked") {
        m_checked = ParseBool(value);
        NeedParentUpdate();
    } else if (key == L"linecolor") {
        if (ParseColorString(value, &color)) m_lineColor = color;
    } else if (key == L"linesize") {
        m_lineSize = ParseIntInRange(value, 1, kMaxSkinCoordinate);
    } else if (key == L"font") {
        m_font = ParseInt(value);
    } else if (key == L"textcolor") {
        if (ParseColorString(value, &color)) m_textColor = color;
    } else {
        CListContainerElementUI::SetAttribute(name, value);
    }
    Invalidate();
}

void CMenuElementUI::PaintBkColor(HDC hdc)
{
    if (m_separator) {
        CControlUI::PaintBkColor(hdc);
        return;
    }
    CListContainerElementUI::PaintBkColor(hdc);
}

void CMenuElementUI::PaintText(HDC hdc)
{
    if (m_separator || m_pManager == nullptr) return;
    const TListInfoUI look = GetOwner() != nullptr ? GetOwner()->GetListInfo() : TListInfoUI();
    const TListItemState state = {IsSelected(), IsHot(), IsEnabled()};
    DWORD color = ListItemTextColor(look, state, m_pManager);
    if (m_textColor != 0 && !state.selected && state.enabled) color = m_textColor;
    color = GetAdjustColor(color);
    if (!m_text.IsEmpty()) {
        RECT rc = m_rcItem;
        rc = GetScale().Deflate(rc, look.textPadding);
        CRenderEngine::DrawText(hdc, rc, m_text, color, m_pManager->GetFont(m_font >= 0 ? m_font : look.font),
                                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (!HasSubMenu()) return;
    // A small chevron pointing to the submenu.
    const CDpiScale& scale = GetScale();
    const int x = m_rcItem.right - scale.Scale(10);
    const int y = (m_rcItem.top + m_rcItem.bottom) / 2;
    const int dx = scale.Scale(3);
    const int dy = scale.Scale(4);
    const int one = std::max(1, scale.Scale(1));
    CRenderEngine::DrawLine(hdc, {x - dx, y - dy, x + one, y}, one, color);
    CRenderEngine::DrawLine(hdc, {x + one, y, x - dx, y + dy}, one, color);
}

void CMenuElementUI::PaintBorder(HDC hdc)
{
    CListContainerElementUI::PaintBorder(hdc);
    // The line stays within the element.
    const CDpiScale& scale = GetScale();
    const int lineSize = std::clamp(scale.Scale(m_lineSize), 1, std::max(1, GetHeight()));
    if (m_separator) {
        const DWORD color = m_lineColor != 0 ? m_lineColor : kSeparatorColor;
        const int y = (m_rcItem.top + m_rcItem.bottom) / 2;
        const int margin = scale.Scale(4);
        CRenderEngine::DrawLine(hdc, {m_rcItem.left + margin, y, m_rcItem.right - margin, y}, lineSize,
                                GetAdjustColor(color));
        return;
    }
    if (m_lineColor == 0) return;
    const int y = m_rcItem.bottom - (lineSize + 1) / 2;
    CRenderEngine::DrawLine(hdc, {m_rcItem.left, y, m_rcItem.right, y}, lineSize, GetAdjustColor(m_lineColor));
}

void CMenuElementUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    if (m_separator) {
        info.role = ROLE_SYSTEM_SEPARATOR;
        return;
    }
    info.role = ROLE_SYSTEM_MENUITEM;
    info.defaultAction = HasSubMenu() ? L"Open" : L"Execute";
    info.states |= STATE_SYSTEM_FOCUSABLE;
    if (HasSubMenu()) info.states |= STATE_SYSTEM_HASPOPUP;
    if (m_checked) info.states |= STATE_SYSTEM_CHECKED;
    if (IsSelected()) info.states |= STATE_SYSTEM_HOTTRACKED;
}

RECT CMenuElementUI::GetFocusRect() const
{
    RECT rc = m_rcItem;
    if (m_pManager == nullptr) return rc;
    const int inset = m_pManager->GetFocusNavigator().RingDeviceWidth() + 1;
    ::InflateRect(&rc, -inset, -inset);
    return rc;
}
