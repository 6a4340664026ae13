// A sampling profile of one thread of another process: every millisecond or
// so the thread is suspended, its instruction pointer noted and the thread
// resumed. Samples are counted per module and per offset in the module, so a
// caller can name the hottest places (addr2line on our own executables).
#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct SampleSpot {
    std::wstring module;      // file name, or "?" outside every module
    std::uintptr_t offset;    // from the module's base
    unsigned samples;
};

class ThreadSampler {
public:
    // Samples thread threadId of process processId for durationMs. False when
    // the thread cannot be opened.
    bool Run(DWORD processId, DWORD threadId, DWORD durationMs);

    unsigned TotalSamples() const { return total_; }
    // Samples per module, most first.
    std::vector<std::pair<std::wstring, unsigned>> ByModule() const;
    // The hottest spots, most first, grouped to 16-byte blocks.
    std::vector<SampleSpot> HottestSpots(std::size_t count) const;

private:
    struct Module {
        std::uintptr_t base, size;
        std::wstring name;
    };
    void LoadModules(HANDLE process);
    std::pair<const Module*, std::uintptr_t> Locate(std::uintptr_t address) const;

    std::vector<Module> modules_;
    std::map<std::uintptr_t, unsigned> counts_;
    unsigned total_ = 0;
};

}  // namespace bench
