// An event that stays signalled until it is reset.
#pragma once

#include "device/WnEvent.h"

class WnManualResetEvent : public WnEvent {
public:
    WnManualResetEvent() : WnEvent(true) {}
};
