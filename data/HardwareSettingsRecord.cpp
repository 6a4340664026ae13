// The hardware settings file and the writes that send its settings to the device.
#include "data/HardwareSettingsRecord.h"

#include "data/DataFolder.h"
#include "data/RecordFile.h"
#include "device/MixerCtrl.h"

#include <cstring>

namespace {

// Loads and saves the hardware settings record and turns it into front-panel writes for the
// device. Reserved bytes are cleared in both directions, so whatever a file or a caller holds
// there goes no further. Applying a record builds the full list of writes first and then sends
// them one by one.
void ClearReserved(HardwareSettingsRecord& record) {
    std::memset(record.reserved1, 0, sizeof record.reserved1);
    std::memset(record.reserved2, 0, sizeof record.reserved2);
    std::memset(record.reserved3, 0, sizeof record.reserved3);
}

// Keeps bits 0 to 7 only: 256 becomes 0, and a field of -1 becomes 255.
std::uint8_t LowByte(std::uint32_t field) {
    return static_cast<std::uint8_t>(field);
}

}  // namespace

bool LoadHardwareSettings(HardwareSettingsRecord& record) {
    return LoadHardwareSettings(DataFilePath(HardwareSettingsFileName), record);
}

bool LoadHardwareSettings(const std::wstring& path, HardwareSettingsRecord& record) {
    if (!ReadRecordFile(path, &record, sizeof record)) return false;
    ClearReserved(record);
    return true;
}

bool SaveHardwareSettings(const HardwareSettingsRecord& record) {
    // Without a data folder the path is empty, which WriteRecordFile refuses, so the save returns
    // false.
    return SaveHardwareSettings(DataFilePath(HardwareSettingsFileName), record);
}

bool SaveHardwareSettings(const std::wstring& path, const HardwareSettingsRecord& record,
                          FileWriter& writer) {
    // The caller's record is const, so the reserved bytes are cleared in a copy.
    HardwareSettingsRecord clean = record;
    ClearReserved(clean);
    return WriteRecordFile(path, &clean, sizeof clean, writer);
}

std::array<FrontPanelWrite, 12> HardwareSettingsWrites(const HardwareSettingsRecord& r) {
    // The field is cut to its low byte before the conversion, so a stored 261 is converted as 5.
    // One result serves both outputs of the pair.
    const std::uint8_t volume12 = OutputVolumeValue(LowByte(r.volumeOutputs12));
    const std::uint8_t volume34 = OutputVolumeValue(LowByte(r.volumeOutputs34));
    const std::uint8_t gain = InputGainValue(LowByte(r.gainInput1));
    // Outputs go in pairs, the first channel of a pair first.
    return {
        LevelWrite(Output1, volume12),
        LevelWrite(Output2, volume12),
        LevelWrite(Output3, volume34),
        LevelWrite(Output4, volume34),
        LevelWrite(Input1, gain),
        MuteWrite(Output1, LowByte(r.muteOutputs12)),
        MuteWrite(Output2, LowByte(r.muteOutputs12)),
        MuteWrite(Output3, LowByte(r.muteOutputs34)),
        MuteWrite(Output4, LowByte(r.muteOutputs34)),
        MuteWrite(Input1, LowByte(r.muteInput1)),
        PhantomWrite(LowByte(r.phantomInput1)),
        OutputLevelWrite(LowByte(r.add4dBuOutputs12)),
    };
}

void ApplyHardwareSettings(const HardwareSettingsRecord& record, MixerCtrl& device) {
    for (const FrontPanelWrite& write : HardwareSettingsWrites(record)) {
        // Asked before every write, so that once the connection closes part way the remaining
        // writes are skipped.
        if (device.IsOpen()) device.WriteFrontPanel(write);
    }
}
