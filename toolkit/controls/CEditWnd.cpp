// Native edit window of CEditUI; see CEditWnd.h. It reports changes of its text
// itself (see UINativeText.h).
#include "toolkit/controls/CEditWnd.h"

#include "toolkit/controls/CEditUI.h"
#include "toolkit/core/CFocusNavigator.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/render/UINativeText.h"

// Wraps the system's edit control for the time a text box is being edited. Open copies style,
// colours, font, limit and text from the owner, registers the window as a message filter with the
// paint manager, and shows it focused. OnMessage lets the edit control act first and then compares
// its text with m_lastText, the last text known to the owner, to find changes. The link to the
// owner ends through Detach, called by the owner or by OnWindowGone, and it must end before the
// object is deleted because the filter registration points to it.
CEditWnd::CEditWnd(CEditUI* owner) : m_owner(owner) {}

CEditWnd::~CEditWnd() = default;

CEditWnd* CEditWnd::Open(CEditUI* owner)
{
    CPaintManagerUI* manager = owner->GetManager();
    if (manager == nullptr || manager->GetPaintWindow() == nullptr) return nullptr;
    auto* window = new CEditWnd(owner);
    DWORD style = WS_CHILD | ES_AUTOHSCROLL;
    if (owner->IsPasswordMode()) style |= ES_PASSWORD;
    if (owner->IsReadOnly()) style |= ES_READONLY;
    if (owner->IsNumberOnly()) style |= ES_NUMBER;
    const UINT align = owner->GetTextStyle();
    if ((align & DT_CENTER) != 0) style |= ES_CENTER;
    else if ((align & DT_RIGHT) != 0) style |= ES_RIGHT;
    // Relative to the paint window, which is the parent, so no conversion to screen coordinates is
    // needed.
    const RECT rc = owner->GetNativeRect();
    if (window->Create(manager->GetPaintWindow(), nullptr, style, 0, rc) == nullptr) {
        delete window;
        return nullptr;
    }
    // A colour of 0 means not set: first the editing colour, then the control's background, then
    // white.
    const DWORD bk = owner->GetNativeEditBkColor() != 0 ? owner->GetNativeEditBkColor()
                     : owner->GetBkColor() != 0       ? owner->GetBkColor()
                                                      : 0xFFFFFFFF;
    DWORD text = owner->GetNativeEditTextColor();
    if (text == 0) text = owner->GetTextColor() != 0 ? owner->GetTextColor() : manager->GetDefaultFontColor();
    window->m_bkColor = ArgbToColorRef(owner->GetAdjustColor(bk));
    window->m_textColor = ArgbToColorRef(owner->GetAdjustColor(text));
    window->m_bkBrush.Reset(::CreateSolidBrush(window->m_bkColor));
    // Registered once the brush exists and before the window is shown, so its first painting
    // already gets these colours.
    manager->AddMessageFilter(window);

    window->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(manager->GetFont(owner->GetFont())), FALSE);
    window->SendMessage(EM_LIMITTEXT, owner->GetMaxChar(), 0);
    if (owner->IsPasswordMode()) window->SendMessage(EM_SETPASSWORDCHAR, owner->GetPasswordChar(), 0);
    window->SetTextQuietly(owner->GetText());
    // Selects the whole text, so typing replaces it.
    window->SendMessage(EM_SETSEL, 0, -1);
    ::ShowWindow(window->GetHWND(), SW_SHOW);
    ::SetFocus(window->GetHWND());
    return window;
}

void CEditWnd::Detach()
{
    // The manager is reached through the owner, so this must precede clearing m_owner. A second
    // call does nothing.
    if (m_owner != nullptr && m_owner->GetManager() != nullptr) m_owner->GetManager()->RemoveMessageFilter(this);
    m_owner = nullptr;
}

void CEditWnd::SetTextQuietly(LPCTSTR text)
{
    // Set before the window's text, because SetWindowTextW runs through OnMessage at once; a check
    // made there then finds no difference.
    m_lastText = text;
    ::SetWindowTextW(m_hWnd, text);
}

void CEditWnd::UpdatePosition()
{
    if (m_owner == nullptr || m_hWnd == nullptr) return;
    const RECT rc = m_owner->GetNativeRect();
    ::SetWindowPos(m_hWnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // The font may have been made again at another scale since the window opened.
    if (CPaintManagerUI* manager = m_owner->GetManager()) {
        const auto font = reinterpret_cast<WPARAM>(manager->GetFont(m_owner->GetFont()));
        if (SendMessage(WM_GETFONT) != static_cast<LRESULT>(font)) SendMessage(WM_SETFONT, font, TRUE);
    }
}

LRESULT CEditWnd::MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = false;
    // An edit control asks its parent for colours, hence the filter. A read-only one asks with
    // WM_CTLCOLORSTATIC. lParam names the asking control, so other edit windows are left alone.
    if ((msg != WM_CTLCOLOREDIT && msg != WM_CTLCOLORSTATIC) || reinterpret_cast<HWND>(lParam) != m_hWnd) return 0;
    const HDC hdc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(hdc, m_textColor);
    ::SetBkColor(hdc, m_bkColor);
    handled = true;
    // The system does not take over the brush; it stays a member and must last as long as the
    // window paints.
    return reinterpret_cast<LRESULT>(m_bkBrush.Get());
}

LPCTSTR CEditWnd::GetWindowClassName() const
{
    return L"VQT7EditWnd";
}

LPCTSTR CEditWnd::GetSuperClassName() const
{
    return L"EDIT";
}

void CEditWnd::CheckTextChanged()
{
    if (m_owner == nullptr || m_hWnd == nullptr) return;
    const std::wstring text = ReadNativeText(m_hWnd);
    if (m_lastText.Str() == text) return;
    // Updated before the owner is told, so a check nested in its notification does not report the
    // same change again.
    m_lastText = text;
    m_owner->OnNativeTextChanged(m_lastText);
}

LRESULT CEditWnd::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KEYDOWN && wParam == VK_RETURN) {
        if (m_owner != nullptr) m_owner->OnNativeReturn();
        return 0;
    }
    // Tab and F6 leave the box as they leave any control of the window.
    if (msg == WM_KEYDOWN && (wParam == VK_TAB || wParam == VK_F6) && m_owner != nullptr &&
        m_owner->GetManager() != nullptr) {
        CheckTextChanged();
        if (m_owner->GetManager()->GetFocusNavigator().OnKeyDown(wParam)) return 0;
    }
    // Single-line: Enter is reported above, not typed; Tab moves on.
    if (msg == WM_CHAR && (wParam == L'\r' || wParam == L'\n' || wParam == L'\t')) return 0;
    const LRESULT result = CSelfDeletingWnd::OnMessage(msg, wParam, lParam);
    if (msg == WM_KILLFOCUS) PostMessage(WM_CLOSE);
    else if (MayChangeNativeText(msg)) CheckTextChanged();
    return result;
}

void CEditWnd::OnWindowGone()
{
    if (m_owner == nullptr) return;
    // Saved because Detach clears m_owner.
    CEditUI* owner = m_owner;
    Detach();
    owner->OnNativeWindowGone();
}
