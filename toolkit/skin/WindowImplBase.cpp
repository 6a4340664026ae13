// Frameless window base; see WindowImplBase.h.
#include "toolkit/skin/WindowImplBase.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "toolkit/core/CControlUI.h"
#include "toolkit/core/WnDisplayScale.h"
#include "toolkit/base/UIParse.h"

// Runs a window whose whole surface is client area, with its content built from a skin.
// HandleMessage offers a message first to the On... handlers, then to HandleCustomMessage, then to
// the paint manager, and last to the base window; the first to claim it ends the chain. OnCreate
// sets up the paint manager that the sizing and hit-testing handlers later ask for their measures,
// and OnFinalMessage takes the window out of it again. Handlers that only clear handled are hooks
// for derived classes.
WindowImplBase::WindowImplBase() = default;

WindowImplBase::~WindowImplBase() = default;

void WindowImplBase::InitWindow() {}

// Undoes the two registrations OnCreate made, so the paint manager no longer holds this object as
// filter or notifier when its objects are reaped.
void WindowImplBase::OnFinalMessage(HWND /*hwnd*/)
{
    m_pm.RemovePreMessageFilter(this);
    m_pm.RemoveNotifier(this);
    m_pm.ReapObjects();
}

void WindowImplBase::Notify(TNotifyUI& /*msg*/) {}

CControlUI* WindowImplBase::CreateControl(LPCTSTR /*className*/)
{
    return nullptr;
}

// Pre-message filter registered in OnCreate. It claims Enter or Escape only when
// ResponseDefaultKeyEvent returns nonzero; by default Enter therefore travels on to the focused
// control.
LRESULT WindowImplBase::MessageHandler(UINT msg, WPARAM wParam, LPARAM /*lParam*/, bool& handled)
{
    handled = false;
    if (msg != WM_KEYDOWN || (wParam != VK_RETURN && wParam != VK_ESCAPE)) return 0;
    const LRESULT result = ResponseDefaultKeyEvent(wParam);
    handled = result != 0;
    return result;
}

CStdString WindowImplBase::GetSkinFile()
{
    return CStdString();
}

LPCTSTR WindowImplBase::GetSkinType()
{
    return nullptr;
}

UINT WindowImplBase::GetClassStyle() const
{
    return CS_DBLCLKS;
}

LRESULT WindowImplBase::ResponseDefaultKeyEvent(WPARAM key)
{
    if (key == VK_ESCAPE) {
        Close();
        return TRUE;
    }
    return FALSE;
}

LRESULT WindowImplBase::OnCreate(UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/, bool& handled)
{
    handled = true;
    // WS_CAPTION includes the border bits, so clearing it removes more than the title bar. The new
    // style takes effect on the frame only through SWP_FRAMECHANGED, which makes the system ask
    // for WM_NCCALCSIZE again.
    LONG style = ::GetWindowLongW(m_hWnd, GWL_STYLE);
    style &= ~WS_CAPTION;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);

    // Must precede the build, which is handed this paint manager.
    m_pm.Init(m_hWnd);
    m_pm.AddPreMessageFilter(this);
    const CStdString skin = GetSkinFile();
    if (!skin.IsEmpty()) {
        CDialogBuilder builder;
        LPCTSTR type = GetSkinType();
        // A resource type means the skin string is a decimal id, so "101" becomes resource 101;
        // otherwise it is a file name or XML text. STRINGorID keeps just the pointer, which is why
        // skin has to outlive the call.
        CControlUI* root = type != nullptr ? builder.Create(STRINGorID(static_cast<UINT>(ParseInt(skin))), type, this, &m_pm)
                                           : builder.Create(STRINGorID(skin.GetData()), nullptr, this, &m_pm);
        // A failed build does not stop window creation: the window stays without a root and
        // m_skinError keeps the reason.
        if (root != nullptr) m_pm.AttachDialog(root);
        m_skinError = builder.GetLastErrorMessage();
    }
    m_pm.AddNotifier(this);
    // Runs after the root is attached, so an override can already look up its controls.
    InitWindow();
    return 0;
}

LRESULT WindowImplBase::OnClose(UINT, WPARAM, LPARAM, bool& handled)
{
    handled = false;
    return 0;
}

