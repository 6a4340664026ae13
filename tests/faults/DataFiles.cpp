// See DataFiles.h.
#include "tests/faults/DataFiles.h"

#include <windows.h>

#include <cstring>

#include "data/ChannelNameTable.h"
#include "data/DataFolder.h"
#include "data/HardwareSettingsRecord.h"
#include "tests/app/Sandbox.h"

namespace faults {

namespace {

std::wstring NamesPath() { return GetDataFolder() + L"\\" + ChannelNameFileName; }
std::wstring SettingsPath() { return GetDataFolder() + L"\\" + HardwareSettingsFileName; }

std::vector<char> Bytes(const std::wstring& path)
{
    const testing_support::Sandbox reader(L"faults-files");
    return reader.Read(path);
}

// Copies the record as it lies in memory, for a byte by byte comparison with the file.
std::vector<char> Bytes(const HardwareSettingsRecord& record)
{
    std::vector<char> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

// The record the panel stores from a front panel in this state.
HardwareSettingsRecord RecordOf(const vqt7sim::DeviceState& device)
{
    // Turns a level byte into a position on a reversed scale: 228 gives 0, 78 gives 150 and 0
    // gives 228. Bytes above 228 also give 0 rather than a negative position.
    const auto position = [](std::uint8_t byte) { return byte >= 228 ? 0 : 228 - byte; };
    // Zeroed first, because fields not set below are compared with the file too.
    HardwareSettingsRecord record = {};
    record.volumeOutputs12 = position(device.level[0]);
    record.volumeOutputs34 = position(device.level[2]);
    // Reversed over the full byte: 250 gives a gain of 5.
    record.gainInput1 = 255 - device.level[4];
    // The comparison stores 1 for any non-zero byte.
    record.muteOutputs12 = device.mute[0] != 0;
    record.muteOutputs34 = device.mute[2] != 0;
    record.muteInput1 = device.mute[4] != 0;
    record.phantomInput1 = device.phantom != 0;
    record.add4dBuOutputs12 = device.outputLevel != 0;
    return record;
}

}  // namespace

bool DataFiles::Seed()
{
    ChannelNameTable names;
    names.SetChannelName(0, L"Vocal");
    names.SetChannelName(3, L"Guitar DI");
    names.SetChannelName(19, L"Monitors");
    HardwareSettingsRecord settings = {};
    settings.volumeOutputs12 = 150;
    settings.volumeOutputs34 = 100;
    settings.gainInput1 = 5;
    settings.muteOutputs34 = 1;
    settings.phantomInput1 = 1;
    if (!names.SaveChannelNames(NamesPath()) || !SaveHardwareSettings(SettingsPath(), settings)) return false;
    // Kept as read back from disk, so CheckWhole later compares files with files.
    names_ = Bytes(NamesPath());
    settings_ = Bytes(SettingsPath());
    return names_.size() == ChannelNameFileBytes && settings_.size() == sizeof settings;
}

// Needs a successful Seed first. Both files are examined even if the first is wrong, and the
// findings are joined into one text.
std::string DataFiles::CheckWhole(const vqt7sim::DeviceState& device) const
{
    std::string wrong;
    const std::vector<char> names = Bytes(NamesPath());
    // Size is tested first, so a truncated file is reported by its length and not just as changed.
    if (names.size() != ChannelNameFileBytes) wrong += "cn.chn has " + std::to_string(names.size()) + " bytes; ";
    else if (names != names_) wrong += "cn.chn changed; ";
    const std::vector<char> settings = Bytes(SettingsPath());
    if (settings.size() != sizeof(HardwareSettingsRecord)) {
        wrong += "hwsetting.hwqt7 has " + std::to_string(settings.size()) + " bytes; ";
    } else if (settings != settings_ && settings != Bytes(RecordOf(device))) {
        wrong += "hwsetting.hwqt7 holds neither the previous settings nor the device's; ";
    }
    return wrong;
}

}  // namespace faults
