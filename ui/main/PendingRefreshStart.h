// The second half of the refresh's start. Once the meters, mixer cells and
// knobs are bound, the device settles after metering was switched on; the
// window paints meanwhile, and a message it posts to itself then waits out
// what remains of the settle time and starts the timers. A start called off
// before it ran (the device removed, Exit, another skin) is dropped: each
// start has its own ticket, and only the one still due is taken.
#pragma once

#include <windows.h>

#include "ui/main/FixedWait.h"

class PendingRefreshStart {
public:
    // A start is due once the settle wait is over; the ticket goes with the message.
    WPARAM Arm(const FixedWait& settle);
    void Cancel() { due_ = false; }
    bool Pending() const { return due_; }
    bool IsDue(WPARAM ticket) const { return due_ && ticket == ticket_; }
    // Blocks for what remains of the settle wait of the start due.
    void SleepRest() const { settle_.SleepRest(); }
    // True when the ticket is the start still due, which is then no longer pending.
    bool Take(WPARAM ticket);

private:
    FixedWait settle_;
    WPARAM ticket_ = 0;
    bool due_ = false;
};
