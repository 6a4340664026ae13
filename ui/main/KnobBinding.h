// One front-panel knob bound to the device channels it sets.
#pragma once

#include <cstdint>

class CVolumeCtrlEXUI;
class MixerCtrl;

class KnobBinding {
public:
    enum Kind : std::uint16_t { OutputPairVolume = 0, InputGain = 1 };

    KnobBinding(MixerCtrl& device, Kind kind, std::uint16_t channelA, std::uint16_t channelB, CVolumeCtrlEXUI* knob);

    // Remembers the value and sends it as the knob would, without moving the knob.
    void ApplyKnobValue(std::uint32_t value);

    Kind GetKind() const { return kind_; }
    CVolumeCtrlEXUI* Knob() const { return knob_; }
    std::uint32_t Value() const { return value_; }

private:
    MixerCtrl& device_;
    Kind kind_;
    std::uint16_t channelA_;
    std::uint16_t channelB_;
    CVolumeCtrlEXUI* knob_;
    std::uint32_t value_ = 0;
};
