// Shared pointer handling of the knobs and mixers. Moves keep coming to the
// control that holds the capture wherever the pointer is, so the pushed state
// follows whether the pointer is back inside.
#include "ui/controls/CPointerControlUI.h"

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/core/UIControlState.h"

bool CPointerControlUI::Activate()
{
    // When the base class refuses activation, no click is sent, so a release in DoEvent and any
    // other caller follow the same rule.
    if (!CControlUI::Activate()) return false;
    Notify(UiNotify::kClick, 0, 0);
    return true;
}

UINT CPointerControlUI::GetControlFlags() const
{
    return IsEnabled() ? static_cast<UINT>(UIFLAG_TABSTOP) : 0u;
}

bool CPointerControlUI::OnKey(WPARAM)
{
    return false;
}

void CPointerControlUI::OnFocus(bool) {}

void CPointerControlUI::SetEnabled(bool enabled)
{
    CControlUI::SetEnabled(enabled);
    // Disabling in the middle of a press drops the capture too, so the later release finds nothing
    // captured and sends no click.
    if (!IsEnabled()) m_buttonState = 0;
}

void CPointerControlUI::Notify(LPCTSTR type, WPARAM wParam, LPARAM lParam)
{
    if (m_pManager != nullptr) m_pManager->SendNotify(this, type, wParam, lParam);
}

void CPointerControlUI::OnPointerMoved(POINT, bool) {}

void CPointerControlUI::OnPointerLeft() {}

void CPointerControlUI::DoEvent(TEventUI& event)
{
    if (ForwardMouseWhenDisabled(this, event)) return;
    const bool inside = ::PtInRect(&m_rcItem, event.ptMouse) != FALSE;
    switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
        Invalidate();
        CControlUI::DoEvent(event);
        OnFocus(event.Type == UIEVENT_SETFOCUS);
        return;
    case UIEVENT_KEYDOWN:
        // A key that OnKey does not use goes on to the base class, as does every key while the
        // control is disabled.
        if (IsEnabled() && OnKey(event.wParam)) return;
        CControlUI::DoEvent(event);
        return;
    case UIEVENT_MOUSEMOVE:
        m_lastMouse = event.ptMouse;
        // The pushed state is updated before the hook runs, so an OnPointerMoved override reads
        // the state that matches this move.
        FollowCapturedPointer(&m_buttonState, inside);
        OnPointerMoved(event.ptMouse, inside);
        Invalidate();
        return;
    case UIEVENT_MOUSELEAVE:
        if (IsEnabled()) {
            // Only the hot flag goes. A press in progress keeps its pushed and captured flags
            // until the release.
            m_buttonState &= ~UISTATE_HOT;
            Invalidate();
        }
        OnPointerLeft();
        return;
    case UIEVENT_MOUSEENTER:
        if (IsEnabled()) {
            m_buttonState |= UISTATE_HOT;
            Invalidate();
        }
        return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (inside && IsEnabled()) {
            // OnPress runs before the flags are set, so an override still sees the state from
            // before the press. A double-click event calls it again, so two quick clicks act as
            // two presses.
            OnPress(event.ptMouse);
            m_buttonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
        }
        return;
    case UIEVENT_BUTTONUP:
        if (IsCaptured()) {
            // Activate runs while the capture flag is still set, so code reached from the click
            // sees IsCaptured() as true. The flags are cleared afterwards, inside or outside, and
            // hot is left alone.
            if (inside) Activate();
            m_buttonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
            Invalidate();
        }
        return;
    case UIEVENT_SCROLLWHEEL:
        // The position tested is the one recorded by the last mouse move, not the one in the wheel
        // event. Until a first move arrives it is (0, 0).
        if (::PtInRect(&m_rcItem, m_lastMouse) && IsEnabled()) OnWheel(event.wParam == 1);
        return;
    default:
        CControlUI::DoEvent(event);
        return;
    }
}
