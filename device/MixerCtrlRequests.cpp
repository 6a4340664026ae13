// The device requests of the connection: front-panel vendor requests, the
// crosspoint gains and the meter block. Each fails quietly with no device
// open or with its driver function unbound; none is retried.
#include "device/MixerCtrl.h"

#include "device/DriverStatus.h"
#include "device/MeterBlock.h"

#include <cstring>

// Carries out the device requests over the open handle. DSP properties go through GetDsp and
// SetDsp, front-panel bytes through WriteFrontPanel and ReadFrontPanel, and the named controls
// merely build the arguments for these. The meter block has its own read path because its length
// depends on the channel counts. The null checks on the function and the handle come before the
// driver call, so these methods may be called while the device is closed.
TUsbAudioStatus MixerCtrl::GetDsp(DspPropertyRecord& record) const {
    if (api_.TUSBAUDIO_GetDspProperty == nullptr) return StatusFunctionNotBound;
    if (device_ == nullptr) return ERROR_INVALID_HANDLE;
    return api_.TUSBAUDIO_GetDspProperty(device_, &record, DspRecordLength(record.id));
}

TUsbAudioStatus MixerCtrl::SetDsp(const DspPropertyRecord& record) const {
    if (api_.TUSBAUDIO_SetDspProperty == nullptr) return StatusFunctionNotBound;
    if (device_ == nullptr) return ERROR_INVALID_HANDLE;
    return api_.TUSBAUDIO_SetDspProperty(device_, &record, DspRecordLength(record.id));
}

bool MixerCtrl::WriteFrontPanel(const FrontPanelWrite& write) {
    if (device_ == nullptr || api_.TUSBAUDIO_ClassVendorRequestOut == nullptr) return false;
    // The selector travels as the request's value and the channel word as its index: muting output
    // 2 sends value 1, index 0x0002 and data 0x01.
    return api_.TUSBAUDIO_ClassVendorRequestOut(device_, 0, 0, FrontPanelWriteRequest,
                                                write.selector, write.channelWord, 1,
                                                &write.data, nullptr, FrontPanelTimeoutMs) == 0;
}

bool MixerCtrl::ReadFrontPanel(const FrontPanelRead& read, std::uint8_t* data) {
    if (device_ == nullptr || api_.TUSBAUDIO_ClassVendorRequestIn == nullptr) return false;
    // The driver writes here first, so the caller's bytes stay untouched when the request fails.
    std::uint8_t buffer[SerialNumberBytes] = {};
    // Refuses a longer read before anything is sent; the four serial number bytes are the largest
    // that fit.
    if (read.length > sizeof buffer) return false;
    std::uint32_t transferred = 0;
    const TUsbAudioStatus status = api_.TUSBAUDIO_ClassVendorRequestIn(
        device_, 0, 0, FrontPanelReadRequest, read.selector, read.channelWord, read.length,
        buffer, &transferred, FrontPanelTimeoutMs);
    if (status != 0) return false;
    std::memcpy(data, buffer, read.length);
    return true;
}

bool MixerCtrl::WriteLevelControl(std::uint8_t direction, std::uint8_t channel,
                                  std::uint32_t value) {
    // Input 1 at gain step 5 gives channel word 0x0101 and data byte 0xFA, the complement of 5.
    return WriteFrontPanel(LevelWrite(ChannelWord(direction, channel), value));
}

bool MixerCtrl::WriteMuteControl(std::uint8_t direction, std::uint8_t channel,
                                 std::uint32_t value) {
    return WriteFrontPanel(MuteWrite(ChannelWord(direction, channel), value));
}

bool MixerCtrl::WritePhantomPower(std::uint32_t value) {
    return WriteFrontPanel(PhantomWrite(value));
}

bool MixerCtrl::WriteOutputLevel(std::uint32_t value) {
    return WriteFrontPanel(OutputLevelWrite(value));
}

bool MixerCtrl::ReadSerialNumber(std::uint8_t (&serial)[SerialNumberBytes]) {
    return ReadFrontPanel(ReadSerial(), serial);
}

std::uint32_t MixerCtrl::GetCrosspointGain(const CrosspointAddress& address) {
    DspPropertyRecord record = MakeDspProperty(PropCrosspointGain, CrosspointWord(address));
    // A failed read looks the same to the caller as a stored gain of 0.
    return GetDsp(record) == 0 ? record.word3 : 0;
}

TUsbAudioStatus MixerCtrl::SetCrosspointGain(const CrosspointAddress& address,
                                             std::uint32_t gain) {
    return SetDsp(MakeDspProperty(PropCrosspointGain, CrosspointWord(address), gain));
}

bool MixerCtrl::ReadMeterBlock() {
    if (meterBlock_.empty() || !metersAvailable_) return false;
    if (device_ == nullptr || api_.TUSBAUDIO_GetDspProperty == nullptr) return false;
    // The copy gives the driver the header and the entry addresses along with room for the levels.
    meterScratch_ = meterBlock_;
    const TUsbAudioStatus status = api_.TUSBAUDIO_GetDspProperty(
        device_, meterScratch_.data(), static_cast<std::uint32_t>(meterScratch_.size()));
    if (status != 0) return false;
    // Exchanges the buffers without copying; the old block becomes the next read's scratch space.
    meterBlock_.swap(meterScratch_);
    return true;
}

int MixerCtrl::GetMeterLevel(bool isSource, std::uint32_t type, std::uint32_t index) const {
    if (!metersAvailable_) return NoMeterLevel;
    // An unknown meter gives index -1, which MeterLevelAt answers with NoMeterLevel, so no check
    // is needed between the two.
    return MeterLevelAt(meterBlock_, MeterEntryIndex(counts_, isSource, type, index));
}
