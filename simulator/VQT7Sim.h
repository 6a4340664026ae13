// The simulated V-QT7 behind tusbaudioapi.dll: what the library answers
// besides the records of device/TUsbAudioApi.h (its own status values, the
// meaning of each notification kind, the device's fixed tables) and the
// test-hook exports through which tests and vqt7sim.exe drive the device
// from the hardware side. SimControl.h wraps the hooks in a small class.
//
// One device exists per value of the environment variable VQT7SIM_INSTANCE
// (a fixed default without it). Its state is shared by every process of the
// Wine prefix and kept in a file under the temporary folder, so it outlives
// the processes that use it until a factory reset.
#pragma once

#include <windows.h>
#include <cstddef>
#include <cstdint>

#include "device/TUsbAudioApi.h"

namespace vqt7sim {

// ---------------------------------------------------------------------------
// Status values returned by the library (0 = success). They are chosen apart
// from the panel's own 0xEE000030 and 0xEE000060.
enum Status : TUsbAudioStatus {
    StatusInvalidHandle = 0xE5100001,        // not a handle of this library, or closed
    StatusDeviceRemoved = 0xE5100002,        // the handle was opened before the device was unplugged
    StatusInvalidParameter = 0xE5100003,     // null pointer, bad direction, instance, flags or value
    StatusBufferTooSmall = 0xE5100004,       // the caller's array or buffer is too short; counts report the size needed
    StatusNotSupported = 0xE5100005,         // a function the V-QT7 has no use for (arguments checked first)
    StatusRequestRejected = 0xE5100006,      // the device stalled the request: bad request code, selector,
                                             // channel word, length, DSP tag, id, record length or address
    StatusTimeout = 0xE5100007,              // no answer within the caller's time-out
    StatusNoMoreNotifications = 0xE5100008,  // TUSBAUDIO_ReadDeviceNotification: the queue is empty
    StatusMeteringOff = 0xE5100009,          // meter block read while metering is switched off
    StatusClockNotValid = 0xE510000A,        // selecting a clock source that has no valid signal
    StatusClockLocked = 0xE510000B,          // sample rate other than the S/PDIF signal's while on the S/PDIF clock
    StatusNoSuchDevice = 0xE510000C,         // device index beyond the device count (unplugged, or "no device")
    StatusStateUnavailable = 0xE510000D,     // the shared device state could not be created or opened
    StatusInjectedFailure = 0xE510000E,      // suggested status for injected faults (vqt7sim.exe uses it)
    StatusNoListenerSlot = 0xE510000F,       // a registration needs the process's change worker, but 64 live
                                             // processes watch the device already
};

// ---------------------------------------------------------------------------
// Device notifications (TUSBAUDIO_ReadDeviceNotification). Every change
// queues one notification per kind it affects on every registration of every
// process, whoever made the change, and sets the registration's event. A
// registration is made per device handle with a non-zero category filter (all
// kinds are delivered; the V-QT7 has one category) and flags 0; filter 0
// cancels it, and so does closing the handle. Each queue holds at most
// MaxQueuedNotifications; further ones are dropped until it is drained.
//
// The data buffer receives the 32-bit payload listed (dataLength 4), or
// nothing (dataLength 0); a buffer of 1..3 bytes gets StatusBufferTooSmall
// and the notification stays queued. Notifications of a flood
// (VQT7SIM_FloodNotifications) carry no payload. Unplugging ends the
// registrations of the old handles with them.
//
// A process's first registration (device or plug-and-play notifications)
// starts its change worker, which takes one of 64 slots that all processes
// of the prefix share. With every slot held by a live process it fails with
// StatusNoListenerSlot and is not made; the slots of processes that ended
// without unregistering are taken over.
//
// 1   NotifySampleRateChanged: the current sample rate changed (by
//     TUSBAUDIO_SetSampleRate, or by switching to the S/PDIF clock).
//     Payload: the new rate in Hz.
// 2   NotifyStreamFormatChanged: the current stream format of one direction
//     changed (TUSBAUDIO_SetCurrentStreamFormat, or the old format is not
//     available at a new rate). Payload: the direction, 1 input, 0 output.
// 5   NotifyStreamFormatListChanged: the supported formats of one direction
//     changed because the rate crossed 96 kHz. Payload: the direction.
// 7   NotifyAsioStatusChanged: a field of the ASIO instance record changed:
//     active flag, DSD mode, buffer size, safe mode, or the rate and with it
//     the latencies. No payload.
// 8   NotifyClockSourceChanged: the current clock source changed (selected,
//     or the device fell back to the internal clock when the S/PDIF signal
//     was lost). Payload: the new clock source id.
// 9   NotifyClockSourceStatusChanged: a clock source became valid or
//     invalid (S/PDIF lock gained or lost). Payload: that clock source id.
// 100 NotifyClockListChanged: the rate a clock source reports changed (the
//     internal clock follows the sample rate, S/PDIF the incoming signal).
//     No payload.
constexpr std::uint32_t MaxQueuedNotifications = 4096;

// ---------------------------------------------------------------------------
// The device. Counts in the order of DSP properties 100..105.
constexpr std::uint32_t DefaultApiVersion = (5u << 16) | 2u;   // 5.2
constexpr std::uint32_t DefaultDspVersion = 2;
constexpr std::uint32_t CountSlots = 6;
enum CountSlot : std::uint32_t {
    CountOutputs = 0,    // property 100, destination type 1
    CountInputs = 1,     // property 101, source type 1
    CountPlayback = 2,   // property 102, source type 0
    CountDirect = 3,     // property 103, destination type 0
    CountPlayback2 = 4,  // property 104, source type 2
    CountRecord = 5,     // property 105, destination type 2
};
constexpr std::uint32_t DefaultCounts[CountSlots] = {4, 4, 4, 4, 2, 6};
constexpr std::uint32_t MaxChannelsPerGroup = 8;   // the most a count override may report
constexpr std::uint32_t GroupTypes = 3;            // source types 0..2, destination types 0..2

constexpr std::uint32_t DspPropertyTag = 77;
enum DspPropertyId : std::uint32_t {
    PropDspVersion = 42,
    PropCountOutputs = 100,
    PropCountInputs = 101,
    PropCountPlayback = 102,
    PropCountDirect = 103,
    PropCountPlayback2 = 104,
    PropCountRecord = 105,
    PropCrosspointGain = 200,
    PropMeteringEnable = 300,
    PropMeterBlock = 301,
};
constexpr std::uint32_t UnityGain = 0x01000000;

// Levels in hundredths of a dB, 0 = full scale. Meters never read below
// SilentLevel; a source set to SilentLevel or below carries no signal.
constexpr std::int32_t SilentLevel = -12000;

// Front panel: vendor request 3 writes, 0 reads. Channel word =
// (direction << 8) | channel. Selectors 0 and 1 take the channel words
// 0x0001..0x0004 and 0x0101, selectors 2 and 4 only 0x0001, selector 3
// (read only, 4 bytes) only 0x0000. Every other request is rejected.
constexpr std::uint8_t FrontPanelWriteRequest = 3;
constexpr std::uint8_t FrontPanelReadRequest = 0;
enum FrontPanelSelector : std::uint16_t {
    SelLevel = 0,        // output: attenuation byte b, 0.5 dB per step, 228 and above silent; input 1: gain, 255 - step
    SelMute = 1,         // non-zero = muted
    SelPhantom = 2,      // 48 V on input 1
    SelSerial = 3,
    SelOutputLevel = 4,  // +4 dBu on outputs 1/2
};
constexpr std::uint16_t ChannelWordInput1 = 0x0101;

constexpr std::uint32_t SampleRateCount = 6;
constexpr std::uint32_t SampleRates[SampleRateCount] = {44100, 48000, 88200, 96000, 176400, 192000};
constexpr std::uint32_t DefaultSampleRate = 48000;
constexpr std::uint32_t HighRateThreshold = 96000;   // above it only the two-channel format remains

// Stream formats, the same ids in both directions.
enum StreamFormatId : std::uint32_t {
    FormatMulti24 = 1,    // 6 channels, 24 bits
    FormatMulti16 = 2,    // 6 channels, 16 bits
    FormatMulti32 = 3,    // 6 channels, 32 bits
    FormatStereo24 = 4,   // 2 channels, 24 bits; the only format above 96 kHz
};

enum ClockSourceId : std::uint32_t {
    ClockInternal = 1,   // always valid, runs at the current sample rate
    ClockSpdif = 2,      // valid only while a signal is locked; runs at the signal's rate
};

// ASIO instance 0. Latencies in samples: input = buffer + rate / 1000 + 11,
// output = buffer + rate / 1000 + 15, plus one more buffer in safe mode.
constexpr std::uint32_t AsioBufferSizeCount = 10;
constexpr std::uint32_t AsioBufferSizes[AsioBufferSizeCount] = {8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096};
constexpr std::uint32_t DefaultAsioBufferSize = 256;
constexpr std::uint32_t AsioPreferredSizeWord = 1;   // word at 0x04 of the record, expected back unchanged

// ---------------------------------------------------------------------------
// Every exported function, without its "TUSBAUDIO_" prefix, in the order of
// the names the panel binds.
#define VQT7SIM_FOR_EACH_FUNCTION(X) \
    X(GetApiVersion) X(CheckApiVersion) X(RegisterPnpNotification) X(UnregisterPnpNotification) \
    X(EnumerateDevices) X(GetDeviceCount) X(OpenDeviceByIndex) X(OpenDeviceByChannelIdString) X(CloseDevice) \
    X(GetDeviceProperties) X(GetDeviceInstanceIdString) X(GetDeviceContainerIdString) \
    X(GetChannelIndexForChannelIdString) X(GetChannelIdString) X(RegisterDeviceNotification) \
    X(ReadDeviceNotification) X(GetSupportedSampleRates) X(GetCurrentSampleRate) X(SetSampleRate) \
    X(GetSupportedClockSources) X(GetClockSourceStatus) X(GetCurrentClockSource) X(SetCurrentClockSource) \
    X(GetSupportedStreamFormats) X(GetCurrentStreamFormat) X(SetCurrentStreamFormat) \
    X(GetStreamFormatSelectionMode) X(GetChannelProperties) X(GetChannelInfo) X(GetVolumeMuteInfo) \
    X(GetVolume) X(SetVolume) X(GetMute) X(SetMute) X(GetUsbConfigDescriptor) X(GetUsbStringDescriptorString) \
    X(AudioControlRequestSet) X(AudioControlRequestGet) X(ClassVendorRequestOut) X(ClassVendorRequestIn) \
    X(GetDriverInfo) X(GetASIOInstanceInfo) X(SetASIOBufferPreferredSize) X(GetDeviceUsbMode) X(GetClientInfo) \
    X(GetDeviceStreamingMode) X(SetDeviceStreamingMode) X(LoadFirmwareImageFromBuffer) \
    X(LoadFirmwareImageFromFile) X(GetFirmwareImageSize) X(UnloadFirmwareImage) X(GetFirmwareImage) \
    X(StartDfuDownload) X(StartDfuUpload) X(StartDfuRevertToFactoryImage) X(GetDfuStatus) X(EndDfuProc) \
    X(GetDspProperty) X(SetDspProperty) X(QueryDriverStatistics) X(ResetDriverStatistics) X(StatusCodeStringW) \
    X(StatusCodeStringA) X(SetPreferredASIODevice) X(ClearPreferredASIODevice) X(QueryDeviceStatistics)

// The exported functions, numbered for the journal and for fault injection:
// Fn<name> for TUSBAUDIO_<name>, from 1 (FnGetApiVersion) in the order above.
enum SimFunction : std::uint32_t {
    FnAny = 0,   // in a fault: every function
#define VQT7SIM_ENUMERATOR(name) Fn##name,
    VQT7SIM_FOR_EACH_FUNCTION(VQT7SIM_ENUMERATOR)
#undef VQT7SIM_ENUMERATOR
    FnCount
};
static_assert(FnCount == 67, "66 exports, numbered from 1");

// The name of a function without its "TUSBAUDIO_" prefix ("?" for others).
inline const char* FunctionName(std::uint32_t function) {
#define VQT7SIM_NAME(name) #name,
    static const char* const names[FnCount] = {"Any", VQT7SIM_FOR_EACH_FUNCTION(VQT7SIM_NAME)};
#undef VQT7SIM_NAME
    return function < FnCount ? names[function] : "?";
}

#pragma pack(push, 1)

// One request that reached the device. The journal holds every call made on a
// valid device handle or ASIO instance (and TUSBAUDIO_OpenDeviceByIndex),
// except TUSBAUDIO_ReadDeviceNotification, which only drains the library's
// own queue. Calls refused for a null pointer or a bad handle never reach
// the device and are not journaled; rejected and faulted requests are, with
// the status they got.
//   request: vendor request code, or DSP property id; 0 for other functions
//   target:  vendor selector, DSP word 2 (the crosspoint address, the
//            metering switch), or the call's main argument (rate, clock id,
//            format id, buffer size, device index)
//   channel: vendor channel word, or the direction of stream-format calls
//   length:  data length of the request (vendor length, DSP record length)
//   data:    the first bytes sent (out, set) or received (in, get; only on
//            success)
struct JournalEntry {
    std::uint64_t sequence;   // counts from 1 since the last clear
    std::uint32_t function;   // SimFunction
    std::uint32_t request;
    std::uint32_t target;
    std::uint32_t channel;
    std::uint32_t length;
    TUsbAudioStatus status;
    std::uint32_t processId;
    std::uint8_t data[16];
};
static_assert(sizeof(JournalEntry) == 52);
static_assert(offsetof(JournalEntry, data) == 36);
constexpr std::uint32_t JournalCapacity = 4096;   // the oldest entries are dropped beyond it

constexpr std::uint32_t Any = 0xFFFFFFFF;

// A fault: the first matching call gets `status` (after `delayMs`), without
// doing anything else. status 0 only delays the call, which then goes on as
// usual. A delay beyond the call's own time-out (vendor and audio-control
// requests; a time-out of 0 waits without limit) ends after that time-out
// with StatusTimeout. `times` is the number of calls it hits before it
// expires; 0 = until cleared. Faults reach every export that returns a
// status, journaled or not (TUSBAUDIO_EnumerateDevices too).
struct Fault {
    std::uint32_t function;   // SimFunction, FnAny for all
    std::uint32_t request;    // as in the journal, or Any
    std::uint32_t target;     // as in the journal, or Any
    std::uint32_t channel;    // as in the journal, or Any
    TUsbAudioStatus status;
    std::uint32_t delayMs;
    std::uint32_t times;
};
static_assert(sizeof(Fault) == 28);
constexpr std::uint32_t MaxFaults = 16;

// A source's signal: level(t) = levelCentiDb + swingCentiDb * sin(2 pi (t + phaseMs) / periodMs),
// t being the milliseconds of GetTickCount64. swing 0 (or period 0) = steady.
struct SourceSignal {
    std::int32_t levelCentiDb;
    std::int32_t swingCentiDb;
    std::uint32_t periodMs;
    std::uint32_t phaseMs;
};
static_assert(sizeof(SourceSignal) == 16);

// The whole device as VQT7SIM_GetState reports it.
struct DeviceState {
    std::uint32_t plugged;
    std::uint32_t plugGeneration;        // counts the unplugs; a handle belongs to one generation
    std::uint32_t noDevice;              // override: count 0 and no opening while plugged; open handles keep working
    std::uint32_t apiVersion;            // override of TUSBAUDIO_GetApiVersion
    std::int32_t apiCheck;               // TUSBAUDIO_CheckApiVersion: -1 computed, 0 refuses, 1 accepts
    std::uint32_t dspVersion;            // property 42
    std::uint32_t counts[CountSlots];    // properties 100..105
    TUsbAudioStatus meteringRefusal;     // non-zero: switching metering on fails with it
    std::uint32_t meteringEnabled;       // property 300
    std::uint8_t serial[4];
    std::uint8_t level[5];               // selector 0; [0..3] outputs 1..4, [4] input 1
    std::uint8_t mute[5];                // selector 1, the same channels
    std::uint8_t phantom;                // selector 2
    std::uint8_t outputLevel;            // selector 4
    std::uint32_t sampleRate;
    std::uint32_t streamFormat[2];       // [direction]: 0 output, 1 input
    std::uint32_t clockSource;
    std::uint32_t spdifLocked;
    std::uint32_t spdifRate;
    std::uint32_t asioActive;
    std::uint32_t asioDsd;
    std::uint32_t asioBufferSize;
    std::uint32_t asioOptions;
    std::uint32_t preferredAsioDevice;   // set by TUSBAUDIO_SetPreferredASIODevice
    std::uint32_t crosspoint[GroupTypes][MaxChannelsPerGroup][GroupTypes][MaxChannelsPerGroup];
    SourceSignal source[GroupTypes][MaxChannelsPerGroup];   // [source type][index]
};
static_assert(offsetof(DeviceState, serial) == 56);
static_assert(offsetof(DeviceState, sampleRate) == 72);
static_assert(sizeof(DeviceState) == 116 + 4 * 576 + 16 * 24);

#pragma pack(pop)

}  // namespace vqt7sim

