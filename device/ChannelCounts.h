// The six channel counts a device reports through its DSP properties, in the
// order the connection reads and keeps them.
#pragma once

#include <cstdint>

struct ChannelCounts {
    std::uint32_t outputs = 0;     // device outputs, destination type 1
    std::uint32_t inputs = 0;      // device inputs, source type 1
    std::uint32_t playback = 0;    // first playback group, source type 0
    std::uint32_t direct = 0;      // direct-routing destinations, destination type 0
    std::uint32_t playback2 = 0;   // second playback group, source type 2
    std::uint32_t record = 0;      // virtual recording channels, destination type 2

    constexpr std::uint32_t Total() const {
        return outputs + inputs + playback + direct + playback2 + record;
    }
};
