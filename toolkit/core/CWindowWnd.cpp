// Native window wrapper and modal loop; see CWindowWnd.h.
#include "toolkit/core/CWindowWnd.h"

#include "toolkit/core/CPaintManagerUI.h"

namespace {

// Ties a native window to a C++ object and carries its messages there. Create passes the object
// along as the creation parameter, and WindowProc or ControlProc stores it with the window at
// WM_NCCREATE; Subclass attaches it to a window that already exists. Both procedures then look the
// object up and call Dispatch, which handles the end of the window itself and leaves other
// messages to the virtual HandleMessage. Since OnFinalMessage may delete the object, code that
// runs past the window's end, such as ShowModal, must not rely on members.
constexpr const wchar_t* kSelfProperty = L"VQT7Toolkit.Window";

}  // namespace

CWindowWnd::CWindowWnd() : m_oldWndProc(::DefWindowProcW) {}

CWindowWnd::~CWindowWnd()
{
    // The window must not call back into a destroyed object.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
        // A subclassed window existed before this object, so only the hook is taken off and the
        // window lives on; a window made by Create goes with its object.
        if (m_subclassed) {
            Unsubclass();
        } else {
            ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
            ::DestroyWindow(m_hWnd);
        }
    }
}

HWND CWindowWnd::GetHWND() const
{
    return m_hWnd;
}

CWindowWnd::operator HWND() const
{
    return m_hWnd;
}

LPCTSTR CWindowWnd::GetSuperClassName() const
{
    return nullptr;
}

UINT CWindowWnd::GetClassStyle() const
{
    return 0;
}

bool CWindowWnd::RegisterWindowClass()
{
    WNDCLASSW wc = {};
    wc.style = GetClassStyle();
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = CPaintManagerUI::GetInstance();
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = GetWindowClassName();
    if (::RegisterClassW(&wc) != 0) return true;
    // Create registers on every call, so a class left by an earlier window counts as success.
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool CWindowWnd::RegisterSuperclass()
{
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    // System classes are searched first, then those of this module. The lookup runs even if the
    // new class is already registered, because each object needs the original procedure in its own
    // m_oldWndProc.
    if (!::GetClassInfoExW(nullptr, GetSuperClassName(), &wc) &&
        !::GetClassInfoExW(CPaintManagerUI::GetInstance(), GetSuperClassName(), &wc)) {
        return false;
    }
    // Has to be saved before ControlProc takes its place in wc; HandleMessage passes messages on
    // to it.
    m_oldWndProc = wc.lpfnWndProc;
    wc.lpfnWndProc = ControlProc;
    wc.hInstance = CPaintManagerUI::GetInstance();
    wc.lpszClassName = GetWindowClassName();
    if (::RegisterClassExW(&wc) != 0) return true;
    return ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND CWindowWnd::Create(HWND parent, LPCTSTR name, DWORD style, DWORD exStyle, const RECT& rc, HMENU menu)
{
    return Create(parent, name, style, exStyle, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, menu);
}

HWND CWindowWnd::Create(HWND parent, LPCTSTR name, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                        HMENU menu)
{
    if (GetSuperClassName() != nullptr && !RegisterSuperclass()) return nullptr;
    if (GetSuperClassName() == nullptr && !RegisterWindowClass()) return nullptr;
    // The last argument reaches WM_NCCREATE, which sets m_hWnd, so handlers that run during
    // creation can already use the handle.
    m_hWnd = ::CreateWindowExW(exStyle, GetWindowClassName(), name, style, x, y, cx, cy, parent, menu,
                               CPaintManagerUI::GetInstance(), this);
    return m_hWnd;
}

HWND CWindowWnd::Subclass(HWND hwnd)
{
    if (hwnd == nullptr || !::IsWindow(hwnd)) return nullptr;
    m_oldWndProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
    // On failure the default procedure is put back, so m_oldWndProc stays callable.
    if (m_oldWndProc == nullptr) {
        m_oldWndProc = ::DefWindowProcW;
        return nullptr;
    }
    ::SetPropW(hwnd, kSelfProperty, this);
    m_subclassed = true;
    m_hWnd = hwnd;
    return m_hWnd;
}

void CWindowWnd::Unsubclass()
{
    if (!m_subclassed || m_hWnd == nullptr) return;
    if (::IsWindow(m_hWnd)) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldWndProc));
        ::RemovePropW(m_hWnd, kSelfProperty);
    }
    m_oldWndProc = ::DefWindowProcW;
    m_subclassed = false;
}

