// The library's process-wide part: the device handles of this process, its
// notification registrations and queues, its plug-and-play registration and
// change worker, and the path every call takes to the shared device: handle
// check, fault injection and delays, the device model, the journal, and the
// publication of the changes a call caused to every process.
//
// Locks: `local_` guards this process's tables, the section's mutex the
// shared state. `local_` may be taken before the section's mutex, never
// after it, so a call body (which runs under the section's mutex) never
// touches the local tables.
#pragma once

#include <windows.h>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "simulator/ChangeWatcher.h"
#include "simulator/DeviceModel.h"
#include "simulator/SharedSection.h"
#include "simulator/UniqueHandle.h"

namespace vqt7sim {

// What the driver needs to know of a call before it reaches the device.
struct CallShape {
    SimFunction function;
    TUsbAudioHandle handle = nullptr;
    bool usesHandle = true;          // the call names a device handle
    bool staleHandleOk = false;      // also on a handle from before an unplug (closing it)
    bool needsDevice = false;        // without a handle: fails while no device is present
    bool journaled = true;
    std::uint32_t request = 0, target = 0, channel = 0;
    std::uint32_t timeoutMs = INFINITE;
    const void* sent = nullptr;      // data the request carries, journaled even when a fault takes it
    std::uint32_t sentLength = 0;
};

class SimDriver {
public:
    static SimDriver& Instance();

    // Runs a call: body(model, journalEntry) under the section's lock, once
    // the handle is valid and no fault took the call. The body fills the
    // journal entry's length and data.
    template <typename Body>
    TUsbAudioStatus Call(const CallShape& call, Body&& body) {
        CallGate gate(*this, call);
        if (!gate.Proceed()) return gate.Status();
        DeviceModel model(Layout().device, NowMs());
        TUsbAudioStatus status = body(model, gate.Entry());
        return gate.Finish(status, model.Notifications());
    }

    // Runs a test hook: body(model, layout, changes) under the section's lock;
    // not journaled, never faulted. `changes` takes plug events.
    template <typename Body>
    TUsbAudioStatus Hook(Body&& body) {
        if (!EnsureOpen()) return StatusStateUnavailable;
        SharedSection::Lock lock(section_);
        DeviceModel model(Layout().device, NowMs());
        std::vector<ChangeRecord> changes;
        TUsbAudioStatus status = body(model, Layout(), changes);
        Publish(lock, model.Notifications(), changes);
        return status;
    }

    // Reads under the section's lock (no journal, no faults): body(layout).
    template <typename Body>
    bool Read(Body&& body) {
        if (!EnsureOpen()) return false;
        SharedSection::Lock lock(section_);
        body(static_cast<const SharedLayout&>(Layout()));
        return true;
    }

    bool EnsureOpen();
    SharedLayout& Layout() const { return section_.Layout(); }
    static std::uint64_t NowMs() { return GetTickCount64(); }

    // --- this process's tables ----------------------------------------
    TUsbAudioHandle AddHandle(std::uint32_t generation);
    void RemoveHandle(TUsbAudioHandle handle);
    TUsbAudioStatus Register(TUsbAudioHandle handle, HANDLE event);   // event may be null
    void Unregister(TUsbAudioHandle handle);
    // Pops the oldest notification of a handle's registration. A payload
    // that does not fit a data buffer of 1..3 bytes leaves it queued
    // (StatusBufferTooSmall); a buffer of 0 bytes takes the kind only.
    TUsbAudioStatus PopNotification(TUsbAudioHandle handle, std::uint32_t dataSize, Notification& notification);
    TUsbAudioStatus RegisterPnp(HANDLE arrival, HANDLE removal, HWND window, UINT message);
    void UnregisterPnp();

    // Delivers the changes recorded since this process last looked:
    // plug-and-play messages, and notifications into the queues.
    void PullChanges();

private:
    class CallGate {
    public:
        CallGate(SimDriver& driver, const CallShape& call);
        bool Proceed() const { return proceed_; }
        TUsbAudioStatus Status() const { return status_; }
        JournalEntry& Entry() { return entry_; }
        TUsbAudioStatus Finish(TUsbAudioStatus status, const std::vector<Notification>& notifications);

    private:
        bool HandleStillValid() const;

        SimDriver& driver_;
        const CallShape& call_;
        SharedSection::Lock lock_;
        std::uint32_t generation_ = 0;
        bool proceed_ = false;
        TUsbAudioStatus status_ = 0;
        JournalEntry entry_ = {};
    };

    struct Registration {
        UniqueHandle event;
        std::deque<Notification> queue;
    };

    SimDriver() = default;
    bool LookUpHandle(TUsbAudioHandle handle, std::uint32_t& generation);
    // Takes a matching fault (consuming one of its hits); false when none matches.
    bool TakeFault(const CallShape& call, Fault& fault);
    void AppendJournal(JournalEntry entry);
    // Records the changes, then (unlocked) wakes the other processes and
    // delivers them in this one.
    void Publish(SharedSection::Lock& lock, const std::vector<Notification>& notifications,
                 const std::vector<ChangeRecord>& extra);
    void WakeListeners(const std::vector<std::uint32_t>& ids);
    std::wstring WakeEventName(std::uint32_t id) const;
    // Starts or stops the worker to match whether anything is registered;
    // StatusNoListenerSlot when it should start but every slot is taken.
    TUsbAudioStatus UpdateWatcher();
    // Takes a free listener slot (freeing those of processes that are gone)
    // and creates its wake-up event; the listener id, or 0 when none is free.
    std::uint32_t ClaimListener(UniqueHandle& wake);
    bool ListenerAlive(std::uint32_t id) const;
    void ClearPnp();
    static void OnWake(void* self);

    std::mutex openMutex_;
    std::wstring instance_;
    SharedSection section_;
    std::atomic<bool> open_{false};

    std::mutex local_;
    std::map<std::uintptr_t, std::uint32_t> handles_;   // handle -> plug generation
    std::uintptr_t nextHandle_ = 0x5A710000;
    std::map<std::uintptr_t, Registration> registrations_;
    struct {
        bool active = false;
        HWND window = nullptr;
        UINT message = 0;
        UniqueHandle arrival;
        UniqueHandle removal;
    } pnp_;
    std::uint64_t lastChange_ = 0;

    std::mutex watcherMutex_;
    ChangeWatcher watcher_;
    std::atomic<std::uint32_t> listenerId_{0};
};

}  // namespace vqt7sim