// ---------------------------------------------------------------------------
// Test hooks, exported beside the driver API. Each returns 0 or a status
// above (StatusInvalidParameter for a value out of range). Hooks act from the
// hardware side: they are not journaled and not subject to faults, but their
// changes queue notifications and plug-and-play messages like any other.
extern "C" {

typedef TUsbAudioStatus (WINAPI* VQT7SIM_ResetToFactory_t)(void);   // also clears faults and the journal
typedef TUsbAudioStatus (WINAPI* VQT7SIM_SetPlugged_t)(std::uint32_t plugged);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_GetState_t)(vqt7sim::DeviceState* state, std::uint32_t size);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_SetSourceSignal_t)(std::uint32_t type, std::uint32_t index, const vqt7sim::SourceSignal* signal);
// Meter level a destination or source shows now (side 0 source, 1 destination).
typedef TUsbAudioStatus (WINAPI* VQT7SIM_GetLevel_t)(std::uint32_t side, std::uint32_t type, std::uint32_t index, std::int32_t* level);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_SetFrontPanelByte_t)(std::uint16_t selector, std::uint16_t channelWord, std::uint8_t value);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_SetSerialNumber_t)(const std::uint8_t* serial4);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_SetCrosspointGain_t)(std::uint32_t address, std::uint32_t gain);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_SetSpdifLock_t)(std::uint32_t locked, std::uint32_t rate);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_SetAsioState_t)(std::uint32_t active, std::uint32_t dsd);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_AddFault_t)(const vqt7sim::Fault* fault);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_ClearFaults_t)(void);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_GetFaults_t)(vqt7sim::Fault* faults, std::uint32_t maxCount, std::uint32_t* count);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_SetDspVersion_t)(std::uint32_t version);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_SetCounts_t)(const std::uint32_t* counts6);
// apiCheck: -1 computed from the version, 0 refuse, 1 accept.
typedef TUsbAudioStatus (WINAPI* VQT7SIM_SetApiVersion_t)(std::uint32_t version, std::int32_t apiCheck);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_SetNoDevice_t)(std::uint32_t noDevice);
// status 0 accepts metering again.
typedef TUsbAudioStatus (WINAPI* VQT7SIM_RefuseMetering_t)(TUsbAudioStatus status);
// kind 0 cycles through the seven kinds.
typedef TUsbAudioStatus (WINAPI* VQT7SIM_FloodNotifications_t)(std::uint32_t kind, std::uint32_t count);
// Copies the oldest entries first; count receives the number held.
typedef TUsbAudioStatus (WINAPI* VQT7SIM_ReadJournal_t)(vqt7sim::JournalEntry* entries, std::uint32_t maxCount, std::uint32_t* count);
typedef TUsbAudioStatus (WINAPI* VQT7SIM_ClearJournal_t)(void);

}  // extern "C"
