// The six channel counts a device reports through its DSP properties, in the
// order the connection reads and keeps them. The counts come from the device,
// so anything sized from them first checks them against a per-count limit.
#pragma once

#include <cstdint>
#include <initializer_list>

// Meter entries and crosspoint addresses carry a channel index in one byte, so
// no group can usefully hold more; a real device has a handful per group.
constexpr std::uint32_t MaxChannelsPerCount = 256;

struct ChannelCounts {
    std::uint32_t outputs = 0;     // device outputs, destination type 1
    std::uint32_t inputs = 0;      // device inputs, source type 1
    std::uint32_t playback = 0;    // first playback group, source type 0
    std::uint32_t direct = 0;      // direct-routing destinations, destination type 0
    std::uint32_t playback2 = 0;   // second playback group, source type 2
    std::uint32_t record = 0;      // virtual recording channels, destination type 2

    // In 64 bits, so that no six 32-bit counts can wrap it.
    constexpr std::uint64_t Total() const {
        return std::uint64_t{outputs} + inputs + playback + direct + playback2 + record;
    }

    // Every count within MaxChannelsPerCount: what a meter block can hold.
    constexpr bool WithinLimits() const {
        for (std::uint32_t count : {outputs, inputs, playback, direct, playback2, record}) {
            if (count > MaxChannelsPerCount) return false;
        }
        return true;
    }
};
