// Paint manager: the window's messages and how input reaches controls. The
// control under the pointer gets enter and leave as the pointer crosses it;
// after a press the pressed control gets every move and the release; the wheel
// goes to the control under the pointer one notch at a time; keys go to the
// focus navigator first (Tab, F6, F10, ...) and then to the focused control.
#include "toolkit/core/CPaintManagerUI.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cstdlib>

#include "toolkit/core/CControlUI.h"
#include "toolkit/core/CFocusNavigator.h"

namespace {

// The id is known only at run time, so MessageHandler compares it before its switch instead of
// using a case label. The static registers the string once; later calls reuse the number.
UINT LayoutMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"VQT7Toolkit.Layout");
    return message;
}

// The macros keep the sign of each 16-bit half. Client coordinates go negative when a captured
// drag passes the left or top edge, and screen coordinates do so on a monitor left of the primary
// one; a plain LOWORD would turn -5 into 65531.
POINT PointFromLParam(LPARAM lParam)
{
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace

bool CPaintManagerUI::MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (m_hwnd == nullptr) return false;
    CDispatchScope scope(this);
    if (RunFilters(m_messageFilters, msg, wParam, lParam, result)) return true;
    if (msg == LayoutMessage()) {
        m_layoutPosted = false;
        UpdateLayout();
        result = 0;
        return true;
    }
    result = 0;
    switch (msg) {
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_PAINT:
        OnPaint();
        return true;
    case WM_PRINTCLIENT:
        PaintTo(reinterpret_cast<HDC>(wParam));
        return true;
    case WM_SIZE:
        if (m_root != nullptr) {
            m_root->NeedUpdate();
            m_updateNeeded = true;
            Invalidate();
        }
        if (m_focus != nullptr) {
            TEventUI event = MakeEvent(UIEVENT_WINDOWSIZE, m_lastMousePos, wParam, lParam);
            DispatchEvent(m_focus, event);
        }
        return true;
    case WM_CLOSE:
        // The control under the pointer should not stay hot in a window that goes.
        if (m_hover != nullptr) {
            CControlUI* hover = m_hover;
            m_hover = nullptr;
            TEventUI event = MakeEvent(UIEVENT_MOUSELEAVE, m_lastMousePos);
            DispatchEvent(hover, event);
        }
        return false;
    case WM_DESTROY:
        RemoveAllTimers();
        HideToolTip();
        return false;
    case WM_TIMER:
        if (!IsControlTimer(wParam)) return false;
        OnTimer(wParam);
        return true;
    case WM_MOUSEMOVE:
        OnMouseMove(PointFromLParam(lParam), wParam);
        return true;
    case WM_MOUSELEAVE:
        OnMouseLeaveWindow();
        return true;
    case WM_MOUSEHOVER:
        OnMouseHover(PointFromLParam(lParam));
        return true;
    case WM_LBUTTONDOWN:
        m_navigator->OnMouseButton();
        OnButtonDown(UIEVENT_BUTTONDOWN, PointFromLParam(lParam), wParam);
        return true;
    case WM_LBUTTONDBLCLK:
        m_navigator->OnMouseButton();
        OnButtonDown(UIEVENT_DBLCLICK, PointFromLParam(lParam), wParam);
        return true;
    case WM_LBUTTONUP:
        OnButtonUp(PointFromLParam(lParam), wParam);
        return true;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        const POINT pt = PointFromLParam(lParam);
        m_lastMousePos = pt;
        CControlUI* control = FindControl(pt);
        if (control == nullptr) return true;
        if (msg == WM_RBUTTONDOWN) {
            m_navigator->OnMouseButton();
            SetFocus(control);
        }
        TEventUI event = MakeEvent(msg == WM_RBUTTONDOWN ? UIEVENT_RBUTTONDOWN : UIEVENT_RBUTTONUP, pt, wParam);
        DispatchEvent(control, event);
        return true;
    }
    case WM_CONTEXTMENU: {
        if (lParam == static_cast<LPARAM>(static_cast<DWORD>(-1)) || lParam == -1) {
            // From the keyboard: the focused control's menu, if it has one.
            if (m_focus == nullptr || !m_focus->IsContextMenuUsed()) return false;
            const RECT& rc = m_focus->GetFocusRect();
            TEventUI event = MakeEvent(UIEVENT_CONTEXTMENU, {rc.left, rc.bottom}, reinterpret_cast<WPARAM>(m_focus));
            DispatchEvent(m_focus, event);
            return true;
        }
        POINT pt = PointFromLParam(lParam);
        ::ScreenToClient(m_hwnd, &pt);
        m_lastMousePos = pt;
        CControlUI* control = FindControl(pt);
        if (control == nullptr) return false;
        TEventUI event = MakeEvent(UIEVENT_CONTEXTMENU, pt, reinterpret_cast<WPARAM>(control));
        DispatchEvent(control, event);
        return true;
    }
    case WM_MOUSEWHEEL:
        OnMouseWheel(PointFromLParam(lParam), wParam);
        return true;
    case WM_SETCURSOR:
        if (!OnSetCursor(lParam)) return false;
        result = TRUE;
        return true;
    case WM_KEYDOWN:
        return OnKey(UIEVENT_KEYDOWN, wParam, lParam);
    case WM_KEYUP:
        return OnKey(UIEVENT_KEYUP, wParam, lParam);
    case WM_CHAR:
        return OnKey(UIEVENT_CHAR, wParam, lParam);
    case WM_SYSKEYDOWN:
        if (m_navigator->OnSysKeyDown(wParam)) return true;
        OnKey(UIEVENT_SYSKEY, wParam, lParam);
        return false;
    case WM_SYSKEYUP:
        return m_navigator->OnSysKeyUp(wParam);
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hwnd) m_captured = nullptr;
        return false;
    default:
        return false;
    }
}

