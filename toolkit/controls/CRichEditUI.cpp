// Rich edit box; see CRichEditUI.h.
#include "toolkit/controls/CRichEditUI.h"

#include <climits>

#include <richedit.h>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/controls/CRichEditWnd.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"

// Keeps text, colours, limits and flags in members and mirrors them into a native rich edit child
// window once one exists. Most setters store the value first and then touch m_window if it is
// there, so they also work before DoInit creates it. DoInit opens the window under the manager's
// paint window and hands it the stored values. Text runs both ways: SetText pushes it down
// quietly, while edits in the native window come back through OnNativeTextChanged, which stores
// the text and notifies.
CRichEditUI::CRichEditUI() = default;

CRichEditUI::~CRichEditUI() = default;

LPCTSTR CRichEditUI::GetClass() const
{
    return L"RichEditUI";
}

LPVOID CRichEditUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"RichEdit") == 0) return static_cast<CRichEditUI*>(this);
    return CControlUI::GetInterface(name);
}

HWND CRichEditUI::GetNativeWindow() const
{
    return m_window != nullptr ? m_window->GetHWND() : nullptr;
}

CStdString CRichEditUI::GetText() const
{
    return m_text;
}

void CRichEditUI::SetText(LPCTSTR text)
{
    m_text = text;
    if (m_window != nullptr) m_window->SetTextQuietly(text);
}

void CRichEditUI::OnNativeTextChanged(const CStdString& text)
{
    // Stored before the notification, so a handler that calls GetText already reads the new text.
    m_text = text;
    if (m_pManager != nullptr) m_pManager->SendNotify(this, UiNotify::kTextChanged);
}

void CRichEditUI::DoInit()
{
    // A second call does nothing while a window exists, and without a paint window there is no
    // parent to create the child in.
    if (m_window != nullptr || m_pManager == nullptr || m_pManager->GetPaintWindow() == nullptr) return;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | ES_MULTILINE | ES_WANTRETURN;
    // Without wrapping, long lines run past the right edge, hence the horizontal scrolling styles.
    if (!m_wordWrap) style |= ES_AUTOHSCROLL | WS_HSCROLL;
    if (m_vscroll) style |= WS_VSCROLL | ES_AUTOVSCROLL;
    if (m_readOnly) style |= ES_READONLY;
    auto window = std::make_unique<CRichEditWnd>(this);
    if (!window->Open(m_pManager->GetPaintWindow(), style, GetNativeRect())) return;
    // m_window is set only after Open succeeds. After a failure it stays null, the other methods
    // treat the control as windowless, and a later DoInit can try again.
    m_window = std::move(window);
    m_window->SendMessage(EM_EXLIMITTEXT, 0, static_cast<LPARAM>(m_maxChar));
    m_window->SetTextQuietly(m_text);
    ApplyLook();
    // The style has no WS_VISIBLE, so the window is created hidden and first appears here if the
    // control is visible.
    UpdateNativeVisibility();
}

RECT CRichEditUI::GetNativeRect() const
{
    RECT rc = m_rcItem;
    rc = GetScale().Deflate(rc, m_rcInset);
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    return rc;
}

void CRichEditUI::ApplyLook()
{
    if (m_window == nullptr || m_pManager == nullptr) return;
    m_window->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_pManager->GetFont(m_font)), TRUE);
    // A background of 0 means not set and becomes opaque white.
    const DWORD bk = m_bkColor != 0 ? m_bkColor : 0xFFFFFFFF;
    m_window->SendMessage(EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ArgbToColorRef(GetAdjustColor(bk))));
    DWORD text = m_textColor != 0 ? m_textColor : m_pManager->GetDefaultFontColor();
    // The disabled colour replaces even an explicitly set text colour.
    if (!IsEnabled()) text = m_pManager->GetDefaultDisabledColor();
    CHARFORMAT2W format = {};
    format.cbSize = sizeof(format);
    // Only the colour is marked valid, so the font set by WM_SETFONT above is kept.
    format.dwMask = CFM_COLOR;
    format.crTextColor = ArgbToColorRef(GetAdjustColor(text));
    // SCF_ALL recolours the text already present; SCF_DEFAULT below sets the format for text
    // inserted later.
    m_window->SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    m_window->SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
}

void CRichEditUI::UpdateNativeVisibility()
{
    if (m_window == nullptr) return;
    ::ShowWindow(m_window->GetHWND(), IsVisible() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CRichEditUI::SetPos(RECT rc, bool needInvalidate)
{
    // The base class goes first because GetNativeRect works from m_rcItem.
    CControlUI::SetPos(rc, needInvalidate);
    if (m_window == nullptr) return;
    const RECT native = GetNativeRect();
    ::SetWindowPos(m_window->GetHWND(), nullptr, native.left, native.top, native.right - native.left,
                   native.bottom - native.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CRichEditUI::SetVisible(bool visible)
{
    CControlUI::SetVisible(visible);
    UpdateNativeVisibility();
}

void CRichEditUI::SetInternVisible(bool visible)
{
    CControlUI::SetInternVisible(visible);
    UpdateNativeVisibility();
}

void CRichEditUI::SetEnabled(bool enabled)
{
    CControlUI::SetEnabled(enabled);
    if (m_window == nullptr) return;
    ::EnableWindow(m_window->GetHWND(), IsEnabled() ? TRUE : FALSE);
    // ApplyLook picks the text colour by IsEnabled, so it has to run again after each change of
    // that state.
    ApplyLook();
}

void CRichEditUI::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (m_window != nullptr) m_window->SendMessage(EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

void CRichEditUI::SetMaxChar(UINT maxChar)
{
    m_maxChar = maxChar;
    // The rich edit control takes a limit of 0 as its own default limit, not as no text at all.
    if (m_window != nullptr) m_window->SendMessage(EM_EXLIMITTEXT, 0, static_cast<LPARAM>(maxChar));
}

void CRichEditUI::SetTextColor(DWORD color)
{
    m_textColor = color;
    ApplyLook();
}

void CRichEditUI::SetFont(int index)
{
    m_font = index;
    ApplyLook();
}

void CRichEditUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    DWORD color = 0;
    RECT rc = {};
    if (key == L"readonly") {
        SetReadOnly(ParseBool(value));
    } else if (key == L"maxchar") {
        // The lower bound matters for the cast: -1 would turn into 4294967295.
        SetMaxChar(static_cast<UINT>(ParseIntInRange(value, 0, INT_MAX)));
    } else if (key == L"textcolor") {
        if (ParseColorString(value, &color)) SetTextColor(color);
    } else if (key == L"font") {
        SetFont(ParseInt(value));
    } else if (key == L"inset") {
        if (ParseRect(value, &rc)) m_rcInset = rc;
    } else if (key == L"wordwrap") {
        // Read only when DoInit builds the window style, as is m_vscroll, so both must be set
        // before the window is created.
        m_wordWrap = ParseBool(value);
    } else if (key == L"vscrollbar") {
        m_vscroll = ParseBool(value);
    } else {
        CControlUI::SetAttribute(name, value);
        // The native window fills its own background, so a colour stored by the base class has to
        // be passed on to it.
        if (key == L"bkcolor") ApplyLook();
    }
}
