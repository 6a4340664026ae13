// Suspend, read the context, resume: no debugger attach, so the sampled
// program runs as it always does between samples.
#include "bench/support/ThreadSampler.h"

#include <psapi.h>

#include <algorithm>

namespace bench {

// Samples where a thread of another process is executing and ranks the places it was seen. Run
// first lists the process's modules, then, until the time is up, suspends the thread, counts its
// instruction pointer and resumes it. The counts are keyed by raw address; ByModule and
// HottestSpots translate them through Locate afterwards, so they depend on the module list Run
// loaded. A module that the process loads after that listing is not in it.
bool ThreadSampler::Run(DWORD processId, DWORD threadId, DWORD durationMs) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) return false;
    LoadModules(process);
    CloseHandle(process);
    HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, threadId);
    if (thread == nullptr) return false;
    const ULONGLONG end = GetTickCount64() + durationMs;
    while (GetTickCount64() < end) {
        // SuspendThread returns -1 on failure; ResumeThread must run only after a success, so that
        // the suspend count stays balanced.
        if (SuspendThread(thread) != static_cast<DWORD>(-1)) {
            CONTEXT context{};
            context.ContextFlags = CONTEXT_CONTROL;
            if (GetThreadContext(thread, &context)) {
                ++counts_[static_cast<std::uintptr_t>(context.Rip)];
                ++total_;
            }
            // Runs even when the context could not be read, otherwise the thread would stay
            // suspended.
            ResumeThread(thread);
        }
        Sleep(1);
    }
    CloseHandle(thread);
    return true;
}

void ThreadSampler::LoadModules(HANDLE process) {
    modules_.clear();
    std::vector<HMODULE> handles(1024);
    DWORD needed = 0;
    if (!EnumProcessModules(process, handles.data(), static_cast<DWORD>(handles.size() * sizeof(HMODULE)), &needed))
        return;
    // needed is the size for all modules and can exceed the buffer: 12000 bytes mean 1500 handles
    // of 8 bytes, of which only the 1024 filled ones are kept.
    handles.resize(std::min<std::size_t>(needed / sizeof(HMODULE), handles.size()));
    for (HMODULE handle : handles) {
        MODULEINFO info{};
        wchar_t name[MAX_PATH] = {};
        if (!GetModuleInformation(process, handle, &info, sizeof info)) continue;
        GetModuleBaseNameW(process, handle, name, MAX_PATH);
        modules_.push_back({reinterpret_cast<std::uintptr_t>(info.lpBaseOfDll), info.SizeOfImage, name});
    }
}

std::pair<const ThreadSampler::Module*, std::uintptr_t> ThreadSampler::Locate(std::uintptr_t address) const {
    for (const Module& module : modules_)
        if (address >= module.base && address < module.base + module.size) return {&module, address - module.base};
    // Outside the listed modules the whole address serves as the offset.
    return {nullptr, address};
}

std::vector<std::pair<std::wstring, unsigned>> ThreadSampler::ByModule() const {
    std::map<std::wstring, unsigned> perModule;
    for (const auto& [address, count] : counts_) {
        const Module* module = Locate(address).first;
        perModule[module ? module->name : L"?"] += count;
    }
    std::vector<std::pair<std::wstring, unsigned>> sorted(perModule.begin(), perModule.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return sorted;
}

std::vector<SampleSpot> ThreadSampler::HottestSpots(std::size_t count) const {
    std::map<std::pair<std::wstring, std::uintptr_t>, unsigned> blocks;
    for (const auto& [address, samples] : counts_) {
        const auto [module, offset] = Locate(address);
        // Clearing the low four bits merges neighbouring addresses: offsets 0x1230 to 0x123F all
        // count at 0x1230.
        blocks[{module ? module->name : L"?", offset & ~static_cast<std::uintptr_t>(15)}] += samples;
    }
    std::vector<SampleSpot> spots;
    for (const auto& [key, samples] : blocks) spots.push_back({key.first, key.second, samples});
    std::sort(spots.begin(), spots.end(), [](const SampleSpot& a, const SampleSpot& b) { return a.samples > b.samples; });
    // Cut only after sorting, so that the spots dropped are those with the fewest samples.
    if (spots.size() > count) spots.resize(count);
    return spots;
}

}  // namespace bench
