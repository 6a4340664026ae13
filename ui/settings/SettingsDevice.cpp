// Driver calls of the settings window; see SettingsDevice.h.
#include "ui/settings/SettingsDevice.h"

#include "device/DriverStatus.h"

namespace {

// Both ASIO calls below pass this index, so the record that is read and the buffer size that is
// set belong to the same instance.
constexpr std::uint32_t AsioInstanceIndex = 0;
constexpr std::uint32_t FallbackSampleRate = 44100;

// The status of a call to entry with the open device's handle, or the
// failure that stands in for it.
template <typename Entry, typename... Args>
TUsbAudioStatus CallWithDevice(const MixerCtrl& device, Entry entry, Args... args) {
    // The entry is tested before the handle, so a function the library lacks reports
    // StatusFunctionNotBound even while no device is open. Either early return leaves the caller's
    // output arguments untouched, which is why the methods below preset their counts.
    if (entry == nullptr) return StatusFunctionNotBound;
    if (!device.IsOpen()) return ERROR_INVALID_HANDLE;
    return entry(device.DeviceHandle(), args...);
}

}  // namespace

// The array reference fixes the capacity at compile time, so the maximum handed to the driver
// cannot differ from the size of the caller's array. The list and query methods below rely on the
// same pattern.
TUsbAudioStatus SettingsDevice::SupportedSampleRates(std::uint32_t (&rates)[settings::MaxSampleRates],
                                                     std::uint32_t& count) const {
    // Cleared first because a call that never reaches the driver writes nothing; the caller then
    // sees an empty list.
    count = 0;
    return CallWithDevice(device_, Api().TUSBAUDIO_GetSupportedSampleRates, settings::MaxSampleRates, rates, &count);
}

TUsbAudioStatus SettingsDevice::CurrentSampleRate(std::uint32_t& rate) const {
    rate = FallbackSampleRate;
    const TUsbAudioStatus status = CallWithDevice(device_, Api().TUSBAUDIO_GetCurrentSampleRate, &rate);
    // The driver was given a pointer to rate and may have written to it before failing, so the
    // fallback is put back.
    if (status != 0) rate = FallbackSampleRate;
    return status;
}

TUsbAudioStatus SettingsDevice::SetSampleRate(std::uint32_t rate) const {
    return CallWithDevice(device_, Api().TUSBAUDIO_SetSampleRate, rate);
}

TUsbAudioStatus SettingsDevice::SupportedStreamFormats(
    std::uint32_t direction, tusbaudio::StreamFormatRecord (&formats)[settings::MaxStreamFormats],
    std::uint32_t& count) const {
    count = 0;
    return CallWithDevice(device_, Api().TUSBAUDIO_GetSupportedStreamFormats, direction, settings::MaxStreamFormats,
                          formats, &count);
}

// Unlike the sample rate, the record has no fallback: after a failure its content is whatever the
// caller put there, so the status must be checked before it is used.
TUsbAudioStatus SettingsDevice::CurrentStreamFormat(std::uint32_t direction,
                                                    tusbaudio::StreamFormatRecord& format) const {
    return CallWithDevice(device_, Api().TUSBAUDIO_GetCurrentStreamFormat, direction, &format);
}

TUsbAudioStatus SettingsDevice::SetStreamFormat(std::uint32_t direction, std::uint32_t formatId) const {
    return CallWithDevice(device_, Api().TUSBAUDIO_SetCurrentStreamFormat, direction, formatId);
}

TUsbAudioStatus SettingsDevice::SupportedClockSources(
    tusbaudio::ClockSourceRecord (&sources)[settings::MaxClockSources], std::uint32_t& count) const {
    count = 0;
    return CallWithDevice(device_, Api().TUSBAUDIO_GetSupportedClockSources, settings::MaxClockSources, sources,
                          &count);
}

// The record is left as the caller passed it when the call is not made; only a status of 0 makes
// it usable.
TUsbAudioStatus SettingsDevice::CurrentClockSource(tusbaudio::ClockSourceRecord& source) const {
    return CallWithDevice(device_, Api().TUSBAUDIO_GetCurrentClockSource, &source);
}

TUsbAudioStatus SettingsDevice::SetClockSource(std::uint32_t clockSourceId) const {
    return CallWithDevice(device_, Api().TUSBAUDIO_SetCurrentClockSource, clockSourceId);
}

TUsbAudioStatus SettingsDevice::AsioInstance(tusbaudio::AsioInstanceRecord& record) const {
    // ASIO instances belong to the driver, not to a device handle.
    const auto entry = Api().TUSBAUDIO_GetASIOInstanceInfo;
    return entry != nullptr ? entry(AsioInstanceIndex, &record) : StatusFunctionNotBound;
}

// Needs no open device, just like AsioInstance. The settings window passes back the
// preferredSizeWord it got from that record, together with the new size and the complete option
// word.
TUsbAudioStatus SettingsDevice::SetAsioBuffer(std::uint32_t preferredSizeWord, std::uint32_t samples,
                                              std::uint32_t options) const {
    const auto entry = Api().TUSBAUDIO_SetASIOBufferPreferredSize;
    return entry != nullptr ? entry(AsioInstanceIndex, preferredSizeWord, samples, options) : StatusFunctionNotBound;
}
