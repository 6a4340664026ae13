// Push button; see CButtonUI.h.
#include "toolkit/controls/CButtonUI.h"

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/core/UIControlState.h"

// Turns pointer and key events into bits of m_buttonState, paints from those bits and sends the
// click. A press inside sets pushed and captured, moves update them through FollowCapturedPointer,
// and a release clears both, reaching Activate only when the pointer is still inside. Space and
// Return go to Activate directly. Text and image choose their state in the same order: disabled,
// pushed, hot, focused.
CButtonUI::CButtonUI()
{
    m_textStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
}

LPCTSTR CButtonUI::GetClass() const
{
    return L"ButtonUI";
}

LPVOID CButtonUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"Button") == 0) return static_cast<CButtonUI*>(this);
    return CLabelUI::GetInterface(name);
}

UINT CButtonUI::GetControlFlags() const
{
    UINT flags = 0;
    if (IsKeyboardEnabled()) flags |= UIFLAG_TABSTOP;
    if (IsEnabled()) flags |= UIFLAG_SETCURSOR;
    return flags;
}

bool CButtonUI::Activate()
{
    // The base class decides first; when it refuses, no click is sent.
    if (!CControlUI::Activate()) return false;
    if (m_pManager != nullptr) m_pManager->SendNotify(this, UiNotify::kClick);
    return true;
}

void CButtonUI::SetEnabled(bool enabled)
{
    CControlUI::SetEnabled(enabled);
    // Clearing captured along with the rest means a release that follows a disable in mid-press
    // finds no capture and sends no click.
    if (!IsEnabled()) m_buttonState = 0;
}

void CButtonUI::DoEvent(TEventUI& event)
{
    if (ForwardMouseWhenDisabled(this, event)) return;
    // PtInRect leaves out the right and bottom edges: with an item from x = 10 to 60, a release at
    // 59 can click and one at 60 cannot.
    const bool inside = ::PtInRect(&m_rcItem, event.ptMouse) != FALSE;
    switch (event.Type) {
    case UIEVENT_KEYDOWN:
        // Keys act on the way down and never set the pushed bit. Other keys leave the switch and
        // reach the label.
        if (IsKeyboardEnabled() && (event.chKey == VK_SPACE || event.chKey == VK_RETURN)) {
            Activate();
            return;
        }
        break;
    case UIEVENT_BUTTONDOWN:
    // Windows reports the second press of a quick pair as a double click; taking it as a press
    // lets two fast clicks send two notifications.
    case UIEVENT_DBLCLICK:
        if (inside && IsEnabled()) {
            m_buttonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
            Invalidate();
        }
        return;
    case UIEVENT_MOUSEMOVE:
        if (FollowCapturedPointer(&m_buttonState, inside)) Invalidate();
        return;
    case UIEVENT_BUTTONUP:
        // The captured bit is set only by a press on this button, so a release after a press
        // elsewhere does nothing.
        if ((m_buttonState & UISTATE_CAPTURED) != 0) {
            m_buttonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
            Invalidate();
            // Runs last, so a click handler sees the button already released, and no member is
            // used here once it returns.
            if (inside) Activate();
        }
        return;
    case UIEVENT_MOUSEENTER:
        if (IsEnabled()) {
            m_buttonState |= UISTATE_HOT;
            Invalidate();
        }
        return;
    case UIEVENT_MOUSELEAVE:
        if (IsEnabled()) {
            m_buttonState &= ~UISTATE_HOT;
            Invalidate();
        }
        return;
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return;
    default:
        break;
    }
    CLabelUI::DoEvent(event);
}

void CButtonUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    DWORD color = 0;
    if (key == L"normalimage") {
        SetNormalImage(value);
    } else if (key == L"hotimage") {
        SetHotImage(value);
    } else if (key == L"pushedimage") {
        SetPushedImage(value);
    } else if (key == L"focusedimage") {
        SetFocusedImage(value);
    } else if (key == L"disabledimage") {
        SetDisabledImage(value);
    } else if (key == L"foreimage") {
        SetForeImage(value);
    } else if (key == L"hottextcolor") {
        // Text that does not parse keeps the earlier colour. "00000000" does parse, but PaintText
        // takes a colour of 0 as not set.
        if (ParseColorString(value, &color)) SetHotTextColor(color);
    } else if (key == L"pushedtextcolor") {
        if (ParseColorString(value, &color)) SetPushedTextColor(color);
    } else if (key == L"focusedtextcolor") {
        if (ParseColorString(value, &color)) SetFocusedTextColor(color);
    } else {
        CLabelUI::SetAttribute(name, value);
    }
}

void CButtonUI::SetNormalImage(LPCTSTR image)
{
    m_normalImage = image;
    Invalidate();
}

void CButtonUI::SetHotImage(LPCTSTR image)
{
    m_hotImage = image;
    Invalidate();
}

void CButtonUI::SetPushedImage(LPCTSTR image)
{
    m_pushedImage = image;
    Invalidate();
}

void CButtonUI::SetFocusedImage(LPCTSTR image)
{
    m_focusedImage = image;
    Invalidate();
}

void CButtonUI::SetDisabledImage(LPCTSTR image)
{
    m_disabledImage = image;
    Invalidate();
}

void CButtonUI::SetForeImage(LPCTSTR image)
{
    m_foreImage = image;
    Invalidate();
}

void CButtonUI::SetHotTextColor(DWORD color)
{
    m_hotTextColor = color;
    Invalidate();
}

void CButtonUI::SetPushedTextColor(DWORD color)
{
    m_pushedTextColor = color;
    Invalidate();
}

void CButtonUI::SetFocusedTextColor(DWORD color)
{
    m_focusedTextColor = color;
    Invalidate();
}

void CButtonUI::PaintText(HDC hdc)
{
    // 0 stands for "no colour for this state". The state is chosen before its colour is looked at:
    // a hot, focused button with only a focused colour set gets 0 from the hot branch and falls
    // back to the label's text colour, not to the focused one.
    DWORD color = 0;
    if (IsEnabled()) {
        if ((m_buttonState & UISTATE_PUSHED) != 0) color = m_pushedTextColor;
        else if ((m_buttonState & UISTATE_HOT) != 0) color = m_hotTextColor;
        else if (IsFocused()) color = m_focusedTextColor;
    }
    DrawLabelText(hdc, color != 0 ? GetAdjustColor(color) : GetEffectiveTextColor());
}

void CButtonUI::PaintStatusImage(HDC hdc)
{
    // The image of the current state; the normal image when that one is
    // missing or cannot be drawn.
    const CStdString* stateImage = nullptr;
    // The pointer stays null for an enabled button that is neither pushed, hot nor focused, which
    // leads straight to the normal image.
    if (!IsEnabled()) stateImage = &m_disabledImage;
    else if ((m_buttonState & UISTATE_PUSHED) != 0) stateImage = &m_pushedImage;
    else if ((m_buttonState & UISTATE_HOT) != 0) stateImage = &m_hotImage;
    else if (IsFocused()) stateImage = &m_focusedImage;
    const bool drawn = stateImage != nullptr && !stateImage->IsEmpty() && DrawImage(hdc, *stateImage);
    if (!drawn && !m_normalImage.IsEmpty()) DrawImage(hdc, m_normalImage);
    // Drawn last and in every state, so it lies over whichever state image was used.
    if (!m_foreImage.IsEmpty()) DrawImage(hdc, m_foreImage);
}

void CButtonUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    info.role = ROLE_SYSTEM_PUSHBUTTON;
    info.defaultAction = L"Press";
    if ((m_buttonState & UISTATE_PUSHED) != 0) info.states |= STATE_SYSTEM_PRESSED;
}
