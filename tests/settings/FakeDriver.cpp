// Replaced driver entries of the settings tests; see FakeDriver.h.
#include "FakeDriver.h"

namespace {

// The replacements are plain functions without an object, so their state lives here and is shared
// by all FakeDriver instances. This pointer refers to the caller's table, which must outlive its
// use.
const TUsbAudioApiDll* g_real = nullptr;
tusbaudio::AsioInstanceRecord g_asio = {};
std::uint32_t g_rates = 0;
std::uint32_t g_formats = 0;
std::uint32_t g_clocks = 0;

TUsbAudioStatus TUSBAUDIO_API AnsweredAsio(std::uint32_t instance, tusbaudio::AsioInstanceRecord* record) {
    if (instance != 0 || record == nullptr) return 1;
    *record = g_asio;
    return 0;
}

TUsbAudioStatus TUSBAUDIO_API ManyRates(TUsbAudioHandle handle, std::uint32_t maxCount, std::uint32_t* rates,
                                         std::uint32_t* count) {
    const TUsbAudioStatus status = g_real->TUSBAUDIO_GetSupportedSampleRates(handle, maxCount, rates, count);
    // The real library fills the array within maxCount, and only the reported count is changed. A
    // caller with room for 8 may be told 40 and must limit its own reading.
    if (status == 0) *count = g_rates;
    return status;
}

TUsbAudioStatus TUSBAUDIO_API ManyFormats(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t maxCount,
                                          tusbaudio::StreamFormatRecord* formats, std::uint32_t* count) {
    // This list never asks the library. Every slot is filled with ids and channel counts from 1
    // upwards, the same for input and output, whatever count is reported.
    for (std::uint32_t i = 0; i < maxCount; ++i) {
        formats[i] = {};
        formats[i].formatId = i + 1;
        formats[i].bitsPerSample = 24;
        formats[i].numberOfChannels = i + 1;
    }
    (void)handle;
    (void)isInput;
    *count = g_formats;
    return 0;
}

TUsbAudioStatus TUSBAUDIO_API ManyClocks(TUsbAudioHandle handle, std::uint32_t maxCount,
                                         tusbaudio::ClockSourceRecord* sources, std::uint32_t* count) {
    // Clearing comes before the real call, so slots the library leaves alone hold zeros and not
    // stray memory.
    for (std::uint32_t i = 0; i < maxCount; ++i) sources[i] = {};
    const TUsbAudioStatus status = g_real->TUSBAUDIO_GetSupportedClockSources(handle, maxCount, sources, count);
    if (status == 0) *count = g_clocks;
    return status;
}

}  // namespace

void FakeDriver::CopyFrom(const TUsbAudioApiDll& real) {
    g_real = &real;
// The list macro expands this once for each function name. Copying again also puts back entries
// that were replaced earlier.
#define VQT7_COPY_ENTRY(name) table.TUSBAUDIO_##name = real.TUSBAUDIO_##name;
    TUSBAUDIO_ALL_FUNCTIONS(VQT7_COPY_ENTRY)
#undef VQT7_COPY_ENTRY
}

void FakeDriver::AnswerAsio(const tusbaudio::AsioInstanceRecord& record) {
    // The record is copied, so the caller's may go out of scope.
    g_asio = record;
    table.TUSBAUDIO_GetASIOInstanceInfo = AnsweredAsio;
}

void FakeDriver::OverstateCounts(std::uint32_t rates, std::uint32_t formats, std::uint32_t clocks) {
    // All three lists are replaced together, and a count of 0 makes a list report itself empty.
    // CopyFrom must have run first, because two of the replacements call the real library.
    g_rates = rates;
    g_formats = formats;
    g_clocks = clocks;
    table.TUSBAUDIO_GetSupportedSampleRates = ManyRates;
    table.TUSBAUDIO_GetSupportedStreamFormats = ManyFormats;
    table.TUSBAUDIO_GetSupportedClockSources = ManyClocks;
}
