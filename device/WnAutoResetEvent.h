// An event that a single successful wait resets.
#pragma once

#include "device/WnEvent.h"

class WnAutoResetEvent : public WnEvent {
public:
    WnAutoResetEvent() : WnEvent(false) {}
};
