// Drop-down list box; see CComboUI.h. Removing elements or emptying the list
// changes the selection without "itemselect": only a selection that someone
// made is reported.
#include "toolkit/controls/CComboUI.h"

#include "toolkit/controls/CComboWnd.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/core/UIControlState.h"
#include "toolkit/base/UIParse.h"

// Keeps one selected index over the container's elements and shows those elements in a separate
// CComboWnd while the list is open. Keys, the wheel and the "selectedid" attribute all change the
// selection through SelectItem, which checks the range and passes old and new element to
// MoveListSelection. Adding or removing elements shifts indices, so those methods remember the
// selected element by pointer and look its index up again. m_dropWindow is set by Activate and
// cleared by CloseDropDown or OnDropWindowGone; painting and closing both rely on it being null
// when no window is attached.
CComboUI::CComboUI() = default;

CComboUI::~CComboUI()
{
    // The window was opened with a pointer to this combo, so it has to be detached before the
    // combo is gone.
    CloseDropDown();
}

LPCTSTR CComboUI::GetClass() const
{
    return L"ComboUI";
}

LPVOID CComboUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"Combo") == 0) return static_cast<CComboUI*>(this);
    // The result travels as a void pointer, so the cast to the exact base matters: the
    // IListOwnerUI part may lie at another address than the combo itself.
    if (wcscmp(name, L"IList") == 0) return static_cast<IListOwnerUI*>(this);
    return CContainerUI::GetInterface(name);
}

UINT CComboUI::GetControlFlags() const
{
    return IsEnabled() ? (UIFLAG_TABSTOP | UIFLAG_SETCURSOR) : 0;
}

bool CComboUI::Activate()
{
    if (!CControlUI::Activate()) return false;
    // An open list counts as success: no second window is made and "dropdown" is not sent again.
    if (m_dropWindow != nullptr) return true;
    m_dropWindow = CComboWnd::Open(this);
    if (m_dropWindow == nullptr) return false;
    // Sent after m_dropWindow is stored, so a handler that asks for GetDropWindow already finds
    // the new window.
    if (m_pManager != nullptr) m_pManager->SendNotify(this, L"dropdown");
    Invalidate();
    return true;
}

void CComboUI::SetEnabled(bool enabled)
{
    CContainerUI::SetEnabled(enabled);
    if (!IsEnabled()) {
        m_buttonState = 0;
        CloseDropDown();
    }
}

void CComboUI::SetVisible(bool visible)
{
    CContainerUI::SetVisible(visible);
    if (!IsVisible()) CloseDropDown();
}

CStdString CComboUI::GetText() const
{
    // Relies on GetItemAt giving null for -1; the combo's own text then stands in for the missing
    // selection.
    CControlUI* selected = GetItemAt(m_curSel);
    return selected != nullptr ? selected->GetText() : CContainerUI::GetText();
}

bool CComboUI::AddAt(CControlUI* control, int index)
{
    CControlUI* selected = GetItemAt(m_curSel);
    if (!CContainerUI::AddAt(control, index)) return false;
    Reindex();
    // The same element stays selected under its new index: with element 2 selected, an insertion
    // at 0 makes m_curSel 3.
    if (selected != nullptr) m_curSel = GetItemIndex(selected);
    return true;
}

bool CComboUI::RemoveAt(int index, bool doNotDestroy)
{
    CControlUI* selected = GetItemAt(m_curSel);
    CControlUI* removed = GetItemAt(index);
    if (removed == nullptr) return false;
    // Done before the container removes the element, since it may be destroyed there. The owner is
    // cleared first, so the item has no combo to report to when it is unselected.
    if (auto* item = static_cast<IListItemUI*>(removed->GetInterface(L"ListItem"))) {
        item->SetOwner(nullptr);
        item->Select(false);
    }
    if (!CContainerUI::RemoveAt(index, doNotDestroy)) return false;
    Reindex();
    // With element 3 selected, removing element 1 gives 2, and removing element 3 itself gives -1.
    // The removed element may be destroyed by now; only its address is compared.
    m_curSel = selected != nullptr && selected != removed ? GetItemIndex(selected) : -1;
    Invalidate();
    return true;
}

void CComboUI::RemoveAll()
{
    // Reset first, so that no index refers to an element while the container is being emptied.
    m_curSel = -1;
    CContainerUI::RemoveAll();
    Invalidate();
}

