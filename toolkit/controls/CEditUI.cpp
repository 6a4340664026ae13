// Text box; see CEditUI.h.
#include "toolkit/controls/CEditUI.h"

#include <climits>

#include "toolkit/controls/CEditWnd.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/core/UIControlState.h"
#include "toolkit/base/UIParse.h"

// Switches a text box between two states: drawn by the control itself, or edited in a native
// window laid over it. m_window tells which one holds, and BeginEdit and EndEdit move between them
// on focus, clicks, disabling and hiding. While the window exists, setters pass their change on to
// it, and the window reports typing back through the OnNative methods, so m_text stays current and
// nothing has to be copied when editing ends. The window can also close by itself, so m_window
// must be tested before each use.
CEditUI::CEditUI()
{
    m_rcTextPadding = {4, 3, 4, 3};
}

CEditUI::~CEditUI()
{
    // The native window holds a pointer to this control, so it must be detached before the control
    // is gone.
    EndEdit();
}

LPCTSTR CEditUI::GetClass() const
{
    return L"EditUI";
}

LPVOID CEditUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"Edit") == 0) return static_cast<CEditUI*>(this);
    return CLabelUI::GetInterface(name);
}

UINT CEditUI::GetControlFlags() const
{
    return IsEnabled() ? (UIFLAG_TABSTOP | UIFLAG_SETCURSOR) : 0;
}

void CEditUI::SetText(LPCTSTR text)
{
    // Goes through SetTextQuietly so that the window does not take the program's text for typing
    // and send "textchanged".
    if (m_window != nullptr) m_window->SetTextQuietly(text);
    CLabelUI::SetText(text);
}

void CEditUI::SetEnabled(bool enabled)
{
    CLabelUI::SetEnabled(enabled);
    // Asks IsEnabled rather than the argument, so the control's resulting state decides. The
    // button state is cleared so that no hot look is left over.
    if (!IsEnabled()) {
        m_buttonState = 0;
        EndEdit();
    }
}

void CEditUI::SetVisible(bool visible)
{
    CLabelUI::SetVisible(visible);
    if (!IsVisible()) EndEdit();
}

// Hiding can come by this path as well as by SetVisible, and a native window left open would go on
// covering the place of a hidden control.
void CEditUI::SetInternVisible(bool visible)
{
    CLabelUI::SetInternVisible(visible);
    if (!IsVisible()) EndEdit();
}

void CEditUI::SetPos(RECT rc, bool needInvalidate)
{
    CLabelUI::SetPos(rc, needInvalidate);
    // The native window does not follow the layout by itself.
    if (m_window != nullptr) m_window->UpdatePosition();
}

void CEditUI::SetMaxChar(UINT maxChar)
{
    m_maxChar = maxChar;
    // Limits what the user enters from now on; text already in the window is not cut.
    if (m_window != nullptr) m_window->SendMessage(EM_LIMITTEXT, m_maxChar, 0);
}

void CEditUI::SetReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly) return;
    m_readOnly = readOnly;
    if (m_window != nullptr) m_window->SendMessage(EM_SETREADONLY, m_readOnly ? TRUE : FALSE, 0);
    Invalidate();
}

void CEditUI::SetPasswordMode(bool password)
{
    if (m_password == password) return;
    m_password = password;
    Invalidate();
}

void CEditUI::SetPasswordChar(wchar_t ch)
{
    if (m_passwordChar == ch) return;
    m_passwordChar = ch;
    if (m_window != nullptr) m_window->SendMessage(EM_SETPASSWORDCHAR, m_passwordChar, 0);
    Invalidate();
}

void CEditUI::SetNumberOnly(bool numberOnly)
{
    m_numberOnly = numberOnly;
    if (m_window == nullptr) return;
    // The number filter is a style bit, so the style is read, changed in that one bit and written
    // back. It acts on typing and does not check text already there.
    LONG style = ::GetWindowLongW(m_window->GetHWND(), GWL_STYLE);
    style = numberOnly ? (style | ES_NUMBER) : (style & ~ES_NUMBER);
    ::SetWindowLongW(m_window->GetHWND(), GWL_STYLE, style);
}

