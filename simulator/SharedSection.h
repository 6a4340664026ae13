// The device's state as every process of the prefix sees it: one file-backed
// named mapping per instance, guarded by a named mutex. It holds the device
// itself, the faults, the journal, the ring of changes that the processes'
// libraries turn into notifications and plug-and-play messages, and the
// wake-up events of the processes that watch for changes.
#pragma once

#include <windows.h>
#include <cstdint>
#include <string>

#include "simulator/UniqueHandle.h"
#include "simulator/VQT7Sim.h"

namespace vqt7sim {

// A change that every process delivers: a notification kind, or a plug event.
constexpr std::uint32_t ChangePlugArrival = 0x80000001;
constexpr std::uint32_t ChangePlugRemoval = 0x80000002;

#pragma pack(push, 1)
struct ChangeRecord {
    std::uint32_t kind;         // NotificationKind, 0 for the seven kinds in turn, or ChangePlug*
    std::uint32_t payload;
    std::uint32_t hasPayload;
    std::uint32_t generation;   // plug generation the change belongs to
    std::uint32_t repeat;       // delivered this many times (a flood); 0 counts as 1
};
static_assert(sizeof(ChangeRecord) == 20);

// A process whose library watches for changes; id 0 = free slot.
struct Listener {
    std::uint32_t processId;
    std::uint32_t id;
};
static_assert(sizeof(Listener) == 8);

constexpr std::uint32_t ChangeCapacity = 1024;
constexpr std::uint32_t MaxListeners = 64;
// Tells a section file of this layout from an older one, which is started afresh.
constexpr std::uint32_t SharedLayoutVersion = 1;
constexpr std::uint32_t SharedMagic = 0x37515456 + SharedLayoutVersion;

struct SharedLayout {
    std::uint32_t magic;
    std::uint32_t layoutSize;
    DeviceState device;
    std::uint32_t faultCount;
    Fault faults[MaxFaults];
    std::uint64_t journalFirst;   // sequence of the oldest entry held
    std::uint64_t journalNext;    // sequence the next entry gets
    JournalEntry journal[JournalCapacity];
    std::uint64_t changeNext;     // number of changes ever recorded
    ChangeRecord changes[ChangeCapacity];
    std::uint32_t nextListenerId;
    Listener listeners[MaxListeners];
};
#pragma pack(pop)

class SharedSection {
public:
    SharedSection() = default;
    ~SharedSection();
    SharedSection(const SharedSection&) = delete;
    SharedSection& operator=(const SharedSection&) = delete;

    // Maps the section of an instance, creating its file when needed. The
    // layout may still be uninitialised (magic not set) afterwards.
    bool Open(const std::wstring& instance);
    bool IsOpen() const { return view_ != nullptr; }
    SharedLayout& Layout() const { return *view_; }

    // Kernel object name with the instance appended ("Local\VQT7SIM_<what>_<instance>").
    static std::wstring ObjectName(const std::wstring& what, const std::wstring& instance);
    // VQT7SIM_INSTANCE made safe for object and file names, or "default".
    static std::wstring InstanceFromEnvironment();

    // Holds the section's mutex while it exists. A mutex abandoned by a
    // process that died holding it counts as acquired.
    class Lock {
    public:
        // lockNow false: constructed unlocked, taken by Relock.
        explicit Lock(const SharedSection& section, bool lockNow = true);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        void Unlock();
        void Relock();

    private:
        HANDLE mutex_;
        bool held_ = false;
    };

private:
    UniqueHandle file_;
    UniqueHandle mapping_;
    UniqueHandle mutex_;
    SharedLayout* view_ = nullptr;
};

}  // namespace vqt7sim
