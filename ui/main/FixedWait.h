// A fixed wait that the device is given, counted from a moment already past:
// work that leaves the device alone can run inside it, and the thread then
// blocks only for what remains.
#pragma once

#include <windows.h>

class FixedWait {
public:
    // A wait already over.
    FixedWait() = default;
    // The wait begins now and lasts this long.
    explicit FixedWait(DWORD milliseconds);

    // Blocks the thread until the wait is over; at once when it is.
    void SleepRest() const;

private:
    // On the performance counter: the tick count's steps (10 to 16 ms) could
    // end the wait short of its length.
    LONGLONG due_ = 0;
};