void CWindowWnd::ShowWindow(bool show, bool takeFocus)
{
    if (m_hWnd == nullptr) return;
    ::ShowWindow(m_hWnd, show ? (takeFocus ? SW_SHOWNORMAL : SW_SHOWNOACTIVATE) : SW_HIDE);
}

UINT CWindowWnd::ShowModal()
{
    // Members may be gone once the window is: work on copies.
    const HWND hwnd = m_hWnd;
    if (hwnd == nullptr || !::IsWindow(hwnd)) return 0;
    const HWND owner = ::GetWindow(hwnd, GW_OWNER);
    // An owner that an outer modal window keeps disabled stays so when this
    // one ends: only a loop that disabled it enables it again.
    const HWND disabledOwner = owner != nullptr && ::IsWindowEnabled(owner) ? owner : nullptr;
    m_modalOwner = disabledOwner;
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    if (disabledOwner != nullptr) ::EnableWindow(disabledOwner, FALSE);

    UINT code = 0;
    bool quit = false;
    WPARAM quitCode = 0;
    MSG msg = {};
    while (::IsWindow(hwnd)) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        if (got < 0) break;
        if (msg.message == WM_CLOSE && msg.hwnd == hwnd) {
            code = static_cast<UINT>(msg.wParam);
            // Enabled before the window goes, so that activation returns to the owner.
            if (disabledOwner != nullptr) ::EnableWindow(disabledOwner, TRUE);
        }
        if (!CPaintManagerUI::TranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    if (::IsWindow(hwnd)) m_modalOwner = nullptr;
    if (disabledOwner != nullptr && ::IsWindow(disabledOwner)) {
        ::EnableWindow(disabledOwner, TRUE);
        ::SetFocus(disabledOwner);
    }
    if (quit) ::PostQuitMessage(static_cast<int>(quitCode));
    return code;
}

void CWindowWnd::Close(UINT code)
{
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) ::PostMessageW(m_hWnd, WM_CLOSE, code, 0);
}

void CWindowWnd::CenterWindow()
{
    if (m_hWnd == nullptr) return;
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    HWND reference = ::GetWindow(m_hWnd, GW_OWNER);
    if ((::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_CHILD) != 0) reference = ::GetParent(m_hWnd);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT area = monitor.rcWork;
    // A hidden or minimised reference has no useful place on screen, so the monitor's work area is
    // used instead.
    if (reference != nullptr && ::IsWindowVisible(reference) && !::IsIconic(reference)) {
        ::GetWindowRect(reference, &area);
    }
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    int x = (area.left + area.right - width) / 2;
    int y = (area.top + area.bottom - height) / 2;
    // Keep the whole window on the monitor's work area.
    const RECT& work = monitor.rcWork;
    // Right and bottom come first so that left and top win for a window larger than the work area.
    // With a work area from 0 to 800 and a height of 1000, y goes from -100 to -200 and ends at 0,
    // keeping the title bar in reach.
    if (x + width > work.right) x = work.right - width;
    if (y + height > work.bottom) y = work.bottom - height;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    // SetWindowPos takes a child's position in its parent's client coordinates, and reference is
    // the parent here.
    if ((::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_CHILD) != 0) {
        POINT pt = {x, y};
        ::ScreenToClient(reference, &pt);
        x = pt.x;
        y = pt.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWindowWnd::SetIcon(UINT resourceId)
{
    if (m_hWnd == nullptr) return;
    // Shared icons belong to the system; they need no clean-up.
    HINSTANCE instance = CPaintManagerUI::GetInstance();
    // Each size is loaded separately at the system's own metrics; if one fails to load, that icon
    // is left as it was.
    auto load = [&](int metricX, int metricY) {
        return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                               ::GetSystemMetrics(metricX), ::GetSystemMetrics(metricY), LR_SHARED));
    };
    if (HICON big = load(SM_CXICON, SM_CYICON)) ::SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (HICON small = load(SM_CXSMICON, SM_CYSMICON)) {
        ::SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    }
}

