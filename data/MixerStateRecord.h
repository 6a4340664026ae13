// The preset file's record: a 3384-byte image of the mixer cells, the knob
// values and the front-panel options, 32-bit little-endian fields, recognised
// by its size alone. It is never sent to the device whole.
#pragma once

#include "data/FileWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr wchar_t PresetFileExtension[] = L"cfqt7";
constexpr unsigned MixerGridCells = 400;    // room for 20 inputs x 20 outputs
constexpr unsigned MixerKnobSlots = 20;

struct MixerStateRecord {
    std::int32_t mixer1[MixerGridCells];     // device inputs: percentages 0..100
    std::int32_t mixer2[MixerGridCells];     // playback streams
    std::int32_t knobs[MixerKnobSlots];      // knob binding k's value, in binding order
    std::uint32_t muteOutputs12;             // options: 1 when selected
    std::uint32_t muteOutputs34;
    std::uint32_t muteInput1;
    std::uint8_t reserved1[68];
    std::uint32_t phantomInput1;
    std::uint8_t reserved2[4];
    std::uint32_t constants[3];              // 0, 0, 1 on export; ignored on import
    std::uint32_t add4dBuOutputs12;
};
static_assert(sizeof(MixerStateRecord) == 3384);
static_assert(offsetof(MixerStateRecord, mixer2) == 1600);
static_assert(offsetof(MixerStateRecord, knobs) == 3200);
static_assert(offsetof(MixerStateRecord, muteOutputs12) == 3280);
static_assert(offsetof(MixerStateRecord, muteOutputs34) == 3284);
static_assert(offsetof(MixerStateRecord, muteInput1) == 3288);
static_assert(offsetof(MixerStateRecord, reserved1) == 3292);
static_assert(offsetof(MixerStateRecord, phantomInput1) == 3360);
static_assert(offsetof(MixerStateRecord, reserved2) == 3364);
static_assert(offsetof(MixerStateRecord, constants) == 3368);
static_assert(offsetof(MixerStateRecord, add4dBuOutputs12) == 3380);

// Cell (input, output) of a grid whose mixer has inputCount inputs.
constexpr unsigned MixerGridIndex(unsigned input, unsigned output, unsigned inputCount) {
    return output * inputCount + input;
}

// All zero with the constants 0, 0, 1: the record export starts from.
void ResetMixerStateRecord(MixerStateRecord& record);

// False, with the record all zero, when the file cannot be opened or is not
// exactly 3384 bytes; any content of the right size is accepted. Reserved
// bytes are not taken over.
[[nodiscard]] bool ReadPresetFile(const std::wstring& path, MixerStateRecord& record);

// Replaces the file with the record, reserved bytes zero; true only when all
// 3384 bytes are in place. A failure leaves the previous file as it was.
[[nodiscard]] bool WritePresetFile(const std::wstring& path, const MixerStateRecord& record,
                                   FileWriter& writer = SystemFileWriter());
