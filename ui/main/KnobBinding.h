// One front-panel knob bound to the device channels it sets: an output
// pair's volume (both channels get the same byte, the first one first) or
// input 1's gain. The knob reports to the window through a delegate of its
// own; the binding only remembers the last value and sends it.
#pragma once

#include <cstdint>

class CVolumeCtrlEXUI;
class MixerCtrl;

class KnobBinding {
public:
    enum Kind : std::uint16_t { OutputPairVolume = 0, InputGain = 1 };

    KnobBinding(MixerCtrl& device, Kind kind, std::uint16_t channelA, std::uint16_t channelB, CVolumeCtrlEXUI* knob);

    // Takes the knob's level as the value, without sending it; returns it.
    std::uint32_t TakeKnobLevel();
    // Takes the knob's level and sends it.
    void SendKnobLevel();
    // Remembers the value and sends it as the knob would, without moving the knob.
    void ApplyKnobValue(std::uint32_t value);

    Kind GetKind() const { return kind_; }
    std::uint16_t ChannelA() const { return channelA_; }
    std::uint16_t ChannelB() const { return channelB_; }
    CVolumeCtrlEXUI* Knob() const { return knob_; }
    // The highest value the knob shows (without a knob, the device's limit of the kind).
    std::uint32_t MaxLevel() const;
    std::uint32_t Value() const { return value_; }

private:
    void Send();

    MixerCtrl& device_;
    Kind kind_;
    std::uint16_t channelA_;
    std::uint16_t channelB_;
    CVolumeCtrlEXUI* knob_;
    std::uint32_t value_ = 0;
};
