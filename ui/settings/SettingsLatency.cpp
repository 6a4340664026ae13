// Latency arithmetic of the settings window; see SettingsLatency.h.
#include "ui/settings/SettingsLatency.h"

namespace settings {

LatencyTime LatencyOf(std::uint32_t samples, std::uint32_t rateHz) {
    if (rateHz == 0) return {};
    // 64 bits: 2^32 samples times 10^6 stays below 2^63, and a tiny rate can
    // make the milliseconds themselves exceed 32 bits.
    const std::uint64_t microseconds = static_cast<std::uint64_t>(samples) * 1000000u / rateHz;
    LatencyTime time;
    time.wholeMs = microseconds / 1000;
    const auto remainder = static_cast<std::uint32_t>(microseconds % 1000);
    time.hundredths = remainder / 10 + (remainder % 10 > 5 ? 1 : 0);
    if (time.hundredths >= 100) {
        time.hundredths = 0;
        ++time.wholeMs;
    }
    return time;
}

}  // namespace settings
