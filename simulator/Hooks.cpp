// The VQT7SIM_ test hooks: the device as seen from the hardware side and
// from the test bench (see VQT7Sim.h). They change the shared state directly,
// without journal or faults, and their changes reach every process as
// notifications and plug-and-play messages.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "simulator/SimDriver.h"

using namespace vqt7sim;

namespace {

// Carries out each exported hook as a short lambda run on the single SimDriver. Hooks that write
// state or need the DeviceModel go through Hook, which also hands them the list of change records;
// the three that only copy state out go through Read, whose false result becomes
// StatusStateUnavailable. Checks that need only the arguments run before the driver is entered,
// and limits that depend on shared state are tested inside the lambda. A direct write to the
// layout is announced only if the lambda adds a ChangeRecord.
SimDriver& Driver() { return SimDriver::Instance(); }

// Plug changes are not listed, so FloodNotifications takes only these seven kinds, plus the 0 it
// admits itself.
bool IsNotificationKind(std::uint32_t kind) {
    switch (kind) {
    case tusbaudio::NotifySampleRateChanged: case tusbaudio::NotifyStreamFormatChanged:
    case tusbaudio::NotifyStreamFormatListChanged: case tusbaudio::NotifyAsioStatusChanged:
    case tusbaudio::NotifyClockSourceChanged: case tusbaudio::NotifyClockSourceStatusChanged:
    case tusbaudio::NotifyClockListChanged:
        return true;
    default:
        return false;
    }
}

// Turns the model's rejection of a request into the error a hook caller gets for a bad argument;
// other statuses pass unchanged.
TUsbAudioStatus AsParameterError(TUsbAudioStatus status) {
    return status == StatusRequestRejected ? StatusInvalidParameter : status;
}

// Plugs or unplugs; an unplug ends every handle, metering and the ASIO host.
void ChangePlug(DeviceState& device, bool plugged, std::vector<ChangeRecord>& changes) {
    // Setting the state it already has adds no record and leaves the generation alone, so repeated
    // calls are harmless.
    if ((device.plugged != 0) == plugged) return;
    device.plugged = plugged ? 1 : 0;
    if (!plugged) {
        // Only removal advances the generation, and it does so before the record is built.
        // Unplugging at generation 4 reports removal with 5, and the next arrival reports 5 too.
        ++device.plugGeneration;
        device.meteringEnabled = 0;
        device.asioActive = 0;
        device.asioDsd = 0;
    }
    changes.push_back({plugged ? ChangePlugArrival : ChangePlugRemoval, 0, 0, device.plugGeneration, 1});
}

}  // namespace

