// Walks the system's process list once per call; the entry layout is the
// documented 64-bit one, checked by its offsets.
#include "bench/support/ProcessFigures.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace bench {

namespace {

struct ProcessEntry {
    ULONG nextEntryOffset;
    ULONG numberOfThreads;
    LARGE_INTEGER workingSetPrivateSize;
    ULONG hardFaultCount;
    ULONG numberOfThreadsHighWatermark;
    ULONGLONG cycleTime;
    LARGE_INTEGER createTime;
    LARGE_INTEGER userTime;
    LARGE_INTEGER kernelTime;
    USHORT imageNameLength;
    USHORT imageNameMaximumLength;
    PWSTR imageNameBuffer;
    LONG basePriority;
    HANDLE uniqueProcessId;
    HANDLE inheritedFromUniqueProcessId;
    ULONG handleCount;
    ULONG sessionId;
    ULONG_PTR uniqueProcessKey;
    SIZE_T peakVirtualSize;
    SIZE_T virtualSize;
    ULONG pageFaultCount;
    SIZE_T peakWorkingSetSize;
    SIZE_T workingSetSize;
    SIZE_T quotaPeakPagedPoolUsage;
    SIZE_T quotaPagedPoolUsage;
    SIZE_T quotaPeakNonPagedPoolUsage;
    SIZE_T quotaNonPagedPoolUsage;
    SIZE_T pagefileUsage;
    SIZE_T peakPagefileUsage;
    SIZE_T privatePageCount;
};
static_assert(offsetof(ProcessEntry, userTime) == 40);
static_assert(offsetof(ProcessEntry, uniqueProcessId) == 80);
static_assert(offsetof(ProcessEntry, handleCount) == 96);
static_assert(offsetof(ProcessEntry, pagefileUsage) == 184);
static_assert(offsetof(ProcessEntry, privatePageCount) == 200);

// An entry of the system's handle list; the process id is the low 16 bits
// (Windows keeps a back-trace index above them).
struct HandleEntry {
    ULONG processId;
    UCHAR objectType;
    UCHAR flags;
    USHORT handle;
    PVOID object;
    ACCESS_MASK access;
};
static_assert(sizeof(HandleEntry) == 24);

using QueryFunction = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
constexpr ULONG SystemProcessInformation = 5;
constexpr ULONG SystemHandleInformation = 16;
constexpr LONG InfoLengthMismatch = static_cast<LONG>(0xC0000004);

QueryFunction Query() {
    static const auto query = reinterpret_cast<QueryFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    return query;
}

// Reads one system list into buffer; false when it cannot be read.
bool QueryList(ULONG list, std::vector<std::uint8_t>& buffer) {
    const QueryFunction query = Query();
    if (query == nullptr) return false;
    LONG status;
    ULONG length = 0;
    while ((status = query(list, buffer.data(), static_cast<ULONG>(buffer.size()), &length)) == InfoLengthMismatch)
        buffer.resize(buffer.size() * 2);
    return status == 0;
}

// The process list's handle count under Wine is the size of the handle
// table, in steps of 64; the handle list has every handle.
std::uint32_t CountHandles(DWORD processId) {
    static std::vector<std::uint8_t> buffer(1 << 20);
    if (!QueryList(SystemHandleInformation, buffer)) return 0;
    ULONG count = 0;
    std::memcpy(&count, buffer.data(), sizeof count);
    // The count, then the entries at their alignment.
    const std::size_t first = alignof(HandleEntry);
    std::uint32_t handles = 0;
    for (ULONG i = 0; i < count && first + (i + 1) * sizeof(HandleEntry) <= buffer.size(); ++i) {
        HandleEntry entry;
        std::memcpy(&entry, buffer.data() + first + i * sizeof(HandleEntry), sizeof entry);
        handles += (entry.processId & 0xFFFF) == (processId & 0xFFFF);
    }
    return handles;
}

}  // namespace

ProcessFigures ReadProcessFigures(DWORD processId) {
    ProcessFigures figures;
    // Kept between calls: the list is read many times a second while polling.
    static std::vector<std::uint8_t> buffer(1 << 18);
    if (!QueryList(SystemProcessInformation, buffer)) return figures;
    std::size_t offset = 0;
    for (;;) {
        ProcessEntry entry;
        if (offset + sizeof entry > buffer.size()) break;
        std::memcpy(&entry, buffer.data() + offset, sizeof entry);
        if (reinterpret_cast<ULONG_PTR>(entry.uniqueProcessId) == processId) {
            figures.found = true;
            figures.userTime = static_cast<std::uint64_t>(entry.userTime.QuadPart);
            figures.kernelTime = static_cast<std::uint64_t>(entry.kernelTime.QuadPart);
            figures.handles = CountHandles(processId);
            figures.threads = entry.numberOfThreads;
            figures.privateBytes = entry.privatePageCount ? entry.privatePageCount : entry.pagefileUsage;
            break;
        }
        if (entry.nextEntryOffset == 0) break;
        offset += entry.nextEntryOffset;
    }
    return figures;
}

ProcessFigures ReadSettledFigures(DWORD processId) {
    constexpr int Readings = 6;
    constexpr DWORD GapMs = 100;
    ProcessFigures settled = ReadProcessFigures(processId);
    for (int i = 1; i < Readings && settled.found; ++i) {
        Sleep(GapMs);
        const ProcessFigures now = ReadProcessFigures(processId);
        if (!now.found) return now;
        settled.userTime = now.userTime;
        settled.kernelTime = now.kernelTime;
        settled.handles = std::min(settled.handles, now.handles);
        settled.threads = std::min(settled.threads, now.threads);
        settled.privateBytes = std::min(settled.privateBytes, now.privateBytes);
    }
    return settled;
}

}  // namespace bench