LRESULT WindowImplBase::OnDestroy(UINT, WPARAM, LPARAM, bool& handled)
{
    handled = false;
    return 0;
}

LRESULT WindowImplBase::OnSize(UINT /*msg*/, WPARAM wParam, LPARAM /*lParam*/, bool& handled)
{
    handled = false;
    const SIZE round = m_pm.GetRoundCorner();
    if (wParam == SIZE_MINIMIZED || (round.cx == 0 && round.cy == 0)) return 0;
    // The region excludes its right and bottom edges, hence the + 1 below: a 300 by 200 window
    // needs 301 and 201 to keep its last column and row.
    RECT rc = {};
    ::GetWindowRect(m_hWnd, &rc);
    // The region is handed to the window, which owns it from then on.
    HRGN region = ::CreateRoundRectRgn(0, 0, rc.right - rc.left + 1, rc.bottom - rc.top + 1, round.cx, round.cy);
    if (region != nullptr && !::SetWindowRgn(m_hWnd, region, TRUE)) ::DeleteObject(region);
    return 0;
}

LRESULT WindowImplBase::OnSysCommand(UINT, WPARAM, LPARAM, bool& handled)
{
    handled = false;
    return 0;
}

LRESULT WindowImplBase::OnCommand(UINT, WPARAM, LPARAM, bool& handled)
{
    handled = false;
    return 0;
}

LRESULT WindowImplBase::OnTimer(UINT, WPARAM, LPARAM, bool& handled)
{
    handled = false;
    return 0;
}

LRESULT WindowImplBase::OnNcActivate(UINT, WPARAM wParam, LPARAM, bool& handled)
{
    // A minimized window is left to the rest of the chain. Otherwise TRUE for a zero wParam lets
    // the deactivation proceed; on activation the system ignores the result.
    if (::IsIconic(m_hWnd)) {
        handled = false;
        return 0;
    }
    handled = true;
    // Answered here so that no default frame is drawn.
    return wParam == 0 ? TRUE : FALSE;
}

LRESULT WindowImplBase::OnNcCalcSize(UINT, WPARAM, LPARAM, bool& handled)
{
    // Leaving the proposed rectangle untouched and returning 0 makes the client area as large as
    // the window, so no frame is reserved.
    handled = true;
    return 0;
}

LRESULT WindowImplBase::OnNcPaint(UINT, WPARAM, LPARAM, bool& handled)
{
    handled = true;
    return 0;
}

LRESULT WindowImplBase::OnNcHitTest(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    handled = true;
    // The macros keep the sign, as screen coordinates are negative on a monitor left of or above
    // the primary one.
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(m_hWnd, &pt);
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);

    // A maximized window offers no resize edges. Otherwise corners win over sides: with a size box
    // of 4 all round, the point (2, 3) is both top and left and gives HTTOPLEFT.
    if (!::IsZoomed(m_hWnd)) {
        const RECT box = m_pm.GetSizeBox();
        const bool top = pt.y < client.top + box.top;
        const bool bottom = pt.y >= client.bottom - box.bottom;
        const bool left = pt.x < client.left + box.left;
        const bool right = pt.x >= client.right - box.right;
        if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
    }

    // Left and right are insets from the client edges, whereas top and bottom are plain y
    // coordinates. In a client 400 wide, a caption of left 0, top 0, right 100, bottom 30 covers x
    // 0 to 299 and y 0 to 29.
    const RECT caption = m_pm.GetCaptionRect();
    if (pt.x >= client.left + caption.left && pt.x < client.right - caption.right && pt.y >= caption.top &&
        pt.y < caption.bottom) {
        CControlUI* control = m_pm.FindControl(pt);
        // A button in the caption stays HTCLIENT so that it receives its clicks instead of
        // starting a window drag. The class name must match exactly.
        if (control != nullptr && wcscmp(control->GetClass(), L"ButtonUI") != 0) return HTCAPTION;
    }
    return HTCLIENT;
}