extern "C" {

// Brings the device back plugged in, with no faults and an empty journal. An arrival is recorded
// only if it was unplugged before; a device already plugged in is reset without a plug message.
TUsbAudioStatus WINAPI VQT7SIM_ResetToFactory(void) {
    return Driver().Hook([](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>& changes) {
        bool wasPlugged = layout.device.plugged != 0;
        DeviceModel::FactoryReset(layout.device);
        if (!wasPlugged) {
            // Cleared whatever FactoryReset left here, because ChangePlug returns early unless it
            // sees a real change.
            layout.device.plugged = 0;
            ChangePlug(layout.device, true, changes);
        }
        layout.faultCount = 0;
        layout.journalFirst = layout.journalNext = 1;
        return TUsbAudioStatus(0);
    });
}

TUsbAudioStatus WINAPI VQT7SIM_SetPlugged(std::uint32_t plugged) {
    return Driver().Hook([&](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>& changes) {
        ChangePlug(layout.device, plugged != 0, changes);
        return TUsbAudioStatus(0);
    });
}

// The size must match exactly, so a caller built with a different DeviceState layout is turned
// away before anything is copied.
TUsbAudioStatus WINAPI VQT7SIM_GetState(DeviceState* state, std::uint32_t size) {
    if (!state || size != sizeof(DeviceState)) return StatusInvalidParameter;
    bool read = Driver().Read([&](const SharedLayout& layout) { *state = layout.device; });
    return read ? TUsbAudioStatus(0) : TUsbAudioStatus(StatusStateUnavailable);
}

TUsbAudioStatus WINAPI VQT7SIM_SetSourceSignal(std::uint32_t type, std::uint32_t index, const SourceSignal* signal) {
    // The bounds are those of the array, not the device's current channel counts, so a signal can
    // be set on a channel beyond those counts.
    if (!signal || type >= GroupTypes || index >= MaxChannelsPerGroup) return StatusInvalidParameter;
    return Driver().Hook([&](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>&) {
        layout.device.source[type][index] = *signal;
        return TUsbAudioStatus(0);
    });
}

// Goes through Hook although it only asks for a value, since Read hands out the layout without the
// model that computes the level.
TUsbAudioStatus WINAPI VQT7SIM_GetLevel(std::uint32_t side, std::uint32_t type, std::uint32_t index, std::int32_t* level) {
    if (!level) return StatusInvalidParameter;
    return Driver().Hook([&](DeviceModel& model, SharedLayout&, std::vector<ChangeRecord>&) {
        return AsParameterError(model.MeterLevel(side, type, index, *level));
    });
}

TUsbAudioStatus WINAPI VQT7SIM_SetFrontPanelByte(std::uint16_t selector, std::uint16_t channelWord, std::uint8_t value) {
    return Driver().Hook([&](DeviceModel& model, SharedLayout&, std::vector<ChangeRecord>&) {
        return AsParameterError(model.SetFrontPanelByte(selector, channelWord, value));
    });
}

// Reads exactly four raw bytes; no terminator is expected or added.
TUsbAudioStatus WINAPI VQT7SIM_SetSerialNumber(const std::uint8_t* serial4) {
    if (!serial4) return StatusInvalidParameter;
    return Driver().Hook([&](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>&) {
        std::memcpy(layout.device.serial, serial4, 4);
        return TUsbAudioStatus(0);
    });
}

TUsbAudioStatus WINAPI VQT7SIM_SetCrosspointGain(std::uint32_t address, std::uint32_t gain) {
    return Driver().Hook([&](DeviceModel& model, SharedLayout&, std::vector<ChangeRecord>&) {
        return AsParameterError(model.SetCrosspointGain(address, gain));
    });
}

// The model's status is returned as it is, without the AsParameterError mapping. Any nonzero
// locked counts as true.
TUsbAudioStatus WINAPI VQT7SIM_SetSpdifLock(std::uint32_t locked, std::uint32_t rate) {
    return Driver().Hook([&](DeviceModel& model, SharedLayout&, std::vector<ChangeRecord>&) {
        return model.SetSpdifLock(locked != 0, rate);
    });
}

TUsbAudioStatus WINAPI VQT7SIM_SetAsioState(std::uint32_t active, std::uint32_t dsd) {
    return Driver().Hook([&](DeviceModel& model, SharedLayout&, std::vector<ChangeRecord>&) {
        return model.SetAsioState(active != 0, dsd != 0);
    });
}

TUsbAudioStatus WINAPI VQT7SIM_AddFault(const Fault* fault) {
    // A fault needs a status or a delay: status 0 with a delay of 20 is accepted, status 0 with
    // delay 0 is not.
    if (!fault || fault->function >= FnCount || (fault->status == 0 && fault->delayMs == 0)) return StatusInvalidParameter;
    return Driver().Hook([&](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>&) -> TUsbAudioStatus {
        // A full table refuses the new fault and keeps the old ones; entries are appended, so they
        // stay in the order added.
        if (layout.faultCount >= MaxFaults) return StatusBufferTooSmall;
        layout.faults[layout.faultCount++] = *fault;
        return 0;
    });
}

TUsbAudioStatus WINAPI VQT7SIM_ClearFaults(void) {
    return Driver().Hook([](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>&) {
        layout.faultCount = 0;
        return TUsbAudioStatus(0);
    });
}

// Passing null with maxCount 0 asks for the number of faults alone; the status is then
// StatusBufferTooSmall unless there are none.
TUsbAudioStatus WINAPI VQT7SIM_GetFaults(Fault* faults, std::uint32_t maxCount, std::uint32_t* count) {
    if (!count || (!faults && maxCount != 0)) return StatusInvalidParameter;
    TUsbAudioStatus status = 0;
    bool read = Driver().Read([&](const SharedLayout& layout) {
        // Capped at the array size so that the copy below cannot run past the table, whatever the
        // shared count says.
        std::uint32_t held = std::min(layout.faultCount, MaxFaults);
        *count = held;
        // The count stays the full number even when the buffer is short: with 5 held and room for
        // 2, the caller gets count 5, the first 2 faults and this status.
        if (maxCount < held) status = StatusBufferTooSmall;
        std::copy(layout.faults, layout.faults + std::min(held, maxCount), faults);
    });
    return read ? status : TUsbAudioStatus(StatusStateUnavailable);
}

TUsbAudioStatus WINAPI VQT7SIM_SetDspVersion(std::uint32_t version) {
    return Driver().Hook([&](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>&) {
        layout.device.dspVersion = version;
        return TUsbAudioStatus(0);
    });
}

TUsbAudioStatus WINAPI VQT7SIM_SetCounts(const std::uint32_t* counts6) {
    // The caller must supply CountSlots values. One value above MaxChannelsPerGroup rejects the
    // whole set before any is stored; zero is allowed.
    if (!counts6 || std::any_of(counts6, counts6 + CountSlots, [](std::uint32_t n) { return n > MaxChannelsPerGroup; }))
        return StatusInvalidParameter;
    return Driver().Hook([&](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>&) {
        std::copy(counts6, counts6 + CountSlots, layout.device.counts);
        return TUsbAudioStatus(0);
    });
}

TUsbAudioStatus WINAPI VQT7SIM_SetApiVersion(std::uint32_t version, std::int32_t apiCheck) {
    if (apiCheck < -1 || apiCheck > 1) return StatusInvalidParameter;
    return Driver().Hook([&](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>&) {
        layout.device.apiVersion = version;
        layout.device.apiCheck = apiCheck;
        return TUsbAudioStatus(0);
    });
}

// Stores a flag separate from plugged: it adds no plug record and leaves the generation, metering
// and ASIO state alone.
TUsbAudioStatus WINAPI VQT7SIM_SetNoDevice(std::uint32_t noDevice) {
    return Driver().Hook([&](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>&) {
        layout.device.noDevice = noDevice != 0 ? 1 : 0;
        return TUsbAudioStatus(0);
    });
}

// Stores the status unchecked and does not touch meteringEnabled, so metering already on is not
// switched off here.
TUsbAudioStatus WINAPI VQT7SIM_RefuseMetering(TUsbAudioStatus status) {
    return Driver().Hook([&](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>&) {
        layout.device.meteringRefusal = status;
        return TUsbAudioStatus(0);
    });
}

// Arguments are checked before the plug state, so a bad kind gives StatusInvalidParameter even
// when unplugged. With good arguments an unplugged device gives StatusNoSuchDevice, even for count
// 0.
TUsbAudioStatus WINAPI VQT7SIM_FloodNotifications(std::uint32_t kind, std::uint32_t count) {
    if ((kind != 0 && !IsNotificationKind(kind)) || count > MaxQueuedNotifications) return StatusInvalidParameter;
    return Driver().Hook([&](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>& changes) -> TUsbAudioStatus {
        if (!layout.device.plugged) return StatusNoSuchDevice;
        // The repetition travels in the record's last field: a count of 300 adds one record, not
        // 300. Count 0 succeeds and adds none.
        if (count != 0) changes.push_back({kind, 0, 0, layout.device.plugGeneration, count});
        return 0;
    });
}

// Copies the oldest entries first and leaves the journal as it was, so a short buffer misses the
// newest entries and a second call returns the same ones until the journal is cleared.
TUsbAudioStatus WINAPI VQT7SIM_ReadJournal(JournalEntry* entries, std::uint32_t maxCount, std::uint32_t* count) {
    if (!count || (!entries && maxCount != 0)) return StatusInvalidParameter;
    TUsbAudioStatus status = 0;
    bool read = Driver().Read([&](const SharedLayout& layout) {
        // Both are running numbers, with journalNext one past the last entry, so their difference
        // is the number held and equal values mean empty.
        std::uint64_t held = layout.journalNext - layout.journalFirst;
        *count = static_cast<std::uint32_t>(held);
        if (maxCount < held) status = StatusBufferTooSmall;
        std::uint64_t copy = std::min<std::uint64_t>(held, maxCount);
        // The running number is reduced to a slot only here. With a capacity of 8, first 7 and
        // next 10, the three entries come from slots 7, 0 and 1.
        for (std::uint64_t i = 0; i < copy; ++i) entries[i] = layout.journal[(layout.journalFirst + i) % JournalCapacity];
    });
    return read ? status : TUsbAudioStatus(StatusStateUnavailable);
}

// Empties the journal by making both numbers equal; old entries stay in the array but are out of
// reach. ResetToFactory restarts at the same number, so change both together.
TUsbAudioStatus WINAPI VQT7SIM_ClearJournal(void) {
    return Driver().Hook([](DeviceModel&, SharedLayout& layout, std::vector<ChangeRecord>&) {
        layout.journalFirst = layout.journalNext = 1;
        return TUsbAudioStatus(0);
    });
}

}  // extern "C"

