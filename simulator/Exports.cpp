// The 66 functions of the driver API as the simulated V-QT7 answers them.
// Each checks its pointers and sizes first (StatusInvalidParameter, nothing
// journaled), then goes through SimDriver::Call, which checks the handle,
// applies faults and delays and journals the request. Functions the panel
// has no use for answer StatusNotSupported after those checks.
#include <cstring>
#include <cwchar>
#include <type_traits>

#include "device/TUsbAudioApi.h"
#include "simulator/SimDriver.h"

using namespace vqt7sim;
using tusbaudio::AsioInstanceRecord;
using tusbaudio::ClockSourceRecord;
using tusbaudio::DeviceProperties;
using tusbaudio::StreamFormatRecord;

namespace {

// Turns each driver call into a CallShape, which says how the call is to be checked and journaled,
// and a lambda, which does the work on the DeviceModel. SimDriver::Call takes both and decides
// whether the lambda runs, so the lambdas hold only what depends on the device state. Handles,
// registrations and queued notifications belong to SimDriver and are touched after Call has
// returned success. The version and device count queries have no status to return and use
// SimDriver::Read instead. Nothing is kept in this layer between calls; state lives in the shared
// layout or in the single SimDriver instance.
SimDriver& Driver() { return SimDriver::Instance(); }

// A call on a device handle; target and channel as the journal shows them.
CallShape DeviceCall(SimFunction function, TUsbAudioHandle handle, std::uint32_t target = 0, std::uint32_t channel = 0) {
    // Fields not named here keep the defaults of CallShape. A caller that needs another setting,
    // such as staleHandleOk or journaled, changes the returned copy before passing it to Call.
    CallShape call;
    call.function = function;
    call.handle = handle;
    call.target = target;
    call.channel = channel;
    return call;
}

// A request with a time-out (0 waits without limit).
CallShape RequestCall(SimFunction function, TUsbAudioHandle handle, std::uint32_t request, std::uint32_t target,
                     std::uint32_t channel, std::uint32_t timeoutMs) {
    CallShape call = DeviceCall(function, handle, target, channel);
    call.request = request;
    // The API's 0 must be translated, because a Win32 wait takes 0 as "return at once". A
    // timeoutMs of 500 stays 500, and 0 becomes INFINITE.
    call.timeoutMs = timeoutMs == 0 ? INFINITE : timeoutMs;
    return call;
}

// A call that names no device handle.
CallShape DriverCall(SimFunction function, bool journaled, bool needsDevice) {
    // The handle stays unset, and usesHandle = false tells Call not to look at it. journaled and
    // needsDevice have no common value among these calls, so each caller has to state them.
    CallShape call;
    call.function = function;
    call.usesHandle = false;
    call.journaled = journaled;
    call.needsDevice = needsDevice;
    return call;
}

// Copies the answer of a call into its journal entry. Longer data is cut to the size of
// entry.data, and entry.length is left alone, so callers that want the full size journaled set it
// themselves.
void Record(JournalEntry& entry, const void* data, std::uint32_t length) {
    // Clearing first leaves zeros behind a short answer instead of bytes from an earlier use of
    // the entry. With null data the zeros are the whole result.
    std::memset(entry.data, 0, sizeof entry.data);
    if (data) std::memcpy(entry.data, data, std::min<std::uint32_t>(length, sizeof entry.data));
}

// The refusal comes from inside the lambda, so an error found by Call, such as a bad handle, takes
// precedence over StatusNotSupported. Output parameters are not written here; an export that
// promises a defined value on failure sets it before calling this.
TUsbAudioStatus NotSupported(CallShape call) {
    return Driver().Call(call, [](DeviceModel&, JournalEntry&) -> TUsbAudioStatus { return StatusNotSupported; });
}

// Copies the whole text or nothing. maxChars counts characters, not bytes, and includes the
// terminator: "abc" needs 4, so a maxChars of 3 gives StatusBufferTooSmall and leaves the buffer
// as it was.
TUsbAudioStatus CopyText(const wchar_t* text, wchar_t* buffer, std::uint32_t maxChars) {
    std::size_t needed = std::wcslen(text) + 1;
    if (maxChars < needed) return StatusBufferTooSmall;
    std::wmemcpy(buffer, text, needed);
    return 0;
}

// Reads one 32-bit word of a raw record for the journal, or 0 if the record ends before it. For
// offset 8 a length of 12 is just enough, while a length of 11 gives 0.
std::uint32_t RecordWord(const void* record, std::uint32_t length, std::uint32_t offset) {
    std::uint32_t value = 0;
    // memcpy is used because the caller's record is a plain void pointer and need not be aligned
    // for a 32-bit read.
    if (length >= offset + 4) std::memcpy(&value, static_cast<const std::uint8_t*>(record) + offset, 4);
    return value;
}

// A DSP property access, journaled by property id and word 2.
CallShape DspCall(SimFunction function, TUsbAudioHandle handle, const void* record, std::uint32_t length) {
    // The word at offset 8 becomes the target and the word at offset 4 the request. Both are
    // picked out before Call runs, so a get is journaled by what was asked even though the model
    // then writes its answer into the same record.
    CallShape call = DeviceCall(function, handle, RecordWord(record, length, 8));
    call.request = RecordWord(record, length, 4);
    // Only the pointer is stored, so the record must stay alive until Call returns. Its length is
    // not judged here; a record that is too short shows zeros as its words and is passed on with
    // its real length.
    call.sent = record;
    call.sentLength = length;
    return call;
}

// One status code with its text in both widths, so that the W and A exports answer from the same
// table and cannot drift apart.
struct StatusName {
    TUsbAudioStatus status;
    const wchar_t* wide;
    const char* narrow;
};
// The empty wide literal in front of the text makes the compiler join the two into one wide
// literal. The text is therefore written once and must be a string literal, not a variable.
#define VQT7SIM_STATUS_NAME(status, text) {status, L"" text, text}
// Searched from top to bottom by NameOf. A status code added to the API needs a row here, or its
// text becomes "unknown status".
constexpr StatusName StatusNames[] = {
    VQT7SIM_STATUS_NAME(0, "success"),
    VQT7SIM_STATUS_NAME(StatusInvalidHandle, "invalid device handle"),
    VQT7SIM_STATUS_NAME(StatusDeviceRemoved, "the device was removed"),
    VQT7SIM_STATUS_NAME(StatusInvalidParameter, "invalid parameter"),
    VQT7SIM_STATUS_NAME(StatusBufferTooSmall, "buffer too small"),
    VQT7SIM_STATUS_NAME(StatusNotSupported, "not supported"),
    VQT7SIM_STATUS_NAME(StatusRequestRejected, "request rejected by the device"),
    VQT7SIM_STATUS_NAME(StatusTimeout, "time-out"),
    VQT7SIM_STATUS_NAME(StatusNoMoreNotifications, "no more notifications"),
    VQT7SIM_STATUS_NAME(StatusMeteringOff, "metering is off"),
    VQT7SIM_STATUS_NAME(StatusClockNotValid, "clock source not valid"),
    VQT7SIM_STATUS_NAME(StatusClockLocked, "sample rate locked to the external clock"),
    VQT7SIM_STATUS_NAME(StatusNoSuchDevice, "no such device"),
    VQT7SIM_STATUS_NAME(StatusStateUnavailable, "device state unavailable"),
    VQT7SIM_STATUS_NAME(StatusInjectedFailure, "injected failure"),
    VQT7SIM_STATUS_NAME(StatusNoListenerSlot, "too many processes watch the device"),
};
// Kept outside the table because its status of 0 is only a filler. NameOf returns this entry
// without comparing that field, so it does not clash with the 0 of "success".
constexpr StatusName UnknownStatus = VQT7SIM_STATUS_NAME(0, "unknown status");
#undef VQT7SIM_STATUS_NAME

// Returns a reference into constant static data, so the text pointers taken from it stay valid for
// as long as the library is loaded.
const StatusName& NameOf(TUsbAudioStatus status) {
    // A linear search is enough for such a short table, and the rows need no particular order.
    for (const StatusName& name : StatusNames)
        if (name.status == status) return name;
    return UnknownStatus;
}

}  // namespace

