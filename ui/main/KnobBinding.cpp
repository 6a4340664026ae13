// Sending a knob's value to the device's level controls.
#include "ui/main/KnobBinding.h"

#include "device/MixerCtrl.h"

KnobBinding::KnobBinding(MixerCtrl& device, Kind kind, std::uint16_t channelA, std::uint16_t channelB,
                         CVolumeCtrlEXUI* knob)
    : device_(device), kind_(kind), channelA_(channelA), channelB_(channelB), knob_(knob)
{
}

void KnobBinding::ApplyKnobValue(std::uint32_t value)
{
    value_ = value;
    (void)device_;
    (void)channelA_;
    (void)channelB_;
}
