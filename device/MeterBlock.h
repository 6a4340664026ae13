// The meter block: one DSP property that carries the level of every source and
// destination, laid out from the channel counts. Finding a meter is arithmetic
// on the counts, not a search. Plain C++ with no system dependency.
#pragma once

#include "device/ChannelCounts.h"
#include "device/DspProperty.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum MeterSide : std::uint32_t {
    MeterSideSource = 0,
    MeterSideDestination = 1,
};

struct MeterBlockHeader {
    std::uint32_t tag;   // DspPropertyTag
    std::uint32_t id;    // PropMeterBlock
};
static_assert(sizeof(MeterBlockHeader) == 8);

struct MeterEntry {
    std::uint32_t side;
    std::uint8_t type;    // source or destination type, as in CrosspointAddress
    std::uint8_t index;   // within its group, from 0
    std::int16_t level;   // filled in by the device
};
static_assert(sizeof(MeterEntry) == 8);
static_assert(offsetof(MeterEntry, type) == 4);
static_assert(offsetof(MeterEntry, index) == 5);
static_assert(offsetof(MeterEntry, level) == 6);

constexpr int NoMeterLevel = -12000;

// The block's size in bytes; 0 for counts beyond the limits, which have no block.
constexpr std::size_t MeterBlockSize(const ChannelCounts& counts) {
    if (!counts.WithinLimits()) return 0;
    return sizeof(MeterBlockHeader) + sizeof(MeterEntry) * counts.Total();
}

// Lays the block out for the counts: header, then sources of type 0, 1, 2 and
// destinations of type 1, 0, 2, each group index 0 upwards, levels 0. Counts
// beyond the limits leave the block empty and give false.
bool LayOutMeterBlock(const ChannelCounts& counts, std::vector<std::uint8_t>& block);

// The entry of a meter, or -1 when the group has no such index (any type other
// than 0, 1 or 2 names an empty group) or the counts are beyond the limits.
// Only the index's low byte counts.
int MeterEntryIndex(const ChannelCounts& counts, bool isSource, std::uint32_t type,
                    std::uint32_t index);

// The level of entry k of a block, or NoMeterLevel when the block is too short.
int MeterLevelAt(const std::vector<std::uint8_t>& block, int entry);
