// The front panel on the screen: options and knobs sent at once, read back
// every second and stored in the hardware settings file.
//
// Two plain flags keep the window from echoing its own changes: while a read-
// back moves the controls, hardwareStateKnown is false and the options'
// "selectchanged" sends nothing; while a user change is being sent,
// sendingToDevice keeps a read-back from starting. No request failure is
// shown: a failed write leaves the user's choice, a failed read the control,
// and the next read-back shows what the device holds.
#include "ui/main/MainFrame.h"

#include <cstdio>
#include <iterator>

#include "data/HardwareSettingsRecord.h"
#include "device/FrontPanel.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/controls/COptionUI.h"
#include "ui/controls/CVolumeCtrlEXUI.h"

namespace {

constexpr wchar_t ValueChanged[] = L"valuechanged";

std::uint32_t SelectedState(const COptionUI* option)
{
    return option != nullptr && option->IsSelected() ? 1 : 0;
}

}  // namespace

void MainFrame::BindKnobs()
{
    for (unsigned pair = 1; pair <= deviceOutputs_ / 2; ++pair) {
        wchar_t name[32];
        std::swprintf(name, std::size(name), L"volumeCtrlDO%u", pair);
        CVolumeCtrlEXUI* knob = FindSkinControl<CVolumeCtrlEXUI>(name, L"VolumeCtrlEX");
        if (knob == nullptr) continue;
        knobs_.push_back(std::make_unique<KnobBinding>(device_, KnobBinding::OutputPairVolume,
                                                       static_cast<std::uint16_t>(2 * pair - 1),
                                                       static_cast<std::uint16_t>(2 * pair), knob));
    }
    if (CVolumeCtrlEXUI* gain = FindSkinControl<CVolumeCtrlEXUI>(L"volumeCtrlMI1", L"VolumeCtrlEX")) {
        knobs_.push_back(std::make_unique<KnobBinding>(device_, KnobBinding::InputGain, 1, 1, gain));
    }
    for (const auto& binding : knobs_) {
        // Adding the same delegate twice to a knob would send each turn twice.
        binding->Knob()->OnNotify -= MakeDelegate(this, &MainFrame::OnKnobValueChanged);
        binding->Knob()->OnNotify += MakeDelegate(this, &MainFrame::OnKnobValueChanged);
    }
}

void MainFrame::OnHardwareOptionChanged(TNotifyUI& msg)
{
    if (!hardwareStateKnown_) return;
    CControlUI* sender = msg.pSender;
    if (sender == nullptr) return;
    sendingToDevice_ = true;
    if (sender == phantom48V1_) {
        device_.WritePhantomPower(SelectedState(phantom48V1_));
    } else if (sender == muteInput1_) {
        device_.WriteMuteControl(DirectionInput, 1, SelectedState(muteInput1_));
    } else if (sender == muteOutputs12_) {
        const std::uint32_t state = SelectedState(muteOutputs12_);
        device_.WriteMuteControl(DirectionOutput, 1, state);
        device_.WriteMuteControl(DirectionOutput, 2, state);
    } else if (sender == muteOutputs34_) {
        const std::uint32_t state = SelectedState(muteOutputs34_);
        device_.WriteMuteControl(DirectionOutput, 3, state);
        device_.WriteMuteControl(DirectionOutput, 4, state);
    } else if (sender == add4dBuOutputs12_) {
        device_.WriteOutputLevel(SelectedState(add4dBuOutputs12_));
    }
    sendingToDevice_ = false;
}

bool MainFrame::OnKnobValueChanged(void* param)
{
    auto* msg = static_cast<TNotifyUI*>(param);
    if (msg == nullptr || msg->sType != ValueChanged) return true;
    sendingToDevice_ = true;
    for (const auto& binding : knobs_) {
        if (binding->Knob() == msg->pSender) binding->SendKnobLevel();
    }
    sendingToDevice_ = false;
    return true;
}

bool MainFrame::ReadOptionState(COptionUI* option, std::uint16_t selector, std::uint16_t channelWord)
{
    if (option == nullptr) return true;
    std::uint8_t data = 0;
    if (!device_.ReadFrontPanel(ReadOneByte(selector, channelWord), &data)) return false;
    option->Selected(SwitchFromByte(data));
    return true;
}

