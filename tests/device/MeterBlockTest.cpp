// Layout of the meter block and the table look-up of a meter in it.
#include "device/MeterBlock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The sum is 24 entries, which makes the block 8 + 8 * 24 = 200 bytes.
const ChannelCounts VQT7Counts{4, 4, 4, 4, 2, 6};   // outputs, inputs, playback, direct, playback 2, record

// Copies entry k out of the bytes after the 8-byte header. There is no bounds check, so k must be
// below the total of the counts the block was laid out for.
MeterEntry EntryAt(const std::vector<std::uint8_t>& block, int k) {
    MeterEntry e;
    std::memcpy(&e, block.data() + 8 + 8 * k, sizeof e);
    return e;
}

}  // namespace

// The id bytes 0x2D 0x01 are 301 in little-endian order, the property the block is read through.
TEST(MeterBlock, TheVQT7CountsGiveTwoHundredBytesHeadedByTagAndId) {
    std::vector<std::uint8_t> block;
    LayOutMeterBlock(VQT7Counts, block);
    ASSERT_EQ(block.size(), 200u);
    const std::uint8_t header[8] = {77, 0, 0, 0, 0x2D, 0x01, 0, 0};
    EXPECT_EQ(std::memcmp(block.data(), header, 8), 0);
}

// The groups start at entries 0, 4, 8, 10, 14 and 18. Types do not rise in step with the entries:
// the sources run 0, 1, 2, but the side 1 groups run 1, 0, 2.
TEST(MeterBlock, EntriesStandSourcesFirstThenOutputsDirectAndRecord) {
    std::vector<std::uint8_t> block;
    LayOutMeterBlock(VQT7Counts, block);
    const struct {
        int entry;
        std::uint32_t side;
        std::uint8_t type;
        std::uint8_t index;
    } cases[] = {
        {0, 0, 0, 0},  {3, 0, 0, 3},  {4, 0, 1, 0},  {8, 0, 2, 0},  {9, 0, 2, 1},
        {10, 1, 1, 0}, {13, 1, 1, 3}, {14, 1, 0, 0}, {18, 1, 2, 0}, {23, 1, 2, 5},
    };
    for (const auto& c : cases) {
        const MeterEntry e = EntryAt(block, c.entry);
        EXPECT_EQ(e.side, c.side) << c.entry;
        EXPECT_EQ(e.type, c.type) << c.entry;
        EXPECT_EQ(e.index, c.index) << c.entry;
        EXPECT_EQ(e.level, 0) << c.entry;
    }
}

// The block starts with 50 filled bytes to show that laying it out also shrinks a vector that held
// more.
TEST(MeterBlock, AllCountsZeroGiveTheBareHeader) {
    std::vector<std::uint8_t> block(50, 0xAA);
    LayOutMeterBlock(ChannelCounts{}, block);
    EXPECT_EQ(block.size(), 8u);
    EXPECT_EQ(MeterEntryIndex(ChannelCounts{}, true, SourceInput, 0), -1);
}

// A meter's entry is its group's start plus the index: side 1, type 0, index 3 is 14 + 3 = 17. An
// index equal to the count, or an unknown type, gives -1. Only the low byte of the index counts,
// so 0x103 is index 3 and lands on 4 + 3 = 7.
TEST(MeterBlock, MetersAreFoundByTheirGroupsPlaceInTheOrder) {
    const struct {
        bool isSource;
        std::uint32_t type;
        std::uint32_t index;
        int entry;
    } cases[] = {
        {true, 0, 0, 0},    {true, 1, 0, 4},    {true, 2, 1, 9},   {false, 1, 0, 10},
        {false, 0, 3, 17},  {false, 2, 5, 23},  {true, 1, 4, -1},  {false, 2, 6, -1},
        {true, 3, 0, -1},   {false, 7, 0, -1},  {true, 1, 0x103, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MeterEntryIndex(VQT7Counts, c.isSource, c.type, c.index), c.entry)
            << c.isSource << " " << c.type << " " << c.index;
    }
}

// The level is the last two bytes of the 8-byte entry; for entry 10 that is 8 + 80 + 6 = byte 94.
// Entry 24 is the first one past the end.
TEST(MeterBlock, LevelsAreReadFromTheEntryAndMissingOnesAreTheFloor) {
    std::vector<std::uint8_t> block;
    LayOutMeterBlock(VQT7Counts, block);
    const std::int16_t level = -1234;
    std::memcpy(block.data() + 8 + 8 * 10 + 6, &level, 2);
    EXPECT_EQ(MeterLevelAt(block, 10), -1234);
    EXPECT_EQ(MeterLevelAt(block, 24), NoMeterLevel);
    EXPECT_EQ(MeterLevelAt(block, -1), NoMeterLevel);
    EXPECT_EQ(MeterLevelAt({}, 0), NoMeterLevel);
}

TEST(MeterBlock, CountsBeyondTheLimitHaveNoBlockAndNoEntries) {
    // The total must be summed in 64 bits. In 32 bits 0xFFFFFFFF + 1 would wrap to 0 and look like
    // a harmless empty layout.
    const ChannelCounts wrapping{0xFFFFFFFF, 1, 0, 0, 0, 0};
    EXPECT_EQ(wrapping.Total(), 0x100000000u);
    EXPECT_FALSE(wrapping.WithinLimits());
    EXPECT_EQ(MeterBlockSize(wrapping), 0u);
    std::vector<std::uint8_t> block(50, 0xAA);
    EXPECT_FALSE(LayOutMeterBlock(wrapping, block));
    // Refusal also empties the vector, so the earlier contents cannot be taken for a block.
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(MeterEntryIndex(wrapping, true, SourceInput, 0), -1);

    ChannelCounts limit;
    limit.outputs = limit.inputs = limit.playback = limit.direct = limit.playback2 = limit.record =
        MaxChannelsPerCount;
    ASSERT_TRUE(LayOutMeterBlock(limit, block));
    EXPECT_EQ(block.size(), 8u + 8u * 6 * MaxChannelsPerCount);
    const int last = MeterEntryIndex(limit, false, DestinationRecord, MaxChannelsPerCount - 1);
    EXPECT_EQ(last, 6 * static_cast<int>(MaxChannelsPerCount) - 1);
    // The highest index has to survive being stored in the entry's index field, which the limit
    // per count must allow for.
    EXPECT_EQ(EntryAt(block, last).index, MaxChannelsPerCount - 1);
}
