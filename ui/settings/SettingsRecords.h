// The fields of the driver's streaming records that the settings window
// uses, read from the records' bytes at their fixed offsets (32-bit
// little-endian words), and the small rules that go with them: counts held
// to the arrays they describe, and the safe-mode bit of the ASIO options.
// Plain C++ without Windows; the window checks these offsets against the
// driver API's own record definitions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace settings {

// What the arrays of the driver calls hold.
constexpr std::uint32_t MaxSampleRates = 6;
constexpr std::uint32_t MaxStreamFormats = 32;
constexpr std::uint32_t MaxClockSources = 32;
constexpr std::uint32_t MaxAsioBufferSizes = 40;

constexpr std::size_t AsioRecordBytes = 196;
constexpr std::size_t StreamFormatRecordBytes = 332;
constexpr std::size_t ClockSourceRecordBytes = 340;

namespace offsets {
constexpr std::size_t AsioSampleRate = 0x00;
constexpr std::size_t AsioPreferredSizeWord = 0x04;
constexpr std::size_t AsioActive = 0x08;
constexpr std::size_t AsioMode = 0x0C;
constexpr std::size_t AsioOptions = 0x10;
constexpr std::size_t AsioInputLatency = 0x14;
constexpr std::size_t AsioOutputLatency = 0x18;
constexpr std::size_t AsioCurrentBufferSize = 0x1C;
constexpr std::size_t AsioBufferSizeCount = 0x20;
constexpr std::size_t AsioBufferSizes = 0x24;
constexpr std::size_t FormatId = 0x00;
constexpr std::size_t FormatBitsPerSample = 0x04;
constexpr std::size_t FormatChannels = 0x08;
constexpr std::size_t ClockId = 0x00;
constexpr std::size_t ClockValid = 0x0C;
constexpr std::size_t ClockSampleRate = 0x10;
}  // namespace offsets

constexpr std::uint32_t AsioSafeModeBit = 0x10000;
constexpr std::uint32_t AsioDsdModeBit = 0x1;

// ASIO instance record.
struct AsioStatus {
    std::uint32_t sampleRate = 0;
    std::uint32_t preferredSizeWord = 0;   // handed back unchanged when the buffer size is set
    std::uint32_t active = 0;
    std::uint32_t mode = 0;
    std::uint32_t options = 0;
    std::uint32_t inputLatency = 0;        // samples
    std::uint32_t outputLatency = 0;       // samples
    std::uint32_t currentBufferSize = 0;   // samples
    std::vector<std::uint32_t> bufferSizes;   // at most MaxAsioBufferSizes, in the record's order

    bool IsActive() const { return active != 0; }
    bool IsDsd() const { return (mode & AsioDsdModeBit) != 0; }
    bool IsSafeMode() const { return (options & AsioSafeModeBit) != 0; }
};

struct StreamFormat {
    std::uint32_t id = 0;   // 0 = none
    std::uint32_t bitsPerSample = 0;
    std::uint32_t channels = 0;
};

struct ClockSource {
    std::uint32_t id = 0;
    bool valid = false;
    std::uint32_t sampleRate = 0;   // Hz
};

AsioStatus DecodeAsioStatus(std::span<const std::uint8_t, AsioRecordBytes> record);
StreamFormat DecodeStreamFormat(std::span<const std::uint8_t, StreamFormatRecordBytes> record);
ClockSource DecodeClockSource(std::span<const std::uint8_t, ClockSourceRecordBytes> record);

// A count reported by the driver, held to the array it describes.
constexpr std::uint32_t UsableCount(std::uint32_t reported, std::uint32_t capacity) {
    return reported < capacity ? reported : capacity;
}

// The ASIO option bits with the safe-mode bit set or cleared, the others kept.
constexpr std::uint32_t OptionsWithSafeMode(std::uint32_t options, bool safeMode) {
    return safeMode ? (options | AsioSafeModeBit) : (options & ~AsioSafeModeBit);
}

}  // namespace settings