void CPaintManagerUI::PostLayout()
{
    // One layout message in the queue serves any number of requests. When posting fails the flag
    // stays false and the next request tries again.
    if (m_layoutPosted || m_hwnd == nullptr) return;
    m_layoutPosted = ::PostMessageW(m_hwnd, LayoutMessage(), 0, 0) != FALSE;
}

void CPaintManagerUI::TrackMouse()
{
    // A tracking request is used up by its report. OnMouseHover and OnMouseLeaveWindow therefore
    // clear the flag, and the next move asks again.
    if (m_mouseTracking) return;
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = m_hwnd;
    track.dwHoverTime = HOVER_DEFAULT;
    m_mouseTracking = ::TrackMouseEvent(&track) != FALSE;
}

void CPaintManagerUI::UpdateHover(POINT pt)
{
    CControlUI* now = FindControl(pt);
    if (now == m_hover) return;
    if (m_toolTipControl != now) HideToolTip();
    CControlUI* old = m_hover;
    // Switched before the events go out, so a leave handler that asks for the hover control gets
    // the new one. Moving from A to B sends leave to A, then enter to B; moving from A to an empty
    // spot sends just the leave.
    m_hover = now;
    if (old != nullptr) {
        TEventUI event = MakeEvent(UIEVENT_MOUSELEAVE, pt);
        DispatchEvent(old, event);
    }
    // The leave handler may have changed the tree under the pointer.
    if (now != nullptr && m_hover == now) {
        TEventUI event = MakeEvent(UIEVENT_MOUSEENTER, pt);
        DispatchEvent(now, event);
    }
}

void CPaintManagerUI::OnMouseMove(POINT pt, WPARAM keys)
{
    TrackMouse();
    m_lastMousePos = pt;
    UpdateHover(pt);
    // Hover keeps following the pointer during a capture, but moves do not. After a press on A and
    // a drag onto B, A has had its leave and B its enter, while the move event still goes to A.
    CControlUI* target = m_captured != nullptr ? m_captured : m_hover;
    if (target == nullptr) return;
    TEventUI event = MakeEvent(UIEVENT_MOUSEMOVE, pt);
    event.wKeyState = static_cast<WORD>(keys);
    DispatchEvent(target, event);
}

