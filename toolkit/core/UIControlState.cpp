// Pointer states of controls; see UIControlState.h.
#include "toolkit/core/UIControlState.h"

#include "toolkit/core/CControlUI.h"

// Pointer handling that controls share, working on state bits the caller owns; a true result means
// the event is dealt with, or, from FollowCapturedPointer, that the pointer is captured.
bool ForwardMouseWhenDisabled(CControlUI* control, TEventUI& event)
{
    if (control->IsMouseEnabled() || !IsMouseEvent(event.Type)) return false;
    CControlUI* parent = control->GetParent();
    // Without a parent, the qualified call bypasses the control's own DoEvent override.
    if (parent != nullptr) parent->DoEvent(event);
    else control->CControlUI::DoEvent(event);
    return true;
}

bool TrackHotState(CControlUI* control, UINT* state, const TEventUI& event)
{
    if (event.Type == UIEVENT_MOUSEENTER) {
        if (control->IsEnabled()) {
            *state |= UISTATE_HOT;
            control->Invalidate();
        }
        return true;
    }
    // Leaving clears the bit even on a disabled control, so one disabled while hot does not stay
    // lit.
    if (event.Type == UIEVENT_MOUSELEAVE) {
        *state &= ~UISTATE_HOT;
        control->Invalidate();
        return true;
    }
    return false;
}

bool FollowCapturedPointer(UINT* state, bool inside)
{
    if ((*state & UISTATE_CAPTURED) == 0) return false;
    if (inside) *state |= UISTATE_PUSHED;
    else *state &= ~UISTATE_PUSHED;
    return true;
}
