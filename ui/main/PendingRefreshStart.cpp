// See PendingRefreshStart.h.
#include "ui/main/PendingRefreshStart.h"

WPARAM PendingRefreshStart::Arm(const FixedWait& settle)
{
    settle_ = settle;
    due_ = true;
    // Each arming takes a new number, so tickets of earlier starts no longer match.
    return ++ticket_;
}

bool PendingRefreshStart::Take(WPARAM ticket)
{
    if (!IsDue(ticket)) return false;
    due_ = false;
    return true;
}
