// See FixedWait.h.
#include "ui/main/FixedWait.h"

namespace {

LONGLONG CounterNow()
{
    LARGE_INTEGER now = {};
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

LONGLONG CounterFrequency()
{
    // The counter's frequency is fixed while the system runs, so one query serves every later
    // call.
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f = {};
        ::QueryPerformanceFrequency(&f);
        // The fallback of 1 keeps SleepRest from dividing by zero.
        return f.QuadPart > 0 ? f.QuadPart : 1;
    }();
    return frequency;
}

}  // namespace

// Multiplying before dividing keeps waits under a second: 250 ms at 10,000,000 ticks per second
// gives 2,500,000 ticks, while 250 / 1000 first would give 0.
FixedWait::FixedWait(DWORD milliseconds)
    : due_(CounterNow() + static_cast<LONGLONG>(milliseconds) * CounterFrequency() / 1000)
{
}

// Rounds up, so a rest below 1 ms sleeps 1 ms instead of spinning on Sleep(0).
void FixedWait::SleepRest() const
{
    const LONGLONG frequency = CounterFrequency();
    // Sleep may wake a little early; the rest is slept again.
    for (LONGLONG left = due_ - CounterNow(); left > 0; left = due_ - CounterNow()) {
        ::Sleep(static_cast<DWORD>((left * 1000 + frequency - 1) / frequency));
    }
}
