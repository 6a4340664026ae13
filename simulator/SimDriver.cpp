// The process-wide part of the simulated driver (see SimDriver.h).
#include "simulator/SimDriver.h"

#include <algorithm>
#include <cstring>

namespace vqt7sim {

namespace {

// PullChanges steps through this table for a record of kind 0, starting at the first entry for
// each record and registration: a repeat of 9 queues all seven kinds and then the first two again.
constexpr std::uint32_t FloodCycle[] = {
    tusbaudio::NotifySampleRateChanged, tusbaudio::NotifyStreamFormatChanged,
    tusbaudio::NotifyStreamFormatListChanged, tusbaudio::NotifyAsioStatusChanged,
    tusbaudio::NotifyClockSourceChanged, tusbaudio::NotifyClockSourceStatusChanged,
    tusbaudio::NotifyClockListChanged};

bool IsPlugChange(std::uint32_t kind) { return kind == ChangePlugArrival || kind == ChangePlugRemoval; }

// Overwrites the whole section, so the caller must hold its mutex. Equal journalFirst and
// journalNext mean an empty journal, and listener ids start at 1 because 0 marks a free slot.
void InitialiseLayout(SharedLayout& layout) {
    std::memset(&layout, 0, sizeof layout);
    layout.magic = SharedMagic;
    layout.layoutSize = sizeof layout;
    DeviceModel::FactoryReset(layout.device);
    layout.journalFirst = layout.journalNext = 1;
    layout.nextListenerId = 1;
}

}  // namespace

SimDriver& SimDriver::Instance() {
    static SimDriver driver;
    return driver;
}

// Opens the section on first use. The second test under openMutex_ keeps two threads from opening
// it twice; after a failure open_ stays false, so the next call tries again.
bool SimDriver::EnsureOpen() {
    if (open_) return true;
    std::lock_guard<std::mutex> guard(openMutex_);
    if (open_) return true;
    instance_ = SharedSection::InstanceFromEnvironment();
    if (!section_.Open(instance_)) return false;
    {
        SharedSection::Lock lock(section_);
        SharedLayout& layout = Layout();
        // A newly created file reads as zeros and fails the magic test, as does a section of
        // another layout. The test runs under the section's mutex, so a second process finds the
        // layout finished.
        if (layout.magic != SharedMagic || layout.layoutSize != sizeof(SharedLayout)) InitialiseLayout(layout);
        // PullChanges takes local_ and the section's mutex in the opposite order. The two cannot
        // block each other because it returns early until open_ is set below.
        std::lock_guard<std::mutex> tables(local_);
        lastChange_ = layout.changeNext;
    }
    // Set last, because callers that see it true skip openMutex_ and use the layout and
    // lastChange_ at once.
    open_ = true;
    return true;
}

// --- the way of a call -------------------------------------------------------

SimDriver::CallGate::CallGate(SimDriver& driver, const CallShape& call)
    : driver_(driver), call_(call), lock_(driver.section_, false) {
    // The gate checks a call in a fixed order: section open, handle known, device present, faults.
    // If proceed_ becomes true the lock is still held, so the call works on the very state that
    // was checked. A refusal for a bad handle or a missing device returns without Finish and
    // leaves no journal entry, while an injected failure goes through Finish.
    entry_.function = call.function;
    entry_.request = call.request;
    entry_.target = call.target;
    entry_.channel = call.channel;
    entry_.processId = GetCurrentProcessId();
    entry_.length = call.sentLength;
    // Data beyond the entry's buffer is cut off, but length keeps the full size that was sent.
    if (call.sent) std::memcpy(entry_.data, call.sent, std::min<std::size_t>(call.sentLength, sizeof entry_.data));
    if (!driver.EnsureOpen()) {
        status_ = StatusStateUnavailable;
        return;
    }
    // Looked up before the section is locked: LookUpHandle takes local_, and PullChanges takes
    // local_ first and the section second, so the reverse order here could deadlock.
    if (call.usesHandle && !driver.LookUpHandle(call.handle, generation_)) {
        status_ = StatusInvalidHandle;
        return;
    }
    lock_.Relock();
    if (!HandleStillValid()) {
        status_ = call.usesHandle ? StatusDeviceRemoved : StatusNoSuchDevice;
        return;
    }
    Fault fault;
    if (driver.TakeFault(call, fault)) {
        if (fault.delayMs != 0) {
            // The lock is given up for the wait so that other threads and processes can go on. A
            // delay of 5000 with a timeout of 1000 sleeps 1000 and ends in StatusTimeout, whatever
            // status the fault carries; a delay equal to the timeout still passes.
            lock_.Unlock();
            Sleep(std::min(fault.delayMs, call.timeoutMs));
            lock_.Relock();
            if (fault.delayMs > call.timeoutMs) {
                status_ = Finish(StatusTimeout, {});
                return;
            }
            // The device may have been unplugged or replugged while the lock was free, so the
            // earlier check no longer counts.
            if (!HandleStillValid()) {
                status_ = call.usesHandle ? StatusDeviceRemoved : StatusNoSuchDevice;
                return;
            }
        }
        if (fault.status != 0) {
            status_ = Finish(fault.status, {});
            return;
        }
    }
    proceed_ = true;
}

// Reads the shared device state, so the lock must be held. A handle carries the plug generation it
// was added with; once plugGeneration differs, the handle stays invalid even with a device plugged
// in, unless the call sets staleHandleOk.
bool SimDriver::CallGate::HandleStillValid() const {
    const DeviceState& device = driver_.Layout().device;
    if (call_.usesHandle)
        return call_.staleHandleOk || (device.plugged && device.plugGeneration == generation_);
    if (call_.needsDevice) return device.plugged && !device.noDevice;
    return true;
}

// Must be called with the lock held, since it writes the journal. Publish releases the lock, so
// the shared layout must not be touched through this gate afterwards.
TUsbAudioStatus SimDriver::CallGate::Finish(TUsbAudioStatus status, const std::vector<Notification>& notifications) {
    entry_.status = status;
    if (call_.journaled) driver_.AppendJournal(entry_);
    driver_.Publish(lock_, notifications, {});
    return status;
}

bool SimDriver::LookUpHandle(TUsbAudioHandle handle, std::uint32_t& generation) {
    std::lock_guard<std::mutex> guard(local_);
    auto it = handles_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == handles_.end()) return false;
    generation = it->second;
    return true;
}