LRESULT WindowImplBase::OnGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, bool& handled)
{
    handled = false;
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // Maximized, a frameless window covers the work area, not the task bar.
    const RECT work = monitor.rcWork;
    const RECT screen = monitor.rcMonitor;
    // The position is relative to the monitor, not to the desktop: a work area at (1920, 40) on a
    // screen starting at (1920, 0) gives (0, 40).
    info->ptMaxPosition = {work.left - screen.left, work.top - screen.top};
    info->ptMaxSize = {work.right - work.left, work.bottom - work.top};
    const SIZE minInfo = m_pm.GetMinInfo();
    const SIZE maxInfo = m_pm.GetMaxInfo();
    // Zero means no limit was set in that direction, and the system's own value stands.
    if (minInfo.cx > 0) info->ptMinTrackSize.x = minInfo.cx;
    if (minInfo.cy > 0) info->ptMinTrackSize.y = minInfo.cy;
    if (maxInfo.cx > 0) info->ptMaxTrackSize.x = maxInfo.cx;
    if (maxInfo.cy > 0) info->ptMaxTrackSize.y = maxInfo.cy;
    return 0;
}

LRESULT WindowImplBase::OnDpiChanged(UINT, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    const double before = m_pm.GetScale().GetFactor();
    const int dpi = HIWORD(wParam);
    if (dpi > 0) m_pm.SetDpi(dpi);
    RECT target = {};
    if (const auto* suggested = reinterpret_cast<const RECT*>(lParam)) {
        target = *suggested;
    } else if (::GetWindowRect(m_hWnd, &target)) {
        // Without a suggestion the window keeps its place and scales its
        // size, moved back onto the work area where it would leave it.
        const double ratio = m_pm.GetScale().GetFactor() / before;
        target.right = target.left + static_cast<LONG>(std::lround((target.right - target.left) * ratio));
        target.bottom = target.top + static_cast<LONG>(std::lround((target.bottom - target.top) * ratio));
        const RECT work = WnGetWorkArea(m_hWnd);
        ::OffsetRect(&target, std::max(work.left - target.left, std::min(0L, work.right - target.right)),
                     std::max(work.top - target.top, std::min(0L, work.bottom - target.bottom)));
    }
    if (target.right > target.left && target.bottom > target.top) {
        ::SetWindowPos(m_hWnd, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
}

LRESULT WindowImplBase::HandleCustomMessage(UINT, WPARAM, LPARAM, bool& handled)
{
    handled = false;
    return 0;
}

LRESULT WindowImplBase::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    bool handled = true;
    switch (msg) {
    case WM_CREATE: result = OnCreate(msg, wParam, lParam, handled); break;
    case WM_CLOSE: result = OnClose(msg, wParam, lParam, handled); break;
    case WM_DESTROY: result = OnDestroy(msg, wParam, lParam, handled); break;
    case WM_NCACTIVATE: result = OnNcActivate(msg, wParam, lParam, handled); break;
    case WM_NCCALCSIZE: result = OnNcCalcSize(msg, wParam, lParam, handled); break;
    case WM_NCPAINT: result = OnNcPaint(msg, wParam, lParam, handled); break;
    case WM_NCHITTEST: result = OnNcHitTest(msg, wParam, lParam, handled); break;
    case WM_GETMINMAXINFO: result = OnGetMinMaxInfo(msg, wParam, lParam, handled); break;
    case WM_DPICHANGED: result = OnDpiChanged(msg, wParam, lParam, handled); break;
    case WM_SIZE: result = OnSize(msg, wParam, lParam, handled); break;
    case WM_SYSCOMMAND: result = OnSysCommand(msg, wParam, lParam, handled); break;
    case WM_COMMAND: result = OnCommand(msg, wParam, lParam, handled); break;
    case WM_TIMER:
        // Control timers belong to the paint manager, not to the window.
        if (m_pm.IsControlTimer(wParam)) handled = false;
        else result = OnTimer(msg, wParam, lParam, handled);
        break;
    default: handled = false; break;
    }
    if (!handled && !(msg == WM_TIMER && m_pm.IsControlTimer(wParam))) {
        result = HandleCustomMessage(msg, wParam, lParam, handled);
    }
    if (handled) return result;
    if (m_pm.MessageHandler(msg, wParam, lParam, result)) return result;
    return CWindowWnd::HandleMessage(msg, wParam, lParam);
}
