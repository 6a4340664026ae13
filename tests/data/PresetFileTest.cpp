// The 3384-byte preset record.
#include "data/MixerStateRecord.h"
#include "tests/data/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks how a preset record travels between memory and its file, using temporary files whose
// bytes are set or inspected at fixed offsets. The read tests build a file by hand and look at the
// loaded fields; the save test goes the other way and looks at the raw bytes. Two further tests
// need no file: they pin down the grid index formula and the state after a reset, both of which
// the save test relies on.
TEST(PresetFile, ZeroBytesOfTheRightSizeAreAccepted) {
    TempFolder folder;
    const std::wstring path = folder.File(L"zero.cfqt7");
    ASSERT_TRUE(WriteBytes(path, std::vector<std::uint8_t>(3384, 0)));
    MixerStateRecord record;
    std::memset(&record, 0x11, sizeof record);
    ASSERT_TRUE(ReadPresetFile(path, record));
    const MixerStateRecord zero{};
    EXPECT_EQ(std::memcmp(&record, &zero, sizeof record), 0);
}

TEST(PresetFile, FieldsAreReadFromTheirOffsetsWhateverTheyHold) {
    TempFolder folder;
    const std::wstring path = folder.File(L"fields.cfqt7");
    std::vector<std::uint8_t> bytes(3384, 0);
    // One byte per entry is enough, as the rest of each word is already zero and the low byte
    // comes first. Offset 3300 lies in the reserved gap that starts at 3292, hence index 8 in the
    // last check.
    const struct {
        std::size_t offset;
        std::uint8_t value;
    } fields[] = {{0, 40},    {4 * 39, 100}, {1600, 250}, {3200, 100}, {3208, 18}, {3280, 1},
                  {3284, 1},  {3288, 1},     {3360, 1},   {3368, 9},   {3376, 0},  {3380, 1},
                  {3300, 0x5A}};
    for (const auto& f : fields) bytes[f.offset] = f.value;
    ASSERT_TRUE(WriteBytes(path, bytes));

    MixerStateRecord record;
    ASSERT_TRUE(ReadPresetFile(path, record));
    EXPECT_EQ(record.mixer1[0], 40);
    EXPECT_EQ(record.mixer1[39], 100);
    EXPECT_EQ(record.mixer2[0], 250);
    EXPECT_EQ(record.knobs[0], 100);
    EXPECT_EQ(record.knobs[2], 18);
    EXPECT_EQ(record.muteOutputs12, 1u);
    EXPECT_EQ(record.muteOutputs34, 1u);
    EXPECT_EQ(record.muteInput1, 1u);
    EXPECT_EQ(record.phantomInput1, 1u);
    // A reset record holds 0 here and 1 in constants[2]; the file's 9 and 0 are loaded as they
    // are, so the constants are not a condition for accepting a file.
    EXPECT_EQ(record.constants[0], 9u);
    EXPECT_EQ(record.constants[2], 0u);
    EXPECT_EQ(record.add4dBuOutputs12, 1u);
    EXPECT_EQ(record.reserved1[8], 0);   // reserved bytes are not taken over
}

TEST(PresetFile, ASaveWritesTheRecordWithReservedBytesCleared) {
    TempFolder folder;
    const std::wstring path = folder.File(L"saved.cfqt7");
    MixerStateRecord record;
    ResetMixerStateRecord(record);
    // Input 5 of output 9 is cell 9 * 6 + 5 = 59, so its low byte lands at 1600 + 236 = 1836 in
    // the file.
    record.mixer2[MixerGridIndex(5, 9, 6)] = 77;
    record.knobs[1] = 200;
    record.add4dBuOutputs12 = 1;
    std::memset(record.reserved1, 0xEE, sizeof record.reserved1);
    std::memset(record.reserved2, 0xEE, sizeof record.reserved2);
    ASSERT_TRUE(WritePresetFile(path, record));

    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 3384u);
    EXPECT_EQ(bytes[1600 + 4 * 59], 77);
    EXPECT_EQ(bytes[3204], 200);
    // This is constants[2], which no line above sets: the 1 comes from the reset.
    EXPECT_EQ(bytes[3376], 1);
    EXPECT_EQ(bytes[3380], 1);
    for (std::size_t i = 3292; i < 3360; ++i) EXPECT_EQ(bytes[i], 0) << i;
    for (std::size_t i = 3364; i < 3368; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

TEST(PresetFile, GridCellsAreOutputMajorOverTheMixersInputCount) {
    // The index is output * inputs + input, so (1, 2, 6) gives 2 * 6 + 1 = 13. The third argument
    // must be the mixer's own input count, or the cell found is another one.
    EXPECT_EQ(MixerGridIndex(0, 0, 4), 0u);
    EXPECT_EQ(MixerGridIndex(3, 9, 4), 39u);
    EXPECT_EQ(MixerGridIndex(1, 2, 6), 13u);
    EXPECT_EQ(MixerGridIndex(5, 9, 6), 59u);
}

TEST(PresetFile, AResetRecordHoldsOnlyTheConstants) {
    MixerStateRecord record;
    // Starts from garbage to show that the reset writes the fields itself and does not count on a
    // zeroed record.
    std::memset(&record, 0x44, sizeof record);
    ResetMixerStateRecord(record);
    EXPECT_EQ(record.constants[0], 0u);
    EXPECT_EQ(record.constants[1], 0u);
    EXPECT_EQ(record.constants[2], 1u);
    EXPECT_EQ(record.mixer1[0], 0);
    EXPECT_EQ(record.add4dBuOutputs12, 0u);
}
