// A driver API table made of the simulated library's entries with some of
// them replaced, for what the simulated device cannot do: answer an ASIO
// record chosen by the test, report more entries than the caller's arrays
// hold, or lack a function altogether. The replacements keep their state in
// the process (the tests run on one thread).
#pragma once

#include <cstdint>

#include "device/TUsbAudioApiDll.h"

class FakeDriver {
public:
    FakeDriver() = default;
    FakeDriver(const FakeDriver&) = delete;
    FakeDriver& operator=(const FakeDriver&) = delete;

    // Every entry of the loaded library, unchanged.
    void CopyFrom(const TUsbAudioApiDll& real);

    // TUSBAUDIO_GetASIOInstanceInfo answers this record for instance 0.
    void AnswerAsio(const tusbaudio::AsioInstanceRecord& record);
    // The lists of rates, formats and clock sources report these counts;
    // every entry the caller's array has room for is filled.
    void OverstateCounts(std::uint32_t rates, std::uint32_t formats, std::uint32_t clocks);

    TUsbAudioApiDll table;
};