// The first match in list order wins, so an earlier general fault hides a later specific one. The
// list is shared and changed here, so the caller must hold the section's lock.
bool SimDriver::TakeFault(const CallShape& call, Fault& fault) {
    SharedLayout& layout = Layout();
    std::uint32_t count = std::min(layout.faultCount, MaxFaults);
    auto matches = [](std::uint32_t want, std::uint32_t have) { return want == Any || want == have; };
    for (std::uint32_t i = 0; i < count; ++i) {
        Fault& f = layout.faults[i];
        if ((f.function != FnAny && f.function != call.function) || !matches(f.request, call.request) ||
            !matches(f.target, call.target) || !matches(f.channel, call.channel))
            continue;
        fault = f;
        // A fault with times 2 drops to 1 on its first use and is removed on its second, with the
        // later faults moved up in order. One that starts at 0 is never counted down and stays.
        if (f.times != 0 && --f.times == 0) {
            std::copy(layout.faults + i + 1, layout.faults + count, layout.faults + i);
            layout.faultCount = count - 1;
        }
        return true;
    }
    return false;
}

// The entry's slot is its sequence modulo JournalCapacity, so a full journal overwrites its oldest
// entry, and journalFirst then moves up to the oldest one still held. Needs the section's lock.
void SimDriver::AppendJournal(JournalEntry entry) {
    SharedLayout& layout = Layout();
    entry.sequence = layout.journalNext++;
    layout.journal[entry.sequence % JournalCapacity] = entry;
    if (layout.journalNext - layout.journalFirst > JournalCapacity) layout.journalFirst = layout.journalNext - JournalCapacity;
}

// --- changes between processes ---------------------------------------------

