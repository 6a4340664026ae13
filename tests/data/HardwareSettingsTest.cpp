// The 172-byte hardware settings record and the writes that restore it.
#include "data/HardwareSettingsRecord.h"
#include "tests/data/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Stores the value low byte first, so 228 becomes E4 00 00 00 at the offset. There is no bounds
// check: four bytes must fit behind the offset, which makes 168 the last usable one in a 172-byte
// buffer.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

TEST(HardwareSettings, FieldsAreReadFromTheirOffsetsAndReservedBytesAreIgnored) {
    TempFolder folder;
    const std::wstring path = folder.File(HardwareSettingsFileName);
    std::vector<std::uint8_t> bytes(172, 0xA5);   // reserved bytes not zero
    // These eight words are all the bytes that are not reserved: 32 bytes here and gaps of 68, 68
    // and 4 add up to 172.
    const struct {
        std::size_t offset;
        std::uint32_t value;
    } fields[] = {{0, 100}, {4, 228}, {8, 18}, {80, 1}, {84, 0}, {88, 1}, {160, 1}, {168, 1}};
    for (const auto& f : fields) PutWord(bytes, f.offset, f.value);
    ASSERT_TRUE(WriteBytes(path, bytes));

    HardwareSettingsRecord record;
    ASSERT_TRUE(LoadHardwareSettings(path, record));
    EXPECT_EQ(record.volumeOutputs12, 100);
    EXPECT_EQ(record.volumeOutputs34, 228);
    EXPECT_EQ(record.gainInput1, 18);
    EXPECT_EQ(record.muteOutputs12, 1u);
    EXPECT_EQ(record.muteOutputs34, 0u);
    EXPECT_EQ(record.muteInput1, 1u);
    EXPECT_EQ(record.phantomInput1, 1u);
    EXPECT_EQ(record.add4dBuOutputs12, 1u);

    HardwareSettingsRecord zeros{};
    // The file held 0xA5 in these gaps, so they compare equal to zero only if the load clears them
    // instead of copying them.
    EXPECT_EQ(std::memcmp(record.reserved1, zeros.reserved1, sizeof zeros.reserved1), 0);
    EXPECT_EQ(std::memcmp(record.reserved2, zeros.reserved2, sizeof zeros.reserved2), 0);
    EXPECT_EQ(std::memcmp(record.reserved3, zeros.reserved3, sizeof zeros.reserved3), 0);
}

TEST(HardwareSettings, ASaveClearsReservedBytes) {
    TempFolder folder;
    const std::wstring path = folder.File(HardwareSettingsFileName);
    HardwareSettingsRecord record;
    // Dirties the reserved arrays too, so that the save has something to clear. It must come
    // before the volume is set, or it would overwrite it.
    std::memset(&record, 0xA5, sizeof record);
    record.volumeOutputs12 = 7;
    ASSERT_TRUE(SaveHardwareSettings(path, record));
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 172u);
    // The three ranges are the gaps between the fields: 12 to 79, 92 to 159 and 164 to 167.
    for (std::size_t i = 12; i < 80; ++i) EXPECT_EQ(bytes[i], 0) << i;
    for (std::size_t i = 92; i < 160; ++i) EXPECT_EQ(bytes[i], 0) << i;
    for (std::size_t i = 164; i < 168; ++i) EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(bytes[0], 7);
    // The last field keeps its odd value: a save clears the reserved bytes only and does not turn
    // a switch into 0 or 1.
    EXPECT_EQ(bytes[168], 0xA5);
}

TEST(HardwareSettings, AFileOfTheWrongSizeGivesAZeroRecord) {
    TempFolder folder;
    const std::wstring path = folder.File(HardwareSettingsFileName);
    for (std::size_t size : {171u, 173u}) {
        ASSERT_TRUE(WriteBytes(path, std::vector<std::uint8_t>(size, 1)));
        HardwareSettingsRecord record;
        // A nonzero fill, so that the zeros checked below can only come from the failed load.
        std::memset(&record, 0x33, sizeof record);
        EXPECT_FALSE(LoadHardwareSettings(path, record)) << size;
        const HardwareSettingsRecord zero{};
        EXPECT_EQ(std::memcmp(&record, &zero, sizeof record), 0) << size;
    }
}

TEST(HardwareSettings, TheTwelveWritesGoInPairsInTheirOrderWithTheirCodings) {
    HardwareSettingsRecord record{};
    record.volumeOutputs12 = 100;
    record.volumeOutputs34 = 0x100 + 228;   // only the low byte counts
    record.gainInput1 = 25;
    record.muteOutputs12 = 1;
    // The low byte of 0x200 is zero, so channels 3 and 4 are expected unmuted although the whole
    // word is not zero.
    record.muteOutputs34 = 0x200;
    record.muteInput1 = 1;
    record.phantomInput1 = 1;
    record.add4dBuOutputs12 = 1;
    // An output volume is sent as 228 minus its position: 100 gives 128, and 0x1E4 is cut to 228
    // and gives 0. The input gain is sent as 255 minus its step. Each output pair yields two
    // writes with equal data, and channel word 0x0101 carries the input's values.
    const FrontPanelWrite expected[12] = {
        {SelLevel, 0x0001, 128},      {SelLevel, 0x0002, 128},  {SelLevel, 0x0003, 0},
        {SelLevel, 0x0004, 0},        {SelLevel, 0x0101, 237},  {SelMute, 0x0001, 1},
        {SelMute, 0x0002, 1},         {SelMute, 0x0003, 0},     {SelMute, 0x0004, 0},
        {SelMute, 0x0101, 1},         {SelPhantom, 0x0001, 1},  {SelOutputLevel, 0x0001, 1},
    };
    const auto writes = HardwareSettingsWrites(record);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(writes[i].selector, expected[i].selector) << "write " << i + 1;
        EXPECT_EQ(writes[i].channelWord, expected[i].channelWord) << "write " << i + 1;
        EXPECT_EQ(writes[i].data, expected[i].data) << "write " << i + 1;
    }
}

TEST(HardwareSettings, AGainOf25IsSentLike18AndAZeroRecordAsTheQuietestState) {
    HardwareSettingsRecord record{};
    record.gainInput1 = 25;
    // Index 4 is the gain write. Steps above 18 are held at 18, so 25 and 18 both give 255 - 18 =
    // 237.
    EXPECT_EQ(HardwareSettingsWrites(record)[4].data, 237);
    record.gainInput1 = 18;
    EXPECT_EQ(HardwareSettingsWrites(record)[4].data, 237);
    const auto zero = HardwareSettingsWrites(HardwareSettingsRecord{});
    EXPECT_EQ(zero[0].data, 0xE4);   // position 0
    EXPECT_EQ(zero[4].data, 0xFF);   // step 0
    for (int i = 5; i < 12; ++i) EXPECT_EQ(zero[i].data, 0) << i;
}
