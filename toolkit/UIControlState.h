// The hot state that controls keep from the pointer entering and leaving them.
#pragma once

#include <windows.h>

class CControlUI;
struct TEventUI;

// Sets UISTATE_HOT in *state when the pointer enters an enabled control and
// clears it when the pointer leaves, redrawing the control; true when the
// event was one of these two.
bool TrackHotState(CControlUI* control, UINT* state, const TEventUI& event);
