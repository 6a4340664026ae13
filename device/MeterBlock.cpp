// Layout of the meter block and the look-up of a meter in it.
#include "device/MeterBlock.h"

#include <cstring>

namespace {

// Builds the meter block as an 8-byte header followed by one 8-byte entry per meter, and finds an
// entry again without searching. Layout and look-up both take the group order from GroupsInOrder,
// so a computed index names the right entry as long as the counts have not changed since the
// layout. MeterLevelAt then turns that index into a byte offset.
struct MeterGroup {
    std::uint32_t side;
    std::uint8_t type;
    std::uint32_t count;
};

// The entry order of the block, group by group.
void GroupsInOrder(const ChannelCounts& c, MeterGroup (&groups)[6]) {
    groups[0] = {MeterSideSource, SourcePlayback, c.playback};
    groups[1] = {MeterSideSource, SourceInput, c.inputs};
    groups[2] = {MeterSideSource, SourcePlayback2, c.playback2};
    groups[3] = {MeterSideDestination, DestinationOutput, c.outputs};
    groups[4] = {MeterSideDestination, DestinationDirect, c.direct};
    groups[5] = {MeterSideDestination, DestinationRecord, c.record};
}

// Position of a group in the entry order, or -1 for an unknown type.
int GroupPosition(bool isSource, std::uint32_t type) {
    // Must come before the table look-up, which has room for types 0 to 2.
    if (type > 2) return -1;
    if (isSource) return static_cast<int>(type);
    static constexpr int destinationPositions[3] = {4, 3, 5};   // direct, outputs, record
    return destinationPositions[type];
}

}  // namespace

bool LayOutMeterBlock(const ChannelCounts& counts, std::vector<std::uint8_t>& block) {
    if (!counts.WithinLimits()) {
        block.clear();
        return false;
    }
    block.assign(MeterBlockSize(counts), 0);
    const MeterBlockHeader header{DspPropertyTag, PropMeterBlock};
    std::memcpy(block.data(), &header, sizeof header);

    MeterGroup groups[6];
    GroupsInOrder(counts, groups);
    std::size_t offset = sizeof header;
    for (const MeterGroup& g : groups) {
        for (std::uint32_t i = 0; i < g.count; ++i) {
            const MeterEntry entry{g.side, g.type, static_cast<std::uint8_t>(i), 0};
            std::memcpy(block.data() + offset, &entry, sizeof entry);
            offset += sizeof entry;
        }
    }
    return true;
}

int MeterEntryIndex(const ChannelCounts& counts, bool isSource, std::uint32_t type,
                    std::uint32_t index) {
    const int position = GroupPosition(isSource, type);
    if (position < 0 || !counts.WithinLimits()) return -1;
    MeterGroup groups[6];
    GroupsInOrder(counts, groups);
    std::uint32_t start = 0;
    // With playback 4, inputs 2, playback2 2 and outputs 4, output index 1 starts at 8 and gives
    // entry 9.
    for (int g = 0; g < position; ++g) start += groups[g].count;
    // An index of 0x102 is looked up as 2, matching the one-byte index field of an entry.
    const std::uint32_t low = index & 0xFF;
    if (low >= groups[position].count) return -1;
    return static_cast<int>(start + low);
}

int MeterLevelAt(const std::vector<std::uint8_t>& block, int entry) {
    if (entry < 0) return NoMeterLevel;
    const std::size_t offset = sizeof(MeterBlockHeader) + sizeof(MeterEntry) * entry;
    // The whole entry must fit: entry 9 begins at byte 80 and needs a block of at least 88.
    if (offset + sizeof(MeterEntry) > block.size()) return NoMeterLevel;
    MeterEntry e;
    std::memcpy(&e, block.data() + offset, sizeof e);
    return e.level;
}
