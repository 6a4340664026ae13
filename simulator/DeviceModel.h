// What the V-QT7 does with a request: the front panel, the DSP properties
// with the living meters, the streaming settings, the clocks and the ASIO
// instance, all on the plain DeviceState record of the shared section. The
// caller holds the section's lock; the model only validates, changes the
// state and reports which notifications a change causes. It knows nothing
// of handles, processes, faults or the journal.
#pragma once

#include <cstdint>
#include <vector>

#include "simulator/VQT7Sim.h"

namespace vqt7sim {

struct Notification {
    std::uint32_t kind;
    std::uint32_t payload;
    bool hasPayload;
};

class DeviceModel {
public:
    DeviceModel(DeviceState& state, std::uint64_t nowMs) : state_(state), nowMs_(nowMs) {}

    // Factory state: plugged, defaults everywhere, overrides cleared. The plug
    // generation is kept so that handles stay valid unless the device was unplugged.
    static void FactoryReset(DeviceState& state);

    // Notifications caused by the changes made so far, each kind and payload once.
    const std::vector<Notification>& Notifications() const { return notifications_; }

    // --- front panel (vendor requests) ---------------------------------
    TUsbAudioStatus FrontPanelWrite(std::uint8_t request, std::uint16_t selector, std::uint16_t channelWord,
                                    const std::uint8_t* data, std::uint32_t length);
    TUsbAudioStatus FrontPanelRead(std::uint8_t request, std::uint16_t selector, std::uint16_t channelWord,
                                   std::uint8_t* data, std::uint32_t length) const;
    TUsbAudioStatus SetFrontPanelByte(std::uint16_t selector, std::uint16_t channelWord, std::uint8_t value);

    // --- DSP properties ------------------------------------------------
    TUsbAudioStatus GetDspProperty(std::uint8_t* record, std::uint32_t length) const;
    TUsbAudioStatus SetDspProperty(const std::uint8_t* record, std::uint32_t length);
    TUsbAudioStatus SetCrosspointGain(std::uint32_t address, std::uint32_t gain);
    // side 0 = source, 1 = destination; StatusRequestRejected for an entry the device does not have.
    bool HasMeter(std::uint32_t side, std::uint32_t type, std::uint32_t index) const;
    TUsbAudioStatus MeterLevel(std::uint32_t side, std::uint32_t type, std::uint32_t index, std::int32_t& level) const;

    // --- identity ------------------------------------------------------
    void FillProperties(tusbaudio::DeviceProperties& properties) const;
    void SerialText(wchar_t (&text)[9]) const;

    // --- streaming -----------------------------------------------------
    TUsbAudioStatus SetSampleRate(std::uint32_t rate);
    // The formats of a direction at the current rate; returns how many (at most 4).
    std::uint32_t SupportedFormats(std::uint32_t direction, tusbaudio::StreamFormatRecord* formats) const;
    void CurrentFormat(std::uint32_t direction, tusbaudio::StreamFormatRecord& format) const;
    TUsbAudioStatus SetStreamFormat(std::uint32_t direction, std::uint32_t formatId);

    static constexpr std::uint32_t ClockSourceCount = 2;
    void ClockSources(tusbaudio::ClockSourceRecord (&sources)[ClockSourceCount]) const;
    bool ClockSource(std::uint32_t id, tusbaudio::ClockSourceRecord& source) const;
    TUsbAudioStatus SetClockSource(std::uint32_t id);
    TUsbAudioStatus SetSpdifLock(bool locked, std::uint32_t rate);

    void AsioRecord(tusbaudio::AsioInstanceRecord& record) const;
    TUsbAudioStatus SetAsioBuffer(std::uint32_t preferredSizeWord, std::uint32_t size, std::uint32_t options);
    TUsbAudioStatus SetAsioState(bool active, bool dsd);

    static bool IsSupportedRate(std::uint32_t rate);

private:
    void Notify(std::uint32_t kind);
    void Notify(std::uint32_t kind, std::uint32_t payload);
    // Applies a new rate: formats that no longer exist fall back, and the
    // notifications of every record that changes with it are queued.
    void ChangeRate(std::uint32_t rate);
    std::uint32_t ReportedCount(std::uint32_t side, std::uint32_t type) const;
    bool ValidAddress(std::uint32_t address) const;
    std::int32_t SourceLevel(std::uint32_t type, std::uint32_t index) const;
    std::int32_t DestinationLevel(std::uint32_t type, std::uint32_t index) const;

    DeviceState& state_;
    std::uint64_t nowMs_;
    std::vector<Notification> notifications_;
};

}  // namespace vqt7sim
