// Sending a knob's value to the device's level controls.
#include "ui/main/KnobBinding.h"

#include "device/FrontPanel.h"
#include "device/MixerCtrl.h"
#include "ui/controls/CVolumeCtrlEXUI.h"

KnobBinding::KnobBinding(MixerCtrl& device, Kind kind, std::uint16_t channelA, std::uint16_t channelB,
                         CVolumeCtrlEXUI* knob)
    : device_(device), kind_(kind), channelA_(channelA), channelB_(channelB), knob_(knob)
{
}

std::uint32_t KnobBinding::TakeKnobLevel()
{
    // Without a knob the remembered value stays, so SendKnobLevel then sends the last applied
    // value again, or 0 if there was none.
    if (knob_ != nullptr) value_ = knob_->GetLevel();
    return value_;
}

std::uint32_t KnobBinding::MaxLevel() const
{
    if (knob_ != nullptr) return knob_->GetMax();
    return kind_ == InputGain ? InputGainMaxStep : OutputVolumeMaxPosition;
}

void KnobBinding::SendKnobLevel()
{
    TakeKnobLevel();
    Send();
}

// With a knob present, the next TakeKnobLevel replaces this value by the knob's own level.
void KnobBinding::ApplyKnobValue(std::uint32_t value)
{
    value_ = value;
    Send();
}

// value_ stays in knob steps and is converted only here, so Value() remains comparable with
// MaxLevel().
void KnobBinding::Send()
{
    // Only the low byte of the channel number is sent.
    const auto channelA = static_cast<std::uint8_t>(channelA_);
    // An input gain has one channel; channelB_ is not used for it.
    if (kind_ == InputGain) {
        device_.WriteLevelControl(DirectionInput, channelA, InputGainValue(value_));
        return;
    }
    const std::uint8_t value = OutputVolumeValue(value_);
    device_.WriteLevelControl(DirectionOutput, channelA, value);
    device_.WriteLevelControl(DirectionOutput, static_cast<std::uint8_t>(channelB_), value);
}
