// Native rich edit window; see CRichEditWnd.h. The rich edit classes come
// from the system's libraries, loaded once for the process.
#include "toolkit/controls/CRichEditWnd.h"

#include <richedit.h>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/controls/CRichEditUI.h"
#include "toolkit/render/UINativeText.h"

namespace {

// The newest rich edit class the system has, with its library kept loaded.
class CRichEditLibrary {
public:
    // Loading the library registers its window class. If neither library loads, m_className stays
    // null, which Open reports as false.
    CRichEditLibrary()
    {
        if ((m_module = ::LoadLibraryW(L"msftedit.dll")) != nullptr) {
            m_className = MSFTEDIT_CLASS;
        } else if ((m_module = ::LoadLibraryW(L"riched20.dll")) != nullptr) {
            m_className = RICHEDIT_CLASSW;
        }
    }
    ~CRichEditLibrary()
    {
        if (m_module != nullptr) ::FreeLibrary(m_module);
    }
    // A copy would free the same module a second time.
    CRichEditLibrary(const CRichEditLibrary&) = delete;
    CRichEditLibrary& operator=(const CRichEditLibrary&) = delete;

    LPCWSTR ClassName() const { return m_className; }

private:
    HMODULE m_module = nullptr;
    LPCWSTR m_className = nullptr;
};

const CRichEditLibrary& Library()
{
    // Built on the first call and kept until the process ends; a failed load is not tried again.
    static const CRichEditLibrary library;
    return library;
}

}  // namespace

CRichEditWnd::CRichEditWnd(CRichEditUI* owner) : m_owner(owner) {}

CRichEditWnd::~CRichEditWnd()
{
    // Destroying the window sends it messages that still pass through HandleMessage. With the
    // owner cleared, none of them calls back into a control that may itself be in destruction.
    m_owner = nullptr;
    if (m_hWnd != nullptr) ::DestroyWindow(m_hWnd);
}

bool CRichEditWnd::Open(HWND parent, DWORD style, const RECT& rc)
{
    if (Library().ClassName() == nullptr) return false;
    const HWND hwnd = ::CreateWindowExW(0, Library().ClassName(), nullptr, style, rc.left, rc.top, rc.right - rc.left,
                                        rc.bottom - rc.top, parent, nullptr, CPaintManagerUI::GetInstance(), nullptr);
    if (hwnd == nullptr) return false;
    // Without the subclass no text change would reach the control, so the window is given up
    // again.
    if (Subclass(hwnd) == nullptr) {
        ::DestroyWindow(hwnd);
        return false;
    }
    return true;
}

void CRichEditWnd::SetTextQuietly(LPCTSTR text)
{
    // Recorded before the call below, which sends WM_SETTEXT at once. HandleMessage then finds the
    // text it expects and does not report the program's own change.
    m_lastText = text;
    if (m_hWnd != nullptr) ::SetWindowTextW(m_hWnd, text);
}

LPCTSTR CRichEditWnd::GetWindowClassName() const
{
    return Library().ClassName();
}

LRESULT CRichEditWnd::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The native window handles the message first, so the text read afterwards includes the edit.
    // With "ab" recorded, typing c reads back "abc" and notifies once; an arrow key leaves the
    // text equal and sends nothing.
    const LRESULT result = CWindowWnd::HandleMessage(msg, wParam, lParam);
    if (m_hWnd != nullptr && m_owner != nullptr && MayChangeNativeText(msg)) {
        const std::wstring text = ReadNativeText(m_hWnd);
        if (m_lastText.Str() != text) {
            // Updated before the owner is told, so messages handled during the notification do not
            // report the same change again.
            m_lastText = text;
            m_owner->OnNativeTextChanged(m_lastText);
        }
    }
    return result;
}