bool MainFrame::ReadKnobStates()
{
    bool complete = true;
    std::uint8_t data = 0;
    CVolumeCtrlEXUI* gain = gainInput1_;
    if (gain != nullptr || gainLabel_ != nullptr) {
        if (device_.ReadFrontPanel(ReadOneByte(SelLevel, Input1), &data)) {
            const unsigned step = InputGainFromByte(data);
            if (gain != nullptr) gain->SetLevel(step);
            if (gainLabel_ != nullptr) gainLabel_->SetText(GainLabelText(step, language_).c_str());
        } else {
            complete = false;
        }
    }
    const struct {
        CVolumeCtrlEXUI* knob;
        std::uint16_t channelWord;
    } volumes[] = {{volumeOutputs12_, Output1}, {volumeOutputs34_, Output3}};
    for (const auto& volume : volumes) {
        if (volume.knob == nullptr) continue;
        if (!device_.ReadFrontPanel(ReadOneByte(SelLevel, volume.channelWord), &data)) {
            complete = false;
            continue;
        }
        volume.knob->SetLevel(VolumePositionFromByte(data, volume.knob->GetMax()));
    }
    return complete;
}

void MainFrame::ReadHardwareState()
{
    if (sendingToDevice_) return;
    hardwareStateKnown_ = false;
    // Of an output pair only the first channel is read; both are always written alike.
    bool complete = ReadOptionState(phantom48V1_, SelPhantom, PhantomChannelWord);
    complete = ReadOptionState(muteInput1_, SelMute, Input1) && complete;
    complete = ReadOptionState(muteOutputs12_, SelMute, Output1) && complete;
    complete = ReadOptionState(muteOutputs34_, SelMute, Output3) && complete;
    complete = ReadOptionState(add4dBuOutputs12_, SelOutputLevel, OutputLevelChannelWord) && complete;
    complete = ReadKnobStates() && complete;
    // Before one complete read-back the controls hold the skin's values,
    // which the device never reported: storing them would replace the
    // user's saved settings. Afterwards a failed read leaves a control at
    // the device's last known state, which is stored.
    frontPanelReadOnce_ = frontPanelReadOnce_ || complete;
    if (frontPanelReadOnce_) StoreHardwareSettings();
    hardwareStateKnown_ = true;
}

void MainFrame::StoreHardwareSettings()
{
    if (exitRequested_) return;
    HardwareSettingsRecord record = storedSettings_;
    const struct {
        CVolumeCtrlEXUI* knob;
        std::int32_t* field;
    } knobs[] = {{volumeOutputs12_, &record.volumeOutputs12},
                 {volumeOutputs34_, &record.volumeOutputs34},
                 {gainInput1_, &record.gainInput1}};
    for (const auto& k : knobs) {
        if (k.knob != nullptr) *k.field = static_cast<std::int32_t>(k.knob->GetLevel());
    }
    const struct {
        COptionUI* option;
        std::uint32_t* field;
    } options[] = {{muteOutputs12_, &record.muteOutputs12},
                   {muteOutputs34_, &record.muteOutputs34},
                   {muteInput1_, &record.muteInput1},
                   {phantom48V1_, &record.phantomInput1},
                   {add4dBuOutputs12_, &record.add4dBuOutputs12}};
    for (const auto& o : options) {
        if (o.option != nullptr) *o.field = o.option->IsSelected() ? 1 : 0;
    }
    storedSettings_ = record;
    // A failed save is not reported; the next read-back tries again.
    SaveHardwareSettings(record);
}

void MainFrame::ApplyHardwareSettings()
{
    ReadStoredHardwareSettings();
    SendStoredHardwareSettings();
}

void MainFrame::ReadStoredHardwareSettings()
{
    frontPanelReadOnce_ = false;
    HardwareSettingsRecord record{};
    storedSettingsRead_ = LoadHardwareSettings(record);
    storedSettings_ = record;
}

void MainFrame::SendStoredHardwareSettings()
{
    if (storedSettingsRead_) ::ApplyHardwareSettings(storedSettings_, device_);
}
