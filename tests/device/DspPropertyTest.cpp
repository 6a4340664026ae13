// The DSP property records, the crosspoint address and the gain coding.
#include "device/DspProperty.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(DspProperty, RecordsCarryTheTagAndZeroWordsUnlessSet) {
    const DspPropertyRecord r = MakeDspProperty(PropCountInputs);
    EXPECT_EQ(r.tag, 77u);
    EXPECT_EQ(r.id, 101u);
    EXPECT_EQ(r.word2, 0u);
    EXPECT_EQ(r.word3, 0u);
}

// Twelve bytes carry the tag, the id and word2; the sixteen-byte form adds word3.
TEST(DspProperty, OnlyVersionAndCrosspointGainUseSixteenByteRecords) {
    const struct {
        std::uint32_t id;
        std::uint32_t length;
    } cases[] = {{PropDspVersion, 16},   {PropCountOutputs, 12}, {PropCountInputs, 12},
                 {PropCountPlayback, 12}, {PropCountDirect, 12},  {PropCountPlayback2, 12},
                 {PropCountRecord, 12},  {PropCrosspointGain, 16}, {PropMeteringEnable, 12}};
    for (const auto& c : cases) EXPECT_EQ(DspRecordLength(c.id), c.length) << c.id;
}

TEST(DspProperty, CrosspointAddressPutsTheSourceTypeInTheLowestByte) {
    // The four fields pack from the lowest byte up: source type 1, source index 2 << 8,
    // destination type 2 << 16 and destination index 5 << 24 give 0x05020201. The memcmp also ties
    // the struct's own byte layout to that word.
    const CrosspointAddress a{SourceInput, 2, DestinationRecord, 5};
    EXPECT_EQ(CrosspointWord(a), 0x05020201u);
    std::uint8_t bytes[4];
    const std::uint32_t word = CrosspointWord(a);
    std::memcpy(bytes, &word, 4);
    EXPECT_EQ(std::memcmp(bytes, &a, 4), 0);
}

// Full gain is 1 << 24. For 33 the quotient 16777216 * 33 / 100 is 5536481.28, which is cut to
// 5536481.
TEST(DspProperty, PercentagesBecomeGainsTruncatedAndLimited) {
    const struct {
        int percent;
        std::uint32_t gain;
    } cases[] = {{100, 0x01000000}, {50, 1u << 23}, {1, (1u << 24) / 100}, {0, 0},
                 {-5, 0},           {150, 0x01000000}, {33, 5536481}};
    for (const auto& c : cases) EXPECT_EQ(GainFromPercent(c.percent), c.gain) << c.percent;
}

// Gain 167772 is 1 % after truncation, but 167772 * 100 is still 16 short of 1 << 24, so it reads
// as 0; one more gives 1.
TEST(DspProperty, GainsBecomePercentagesTruncatedAndLimitedTo100) {
    const struct {
        std::uint32_t gain;
        int percent;
    } cases[] = {{0x01000000, 100}, {1u << 23, 50}, {(1u << 24) / 100, 0},
                 {(1u << 24) / 100 + 1, 1}, {0x02000000, 100}, {0xFFFFFFFF, 100}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(PercentFromGain(c.gain), c.percent) << c.gain;
}

// Both directions truncate, so a percentage can come back one lower: 33 codes as 5536481 and reads
// as 32, while 50 is exact and stays 50.
TEST(DspProperty, EveryPercentageSurvivesTheRoundTripButOnesLostToTruncation) {
    for (int q = 0; q <= 100; ++q) {
        const int back = PercentFromGain(GainFromPercent(q));
        EXPECT_TRUE(back == q || back == q - 1) << q;
    }
}
