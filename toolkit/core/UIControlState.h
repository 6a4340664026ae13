// The hot and pushed states that controls keep from the pointer, and the
// routing of pointer events past controls that take no mouse input.
#pragma once

#include <windows.h>

class CControlUI;
struct TEventUI;

// When the control takes no mouse input, hands a mouse event to its parent
// (or to the plain control handling when it has none); true when it did, so
// the control must not handle the event itself.
bool ForwardMouseWhenDisabled(CControlUI* control, TEventUI& event);

// Sets UISTATE_HOT in *state when the pointer enters an enabled control and
// clears it when the pointer leaves, redrawing the control; true when the
// event was one of these two.
bool TrackHotState(CControlUI* control, UINT* state, const TEventUI& event);

// While the pointer is captured, the control shows pushed only as long as the
// pointer is over it; true when *state is captured.
bool FollowCapturedPointer(UINT* state, bool inside);
