// The user-mode API of the V-QT7's USB audio class driver: the calling
// convention, the records it exchanges and one function-pointer type per
// exported function. This is the whole contract between the panel and the
// driver library; the panel binds the functions at run time by name.
#pragma once

#include <windows.h>
#include <cstddef>
#include <cstdint>

// Fixes the binary interface to the driver library: status and handle types, byte-exact records
// and the function signatures. A caller opens a device, passes the handle to the device functions
// and closes it at the end, while the ASIO instance functions take an instance number instead.
// Records are filled through plain pointers, so their packing and size must match what the driver
// writes. The calling convention has to match as well, since on 32-bit Windows a wrong one upsets
// the stack.
#define TUSBAUDIO_API WINAPI

typedef std::uint32_t TUsbAudioStatus;   // 0 = success
typedef void* TUsbAudioHandle;          // an open device

namespace tusbaudio {

constexpr TUsbAudioStatus StatusSuccess = 0;

// Device notification kinds delivered by TUSBAUDIO_ReadDeviceNotification.
enum NotificationKind : std::uint32_t {
    // The numbering has gaps, so a switch over the kind needs a path for values not named here.
    NotifySampleRateChanged = 1,
    NotifyStreamFormatChanged = 2,       // input or output stream format changed
    NotifyStreamFormatListChanged = 5,   // the set of supported stream formats changed
    NotifyAsioStatusChanged = 7,         // ASIO active, mode, buffer size or latencies changed
    NotifyClockSourceChanged = 8,        // the current clock source changed
    NotifyClockSourceStatusChanged = 9,  // a clock source became valid or invalid
    NotifyClockListChanged = 100,        // the set of clock sources or their rates changed
};

// Plug-and-play message wParam values.
constexpr WPARAM PnpDeviceArrived = 1;
// Arrival and removal come as the wParam of the window message whose number was given at
// registration.
constexpr WPARAM PnpDeviceRemoved = 2;

// Counts characters, not bytes: at two bytes each the field takes 256 bytes, from offset 524 to
// 780.
constexpr unsigned ProductNameChars = 128;

#pragma pack(push, 1)

// 1040 bytes, filled by TUSBAUDIO_GetDeviceProperties.
struct DeviceProperties {
    // Three 4-byte ids put the first string at 12, and each 256-byte string moves the next field
    // on: 268, 524, 780.
    std::uint32_t usbVendorId;                 // 0
    std::uint32_t usbProductId;                // 4
    std::uint32_t usbRevisionId;               // 8
    wchar_t serialNumberString[128];           // 12
    wchar_t manufacturerString[128];           // 268
    // Reads must stop at ProductNameChars, since a name that fills the field has no terminator.
    wchar_t productString[ProductNameChars];   // 524
    std::uint32_t flags;                       // 780
    // Unused by the panel's named fields but part of the size: 784 + 256 = 1040.
    std::uint8_t reserved[256];                // 784
};
// TUSBAUDIO_GetDeviceProperties is given no size, so a struct shorter than the driver expects
// would be written past its end.
static_assert(sizeof(DeviceProperties) == 1040);
static_assert(offsetof(DeviceProperties, productString) == 524);

// 332 bytes, one supported or current stream format.
struct StreamFormatRecord {
    // This is the value TUSBAUDIO_SetCurrentStreamFormat takes, so a format is chosen by id and
    // not by its place in the list.
    std::uint32_t formatId;              // 0; 0 = none
    std::uint32_t bitsPerSample;         // 4
    std::uint32_t numberOfChannels;      // 8
    wchar_t formatName[128];             // 12
    // Keeps the record at 268 + 64 = 332 bytes, which is also the step from one record to the next
    // in a list.
    std::uint8_t reserved[64];           // 268
};
// A wrong size would shift every record after the first when the driver fills an array.
static_assert(sizeof(StreamFormatRecord) == 332);
static_assert(offsetof(StreamFormatRecord, numberOfChannels) == 8);

// 340 bytes, one clock source.
struct ClockSourceRecord {
    // Identifies the source in TUSBAUDIO_SetCurrentClockSource and TUSBAUDIO_GetClockSourceStatus.
    std::uint32_t clockSourceId;         // 0x00
    std::uint32_t clockSourceUnitId;     // 0x04
    std::uint32_t clockSelectorPin;      // 0x08
    // Test for non-zero rather than for 1.
    std::uint32_t clockIsValid;          // 0x0C; non-zero = locked and usable
    std::uint32_t sampleRate;            // 0x10; Hz
    wchar_t clockNameString[128];        // 0x14
    // The name ends at 0x14 + 256 = 0x114, and these 64 bytes bring the record to 340.
    std::uint8_t reserved[64];           // 0x114
};
static_assert(sizeof(ClockSourceRecord) == 340);
static_assert(offsetof(ClockSourceRecord, clockIsValid) == 0x0C);
static_assert(offsetof(ClockSourceRecord, sampleRate) == 0x10);

// Sets the record's size too: 36 bytes of fields plus 40 x 4 bytes of sizes make 196.
constexpr std::uint32_t AsioMaxBufferSizes = 40;
// A mask to test with a bitwise and; comparing the whole options field would fail as soon as
// another bit is set.
constexpr std::uint32_t AsioOptionSafeMode = 0x10000;   // bit 16 of the option bits
constexpr std::uint32_t AsioModeDsd = 0x1;              // bit 0 of the mode field

// 196 bytes, the state of one ASIO instance.
struct AsioInstanceRecord {
    std::uint32_t sampleRate;                          // 0x00; Hz
    // Goes back unchanged as the second argument of TUSBAUDIO_SetASIOBufferPreferredSize, so read
    // the record before setting a size.
    std::uint32_t preferredSizeReserved;               // 0x04; passed back when the size is set
    std::uint32_t isActive;                            // 0x08; non-zero while a host streams
    std::uint32_t mode;                                // 0x0C; bit 0 = DSD
    std::uint32_t options;                             // 0x10; bit 16 = safe mode
    // Divide by sampleRate for a time: 480 samples at 48000 Hz are 10 ms. A rate of 0 has to be
    // ruled out first.
    std::uint32_t inputLatency;                        // 0x14; samples
    std::uint32_t outputLatency;                       // 0x18; samples
    std::uint32_t currentBufferSize;                   // 0x1C; samples
    // A loop over bufferSizes must also stop at AsioMaxBufferSizes, because the array has 40
    // places whatever this field holds.
    std::uint32_t bufferSizeCount;                     // 0x20
    std::uint32_t bufferSizes[AsioMaxBufferSizes];     // 0x24
};
// TUSBAUDIO_GetASIOInstanceInfo takes no size either, so this check is what keeps both sides in
// step.
static_assert(sizeof(AsioInstanceRecord) == 196);
static_assert(offsetof(AsioInstanceRecord, bufferSizes) == 0x24);

#pragma pack(pop)

}  // namespace tusbaudio

