// The clip indicators and peak holds of the bound meters as the main window
// runs them: the clock of the meter tick, the meter cards' controls that
// clear every indicator, and the clearing when the device goes away. The
// meters keep the state and draw it (CLevelMeterUI); a switch between the
// routing and matrix views leaves them alone.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/main/MeterBinding.h"

// The meter cards' clear controls: "clearClip%d", one per card, numbered from 1.
constexpr wchar_t ClearClipFamily[] = L"clearClip";

class MeterIndicators {
public:
    // Milliseconds of a steady clock.
    using Clock = std::function<std::uint64_t()>;

    // The system's tick count.
    MeterIndicators();
    void SetClock(Clock clock);

    // After the tick has set each meter's value.
    void Track(const std::vector<MeterBinding>& meters) const;
    // True when the control is a card's clear control; every indicator is then cleared.
    bool OnClick(const wchar_t* controlName, const std::vector<MeterBinding>& meters) const;
    // Clips and peaks forgotten.
    void ResetAll(const std::vector<MeterBinding>& meters) const;

private:
    Clock clock_;
};
