// Hot state of controls; see UIControlState.h.
#include "toolkit/UIControlState.h"

#include "toolkit/CControlUI.h"

// Keeps the caller's hot bit in step with the pointer and leaves it alone on other events.
bool TrackHotState(CControlUI* control, UINT* state, const TEventUI& event)
{
    if (event.Type == UIEVENT_MOUSEENTER) {
        if (control->IsEnabled()) {
            *state |= UISTATE_HOT;
            control->Invalidate();
        }
        return true;
    }
    // Not tied to IsEnabled, so a control disabled while hot still loses the bit.
    if (event.Type == UIEVENT_MOUSELEAVE) {
        *state &= ~UISTATE_HOT;
        control->Invalidate();
        return true;
    }
    return false;
}
