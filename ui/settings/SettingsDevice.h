// The driver calls of the settings window, made with the device handle and
// the driver API table of the open connection. A function the library does
// not provide fails with StatusFunctionNotBound, and a call that needs a
// device fails with ERROR_INVALID_HANDLE while none is open, so the window
// treats both like any failed call. Counts come back as the driver reports
// them; the caller holds them to its arrays.
#pragma once

#include "device/MixerCtrl.h"
#include "ui/settings/SettingsRecords.h"

#include <cstdint>

class SettingsDevice {
public:
    explicit SettingsDevice(MixerCtrl& device) : device_(device) {}

    [[nodiscard]] TUsbAudioStatus SupportedSampleRates(std::uint32_t (&rates)[settings::MaxSampleRates],
                                                       std::uint32_t& count) const;
    // The rate is 44100 when the read fails.
    [[nodiscard]] TUsbAudioStatus CurrentSampleRate(std::uint32_t& rate) const;
    [[nodiscard]] TUsbAudioStatus SetSampleRate(std::uint32_t rate) const;

    // direction: 1 input, 0 output.
    [[nodiscard]] TUsbAudioStatus SupportedStreamFormats(
        std::uint32_t direction, tusbaudio::StreamFormatRecord (&formats)[settings::MaxStreamFormats],
        std::uint32_t& count) const;
    [[nodiscard]] TUsbAudioStatus CurrentStreamFormat(std::uint32_t direction,
                                                      tusbaudio::StreamFormatRecord& format) const;
    [[nodiscard]] TUsbAudioStatus SetStreamFormat(std::uint32_t direction, std::uint32_t formatId) const;

    [[nodiscard]] TUsbAudioStatus SupportedClockSources(
        tusbaudio::ClockSourceRecord (&sources)[settings::MaxClockSources], std::uint32_t& count) const;
    [[nodiscard]] TUsbAudioStatus CurrentClockSource(tusbaudio::ClockSourceRecord& source) const;
    [[nodiscard]] TUsbAudioStatus SetClockSource(std::uint32_t clockSourceId) const;

    // ASIO instance 0.
    [[nodiscard]] TUsbAudioStatus AsioInstance(tusbaudio::AsioInstanceRecord& record) const;
    [[nodiscard]] TUsbAudioStatus SetAsioBuffer(std::uint32_t preferredSizeWord, std::uint32_t samples,
                                                std::uint32_t options) const;

private:
    const TUsbAudioApiDll& Api() const { return device_.Api(); }

    MixerCtrl& device_;
};
