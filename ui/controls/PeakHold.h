// What a level meter remembers between ticks: whether it has reached the top
// of its scale since the user last cleared it (the clip indicator), and the
// highest value of the last moments (the peak hold), which stays for
// PeakHoldMs and then follows the value down. Plain C++: time comes in with
// every value, so the hold can be tested without waiting.
#pragma once

#include <cstdint>
#include <string>

namespace controls {

constexpr std::uint64_t PeakHoldMs = 1500;
// The shortest time between two changes of a meter's peak number.
constexpr std::uint64_t PeakTextIntervalMs = 250;

// What an update changed, so that only that is repainted.
struct PeakChange {
    bool clipLit = false;     // the indicator has just lit
    bool peakMoved = false;   // the held value is another one
};

class PeakHold {
public:
    // value within bottom..top of the meter's scale; top is full scale.
    PeakChange Update(int value, int top, std::uint64_t nowMs);
    // Returns whether the indicator was lit.
    bool ClearClip();
    // Forgets the clip and the held value, as a meter that has shown nothing.
    void Reset();

    bool Clipped() const { return clipped_; }
    bool Holding() const { return holding_; }
    // The held value; only meaningful while Holding().
    int Held() const { return held_; }

private:
    bool clipped_ = false;
    bool holding_ = false;
    int held_ = 0;
    std::uint64_t heldSince_ = 0;
};

// Meter values are hundredths of a dB below full scale (top). The text of
// one: dBFS rounded to one decimal, half away from zero, with the sign kept
// for what rounds to zero from below ("-12.3", "-0.0", "0.0"); "-inf" at the
// bottom of the scale and below.
std::wstring PeakLevelText(int value, int bottom, int top);

}  // namespace controls