// Every hook has exactly the type SimControl binds it with.
#define VQT7SIM_SAME_TYPE(name) static_assert(std::is_same_v<decltype(&name), name##_t>, #name)
// A mismatch in parameters or return type stops the build and names the hook. The list is kept by
// hand, so a new hook goes unchecked until it gets a line here.
VQT7SIM_SAME_TYPE(VQT7SIM_ResetToFactory);
VQT7SIM_SAME_TYPE(VQT7SIM_SetPlugged);
VQT7SIM_SAME_TYPE(VQT7SIM_GetState);
VQT7SIM_SAME_TYPE(VQT7SIM_SetSourceSignal);
VQT7SIM_SAME_TYPE(VQT7SIM_GetLevel);
VQT7SIM_SAME_TYPE(VQT7SIM_SetFrontPanelByte);
VQT7SIM_SAME_TYPE(VQT7SIM_SetSerialNumber);
VQT7SIM_SAME_TYPE(VQT7SIM_SetCrosspointGain);
VQT7SIM_SAME_TYPE(VQT7SIM_SetSpdifLock);
VQT7SIM_SAME_TYPE(VQT7SIM_SetAsioState);
VQT7SIM_SAME_TYPE(VQT7SIM_AddFault);
VQT7SIM_SAME_TYPE(VQT7SIM_ClearFaults);
VQT7SIM_SAME_TYPE(VQT7SIM_GetFaults);
VQT7SIM_SAME_TYPE(VQT7SIM_SetDspVersion);
VQT7SIM_SAME_TYPE(VQT7SIM_SetCounts);
VQT7SIM_SAME_TYPE(VQT7SIM_SetApiVersion);
VQT7SIM_SAME_TYPE(VQT7SIM_SetNoDevice);
VQT7SIM_SAME_TYPE(VQT7SIM_RefuseMetering);
VQT7SIM_SAME_TYPE(VQT7SIM_FloodNotifications);
VQT7SIM_SAME_TYPE(VQT7SIM_ReadJournal);
VQT7SIM_SAME_TYPE(VQT7SIM_ClearJournal);