void SimDriver::Publish(SharedSection::Lock& lock, const std::vector<Notification>& notifications,
                        const std::vector<ChangeRecord>& extra) {
    // Expects the lock held and returns with it released on both paths.
    SharedLayout& layout = Layout();
    std::vector<ChangeRecord> records;
    // Notifications are dropped while the device is unplugged; the extra records are not, so a
    // removal can still be announced.
    if (layout.device.plugged)
        for (const Notification& n : notifications)
            records.push_back({n.kind, n.payload, n.hasPayload ? 1u : 0u, layout.device.plugGeneration, 1});
    records.insert(records.end(), extra.begin(), extra.end());
    if (records.empty()) {
        lock.Unlock();
        return;
    }
    // changeNext only counts up here and its remainder picks the slot, so the newest
    // ChangeCapacity records survive and each reader keeps its own position.
    for (const ChangeRecord& record : records) layout.changes[layout.changeNext++ % ChangeCapacity] = record;
    std::vector<std::uint32_t> others;
    for (const Listener& listener : layout.listeners)
        if (listener.id != 0 && listener.id != listenerId_) others.push_back(listener.id);
    // Released before PullChanges, which takes local_ ahead of the section's lock. This process is
    // left out of the wake-ups because it pulls directly.
    lock.Unlock();
    WakeListeners(others);
    PullChanges();
}

// ClaimListener creates the event under this name and other processes open it by the same one, for
// example Local\VQT7SIM_wake5_default for id 5.
std::wstring SimDriver::WakeEventName(std::uint32_t id) const {
    return SharedSection::ObjectName(L"wake" + std::to_wstring(id), instance_);
}

void SimDriver::WakeListeners(const std::vector<std::uint32_t>& ids) {
    std::vector<std::uint32_t> gone;
    for (std::uint32_t id : ids) {
        UniqueHandle event(OpenEventW(EVENT_MODIFY_STATE, FALSE, WakeEventName(id).c_str()));
        if (event)
            SetEvent(event.Get());
        else if (GetLastError() == ERROR_FILE_NOT_FOUND)
            gone.push_back(id);   // its process ended without unregistering
    }
    if (gone.empty()) return;
    SharedSection::Lock lock(section_);
    // Slots are matched by id again under the lock, because another process may have freed or
    // reclaimed them since the ids were collected.
    for (Listener& listener : Layout().listeners)
        if (std::find(gone.begin(), gone.end(), listener.id) != gone.end()) listener = {};
}

// Holding local_ throughout lets the watcher and direct callers overlap without delivering a
// record twice or out of order. The section is locked just long enough to copy the new records.
void SimDriver::PullChanges() {
    if (!open_) return;
    std::lock_guard<std::mutex> guard(local_);
    std::vector<ChangeRecord> fresh;
    std::uint32_t generation;
    {
        SharedSection::Lock lock(section_);
        const SharedLayout& layout = Layout();
        std::uint64_t next = layout.changeNext;
        // A section that was initialised again starts counting from zero; without this step the
        // unsigned subtraction below would wrap.
        if (next < lastChange_) lastChange_ = next;
        // A reader too far behind loses the overwritten records: with lastChange_ 100 and next
        // 2000 it resumes at 976.
        if (next - lastChange_ > ChangeCapacity) lastChange_ = next - ChangeCapacity;
        for (std::uint64_t s = lastChange_; s < next; ++s) fresh.push_back(layout.changes[s % ChangeCapacity]);
        lastChange_ = next;
        generation = layout.device.plugGeneration;
    }
    for (const ChangeRecord& record : fresh) {
        if (IsPlugChange(record.kind)) {
            if (!pnp_.active) continue;
            bool arrival = record.kind == ChangePlugArrival;
            if (pnp_.window)
                PostMessageW(pnp_.window, pnp_.message,
                             arrival ? tusbaudio::PnpDeviceArrived : tusbaudio::PnpDeviceRemoved, 0);
            const UniqueHandle& event = arrival ? pnp_.arrival : pnp_.removal;
            if (event) SetEvent(event.Get());
            continue;
        }
        // A notification recorded before a replug belongs to a device that is gone. Plug changes
        // were handled above without this test.
        if (record.generation != generation) continue;
        std::uint32_t repeat = std::max(record.repeat, 1u);
        for (auto& [handle, registration] : registrations_) {
            auto owner = handles_.find(handle);
            if (owner == handles_.end() || owner->second != generation) continue;
            // Once the queue holds MaxQueuedNotifications, further ones are dropped.
            for (std::uint32_t i = 0; i < repeat && registration.queue.size() < MaxQueuedNotifications; ++i) {
                std::uint32_t kind = record.kind != 0 ? record.kind : FloodCycle[i % std::size(FloodCycle)];
                registration.queue.push_back({kind, record.payload, record.hasPayload != 0});
            }
            // Signalled once per record, however many notifications it queued, so a client has to
            // pop until StatusNoMoreNotifications.
            if (registration.event) SetEvent(registration.event.Get());
        }
    }
}

