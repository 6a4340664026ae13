// The DSP property records: the record every DSP property access sends or
// fills, the property ids with their record lengths, the crosspoint address
// and the crosspoint gain coding. Plain C++ with no system dependency.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "device records are laid out little-endian in memory");

constexpr std::uint32_t DspPropertyTag = 77;

enum DspPropertyId : std::uint32_t {
    PropDspVersion = 42,
    PropCountOutputs = 100,
    PropCountInputs = 101,
    PropCountPlayback = 102,
    PropCountDirect = 103,
    PropCountPlayback2 = 104,
    PropCountRecord = 105,
    PropCrosspointGain = 200,
    PropMeteringEnable = 300,
    PropMeterBlock = 301,
};

constexpr std::uint32_t SupportedDspVersion = 2;

struct DspPropertyRecord {
    std::uint32_t tag;
    std::uint32_t id;
    std::uint32_t word2;
    std::uint32_t word3;   // sent only by the 16-byte properties
};
static_assert(sizeof(DspPropertyRecord) == 16);
static_assert(offsetof(DspPropertyRecord, id) == 4);
static_assert(offsetof(DspPropertyRecord, word2) == 8);
static_assert(offsetof(DspPropertyRecord, word3) == 12);

constexpr std::uint32_t DspShortRecordLength = 12;
constexpr std::uint32_t DspLongRecordLength = 16;

// The record length passed with a property: 16 bytes for the DSP version and
// the crosspoint gain, 12 for the others (the meter block has its own).
constexpr std::uint32_t DspRecordLength(std::uint32_t id) {
    return id == PropDspVersion || id == PropCrosspointGain ? DspLongRecordLength
                                                            : DspShortRecordLength;
}

constexpr DspPropertyRecord MakeDspProperty(std::uint32_t id, std::uint32_t word2 = 0,
                                            std::uint32_t word3 = 0) {
    return {DspPropertyTag, id, word2, word3};
}

enum SourceType : std::uint8_t {
    SourcePlayback = 0,
    SourceInput = 1,
    SourcePlayback2 = 2,
};

enum DestinationType : std::uint8_t {
    DestinationDirect = 0,
    DestinationOutput = 1,
    DestinationRecord = 2,
};

// Word 2 of the crosspoint gain property; the first byte at the lowest address.
struct CrosspointAddress {
    std::uint8_t sourceType;
    std::uint8_t sourceIndex;
    std::uint8_t destinationType;
    std::uint8_t destinationIndex;
};
static_assert(sizeof(CrosspointAddress) == 4);

constexpr std::uint32_t CrosspointWord(const CrosspointAddress& a) {
    return static_cast<std::uint32_t>(a.sourceType) |
           static_cast<std::uint32_t>(a.sourceIndex) << 8 |
           static_cast<std::uint32_t>(a.destinationType) << 16 |
           static_cast<std::uint32_t>(a.destinationIndex) << 24;
}

constexpr std::uint32_t UnityGain = 1u << 24;

// floor(q x 2^24 / 100) for the percentage q limited to 0..100.
constexpr std::uint32_t GainFromPercent(int percent) {
    const int q = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(q) * UnityGain / 100);
}

// floor(gain x 100 / 2^24), limited to 100.
constexpr int PercentFromGain(std::uint32_t gain) {
    const std::uint64_t q = static_cast<std::uint64_t>(gain) * 100 / UnityGain;
    return q > 100 ? 100 : static_cast<int>(q);
}
