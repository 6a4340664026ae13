// Decoding of the driver's streaming records at their offsets, and the rules
// for counts and the safe-mode bit.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "ui/settings/SettingsRecords.h"

namespace {

// Stores the value lowest byte first, whatever the host's byte order: 0x01020304 at offset 0x04
// puts 04, 03, 02, 01 into bytes 4 to 7. The array's operator[] checks nothing, so the offset plus
// 3 must lie inside the record.
template <std::size_t Bytes>
void PutWord(std::array<std::uint8_t, Bytes>& record, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(SettingsRecords, TheAsioRecordIsReadAtItsOffsetsLittleEndian) {
    std::array<std::uint8_t, settings::AsioRecordBytes> record{};
    PutWord(record, 0x00, 44100);
    // Four different bytes, so that a decoder reading them in the wrong order cannot give the same
    // word.
    PutWord(record, 0x04, 0x01020304);
    PutWord(record, 0x08, 7);
    PutWord(record, 0x0C, 0x3);
    // Bit 16 is the safe mode, and bit 0 is set beside it. The options must come back whole, not
    // reduced to the one bit.
    PutWord(record, 0x10, 0x10001);
    PutWord(record, 0x14, 300);
    PutWord(record, 0x18, 301);
    PutWord(record, 0x1C, 128);
    // Three sizes, read from 0x24 on. The word at 0x30 is not zero, so a decoder that ran on to
    // the first zero instead of obeying the count would return four.
    PutWord(record, 0x20, 3);
    PutWord(record, 0x24, 64);
    PutWord(record, 0x28, 128);
    PutWord(record, 0x2C, 256);
    PutWord(record, 0x30, 512);   // beyond the count: not a size

    const settings::AsioStatus status = settings::DecodeAsioStatus(record);
    EXPECT_EQ(status.sampleRate, 44100u);
    EXPECT_EQ(status.preferredSizeWord, 0x01020304u);
    EXPECT_TRUE(status.IsActive());
    EXPECT_TRUE(status.IsDsd());
    EXPECT_TRUE(status.IsSafeMode());
    EXPECT_EQ(status.options, 0x10001u);
    EXPECT_EQ(status.inputLatency, 300u);
    EXPECT_EQ(status.outputLatency, 301u);
    EXPECT_EQ(status.currentBufferSize, 128u);
    EXPECT_EQ(status.bufferSizes, (std::vector<std::uint32_t>{64, 128, 256}));
}

TEST(SettingsRecords, AnAsioRecordClaimingMoreBufferSizesThanItHoldsYieldsTheFortyItHas) {
    std::array<std::uint8_t, settings::AsioRecordBytes> record{};
    PutWord(record, 0x20, 50);
    // Slot i holds i + 1, so the first and last values show the order as well as the range. The
    // last one starts at 0x24 + 4 * 39 = 0xC0.
    for (std::uint32_t i = 0; i < settings::MaxAsioBufferSizes; ++i) PutWord(record, 0x24 + 4 * i, i + 1);
    const settings::AsioStatus status = settings::DecodeAsioStatus(record);
    // Stops the test here on a wrong size, because front() and back() on an empty vector are
    // undefined.
    ASSERT_EQ(status.bufferSizes.size(), 40u);
    EXPECT_EQ(status.bufferSizes.front(), 1u);
    EXPECT_EQ(status.bufferSizes.back(), 40u);
}

TEST(SettingsRecords, AnAsioRecordOfZerosIsInactivePcmWithoutSafeModeOrSizes) {
    const std::array<std::uint8_t, settings::AsioRecordBytes> record{};
    const settings::AsioStatus status = settings::DecodeAsioStatus(record);
    EXPECT_FALSE(status.IsActive());
    EXPECT_FALSE(status.IsDsd());
    EXPECT_FALSE(status.IsSafeMode());
    EXPECT_TRUE(status.bufferSizes.empty());
}

TEST(SettingsRecords, StreamFormatAndClockSourceFieldsComeFromTheirOffsets) {
    std::array<std::uint8_t, settings::StreamFormatRecordBytes> format{};
    PutWord(format, 0x00, 4);
    PutWord(format, 0x04, 24);
    PutWord(format, 0x08, 2);
    const settings::StreamFormat decoded = settings::DecodeStreamFormat(format);
    EXPECT_EQ(decoded.id, 4u);
    EXPECT_EQ(decoded.bitsPerSample, 24u);
    EXPECT_EQ(decoded.channels, 2u);

    std::array<std::uint8_t, settings::ClockSourceRecordBytes> clock{};
    PutWord(clock, 0x00, 2);
    PutWord(clock, 0x04, 0x29);   // unit id: not the validity
    // The low byte of 0x100 is zero: validity has to be taken from more than the first byte of the
    // word, and need not be 1.
    PutWord(clock, 0x0C, 0x100);
    PutWord(clock, 0x10, 96000);
    const settings::ClockSource source = settings::DecodeClockSource(clock);
    EXPECT_EQ(source.id, 2u);
    EXPECT_TRUE(source.valid);
    EXPECT_EQ(source.sampleRate, 96000u);
    // Clears the validity word alone. The unit id stays at 0x29, so a decoder looking there would
    // still call the clock valid.
    PutWord(clock, 0x0C, 0);
    EXPECT_FALSE(settings::DecodeClockSource(clock).valid);
}

TEST(SettingsRecords, CountsAreHeldToTheirArrays) {
    EXPECT_EQ(settings::UsableCount(0, 32), 0u);
    EXPECT_EQ(settings::UsableCount(4, 32), 4u);
    EXPECT_EQ(settings::UsableCount(32, 32), 32u);
    EXPECT_EQ(settings::UsableCount(40, 32), 32u);
    // The largest count would be -1 as a signed number and so pass for less than 6, which makes
    // this an unsigned comparison.
    EXPECT_EQ(settings::UsableCount(0xFFFFFFFFu, 6), 6u);
}

TEST(SettingsRecords, SafeModeSetsOrClearsOnlyBitSixteen) {
    EXPECT_EQ(settings::OptionsWithSafeMode(0, true), 0x10000u);
    EXPECT_EQ(settings::OptionsWithSafeMode(0x10000, false), 0u);
    // 0x30005 has bits 17, 16, 2 and 0 set, and losing bit 16 leaves 0x20005. The next check goes
    // the opposite way with the same neighbours.
    EXPECT_EQ(settings::OptionsWithSafeMode(0x30005, false), 0x20005u);
    EXPECT_EQ(settings::OptionsWithSafeMode(0x20005, true), 0x30005u);
}

}  // namespace