void SimDriver::OnWake(void* self) { static_cast<SimDriver*>(self)->PullChanges(); }

// Starts or stops the watcher to match the registrations, so it is called after each change to
// them. It locks local_ itself and must be called without it. watcherMutex_ keeps two threads from
// starting or stopping at once.
TUsbAudioStatus SimDriver::UpdateWatcher() {
    std::lock_guard<std::mutex> control(watcherMutex_);
    bool needed;
    {
        std::lock_guard<std::mutex> guard(local_);
        needed = pnp_.active || !registrations_.empty();
    }
    if (needed == watcher_.IsRunning() || !open_) return 0;
    if (!needed) {
        // Stopped before its slot is cleared, and with local_ free, because the watcher's callback
        // takes local_ in PullChanges.
        watcher_.Stop();
        SharedSection::Lock lock(section_);
        for (Listener& listener : Layout().listeners)
            if (listener.id == listenerId_) listener = {};
        listenerId_ = 0;
        return 0;
    }
    UniqueHandle wake;
    // The slot is claimed before the watcher starts, so changes published meanwhile already signal
    // the event. If the start fails, the slot is given back.
    const std::uint32_t id = ClaimListener(wake);
    if (id == 0) return StatusNoListenerSlot;
    if (!watcher_.Start(std::move(wake), &OnWake, this)) {
        SharedSection::Lock lock(section_);
        for (Listener& listener : Layout().listeners)
            if (listener.id == id) listener = {};
        return StatusStateUnavailable;
    }
    listenerId_ = id;
    watcher_.Wake();   // deliver whatever happened while it started
    return 0;
}

bool SimDriver::ListenerAlive(std::uint32_t id) const {
    UniqueHandle event(OpenEventW(SYNCHRONIZE, FALSE, WakeEventName(id).c_str()));
    // Only a missing event proves that the process is gone; any other error, such as denied
    // access, counts as alive so that its slot is kept.
    return event || GetLastError() != ERROR_FILE_NOT_FOUND;
}

std::uint32_t SimDriver::ClaimListener(UniqueHandle& wake) {
    // All under the section's lock: the wake-up event exists before the slot
    // names it (a slot without its event counts as a process that is gone),
    // and no two processes take the same free slot.
    SharedSection::Lock lock(section_);
    SharedLayout& layout = Layout();
    auto freeSlot = [&]() -> Listener* {
        for (Listener& listener : layout.listeners)
            if (listener.id == 0) return &listener;
        return nullptr;
    };
    Listener* slot = freeSlot();
    if (!slot) {   // make room from processes that ended without unregistering
        for (Listener& listener : layout.listeners)
            if (!ListenerAlive(listener.id)) listener = {};
        slot = freeSlot();
    }
    if (!slot) return 0;   // a live process in every slot: none is overwritten
    std::uint32_t id = layout.nextListenerId++;
    // When the counter wraps round to 0 that id is skipped, because 0 marks a free slot.
    if (id == 0) id = layout.nextListenerId++;
    // The event resets itself and starts unsignalled. If it cannot be created, the slot has not
    // been written yet and stays free.
    wake.Reset(CreateEventW(nullptr, FALSE, FALSE, WakeEventName(id).c_str()));
    if (!wake) return 0;
    *slot = {GetCurrentProcessId(), id};
    return id;
}

// --- this process's tables -------------------------------------------------

TUsbAudioHandle SimDriver::AddHandle(std::uint32_t generation) {
    std::lock_guard<std::mutex> guard(local_);
    // The handle is just a rising number used as a key, not an address to read from, so a removed
    // handle stays unknown instead of naming a later one.
    nextHandle_ += 0x10;
    handles_[nextHandle_] = generation;
    return reinterpret_cast<TUsbAudioHandle>(nextHandle_);
}