void CPaintManagerUI::OnMouseLeaveWindow()
{
    m_mouseTracking = false;
    // While a control holds the mouse, moves keep coming through the capture.
    if (m_captured != nullptr) return;
    // A leave report for a pointer that is still over the client area is stale.
    POINT cursor = {};
    if (::GetCursorPos(&cursor) && ::WindowFromPoint(cursor) == m_hwnd) {
        POINT client = cursor;
        ::ScreenToClient(m_hwnd, &client);
        RECT rc = {};
        ::GetClientRect(m_hwnd, &rc);
        // WindowFromPoint also matches the caption and borders, so the client rectangle decides. A
        // stale report keeps the hover control, and the next move starts tracking again.
        if (::PtInRect(&rc, client)) return;
    }
    HideToolTip();
    if (m_hover != nullptr) {
        CControlUI* hover = m_hover;
        m_hover = nullptr;
        TEventUI event = MakeEvent(UIEVENT_MOUSELEAVE, m_lastMousePos);
        DispatchEvent(hover, event);
    }
}

void CPaintManagerUI::OnButtonDown(int type, POINT pt, WPARAM keys)
{
    m_lastMousePos = pt;
    HideToolTip();
    UpdateHover(pt);
    // Looked up afresh instead of taking m_hover, since the enter and leave handlers just called
    // may have changed the tree.
    CControlUI* control = FindControl(pt);
    if (control == nullptr) return;
    // Key messages go to the window with the system focus; without this the control focused below
    // would get no keys.
    if (::GetFocus() != m_hwnd) ::SetFocus(m_hwnd);
    // Set before the focus changes so that it can serve as the check afterwards: if a focus
    // handler led to its being cleared or replaced, the press is not delivered.
    m_captured = control;
    ::SetCapture(m_hwnd);
    SetFocus(control);
    // Focus handlers may have taken the control out of the tree.
    if (m_captured != control) return;
    TEventUI event = MakeEvent(type, pt);
    event.wKeyState = static_cast<WORD>(keys);
    DispatchEvent(control, event);
}

void CPaintManagerUI::OnButtonUp(POINT pt, WPARAM keys)
{
    m_lastMousePos = pt;
    CControlUI* control = m_captured;
    // Taken over into the local and cleared first, because ReleaseCapture sends WM_CAPTURECHANGED
    // before it returns. The release goes to the pressed control wherever the pointer is; without
    // a press nothing is sent.
    m_captured = nullptr;
    if (::GetCapture() == m_hwnd) ::ReleaseCapture();
    if (control == nullptr) return;
    TEventUI event = MakeEvent(UIEVENT_BUTTONUP, pt);
    event.wKeyState = static_cast<WORD>(keys);
    DispatchEvent(control, event);
}

void CPaintManagerUI::OnMouseWheel(POINT screenPt, WPARAM wParam)
{
    POINT pt = screenPt;
    ::ScreenToClient(m_hwnd, &pt);
    m_lastMousePos = pt;
    CControlUI* control = FindControl(pt);
    if (control != nullptr) {
        const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
        // With WHEEL_DELTA at 120, a delta of -360 gives three events with direction 1. A
        // fine-grained wheel that reports 30 would give none, so the next line raises it to one.
        int notches = std::abs(delta) / WHEEL_DELTA;
        if (notches == 0 && delta != 0) notches = 1;
        // 1 when the wheel turned towards the user, 0 away from the user.
        const WPARAM direction = delta < 0 ? 1 : 0;
        for (int i = 0; i < notches; ++i) {
            // A notch may have removed the control; the rest then go nowhere.
            if (FindControl(pt) != control) break;
            TEventUI event = MakeEvent(UIEVENT_SCROLLWHEEL, pt, direction);
            event.wKeyState = GET_KEYSTATE_WPARAM(wParam);
            DispatchEvent(control, event);
        }
    }
    // Whatever moved under the pointer takes hover from here.
    OnMouseMove(pt, GET_KEYSTATE_WPARAM(wParam));
}

void CPaintManagerUI::OnMouseHover(POINT pt)
{
    m_mouseTracking = false;
    CControlUI* control = FindControl(pt);
    if (control == nullptr) return;
    TEventUI event = MakeEvent(UIEVENT_MOUSEHOVER, pt);
    DispatchEvent(control, event);
    // The tooltip comes after the event, and just when the same control is still under the
    // pointer, because the handler may have removed or covered it.
    if (FindControl(pt) == control) UpdateToolTip(control, pt);
}