void CEditUI::SetNativeEditBkColor(DWORD color)
{
    // CEditWnd::Open reads this colour, so a new value shows the next time editing begins.
    m_nativeBkColor = color;
}

void CEditUI::SetNativeEditTextColor(DWORD color)
{
    m_nativeTextColor = color;
}

void CEditUI::SetNormalImage(LPCTSTR image)
{
    m_normalImage = image;
    Invalidate();
}

void CEditUI::SetHotImage(LPCTSTR image)
{
    m_hotImage = image;
    Invalidate();
}

void CEditUI::SetFocusedImage(LPCTSTR image)
{
    m_focusedImage = image;
    Invalidate();
}

void CEditUI::SetDisabledImage(LPCTSTR image)
{
    m_disabledImage = image;
    Invalidate();
}

HWND CEditUI::GetNativeWindow() const
{
    return m_window != nullptr ? m_window->GetHWND() : nullptr;
}

bool CEditUI::BeginEdit()
{
    // Repeated calls are harmless: focus and the click that caused it may both arrive here, and
    // the second finds the window open.
    if (m_window != nullptr) return true;
    if (!IsEnabled() || !IsVisible() || m_pManager == nullptr) return false;
    m_window = CEditWnd::Open(this);
    Invalidate();
    return m_window != nullptr;
}

void CEditUI::EndEdit()
{
    if (m_window == nullptr) return;
    CEditWnd* window = m_window;
    // Cleared before the window is destroyed, so a nested EndEdit, for example from a focus
    // change, returns at once.
    m_window = nullptr;
    // After Detach the window no longer reports to this control, so DestroyWindow does not lead to
    // OnNativeWindowGone. The window deletes itself during that call and must not be used
    // afterwards.
    window->Detach();
    ::DestroyWindow(window->GetHWND());
    Invalidate();
}

RECT CEditUI::GetNativeRect() const
{
    RECT rc = m_rcItem;
    rc = GetScale().Deflate(rc, m_rcTextPadding);
    // The native window is as tall as its font, centred in the text area.
    if (m_pManager != nullptr) {
        const TFontInfo* font = m_pManager->GetFontInfo(m_font);
        if (font == nullptr) font = m_pManager->GetDefaultFontInfo();
        const int fontHeight = font != nullptr ? font->metrics.tmHeight : 0;
        if (fontHeight > 0 && fontHeight < rc.bottom - rc.top) {
            rc.top += (rc.bottom - rc.top - fontHeight) / 2;
            rc.bottom = rc.top + fontHeight;
        }
    }
    if (rc.right < rc.left) rc.right = rc.left;
    return rc;
}

void CEditUI::OnNativeTextChanged(const CStdString& text)
{
    // Assigned directly: SetText would write the text back into the native window and move the
    // user's caret.
    m_text = text;
    if (m_pManager != nullptr) m_pManager->SendNotify(this, UiNotify::kTextChanged);
}

void CEditUI::OnNativeReturn()
{
    if (m_pManager != nullptr) m_pManager->SendNotify(this, UiNotify::kReturn);
}

void CEditUI::OnNativeWindowGone()
{
    m_window = nullptr;
    // From here on PaintText draws the text again, so the control needs a repaint.
    Invalidate();
}

