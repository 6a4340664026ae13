// The latency of one ASIO direction as the settings window shows it: a
// number of samples at a sample rate, in whole milliseconds and hundredths.
// Plain C++ without Windows, so that it can be built and tested natively.
#pragma once

#include <cstdint>

namespace settings {

struct LatencyTime {
    std::uint64_t wholeMs = 0;
    std::uint32_t hundredths = 0;   // 0..99
    bool operator==(const LatencyTime&) const = default;
};

// 0.00 ms when the rate is 0. The hundredths round up only from a remainder
// digit of 6: 1005 us is 1.00 ms, 1006 us is 1.01 ms, 999 us is 1.00 ms.
LatencyTime LatencyOf(std::uint32_t samples, std::uint32_t rateHz);

}  // namespace settings