extern "C" {

// --- version ---------------------------------------------------------------

std::uint32_t TUSBAUDIO_API TUSBAUDIO_GetApiVersion(void) {
    // The default is what the caller gets if Read does not run the lambda. The function can only
    // return a version, so it has no other way to report that the state could not be read.
    std::uint32_t version = DefaultApiVersion;
    Driver().Read([&](const SharedLayout& layout) { version = layout.device.apiVersion; });
    return version;
}

// Answers 1 for compatible and 0 for not. The shared state can force either answer; otherwise it
// follows from the version number, with the major part in the upper 16 bits and the minor part in
// the lower 16.
std::uint32_t TUSBAUDIO_API TUSBAUDIO_CheckApiVersion(std::uint32_t major, std::uint32_t minor) {
    std::uint32_t version = DefaultApiVersion;
    // -1 means that no answer is forced, so the normal comparison also applies when Read does not
    // run the lambda.
    std::int32_t check = -1;
    // Both fields are taken in one Read so that the version and the override belong to the same
    // state.
    Driver().Read([&](const SharedLayout& layout) {
        version = layout.device.apiVersion;
        check = layout.device.apiCheck;
    });
    // An apiCheck of 0 forces "not compatible" and any positive value forces "compatible",
    // whatever version the caller asked for.
    if (check >= 0) return check != 0 ? 1 : 0;
    // The major number must match exactly and the minor number may be at most the one offered.
    // With version 0x00070003, a request for 7.2 gives 1, while 7.4 and 8.0 give 0.
    return major == version >> 16 && minor <= (version & 0xFFFF) ? 1 : 0;
}

// --- devices and handles -----------------------------------------------------

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_RegisterPnpNotification(HANDLE arrivalEvent, HANDLE removalEvent, HWND window,
                                                                UINT message, std::uint32_t flags) {
    // At least one way of telling the caller is required: a window or one of the two events. A
    // window must exist and come with a message other than 0, since 0 is WM_NULL, which receivers
    // ignore.
    if (flags != 0 || (window && (!IsWindow(window) || message == 0)) || (!window && !arrivalEvent && !removalEvent))
        return StatusInvalidParameter;
    // The empty lambda makes this a pure gate: Call can still refuse the request, and only a
    // success lets the registration below go ahead. A refused call therefore leaves the
    // registrations unchanged.
    TUsbAudioStatus status = Driver().Call(DriverCall(FnRegisterPnpNotification, false, false),
                                           [](DeviceModel&, JournalEntry&) -> TUsbAudioStatus { return 0; });
    if (status != 0) return status;
    return Driver().RegisterPnp(arrivalEvent, removalEvent, window, message);
}

// Goes straight to SimDriver without Call, because a void function could not report a refusal.
void TUSBAUDIO_API TUSBAUDIO_UnregisterPnpNotification(void) { Driver().UnregisterPnp(); }

// Keeps no device list. TUSBAUDIO_GetDeviceCount and TUSBAUDIO_OpenDeviceByIndex look at the live
// state, so in this implementation they do not depend on an earlier enumeration.
TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_EnumerateDevices(void) {
    return Driver().Call(DriverCall(FnEnumerateDevices, false, false),
                         [](DeviceModel&, JournalEntry&) -> TUsbAudioStatus { return 0; });
}

std::uint32_t TUSBAUDIO_API TUSBAUDIO_GetDeviceCount(void) {
    std::uint32_t count = 0;
    // The count is 0 or 1. noDevice hides a device that is still plugged, so plugged = 1 with
    // noDevice = 1 gives 0. If Read does not run the lambda, the count stays 0.
    Driver().Read([&](const SharedLayout& layout) { count = layout.device.plugged && !layout.device.noDevice ? 1 : 0; });
    return count;
}

// Opens the only device there is, at index 0. The handle is set to null before anything can fail,
// so a caller never keeps an old value after an error.
TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_OpenDeviceByIndex(std::uint32_t index, TUsbAudioHandle* handle) {
    if (!handle) return StatusInvalidParameter;
    *handle = nullptr;
    CallShape call = DriverCall(FnOpenDeviceByIndex, true, true);
    call.target = index;
    std::uint32_t generation = 0;
    TUsbAudioStatus status = Driver().Call(call, [&](DeviceModel&, JournalEntry&) -> TUsbAudioStatus {
        // The index is checked inside the lambda rather than with the pointers, so a wrong index
        // is a journaled call that fails with StatusNoSuchDevice.
        if (index != 0) return StatusNoSuchDevice;
        // The generation ties the handle to this plugging of the device. It is read inside the
        // call, together with the checks that let the open succeed; read later, it could already
        // belong to the next plugging.
        generation = Driver().Layout().device.plugGeneration;
        return 0;
    });
    if (status != 0) return status;
    *handle = Driver().AddHandle(generation);
    return 0;
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_OpenDeviceByChannelIdString(const wchar_t* channelId, TUsbAudioHandle* handle) {
    // channelId is only tested for null, its text is never looked at. As in the open by index, the
    // handle is null when the call returns an error.
    if (!channelId || !handle) return StatusInvalidParameter;
    *handle = nullptr;
    return NotSupported(DriverCall(FnOpenDeviceByChannelIdString, false, false));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_CloseDevice(TUsbAudioHandle handle) {
    CallShape call = DeviceCall(FnCloseDevice, handle);
    // A program must be able to give back a handle after the device was unplugged, when the
    // handle's generation no longer matches.
    call.staleHandleOk = true;
    TUsbAudioStatus status = Driver().Call(call, [](DeviceModel&, JournalEntry&) -> TUsbAudioStatus { return 0; });
    // The handle is removed only after a success. If Call refuses the close, the handle stays
    // registered and the program can try again.
    if (status == 0) Driver().RemoveHandle(handle);
    return status;
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetDeviceProperties(TUsbAudioHandle handle, DeviceProperties* properties) {
    if (!properties) return StatusInvalidParameter;
    return Driver().Call(DeviceCall(FnGetDeviceProperties, handle), [&](DeviceModel& model, JournalEntry& entry) {
        // The model writes straight into the caller's structure, which therefore keeps its old
        // contents if Call fails before the lambda runs.
        model.FillProperties(*properties);
        // The full size is noted separately because Record may have to cut the data.
        entry.length = sizeof *properties;
        Record(entry, properties, sizeof *properties);
        return TUsbAudioStatus(0);
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetDeviceInstanceIdString(TUsbAudioHandle handle, wchar_t* buffer, std::uint32_t maxChars) {
    if (!buffer) return StatusInvalidParameter;
    return Driver().Call(DeviceCall(FnGetDeviceInstanceIdString, handle), [&](DeviceModel& model, JournalEntry&) {
        wchar_t serial[9], text[64];
        model.SerialText(serial);
        // The serial text has at most 8 characters, so the result has at most 30 and fits the
        // local buffer of 64. The caller needs room for 31 with the terminator, or CopyText
        // refuses.
        std::swprintf(text, 64, L"USB\\VID_7E55&PID_0071\\%ls", serial);
        return CopyText(text, buffer, maxChars);
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetDeviceContainerIdString(TUsbAudioHandle handle, wchar_t* buffer, std::uint32_t maxChars) {
    if (!buffer) return StatusInvalidParameter;
    return Driver().Call(DeviceCall(FnGetDeviceContainerIdString, handle), [&](DeviceModel& model, JournalEntry&) {
        wchar_t serial[9], text[64];
        model.SerialText(serial);
        // With an 8-character serial the last group reaches the 12 digits of a GUID: "0000" plus
        // the serial. The text then has 38 characters with its braces, and the caller needs room
        // for 39.
        std::swprintf(text, 64, L"{7E550071-0000-4000-8000-0000%ls}", serial);
        return CopyText(text, buffer, maxChars);
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetChannelIndexForChannelIdString(TUsbAudioHandle handle, const wchar_t* channelId,
                                                                          std::uint32_t* isInput, std::uint32_t* channelIndex) {
    if (!channelId || !isInput || !channelIndex) return StatusInvalidParameter;
    return NotSupported(DeviceCall(FnGetChannelIndexForChannelIdString, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetChannelIdString(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex,
                                                           wchar_t* buffer, std::uint32_t maxChars) {
    if (!buffer || maxChars == 0 || isInput > 1) return StatusInvalidParameter;
    // The journal has no field of its own for the direction, so isInput goes into the channel
    // field and the channel index becomes the target.
    return NotSupported(DeviceCall(FnGetChannelIdString, handle, channelIndex, isInput));
}

// --- device notifications --------------------------------------------------

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_RegisterDeviceNotification(TUsbAudioHandle handle, std::uint32_t categoryFilter,
                                                                   HANDLE event, std::uint32_t flags) {
    // Two different actions share this function: a categoryFilter of 0 ends the registration of
    // the handle and ignores the event, any other value starts one. No flags are defined here, so
    // only 0 is accepted.
    if (flags != 0) return StatusInvalidParameter;
    if (categoryFilter != 0 && event) {   // an event that cannot be signalled is refused before anything changes
        HANDLE probe = nullptr;
        // The duplicate asks for just the right that SetEvent needs. Failure means that the value
        // is no handle of this process or lacks that right.
        if (!DuplicateHandle(GetCurrentProcess(), event, GetCurrentProcess(), &probe, EVENT_MODIFY_STATE, FALSE, 0))
            return StatusInvalidParameter;
        // The duplicate only served as a test and is closed at once; Register gets the caller's
        // own event handle.
        CloseHandle(probe);
    }
    CallShape call = DeviceCall(FnRegisterDeviceNotification, handle, categoryFilter);
    TUsbAudioStatus status = Driver().Call(call, [](DeviceModel&, JournalEntry&) -> TUsbAudioStatus { return 0; });
    if (status != 0) return status;
    if (categoryFilter == 0) {
        Driver().Unregister(handle);
        return 0;
    }
    return Driver().Register(handle, event);
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_ReadDeviceNotification(TUsbAudioHandle handle, std::uint32_t* kind, std::uint8_t* data,
                                                               std::uint32_t dataSize, std::uint32_t* dataLength) {
    if (!kind || (!data && dataSize != 0)) return StatusInvalidParameter;
    CallShape call = DeviceCall(FnReadDeviceNotification, handle);
    // Programs read notifications in a loop until none is left, so these reads are kept out of the
    // journal.
    call.journaled = false;
    TUsbAudioStatus status = Driver().Call(call, [](DeviceModel&, JournalEntry&) -> TUsbAudioStatus { return 0; });
    if (status != 0) return status;
    Notification notification;
    // Taken from the queue only after Call has accepted the handle, so a refused read does not use
    // up a notification. An empty queue is reported through the status, and the caller's kind is
    // then left unchanged.
    status = Driver().PopNotification(handle, dataSize, notification);
    if (status != 0) return status;
    *kind = notification.kind;
    std::uint32_t length = 0;
    // The payload is a single 32-bit word and is copied whole or not at all. A notification
    // without one, or a buffer under 4 bytes, gives a length of 0, which is how the caller tells
    // the cases apart.
    if (notification.hasPayload && data && dataSize >= 4) {
        std::memcpy(data, &notification.payload, 4);
        length = 4;
    }
    if (dataLength) *dataLength = length;
    return 0;
}

// --- sample rate, clocks, stream formats -----------------------------------

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetSupportedSampleRates(TUsbAudioHandle handle, std::uint32_t maxCount,
                                                                std::uint32_t* rates, std::uint32_t* count) {
    // Null rates are allowed with a maxCount of 0, so that a caller can first ask for the number
    // of rates. That first call returns StatusBufferTooSmall but still fills count.
    if (!count || (!rates && maxCount != 0)) return StatusInvalidParameter;
    return Driver().Call(DeviceCall(FnGetSupportedSampleRates, handle), [&](DeviceModel&, JournalEntry& entry) -> TUsbAudioStatus {
        *count = SampleRateCount;
        // This test also protects the copy below from null rates, which are only let through
        // together with a maxCount of 0.
        if (maxCount < SampleRateCount) return StatusBufferTooSmall;
        std::copy(std::begin(SampleRates), std::end(SampleRates), rates);
        entry.length = sizeof SampleRates;
        Record(entry, SampleRates, sizeof SampleRates);
        return 0;
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetCurrentSampleRate(TUsbAudioHandle handle, std::uint32_t* rate) {
    if (!rate) return StatusInvalidParameter;
    // The rate is read from the shared layout inside the lambda, where the section is locked, so
    // it cannot change halfway through.
    return Driver().Call(DeviceCall(FnGetCurrentSampleRate, handle), [&](DeviceModel&, JournalEntry& entry) {
        *rate = Driver().Layout().device.sampleRate;
        entry.length = 4;
        Record(entry, rate, 4);
        return TUsbAudioStatus(0);
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_SetSampleRate(TUsbAudioHandle handle, std::uint32_t rate) {
    CallShape call = DeviceCall(FnSetSampleRate, handle, rate);
    // The rate is passed on unchecked. Whether it exists and whether the present clock allows it
    // is for the model to say, so a refused rate is still a call that reached the device.
    return Driver().Call(call, [&](DeviceModel& model, JournalEntry&) { return model.SetSampleRate(rate); });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetSupportedClockSources(TUsbAudioHandle handle, std::uint32_t maxCount,
                                                                 ClockSourceRecord* sources, std::uint32_t* count) {
    if (!count || (!sources && maxCount != 0)) return StatusInvalidParameter;
    return Driver().Call(DeviceCall(FnGetSupportedClockSources, handle), [&](DeviceModel& model, JournalEntry&) -> TUsbAudioStatus {
        *count = DeviceModel::ClockSourceCount;
        if (maxCount < DeviceModel::ClockSourceCount) return StatusBufferTooSmall;
        // Filled locally because the model writes a fixed number of records, whereas the caller's
        // array is known only by its maxCount.
        ClockSourceRecord all[DeviceModel::ClockSourceCount];
        model.ClockSources(all);
        std::copy(std::begin(all), std::end(all), sources);
        return 0;
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetClockSourceStatus(TUsbAudioHandle handle, std::uint32_t clockSourceId, std::uint32_t* isValid) {
    if (!isValid) return StatusInvalidParameter;
    CallShape call = DeviceCall(FnGetClockSourceStatus, handle, clockSourceId);
    return Driver().Call(call, [&](DeviceModel& model, JournalEntry& entry) -> TUsbAudioStatus {
        ClockSourceRecord source;
        // An unknown id is noticed only here, since the model owns the list of clocks. isValid is
        // then left untouched, so its value means nothing unless the status is 0.
        if (!model.ClockSource(clockSourceId, source)) return StatusInvalidParameter;
        *isValid = source.clockIsValid;
        entry.length = 4;
        Record(entry, isValid, 4);
        return 0;
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetCurrentClockSource(TUsbAudioHandle handle, ClockSourceRecord* source) {
    if (!source) return StatusInvalidParameter;
    return Driver().Call(DeviceCall(FnGetCurrentClockSource, handle), [&](DeviceModel& model, JournalEntry& entry) {
        // The id comes from the device state, not from the caller, and the model turns it into the
        // full record.
        model.ClockSource(Driver().Layout().device.clockSource, *source);
        entry.length = sizeof *source;
        Record(entry, source, sizeof *source);
        return TUsbAudioStatus(0);
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_SetCurrentClockSource(TUsbAudioHandle handle, std::uint32_t clockSourceId) {
    CallShape call = DeviceCall(FnSetCurrentClockSource, handle, clockSourceId);
    return Driver().Call(call, [&](DeviceModel& model, JournalEntry&) { return model.SetClockSource(clockSourceId); });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetSupportedStreamFormats(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t maxCount,
                                                                  StreamFormatRecord* formats, std::uint32_t* count) {
    // isInput selects one of two directions, so anything above 1 is refused before it reaches the
    // model.
    if (!count || isInput > 1 || (!formats && maxCount != 0)) return StatusInvalidParameter;
    CallShape call = DeviceCall(FnGetSupportedStreamFormats, handle, 0, isInput);
    return Driver().Call(call, [&](DeviceModel& model, JournalEntry&) -> TUsbAudioStatus {
        // Four is the most that SupportedFormats writes for one direction, so this size has to
        // grow with that limit.
        StreamFormatRecord all[4];
        *count = model.SupportedFormats(isInput, all);
        // The number depends on the current rate and may change between two calls. If 3 formats
        // exist and maxCount is 2, the caller gets StatusBufferTooSmall with a count of 3 and no
        // formats.
        if (maxCount < *count) return StatusBufferTooSmall;
        std::copy(all, all + *count, formats);
        return 0;
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetCurrentStreamFormat(TUsbAudioHandle handle, std::uint32_t isInput, StreamFormatRecord* format) {
    if (!format || isInput > 1) return StatusInvalidParameter;
    CallShape call = DeviceCall(FnGetCurrentStreamFormat, handle, 0, isInput);
    return Driver().Call(call, [&](DeviceModel& model, JournalEntry& entry) {
        model.CurrentFormat(isInput, *format);
        entry.length = sizeof *format;
        Record(entry, format, sizeof *format);
        return TUsbAudioStatus(0);
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_SetCurrentStreamFormat(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t formatId) {
    if (isInput > 1) return StatusInvalidParameter;
    // The format id is journaled as the target and the direction as the channel, as with the other
    // stream format calls.
    CallShape call = DeviceCall(FnSetCurrentStreamFormat, handle, formatId, isInput);
    return Driver().Call(call, [&](DeviceModel& model, JournalEntry&) { return model.SetStreamFormat(isInput, formatId); });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetStreamFormatSelectionMode(TUsbAudioHandle handle, std::uint32_t* mode) {
    if (!mode) return StatusInvalidParameter;
    // The answer is constant, but it still goes through Call so that a bad handle is reported as
    // for any other device call.
    return Driver().Call(DeviceCall(FnGetStreamFormatSelectionMode, handle), [&](DeviceModel&, JournalEntry&) {
        *mode = 0;   // formats are chosen per direction by id
        return TUsbAudioStatus(0);
    });
}

// --- audio class channels (not used by the V-QT7's panel) -------------------

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetChannelProperties(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t maxCount,
                                                             void* channels, std::uint32_t* count) {
    if (!count || isInput > 1 || (!channels && maxCount != 0)) return StatusInvalidParameter;
    return NotSupported(DeviceCall(FnGetChannelProperties, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetChannelInfo(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex,
                                                       void* info, std::uint32_t infoSize) {
    // The structure's layout is not known here, so only a null pointer or an empty size is
    // refused. The channel index is neither checked nor journaled.
    if (!info || infoSize == 0 || isInput > 1) return StatusInvalidParameter;
    (void)channelIndex;
    return NotSupported(DeviceCall(FnGetChannelInfo, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetVolumeMuteInfo(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex,
                                                          void* info, std::uint32_t infoSize) {
    if (!info || infoSize == 0 || isInput > 1) return StatusInvalidParameter;
    (void)channelIndex;
    return NotSupported(DeviceCall(FnGetVolumeMuteInfo, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetVolume(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex, std::int32_t* volume) {
    if (!volume || isInput > 1) return StatusInvalidParameter;
    (void)channelIndex;
    return NotSupported(DeviceCall(FnGetVolume, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_SetVolume(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex, std::int32_t volume) {
    if (isInput > 1) return StatusInvalidParameter;
    (void)channelIndex;
    (void)volume;
    return NotSupported(DeviceCall(FnSetVolume, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetMute(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex, std::uint32_t* mute) {
    if (!mute || isInput > 1) return StatusInvalidParameter;
    (void)channelIndex;
    return NotSupported(DeviceCall(FnGetMute, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_SetMute(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex, std::uint32_t mute) {
    // mute is a switch and must be 0 or 1. TUSBAUDIO_SetVolume, in contrast, takes any volume,
    // because no range is defined for it here.
    if (isInput > 1 || mute > 1) return StatusInvalidParameter;
    (void)channelIndex;
    return NotSupported(DeviceCall(FnSetMute, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetUsbConfigDescriptor(TUsbAudioHandle handle, std::uint8_t* buffer, std::uint32_t bufferSize,
                                                               std::uint32_t* length) {
    if (!length || (!buffer && bufferSize != 0)) return StatusInvalidParameter;
    return NotSupported(DeviceCall(FnGetUsbConfigDescriptor, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetUsbStringDescriptorString(TUsbAudioHandle handle, std::uint8_t index, std::uint16_t languageId,
                                                                     wchar_t* buffer, std::uint32_t maxChars) {
    if (!buffer || maxChars == 0) return StatusInvalidParameter;
    (void)index;
    (void)languageId;
    return NotSupported(DeviceCall(FnGetUsbStringDescriptorString, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_AudioControlRequestSet(TUsbAudioHandle handle, std::uint8_t entityId, std::uint8_t request,
                                                               std::uint8_t controlSelector, std::uint8_t channelOrMixerControl,
                                                               const void* data, std::uint32_t length, std::uint32_t* transferred,
                                                               std::uint32_t timeoutMs) {
    if (!data && length != 0) return StatusInvalidParameter;
    // Set before the call so that the caller reads 0 bytes after a refusal. transferred is
    // optional and may be null.
    if (transferred) *transferred = 0;
    // Entity and selector share one journal field, the entity in the upper byte: entity 0x0A with
    // selector 0x02 gives 0x0A02. The cast keeps the shift in unsigned 32-bit arithmetic.
    std::uint32_t target = std::uint32_t(entityId) << 8 | controlSelector;
    return NotSupported(RequestCall(FnAudioControlRequestSet, handle, request, target, channelOrMixerControl, timeoutMs));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_AudioControlRequestGet(TUsbAudioHandle handle, std::uint8_t entityId, std::uint8_t request,
                                                               std::uint8_t controlSelector, std::uint8_t channelOrMixerControl,
                                                               void* data, std::uint32_t length, std::uint32_t* transferred,
                                                               std::uint32_t timeoutMs) {
    if (!data && length != 0) return StatusInvalidParameter;
    if (transferred) *transferred = 0;
    std::uint32_t target = std::uint32_t(entityId) << 8 | controlSelector;
    return NotSupported(RequestCall(FnAudioControlRequestGet, handle, request, target, channelOrMixerControl, timeoutMs));
}

// --- front panel -------------------------------------------------------------

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_ClassVendorRequestOut(TUsbAudioHandle handle, std::uint32_t recipient, std::uint32_t reserved,
                                                              std::uint8_t request, std::uint16_t value, std::uint16_t index,
                                                              std::uint32_t length, const void* data, std::uint32_t* transferred,
                                                              std::uint32_t timeoutMs) {
    if (!data && length != 0) return StatusInvalidParameter;
    if (transferred) *transferred = 0;
    // value and index are the two words of a USB control request. They are journaled as target and
    // channel and reach the model as selector and channel word.
    CallShape call = RequestCall(FnClassVendorRequestOut, handle, request, value, index, timeoutMs);
    call.sent = data;
    call.sentLength = length;
    return Driver().Call(call, [&](DeviceModel& model, JournalEntry&) -> TUsbAudioStatus {
        // Checked inside the lambda because a wrong recipient is an answer of the device, not a
        // faulty argument: the call counts as made and fails with StatusRequestRejected.
        if (recipient != 0 || reserved != 0) return StatusRequestRejected;
        TUsbAudioStatus status = model.FrontPanelWrite(request, value, index, static_cast<const std::uint8_t*>(data), length);
        // A write is taken completely or not at all, so the count is either the full length or the
        // 0 set at the start.
        if (status == 0 && transferred) *transferred = length;
        return status;
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_ClassVendorRequestIn(TUsbAudioHandle handle, std::uint32_t recipient, std::uint32_t reserved,
                                                             std::uint8_t request, std::uint16_t value, std::uint16_t index,
                                                             std::uint32_t length, void* data, std::uint32_t* transferred,
                                                             std::uint32_t timeoutMs) {
    if (!data && length != 0) return StatusInvalidParameter;
    if (transferred) *transferred = 0;
    CallShape call = RequestCall(FnClassVendorRequestIn, handle, request, value, index, timeoutMs);
    // A read sends no data, so only the requested length is handed over and sent is left at its
    // default.
    call.sentLength = length;
    return Driver().Call(call, [&](DeviceModel& model, JournalEntry& entry) -> TUsbAudioStatus {
        if (recipient != 0 || reserved != 0) return StatusRequestRejected;
        TUsbAudioStatus status = model.FrontPanelRead(request, value, index, static_cast<std::uint8_t*>(data), length);
        if (status != 0) return status;
        // Reached only after a successful read; after a failed one the buffer may hold the
        // caller's old bytes, which must not be journaled as the device's answer.
        Record(entry, data, length);
        if (transferred) *transferred = length;
        return 0;
    });
}

// --- driver information and ASIO -------------------------------------------

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetDriverInfo(void* info, std::uint32_t infoSize) {
    if (!info || infoSize == 0) return StatusInvalidParameter;
    return NotSupported(DriverCall(FnGetDriverInfo, false, false));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetASIOInstanceInfo(std::uint32_t instance, AsioInstanceRecord* info) {
    // ASIO instances are named by number instead of by handle, and there is only number 0.
    if (!info || instance != 0) return StatusInvalidParameter;
    // Without a handle to check, needsDevice is what makes this call depend on the device being
    // there.
    CallShape call = DriverCall(FnGetASIOInstanceInfo, true, true);
    call.target = instance;
    return Driver().Call(call, [&](DeviceModel& model, JournalEntry& entry) {
        model.AsioRecord(*info);
        entry.length = sizeof *info;
        Record(entry, info, sizeof *info);
        return TUsbAudioStatus(0);
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_SetASIOBufferPreferredSize(std::uint32_t instance, std::uint32_t preferredSizeReserved,
                                                                   std::uint32_t sizeSamples, std::uint32_t options) {
    if (instance != 0) return StatusInvalidParameter;
    // The three arguments are put in a row so that the journal can show them as one block of 12
    // bytes. The array lives on the stack and has to outlast the Call that reads it through
    // call.sent.
    const std::uint32_t sent[3] = {preferredSizeReserved, sizeSamples, options};
    CallShape call = DriverCall(FnSetASIOBufferPreferredSize, true, true);
    call.target = sizeSamples;
    call.sent = sent;
    call.sentLength = sizeof sent;
    return Driver().Call(call, [&](DeviceModel& model, JournalEntry&) {
        // preferredSizeReserved is passed on as well, so that the model can judge all three words
        // and not just the size.
        return model.SetAsioBuffer(preferredSizeReserved, sizeSamples, options);
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetDeviceUsbMode(TUsbAudioHandle handle, std::uint32_t* mode) {
    if (!mode) return StatusInvalidParameter;
    return NotSupported(DeviceCall(FnGetDeviceUsbMode, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetClientInfo(std::uint32_t maxCount, void* clients, std::uint32_t* count) {
    if (!count || (!clients && maxCount != 0)) return StatusInvalidParameter;
    return NotSupported(DriverCall(FnGetClientInfo, false, false));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetDeviceStreamingMode(TUsbAudioHandle handle, std::uint32_t* mode) {
    if (!mode) return StatusInvalidParameter;
    return NotSupported(DeviceCall(FnGetDeviceStreamingMode, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_SetDeviceStreamingMode(TUsbAudioHandle handle, std::uint32_t mode) {
    // The refused mode is still journaled as the target, so the journal shows what the program
    // tried to set.
    return NotSupported(DeviceCall(FnSetDeviceStreamingMode, handle, mode));
}

// --- firmware update (the V-QT7 offers none through this library) -----------

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_LoadFirmwareImageFromBuffer(TUsbAudioHandle handle, const void* image, std::uint32_t size) {
    // The image is not read or kept, so the other firmware functions do not depend on an earlier
    // load.
    if (!image || size == 0) return StatusInvalidParameter;
    return NotSupported(DeviceCall(FnLoadFirmwareImageFromBuffer, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_LoadFirmwareImageFromFile(TUsbAudioHandle handle, const wchar_t* path) {
    // Only the pointer is tested. The file is never opened, so a path that does not exist gives
    // the same answer as a good one.
    if (!path) return StatusInvalidParameter;
    return NotSupported(DeviceCall(FnLoadFirmwareImageFromFile, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetFirmwareImageSize(TUsbAudioHandle handle, std::uint32_t* size) {
    if (!size) return StatusInvalidParameter;
    return NotSupported(DeviceCall(FnGetFirmwareImageSize, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_UnloadFirmwareImage(TUsbAudioHandle handle) {
    return NotSupported(DeviceCall(FnUnloadFirmwareImage, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetFirmwareImage(TUsbAudioHandle handle, void* buffer, std::uint32_t bufferSize) {
    if (!buffer || bufferSize == 0) return StatusInvalidParameter;
    return NotSupported(DeviceCall(FnGetFirmwareImage, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_StartDfuDownload(TUsbAudioHandle handle, std::uint32_t flags) {
    // The flags are not checked, only journaled as the target, as in the other two functions that
    // start a transfer.
    return NotSupported(DeviceCall(FnStartDfuDownload, handle, flags));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_StartDfuUpload(TUsbAudioHandle handle, std::uint32_t flags) {
    return NotSupported(DeviceCall(FnStartDfuUpload, handle, flags));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_StartDfuRevertToFactoryImage(TUsbAudioHandle handle, std::uint32_t flags) {
    return NotSupported(DeviceCall(FnStartDfuRevertToFactoryImage, handle, flags));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetDfuStatus(TUsbAudioHandle handle, std::uint32_t* bytesCurrent, std::uint32_t* bytesTotal,
                                                     TUsbAudioStatus* dfuStatus) {
    // All three outputs are required, yet none is written, because the call ends in
    // StatusNotSupported. Callers have to look at the returned status and not at dfuStatus.
    if (!bytesCurrent || !bytesTotal || !dfuStatus) return StatusInvalidParameter;
    return NotSupported(DeviceCall(FnGetDfuStatus, handle));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_EndDfuProc(TUsbAudioHandle handle) {
    return NotSupported(DeviceCall(FnEndDfuProc, handle));
}

// --- DSP properties ------------------------------------------------------------

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_GetDspProperty(TUsbAudioHandle handle, void* record, std::uint32_t length) {
    if (!record) return StatusInvalidParameter;
    CallShape call = DspCall(FnGetDspProperty, handle, record, length);
    return Driver().Call(call, [&](DeviceModel& model, JournalEntry& entry) {
        // The record is both question and answer: the model reads the property from it and writes
        // the result into the same memory.
        TUsbAudioStatus status = model.GetDspProperty(static_cast<std::uint8_t*>(record), length);
        // After a failure the record is not an answer, so nothing is copied into the entry.
        if (status == 0) Record(entry, record, length);
        return status;
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_SetDspProperty(TUsbAudioHandle handle, const void* record, std::uint32_t length) {
    if (!record) return StatusInvalidParameter;
    CallShape call = DspCall(FnSetDspProperty, handle, record, length);
    // Unlike a get, nothing is recorded from within the lambda: the record that was sent is
    // already attached to the call by DspCall.
    return Driver().Call(call, [&](DeviceModel& model, JournalEntry&) {
        return model.SetDspProperty(static_cast<const std::uint8_t*>(record), length);
    });
}

// --- statistics and status texts -------------------------------------------

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_QueryDriverStatistics(void* statistics, std::uint32_t size) {
    if (!statistics || size == 0) return StatusInvalidParameter;
    return NotSupported(DriverCall(FnQueryDriverStatistics, false, false));
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_ResetDriverStatistics(void) {
    return NotSupported(DriverCall(FnResetDriverStatistics, false, false));
}

// Never returns null, so the result can go straight into a message. The caller must not free it.
const wchar_t* TUSBAUDIO_API TUSBAUDIO_StatusCodeStringW(TUsbAudioStatus status) { return NameOf(status).wide; }

const char* TUSBAUDIO_API TUSBAUDIO_StatusCodeStringA(TUsbAudioStatus status) { return NameOf(status).narrow; }

// --- ASIO device preference ----------------------------------------------------

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_SetPreferredASIODevice(TUsbAudioHandle handle) {
    return Driver().Call(DeviceCall(FnSetPreferredASIODevice, handle), [](DeviceModel&, JournalEntry&) {
        // Written directly to the shared state, past the model, so the model queues no
        // notification for it. The value is a plain flag, since there is only one device to
        // prefer.
        Driver().Layout().device.preferredAsioDevice = 1;
        return TUsbAudioStatus(0);
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_ClearPreferredASIODevice(void) {
    // Needs neither a handle nor a device, so the preference can also be withdrawn while nothing
    // is plugged. It is journaled because it changes the state.
    return Driver().Call(DriverCall(FnClearPreferredASIODevice, true, false), [](DeviceModel&, JournalEntry&) {
        Driver().Layout().device.preferredAsioDevice = 0;
        return TUsbAudioStatus(0);
    });
}

TUsbAudioStatus TUSBAUDIO_API TUSBAUDIO_QueryDeviceStatistics(TUsbAudioHandle handle, void* statistics, std::uint32_t size) {
    if (!statistics || size == 0) return StatusInvalidParameter;
    return NotSupported(DeviceCall(FnQueryDeviceStatistics, handle));
}

}  // extern "C"

// Every export has exactly the type of the contract.
#define VQT7SIM_SAME_TYPE(name) \
    static_assert(std::is_same_v<decltype(&TUSBAUDIO_##name), TUSBAUDIO_##name##_t>, #name);
// A different parameter, return type or calling convention stops the build with the function's
// name, instead of damaging the stack of a program that loads the function by name. Only functions
// listed in VQT7SIM_FOR_EACH_FUNCTION are compared.
VQT7SIM_FOR_EACH_FUNCTION(VQT7SIM_SAME_TYPE)
#undef VQT7SIM_SAME_TYPE