extern "C" {

// Version functions.
typedef std::uint32_t (TUSBAUDIO_API* TUSBAUDIO_GetApiVersion_t)(void);
// The result is declared as a plain number and not as a TUsbAudioStatus, so the rule that 0 means
// success is not to be assumed here.
typedef std::uint32_t (TUSBAUDIO_API* TUSBAUDIO_CheckApiVersion_t)(std::uint32_t major, std::uint32_t minor);

// Main group.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_RegisterPnpNotification_t)(
    HANDLE arrivalEvent, HANDLE removalEvent, HWND window, UINT message, std::uint32_t flags);
// Needs no handle, which lets the connection's destructor call it after the device is closed.
typedef void (TUSBAUDIO_API* TUSBAUDIO_UnregisterPnpNotification_t)(void);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_EnumerateDevices_t)(void);
// Returns the count itself, leaving no separate status to tell a failure from an empty list.
typedef std::uint32_t (TUSBAUDIO_API* TUSBAUDIO_GetDeviceCount_t)(void);
// The handle comes back through the pointer and counts only when the status is 0; it is given back
// with TUSBAUDIO_CloseDevice.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_OpenDeviceByIndex_t)(std::uint32_t index, TUsbAudioHandle* handle);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_OpenDeviceByChannelIdString_t)(const wchar_t* channelId, TUsbAudioHandle* handle);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_CloseDevice_t)(TUsbAudioHandle handle);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetDeviceProperties_t)(TUsbAudioHandle handle, tusbaudio::DeviceProperties* properties);
// maxChars is in characters, so pass the array's element count and not its sizeof, which is twice
// as large.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetDeviceInstanceIdString_t)(TUsbAudioHandle handle, wchar_t* buffer, std::uint32_t maxChars);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetDeviceContainerIdString_t)(TUsbAudioHandle handle, wchar_t* buffer, std::uint32_t maxChars);
// Goes the opposite way to TUSBAUDIO_GetChannelIdString: from an id string to a direction and an
// index.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetChannelIndexForChannelIdString_t)(TUsbAudioHandle handle, const wchar_t* channelId, std::uint32_t* isInput, std::uint32_t* channelIndex);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetChannelIdString_t)(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex, wchar_t* buffer, std::uint32_t maxChars);
// The event is merely a signal and carries no content; TUSBAUDIO_ReadDeviceNotification fetches
// that. The connection passes a filter with all bits set, and registers again with filter 0 and a
// null event before it closes the handle.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_RegisterDeviceNotification_t)(TUsbAudioHandle handle, std::uint32_t categoryFilter, HANDLE event, std::uint32_t flags);
// One wake-up can stand for several queued notifications, so a reader should not stop after the
// first.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_ReadDeviceNotification_t)(TUsbAudioHandle handle, std::uint32_t* kind, std::uint8_t* data, std::uint32_t dataSize, std::uint32_t* dataLength);
// maxCount is the capacity of rates in elements, and the number found comes back through count.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetSupportedSampleRates_t)(TUsbAudioHandle handle, std::uint32_t maxCount, std::uint32_t* rates, std::uint32_t* count);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetCurrentSampleRate_t)(TUsbAudioHandle handle, std::uint32_t* rate);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_SetSampleRate_t)(TUsbAudioHandle handle, std::uint32_t rate);
// The capacity is in records: an array of 16 sources is 5440 bytes, but maxCount is 16.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetSupportedClockSources_t)(TUsbAudioHandle handle, std::uint32_t maxCount, tusbaudio::ClockSourceRecord* sources, std::uint32_t* count);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetClockSourceStatus_t)(TUsbAudioHandle handle, std::uint32_t clockSourceId, std::uint32_t* isValid);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetCurrentClockSource_t)(TUsbAudioHandle handle, tusbaudio::ClockSourceRecord* source);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_SetCurrentClockSource_t)(TUsbAudioHandle handle, std::uint32_t clockSourceId);
// Inputs and outputs have separate lists, so reading both takes two calls that differ in isInput.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetSupportedStreamFormats_t)(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t maxCount, tusbaudio::StreamFormatRecord* formats, std::uint32_t* count);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetCurrentStreamFormat_t)(TUsbAudioHandle handle, std::uint32_t isInput, tusbaudio::StreamFormatRecord* format);
// Takes the formatId of a listed record, for the same direction the list was read with.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_SetCurrentStreamFormat_t)(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t formatId);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetStreamFormatSelectionMode_t)(TUsbAudioHandle handle, std::uint32_t* mode);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetChannelProperties_t)(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t maxCount, void* channels, std::uint32_t* count);
// The untyped record comes with its size, unlike the typed records above, whose size is fixed by
// their declaration.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetChannelInfo_t)(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex, void* info, std::uint32_t infoSize);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetVolumeMuteInfo_t)(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex, void* info, std::uint32_t infoSize);
// The volume is signed, so it must not pass through an unsigned variable before it is compared.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetVolume_t)(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex, std::int32_t* volume);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_SetVolume_t)(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex, std::int32_t volume);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetMute_t)(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex, std::uint32_t* mute);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_SetMute_t)(TUsbAudioHandle handle, std::uint32_t isInput, std::uint32_t channelIndex, std::uint32_t mute);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetUsbConfigDescriptor_t)(TUsbAudioHandle handle, std::uint8_t* buffer, std::uint32_t bufferSize, std::uint32_t* length);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetUsbStringDescriptorString_t)(TUsbAudioHandle handle, std::uint8_t index, std::uint16_t languageId, wchar_t* buffer, std::uint32_t maxChars);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_AudioControlRequestSet_t)(TUsbAudioHandle handle, std::uint8_t entityId, std::uint8_t request, std::uint8_t controlSelector, std::uint8_t channelOrMixerControl, const void* data, std::uint32_t length, std::uint32_t* transferred, std::uint32_t timeoutMs);
// Length is the space offered and transferred the number of bytes moved, which may be fewer for a
// USB control read.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_AudioControlRequestGet_t)(TUsbAudioHandle handle, std::uint8_t entityId, std::uint8_t request, std::uint8_t controlSelector, std::uint8_t channelOrMixerControl, void* data, std::uint32_t length, std::uint32_t* transferred, std::uint32_t timeoutMs);
// recipient and reserved are 0 for the V-QT7; value carries the selector and
// index the channel word.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_ClassVendorRequestOut_t)(TUsbAudioHandle handle, std::uint32_t recipient, std::uint32_t reserved, std::uint8_t request, std::uint16_t value, std::uint16_t index, std::uint32_t length, const void* data, std::uint32_t* transferred, std::uint32_t timeoutMs);
// The serial number read passes request 0, value 3, index 0 and length 4, with 500 ms as the
// time-out.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_ClassVendorRequestIn_t)(TUsbAudioHandle handle, std::uint32_t recipient, std::uint32_t reserved, std::uint8_t request, std::uint16_t value, std::uint16_t index, std::uint32_t length, void* data, std::uint32_t* transferred, std::uint32_t timeoutMs);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetDriverInfo_t)(void* info, std::uint32_t infoSize);
// The instance number has no link in this signature to a device handle.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetASIOInstanceInfo_t)(std::uint32_t instance, tusbaudio::AsioInstanceRecord* info);
// The size is in samples: 256 samples at 48000 Hz last about 5.3 ms.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_SetASIOBufferPreferredSize_t)(std::uint32_t instance, std::uint32_t preferredSizeReserved, std::uint32_t sizeSamples, std::uint32_t options);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetDeviceUsbMode_t)(TUsbAudioHandle handle, std::uint32_t* mode);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetClientInfo_t)(std::uint32_t maxCount, void* clients, std::uint32_t* count);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetDeviceStreamingMode_t)(TUsbAudioHandle handle, std::uint32_t* mode);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_SetDeviceStreamingMode_t)(TUsbAudioHandle handle, std::uint32_t mode);
// The image is raw memory, so its byte count has to be passed along; the next function takes a
// path instead.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_LoadFirmwareImageFromBuffer_t)(TUsbAudioHandle handle, const void* image, std::uint32_t size);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_LoadFirmwareImageFromFile_t)(TUsbAudioHandle handle, const wchar_t* path);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetFirmwareImageSize_t)(TUsbAudioHandle handle, std::uint32_t* size);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_UnloadFirmwareImage_t)(TUsbAudioHandle handle);
// TUSBAUDIO_GetFirmwareImageSize gives the size to allocate before this call.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetFirmwareImage_t)(TUsbAudioHandle handle, void* buffer, std::uint32_t bufferSize);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_StartDfuDownload_t)(TUsbAudioHandle handle, std::uint32_t flags);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_StartDfuUpload_t)(TUsbAudioHandle handle, std::uint32_t flags);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_StartDfuRevertToFactoryImage_t)(TUsbAudioHandle handle, std::uint32_t flags);
// The return value concerns this query, while dfuStatus is delivered separately, so look at both.
// Working out a percentage needs a check for a bytesTotal of 0.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetDfuStatus_t)(TUsbAudioHandle handle, std::uint32_t* bytesCurrent, std::uint32_t* bytesTotal, TUsbAudioStatus* dfuStatus);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_EndDfuProc_t)(TUsbAudioHandle handle);
// The record goes both ways: its leading words name the property on entry and the driver fills in
// the values. The length covers the whole record, so a meter block of 30 entries passes 8 + 30 x 8
// = 248.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_GetDspProperty_t)(TUsbAudioHandle handle, void* record, std::uint32_t length);
// Uses the same record shape as the read, with the values filled in by the caller.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_SetDspProperty_t)(TUsbAudioHandle handle, const void* record, std::uint32_t length);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_QueryDriverStatistics_t)(void* statistics, std::uint32_t size);
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_ResetDriverStatistics_t)(void);
// Returns the text directly as a wide string; the next function gives the narrow form.
typedef const wchar_t* (TUSBAUDIO_API* TUSBAUDIO_StatusCodeStringW_t)(TUsbAudioStatus status);
typedef const char* (TUSBAUDIO_API* TUSBAUDIO_StatusCodeStringA_t)(TUsbAudioStatus status);

// 5.1 group.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_SetPreferredASIODevice_t)(TUsbAudioHandle handle);
// Takes no handle, so the preference can be dropped with no device open.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_ClearPreferredASIODevice_t)(void);

// 5.2 group.
typedef TUsbAudioStatus (TUSBAUDIO_API* TUSBAUDIO_QueryDeviceStatistics_t)(TUsbAudioHandle handle, void* statistics, std::uint32_t size);

}  // extern "C"
