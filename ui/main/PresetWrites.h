// What an imported preset record turns into besides the crosspoints: the
// cell level of a grid element, and the one-byte front-panel writes in the
// order they are sent. Plain C++.
#pragma once

#include <array>
#include <cstdint>

#include "data/MixerStateRecord.h"
#include "device/FrontPanel.h"

// A grid element as a cell percentage: 0..100 whatever the file held.
unsigned PresetCellLevel(std::int32_t element);

// Mute of outputs 1 and 2, of outputs 3 and 4, of input 1, phantom power,
// +4 dBu: each with the lowest byte of its field.
constexpr std::size_t PresetFrontPanelWriteCount = 7;
std::array<FrontPanelWrite, PresetFrontPanelWriteCount> PresetFrontPanelWrites(const MixerStateRecord& record);
