// What the system knows of one process: CPU time, thread count and private
// bytes from the process list, handles from the handle list; both read with
// NtQuerySystemInformation, because under Wine GetProcessTimes and
// GetProcessHandleCount on another process report about 0.
#pragma once

#include <windows.h>

#include <cstdint>

namespace bench {

struct ProcessFigures {
    bool found = false;
    std::uint64_t userTime = 0;     // 100 ns units
    std::uint64_t kernelTime = 0;   // 100 ns units
    std::uint32_t handles = 0;
    std::uint32_t threads = 0;
    std::uint64_t privateBytes = 0;

    std::uint64_t CpuTime() const { return userTime + kernelTime; }
};

// The figures of one process now; found is false when it is not in the list.
ProcessFigures ReadProcessFigures(DWORD processId);

// The figures read several times over about half a second, keeping the lowest
// handle count, thread count and private bytes: a handle held for a moment
// (the settings file being written each second) is no growth, a leak stays.
ProcessFigures ReadSettledFigures(DWORD processId);

}  // namespace bench