void SimDriver::RemoveHandle(TUsbAudioHandle handle) {
    {
        std::lock_guard<std::mutex> guard(local_);
        handles_.erase(reinterpret_cast<std::uintptr_t>(handle));
        registrations_.erase(reinterpret_cast<std::uintptr_t>(handle));
    }
    // Outside the block because UpdateWatcher locks local_ again, which std::mutex does not allow
    // twice on one thread.
    UpdateWatcher();
}

// The event may be null, in which case the client polls with PopNotification. Registering a handle
// again replaces its event and discards its unread notifications.
TUsbAudioStatus SimDriver::Register(TUsbAudioHandle handle, HANDLE event) {
    UniqueHandle own;
    if (event) {
        own = DuplicateEvent(event);
        if (!own) return StatusInvalidParameter;
    }
    {
        std::lock_guard<std::mutex> guard(local_);
        Registration& registration = registrations_[reinterpret_cast<std::uintptr_t>(handle)];
        registration.event = std::move(own);
        registration.queue.clear();
    }
    const TUsbAudioStatus status = UpdateWatcher();
    if (status != 0) {   // no worker could start, so it was the only registration
        std::lock_guard<std::mutex> guard(local_);
        registrations_.erase(reinterpret_cast<std::uintptr_t>(handle));
    }
    return status;
}

void SimDriver::Unregister(TUsbAudioHandle handle) {
    {
        std::lock_guard<std::mutex> guard(local_);
        registrations_.erase(reinterpret_cast<std::uintptr_t>(handle));
    }
    UpdateWatcher();
}

TUsbAudioStatus SimDriver::PopNotification(TUsbAudioHandle handle, std::uint32_t dataSize, Notification& notification) {
    // Fetches new changes first, so a polling client need not wait for the watcher. It must come
    // before the guard, since PullChanges locks local_ itself.
    PullChanges();
    std::lock_guard<std::mutex> guard(local_);
    auto it = registrations_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == registrations_.end() || it->second.queue.empty()) return StatusNoMoreNotifications;
    notification = it->second.queue.front();
    // The notification stays queued, so a retry with a larger buffer gets the same one. A dataSize
    // of 0 skips this test.
    if (notification.hasPayload && dataSize != 0 && dataSize < sizeof notification.payload) return StatusBufferTooSmall;
    it->second.queue.pop_front();
    return 0;
}

TUsbAudioStatus SimDriver::RegisterPnp(HANDLE arrival, HANDLE removal, HWND window, UINT message) {
    // Both events are duplicated before pnp_ is touched, so a bad handle leaves an earlier
    // registration as it was.
    UniqueHandle ownArrival, ownRemoval;
    if (arrival && !(ownArrival = DuplicateEvent(arrival))) return StatusInvalidParameter;
    if (removal && !(ownRemoval = DuplicateEvent(removal))) return StatusInvalidParameter;
    if (!EnsureOpen()) return StatusStateUnavailable;
    PullChanges();   // what happened before the registration is not announced
    {
        std::lock_guard<std::mutex> guard(local_);
        pnp_.active = true;
        pnp_.window = window;
        pnp_.message = message;
        pnp_.arrival = std::move(ownArrival);
        pnp_.removal = std::move(ownRemoval);
    }
    const TUsbAudioStatus status = UpdateWatcher();
    // Without a watcher nothing would announce plug changes on its own, so the registration is
    // withdrawn instead of being left half working.
    if (status != 0) ClearPnp();
    return status;
}

void SimDriver::UnregisterPnp() {
    ClearPnp();
    UpdateWatcher();
}

// Leaves the watcher alone, so RegisterPnp can use it after a failed start; UnregisterPnp calls
// UpdateWatcher itself.
void SimDriver::ClearPnp() {
    std::lock_guard<std::mutex> guard(local_);
    pnp_.active = false;
    pnp_.window = nullptr;
    pnp_.arrival.Reset();
    pnp_.removal.Reset();
}

}  // namespace vqt7sim