bool CPaintManagerUI::OnSetCursor(LPARAM lParam)
{
    // Over borders and caption the system picks the cursor, such as the resize arrows.
    if (LOWORD(lParam) != HTCLIENT) return false;
    POINT pt = {};
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hwnd, &pt);
    CControlUI* control = FindControl(pt);
    // A control with this flag must set the cursor in its handler: the message counts as handled
    // either way, so nothing else sets one.
    if (control != nullptr && (control->GetControlFlags() & UIFLAG_SETCURSOR) != 0) {
        TEventUI event = MakeEvent(UIEVENT_SETCURSOR, pt);
        DispatchEvent(control, event);
    } else {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    }
    return true;
}

bool CPaintManagerUI::OnKey(int type, WPARAM wParam, LPARAM lParam)
{
    if (type == UIEVENT_KEYDOWN && m_navigator->OnKeyDown(wParam)) return true;
    if (type == UIEVENT_KEYUP && m_navigator->OnKeyUp(wParam)) return true;
    if (m_focus == nullptr) return false;
    TEventUI event = MakeEvent(type, m_lastMousePos, wParam, lParam);
    event.chKey = static_cast<wchar_t>(wParam);
    DispatchEvent(m_focus, event);
    return true;
}

void CPaintManagerUI::OnTimer(WPARAM nativeId)
{
    for (const TTimerInfo& timer : m_timers) {
        if (timer.nativeId != nativeId) continue;
        CControlUI* control = timer.control;
        TEventUI event = MakeEvent(UIEVENT_TIMER, m_lastMousePos, timer.localId);
        DispatchEvent(control, event);
        // Leaves the loop right after the event: a handler that adds or kills a timer changes
        // m_timers, and going on would use a dead iterator. The event carries the control's own
        // timer id, not the native one.
        return;
    }
}

void CPaintManagerUI::UpdateToolTip(CControlUI* control, POINT pt)
{
    const CStdString text = control->GetToolTip();
    if (text.IsEmpty()) {
        HideToolTip();
        return;
    }
    // One tooltip window with a single tool serves all controls; just its text and position
    // change. It is created at the first tip and owned by m_hwnd.
    if (!m_toolTip) {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_WIN95_CLASSES};
        ::InitCommonControlsEx(&init);
        m_toolTip.reset(::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr,
                                          GetInstance(), nullptr));
        if (!m_toolTip) return;
        TTTOOLINFOW tool = {};
        // The shorter structure size is accepted by older common controls too, which reject the
        // full one.
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
        tool.hwnd = m_hwnd;
        // The tool is identified by hwnd and uId together, so the later update, activate and hide
        // calls must fill in the same pair.
        tool.uId = reinterpret_cast<UINT_PTR>(m_hwnd);
        tool.lpszText = const_cast<LPWSTR>(L"");
        ::SendMessageW(m_toolTip.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        ::SendMessageW(m_toolTip.get(), TTM_SETMAXTIPWIDTH, 0, 400);
    }
    m_toolTipControl = control;
    m_toolTipText = text;
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = m_hwnd;
    tool.uId = reinterpret_cast<UINT_PTR>(m_hwnd);
    tool.lpszText = const_cast<LPWSTR>(m_toolTipText.GetData());
    ::SendMessageW(m_toolTip.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    POINT screen = pt;
    ::ClientToScreen(m_hwnd, &screen);
    ::SendMessageW(m_toolTip.get(), TTM_TRACKPOSITION, 0, MAKELPARAM(screen.x + 12, screen.y + 18));
    ::SendMessageW(m_toolTip.get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void CPaintManagerUI::HideToolTip()
{
    // Forgotten even when no tooltip window exists yet. The window is merely deactivated below and
    // is used again for the next tip.
    m_toolTipControl = nullptr;
    if (!m_toolTip) return;
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = m_hwnd;
    tool.uId = reinterpret_cast<UINT_PTR>(m_hwnd);
    ::SendMessageW(m_toolTip.get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

HWND CPaintManagerUI::GetToolTipWindow() const
{
    return m_toolTip.get();
}