void CEditUI::DoEvent(TEventUI& event)
{
    // Both helpers may use up the event, in which case the switch below does not see it.
    if (ForwardMouseWhenDisabled(this, event)) return;
    if (TrackHotState(this, &m_buttonState, event)) return;
    switch (event.Type) {
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
        return;
    case UIEVENT_SETFOCUS:
        CLabelUI::DoEvent(event);
        BeginEdit();
        return;
    case UIEVENT_KILLFOCUS:
        EndEdit();
        CLabelUI::DoEvent(event);
        return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (IsEnabled() && BeginEdit() && ::PtInRect(&m_rcItem, event.ptMouse)) {
            // Put the caret where the user clicked.
            POINT pt = event.ptMouse;
            // The native window has no border, so subtracting its corner gives its client
            // coordinates: a click at (150, 115) with the corner at (104, 107) becomes (46, 8).
            // The click also replaces the full selection that Open made. The button-up is sent
            // along so the edit control does not stay in drag selection.
            const RECT native = GetNativeRect();
            pt.x -= native.left;
            pt.y -= native.top;
            const HWND hwnd = GetNativeWindow();
            if (hwnd != nullptr) {
                ::SendMessageW(hwnd, WM_LBUTTONDOWN, event.wParam, MAKELPARAM(pt.x, pt.y));
                ::SendMessageW(hwnd, WM_LBUTTONUP, event.wParam, MAKELPARAM(pt.x, pt.y));
            }
        }
        return;
    case UIEVENT_BUTTONUP:
        return;
    default:
        break;
    }
    CLabelUI::DoEvent(event);
}

void CEditUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    DWORD color = 0;
    if (key == L"readonly") SetReadOnly(ParseBool(value));
    else if (key == L"numberonly") SetNumberOnly(ParseBool(value));
    else if (key == L"password") SetPasswordMode(ParseBool(value));
    else if (key == L"passwordchar") SetPasswordChar(value != nullptr && *value != L'\0' ? *value : L'*');
    else if (key == L"maxchar") SetMaxChar(static_cast<UINT>(ParseIntInRange(value, 0, INT_MAX)));
    else if (key == L"normalimage") SetNormalImage(value);
    else if (key == L"hotimage") SetHotImage(value);
    else if (key == L"focusedimage") SetFocusedImage(value);
    else if (key == L"disabledimage") SetDisabledImage(value);
    else if (key == L"nativebkcolor") {
        // A string that does not parse leaves the current colour unchanged.
        if (ParseColorString(value, &color)) SetNativeEditBkColor(color);
    } else if (key == L"nativetextcolor") {
        if (ParseColorString(value, &color)) SetNativeEditTextColor(color);
    } else {
        CLabelUI::SetAttribute(name, value);
    }
}

void CEditUI::PaintStatusImage(HDC hdc)
{
    // One state wins, in the order disabled, focused, hot, normal. An open native window counts as
    // focused.
    const CStdString* image = &m_normalImage;
    if (!IsEnabled()) image = &m_disabledImage;
    else if (IsFocused() || m_window != nullptr) image = &m_focusedImage;
    else if ((m_buttonState & UISTATE_HOT) != 0) image = &m_hotImage;
    if (!image->IsEmpty() && DrawImage(hdc, *image)) return;
    // Reached when the state has no image or its image could not be drawn.
    if (!m_normalImage.IsEmpty()) DrawImage(hdc, m_normalImage);
}

void CEditUI::PaintText(HDC hdc)
{
    // The native window shows the text while it exists.
    if (m_window != nullptr || m_text.IsEmpty() || m_pManager == nullptr) return;
    CStdString shown = m_text;
    if (m_password) {
        shown.Empty();
        for (int i = 0; i < m_text.GetLength(); ++i) shown += m_passwordChar;
    }
    RECT rc = m_rcItem;
    rc = GetScale().Deflate(rc, m_rcTextPadding);
    CRenderEngine::DrawText(hdc, rc, shown, GetEffectiveTextColor(), m_pManager->GetFont(m_font),
                            m_textStyle | DT_NOPREFIX);
}

void CEditUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    info.role = ROLE_SYSTEM_TEXT;
    info.nameFromText = false;
    if (!m_password) info.value = m_text;
    if (m_password) info.states |= STATE_SYSTEM_PROTECTED;
    if (m_readOnly) info.states |= STATE_SYSTEM_READONLY;
    info.states |= STATE_SYSTEM_FOCUSABLE;
}
