// The latency arithmetic of the settings window: rounding, carry, rate 0 and
// values that would overflow 32 bits.
#include <gtest/gtest.h>

#include <cstdint>

#include "ui/settings/SettingsLatency.h"

namespace {

struct LatencyCase {
    std::uint32_t samples;
    std::uint32_t rateHz;
    std::uint64_t wholeMs;
    std::uint32_t hundredths;
};

class LatencyTable : public ::testing::TestWithParam<LatencyCase> {};

TEST_P(LatencyTable, SamplesAtARateGiveTheShownMilliseconds) {
    const LatencyCase& c = GetParam();
    const settings::LatencyTime time = settings::LatencyOf(c.samples, c.rateHz);
    EXPECT_EQ(time.wholeMs, c.wholeMs) << c.samples << " samples at " << c.rateHz << " Hz";
    EXPECT_EQ(time.hundredths, c.hundredths) << c.samples << " samples at " << c.rateHz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LatencyTable,
    ::testing::Values(
        LatencyCase{256, 44100, 5, 80},            // 5804 us: a remainder digit of 4 stays
        LatencyCase{1005, 1000000, 1, 0},          // 1005 us: 5 does not round up
        LatencyCase{1006, 1000000, 1, 1},          // 1006 us: 6 does
        LatencyCase{999, 1000000, 1, 0},           // 999 us: 99 + 1 hundredths carry into the milliseconds
        LatencyCase{1996, 1000000, 2, 0},          // the carry also from a non-zero millisecond
        LatencyCase{315, 48000, 6, 56},            // 6562 us
        LatencyCase{0, 48000, 0, 0},
        LatencyCase{256, 0, 0, 0},                 // no rate: no latency
        LatencyCase{0xFFFFFFFFu, 0, 0, 0},
        LatencyCase{0xFFFFFFFFu, 192000, 22369621, 33},   // samples x 10^6 needs 64 bits
        LatencyCase{0xFFFFFFFFu, 1, 4294967295000ull, 0}));   // milliseconds beyond 32 bits

}  // namespace