void CWindowWnd::ResizeClient(int cx, int cy)
{
    if (m_hWnd == nullptr) return;
    RECT rc = {};
    if (!::GetClientRect(m_hWnd, &rc)) return;
    // The client rectangle starts at 0, 0, so right and bottom are its size, and -1 keeps the
    // current one. Adding the frame moves left and top below 0: a width of 300 with 8-pixel
    // borders becomes -8 to 308, hence 316 from the difference.
    if (cx != -1) rc.right = cx;
    if (cy != -1) rc.bottom = cy;
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
    ::AdjustWindowRectEx(&rc, style, ::GetMenu(m_hWnd) != nullptr, exStyle);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

LRESULT CWindowWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_hWnd, msg, wParam, lParam);
}

LRESULT CWindowWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageW(m_hWnd, msg, wParam, lParam);
}

LRESULT CWindowWnd::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // This is DefWindowProcW for a plain window and the original procedure for a superclassed or
    // subclassed one, so overrides should end here for messages they do not handle.
    return ::CallWindowProcW(m_oldWndProc, m_hWnd, msg, wParam, lParam);
}

void CWindowWnd::OnFinalMessage(HWND /*hwnd*/) {}

LRESULT CWindowWnd::Dispatch(CWindowWnd* self, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE has stored the
    // object.
    if (self == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_DESTROY && self->m_modalOwner != nullptr) {
        // A modal window destroyed without a posted close still frees its owner.
        ::EnableWindow(self->m_modalOwner, TRUE);
        self->m_modalOwner = nullptr;
    }
    // HandleMessage does not see WM_NCDESTROY; clean-up belongs in OnFinalMessage.
    if (msg == WM_NCDESTROY) {
        const LRESULT result = ::CallWindowProcW(self->m_oldWndProc, hwnd, msg, wParam, lParam);
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        // Unsubclass resets m_oldWndProc and tests m_hWnd, so it must come after the call above
        // and before the handle is cleared.
        if (self->m_subclassed) self->Unsubclass();
        ::RemovePropW(hwnd, kSelfProperty);
        self->m_hWnd = nullptr;
        // May delete self, so nothing after it uses the object.
        self->OnFinalMessage(hwnd);
        return result;
    }
    return self->HandleMessage(msg, wParam, lParam);
}

LRESULT CALLBACK CWindowWnd::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWindowWnd* self = nullptr;
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = static_cast<CWindowWnd*>(create->lpCreateParams);
        self->m_hWnd = hwnd;
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        // Returns null before WM_NCCREATE and after the clean-up in Dispatch, which then falls
        // back to default handling.
        self = reinterpret_cast<CWindowWnd*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    return Dispatch(self, hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK CWindowWnd::ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWindowWnd* self = nullptr;
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        self = static_cast<CWindowWnd*>(create->lpCreateParams);
        if (self != nullptr) {
            self->m_hWnd = hwnd;
            ::SetPropW(hwnd, kSelfProperty, self);
        }
    } else {
        // Kept in a window property, not in GWLP_USERDATA, because an existing control may use
        // that slot for itself.
        self = static_cast<CWindowWnd*>(::GetPropW(hwnd, kSelfProperty));
    }
    return Dispatch(self, hwnd, msg, wParam, lParam);
}
