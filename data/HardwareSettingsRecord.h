// The front-panel settings kept in "hwsetting.hwqt7": one 172-byte record of
// 32-bit little-endian fields, written once a second from what the device
// reported and sent to the device whenever it is opened.
#pragma once

#include "data/FileWriter.h"
#include "device/FrontPanel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class MixerCtrl;

constexpr wchar_t HardwareSettingsFileName[] = L"hwsetting.hwqt7";

struct HardwareSettingsRecord {
    std::int32_t volumeOutputs12;      // knob position of outputs 1/2
    std::int32_t volumeOutputs34;      // knob position of outputs 3/4
    std::int32_t gainInput1;           // gain step of input 1, 0..18
    std::uint8_t reserved1[68];
    std::uint32_t muteOutputs12;       // options: 1 when selected
    std::uint32_t muteOutputs34;
    std::uint32_t muteInput1;
    std::uint8_t reserved2[68];
    std::uint32_t phantomInput1;
    std::uint8_t reserved3[4];
    std::uint32_t add4dBuOutputs12;
};
static_assert(sizeof(HardwareSettingsRecord) == 172);
static_assert(offsetof(HardwareSettingsRecord, volumeOutputs34) == 4);
static_assert(offsetof(HardwareSettingsRecord, gainInput1) == 8);
static_assert(offsetof(HardwareSettingsRecord, reserved1) == 12);
static_assert(offsetof(HardwareSettingsRecord, muteOutputs12) == 80);
static_assert(offsetof(HardwareSettingsRecord, muteOutputs34) == 84);
static_assert(offsetof(HardwareSettingsRecord, muteInput1) == 88);
static_assert(offsetof(HardwareSettingsRecord, reserved2) == 92);
static_assert(offsetof(HardwareSettingsRecord, phantomInput1) == 160);
static_assert(offsetof(HardwareSettingsRecord, reserved3) == 164);
static_assert(offsetof(HardwareSettingsRecord, add4dBuOutputs12) == 168);

// From the data folder's file, or from path. False, with the record all zero,
// when the file cannot be opened or is not exactly 172 bytes. Reserved bytes
// are not taken over.
[[nodiscard]] bool LoadHardwareSettings(HardwareSettingsRecord& record);
[[nodiscard]] bool LoadHardwareSettings(const std::wstring& path, HardwareSettingsRecord& record);

// Replaces the file with the record, reserved bytes zero; true only when all
// 172 bytes are in place. A failure leaves the previous file as it was.
bool SaveHardwareSettings(const HardwareSettingsRecord& record);
bool SaveHardwareSettings(const std::wstring& path, const HardwareSettingsRecord& record,
                          FileWriter& writer = SystemFileWriter());

// The twelve front-panel writes that restore the settings, in sending order;
// only the low byte of each field counts.
std::array<FrontPanelWrite, 12> HardwareSettingsWrites(const HardwareSettingsRecord& record);

// Sends the twelve writes while the connection is open; failures go unreported.
void ApplyHardwareSettings(const HardwareSettingsRecord& record, MixerCtrl& device);