void CComboUI::Reindex()
{
    // Renumbers the whole list, because one insertion or removal changes the index of every
    // element behind it.
    for (int i = 0; i < GetCount(); ++i) AttachListItem(GetItemAt(i), this, i);
}

bool CComboUI::SelectItem(int index)
{
    // -1 is valid and clears the selection; with five elements, -1 to 4 are accepted.
    if (index < -1 || index >= GetCount()) return false;
    if (index == m_curSel) return true;
    const int old = m_curSel;
    // Stored before the call below, so code reached from there already reads the new index.
    m_curSel = index;
    MoveListSelection(this, GetItemAt(old), GetItemAt(index), index, old);
    return true;
}

HWND CComboUI::GetDropWindow() const
{
    return m_dropWindow != nullptr ? m_dropWindow->GetHWND() : nullptr;
}

void CComboUI::CloseDropDown()
{
    if (m_dropWindow == nullptr) return;
    CComboWnd* window = m_dropWindow;
    // Cleared before Detach, so a call that comes back here meanwhile finds nothing left to close.
    m_dropWindow = nullptr;
    window->Detach();
    Invalidate();
}

void CComboUI::OnDropWindowGone()
{
    // Only forgets the pointer; unlike CloseDropDown it does not call Detach on the window.
    m_dropWindow = nullptr;
    Invalidate();
}

void CComboUI::SetNormalImage(LPCTSTR image)
{
    m_normalImage = image;
    Invalidate();
}

void CComboUI::SetHotImage(LPCTSTR image)
{
    m_hotImage = image;
    Invalidate();
}

void CComboUI::SetPushedImage(LPCTSTR image)
{
    m_pushedImage = image;
    Invalidate();
}

void CComboUI::SetFocusedImage(LPCTSTR image)
{
    m_focusedImage = image;
    Invalidate();
}

void CComboUI::SetDisabledImage(LPCTSTR image)
{
    m_disabledImage = image;
    Invalidate();
}

void CComboUI::SetPos(RECT rc, bool needInvalidate)
{
    // Goes past the container's version on purpose: the elements belong in the drop window and are
    // not laid out in this box.
    CControlUI::SetPos(rc, needInvalidate);
}

CControlUI* CComboUI::FindControl(FINDCONTROLPROC proc, LPVOID data, UINT flags)
{
    // Lookups by name still reach the elements; the pointer never does.
    if ((flags & UIFIND_HITTEST) != 0) return CControlUI::FindControl(proc, data, flags);
    return CContainerUI::FindControl(proc, data, flags);
}

void CComboUI::DoPaint(HDC hdc, const RECT& rcPaint)
{
    // Likewise paints only the control itself, not the elements it contains.
    CControlUI::DoPaint(hdc, rcPaint);
}

void CComboUI::DoEvent(TEventUI& event)
{
    if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
        CContainerUI::DoEvent(event);
        return;
    }
    if (TrackHotState(this, &m_buttonState, event)) return;
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (IsEnabled()) {
            m_buttonState |= UISTATE_PUSHED;
            Activate();
        }
        return;
    case UIEVENT_BUTTONUP:
        m_buttonState &= ~UISTATE_PUSHED;
        Invalidate();
        return;
    case UIEVENT_KEYDOWN:
        if (!IsEnabled()) return;
        switch (event.chKey) {
        case VK_UP:
            if (m_curSel > 0) SelectItem(m_curSel - 1);
            return;
        case VK_DOWN:
            if (m_curSel + 1 < GetCount()) SelectItem(m_curSel + 1);
            return;
        case VK_F4:
        case VK_SPACE:
            Activate();
            return;
        default:
            break;
        }
        break;
    case UIEVENT_SYSKEY:
        // Alt+Down or Alt+Up opens the list, as the system's combo boxes do.
        if (IsEnabled() && (event.chKey == VK_DOWN || event.chKey == VK_UP)) {
            Activate();
            return;
        }
        break;
    case UIEVENT_SCROLLWHEEL:
        if (!IsEnabled()) return;
        // Towards the user moves down the list.
        if (event.wParam == 1 && m_curSel + 1 < GetCount()) SelectItem(m_curSel + 1);
        else if (event.wParam == 0 && m_curSel > 0) SelectItem(m_curSel - 1);
        return;
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return;
    default:
        break;
    }
    CContainerUI::DoEvent(event);
}

void CComboUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    // Names accepted here do not reach the chain below.
    if (SetListInfoAttribute(&m_info, name, value)) return;
    const CStdString key(name);
    DWORD color = 0;
    RECT rc = {};
    SIZE size = {};
    if (key == L"textpadding") {
        // Missing numbers become 0: "5" pads only the left side.
        if (ParseRect(value, &rc)) m_rcTextPadding = rc;
    } else if (key == L"font") {
        m_font = ParseInt(value);
    } else if (key == L"textcolor") {
        if (ParseColorString(value, &color)) m_textColor = color;
    } else if (key == L"disabledtextcolor") {
        if (ParseColorString(value, &color)) m_disabledTextColor = color;
    } else if (key == L"arrowcolor") {
        if (ParseColorString(value, &color)) m_arrowColor = color;
    } else if (key == L"dropbkcolor") {
        if (ParseColorString(value, &color)) m_dropBkColor = color;
    } else if (key == L"dropbordercolor") {
        if (ParseColorString(value, &color)) m_dropBorderColor = color;
    } else if (key == L"selectedid") {
        // The index is checked against the elements present now and is not remembered if refused,
        // so they must be added first. Text without a number parses as 0 and selects the first
        // element.
        SelectItem(ParseInt(value));
    } else if (key == L"dropboxsize") {
        // The drop box is a window of its own.
        if (ParseSize(value, &size)) m_dropBoxSize = LimitWindowSize(size);
    } else if (key == L"normalimage") {
        SetNormalImage(value);
    } else if (key == L"hotimage") {
        SetHotImage(value);
    } else if (key == L"pushedimage") {
        SetPushedImage(value);
    } else if (key == L"focusedimage") {
        SetFocusedImage(value);
    } else if (key == L"disabledimage") {
        SetDisabledImage(value);
    } else {
        CContainerUI::SetAttribute(name, value);
    }
    Invalidate();
}

void CComboUI::PaintStatusImage(HDC hdc)
{
    // The pushed image also stays for as long as the list is open, although the release has
    // cleared the pushed bit.
    const CStdString* image = &m_normalImage;
    if (!IsEnabled()) image = &m_disabledImage;
    else if ((m_buttonState & UISTATE_PUSHED) != 0 || m_dropWindow != nullptr) image = &m_pushedImage;
    else if ((m_buttonState & UISTATE_HOT) != 0) image = &m_hotImage;
    else if (IsFocused()) image = &m_focusedImage;
    if (!image->IsEmpty() && DrawImage(hdc, *image)) return;
    if (!m_normalImage.IsEmpty()) DrawImage(hdc, m_normalImage);
}

RECT CComboUI::GetArrowRect() const
{
    const int size = GetScale().Scale(8);
    const int right = m_rcItem.right - size;
    const int middle = (m_rcItem.top + m_rcItem.bottom) / 2;
    return {right - size, middle - size / 4, right, middle + size / 4};
}

void CComboUI::PaintText(HDC hdc)
{
    if (m_pManager == nullptr) return;
    DWORD color = IsEnabled() ? m_textColor : m_disabledTextColor;
    if (color == 0) color = IsEnabled() ? m_pManager->GetDefaultFontColor() : m_pManager->GetDefaultDisabledColor();
    color = GetAdjustColor(color);
    const CStdString text = GetText();
    if (!text.IsEmpty()) {
        RECT rc = m_rcItem;
        rc = GetScale().Deflate(rc, m_rcTextPadding);
        CRenderEngine::DrawText(hdc, rc, text, color, m_pManager->GetFont(m_font),
                                DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    // The drop arrow: a small chevron at the right end.
    const RECT arrow = GetArrowRect();
    const DWORD arrowColor = m_arrowColor != 0 ? GetAdjustColor(m_arrowColor) : color;
    const int middle = (arrow.left + arrow.right) / 2;
    const int line = std::max(1, GetScale().Scale(2));
    CRenderEngine::DrawLine(hdc, {arrow.left, arrow.top, middle, arrow.bottom}, line, arrowColor);
    CRenderEngine::DrawLine(hdc, {middle, arrow.bottom, arrow.right, arrow.top}, line, arrowColor);
}

void CComboUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    info.role = ROLE_SYSTEM_COMBOBOX;
    info.nameFromText = false;
    info.value = GetText();
    info.defaultAction = L"Open";
    info.states |= STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_HASPOPUP;
    if (GetDropWindow() != nullptr) info.states |= STATE_SYSTEM_EXPANDED;
    else info.states |= STATE_SYSTEM_COLLAPSED;
}
