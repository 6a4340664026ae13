// Decoding of the streaming records; see SettingsRecords.h.
#include "ui/settings/SettingsRecords.h"

namespace settings {

namespace {

// Reads four bytes, lowest first, whatever the alignment or the machine's byte order: 44 AC 00 00
// gives 0xAC44, which is 44100. Each byte is widened before its shift, since a byte of 0x80 or
// more shifted by 24 as a signed int would overflow. The caller must ensure that offset + 3 lies
// within the record.
std::uint32_t WordAt(std::span<const std::uint8_t> record, std::size_t offset) {
    return static_cast<std::uint32_t>(record[offset]) | static_cast<std::uint32_t>(record[offset + 1]) << 8 |
           static_cast<std::uint32_t>(record[offset + 2]) << 16 | static_cast<std::uint32_t>(record[offset + 3]) << 24;
}

}  // namespace

// The last buffer size ends exactly at the end of the record, so the loop in DecodeAsioStatus
// stays inside it for any count up to the maximum.
static_assert(offsets::AsioBufferSizes + 4 * MaxAsioBufferSizes == AsioRecordBytes);

AsioStatus DecodeAsioStatus(std::span<const std::uint8_t, AsioRecordBytes> record) {
    AsioStatus status;
    status.sampleRate = WordAt(record, offsets::AsioSampleRate);
    status.preferredSizeWord = WordAt(record, offsets::AsioPreferredSizeWord);
    status.active = WordAt(record, offsets::AsioActive);
    status.mode = WordAt(record, offsets::AsioMode);
    status.options = WordAt(record, offsets::AsioOptions);
    status.inputLatency = WordAt(record, offsets::AsioInputLatency);
    status.outputLatency = WordAt(record, offsets::AsioOutputLatency);
    status.currentBufferSize = WordAt(record, offsets::AsioCurrentBufferSize);
    // The count comes from the record itself and is limited before it drives the reads; three
    // sizes are read at 0, 4 and 8 bytes past the start of the list.
    const std::uint32_t count = UsableCount(WordAt(record, offsets::AsioBufferSizeCount), MaxAsioBufferSizes);
    for (std::uint32_t i = 0; i < count; ++i) status.bufferSizes.push_back(WordAt(record, offsets::AsioBufferSizes + 4 * i));
    return status;
}

StreamFormat DecodeStreamFormat(std::span<const std::uint8_t, StreamFormatRecordBytes> record) {
    return {WordAt(record, offsets::FormatId), WordAt(record, offsets::FormatBitsPerSample),
            WordAt(record, offsets::FormatChannels)};
}

// Any nonzero word counts as valid, not just 1.
ClockSource DecodeClockSource(std::span<const std::uint8_t, ClockSourceRecordBytes> record) {
    return {WordAt(record, offsets::ClockId), WordAt(record, offsets::ClockValid) != 0,
            WordAt(record, offsets::ClockSampleRate)};
}

}  // namespace settings
