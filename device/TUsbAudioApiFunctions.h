// The driver API's exported functions by group, each written as X(name) for
// the export "TUSBAUDIO_" name, so that the table, its binding and its clearing
// come from one list. The order is the order of binding.
#pragma once

// Lists the driver's exports as macros that apply a given X to each name, so one list can declare,
// bind, clear and count the table's entries. The groups follow the API version that a library must
// report before their names are looked up. Within a group every name is required: one missing
// export makes the whole load fail. This first group is bound before the version is known, since
// it is what supplies the version.
#define TUSBAUDIO_VERSION_FUNCTIONS(X) \
    X(GetApiVersion)                   \
    X(CheckApiVersion)

// Bound from version 5.0 on. A name added here must be exported by every library of that version
// or later, otherwise loading it fails.
#define TUSBAUDIO_MAIN_GROUP(X)             \
    X(RegisterPnpNotification)              \
    X(UnregisterPnpNotification)            \
    X(EnumerateDevices)                     \
    X(GetDeviceCount)                       \
    X(OpenDeviceByIndex)                    \
    X(OpenDeviceByChannelIdString)          \
    X(CloseDevice)                          \
    X(GetDeviceProperties)                  \
    X(GetDeviceInstanceIdString)            \
    X(GetDeviceContainerIdString)           \
    X(GetChannelIndexForChannelIdString)    \
    X(GetChannelIdString)                   \
    X(RegisterDeviceNotification)           \
    X(ReadDeviceNotification)               \
    X(GetSupportedSampleRates)              \
    X(GetCurrentSampleRate)                 \
    X(SetSampleRate)                        \
    X(GetSupportedClockSources)             \
    X(GetClockSourceStatus)                 \
    X(GetCurrentClockSource)                \
    X(SetCurrentClockSource)                \
    X(GetSupportedStreamFormats)            \
    X(GetCurrentStreamFormat)               \
    X(SetCurrentStreamFormat)               \
    X(GetStreamFormatSelectionMode)         \
    X(GetChannelProperties)                 \
    X(GetChannelInfo)                       \
    X(GetVolumeMuteInfo)                    \
    X(GetVolume)                            \
    X(SetVolume)                            \
    X(GetMute)                              \
    X(SetMute)                              \
    X(GetUsbConfigDescriptor)               \
    X(GetUsbStringDescriptorString)         \
    X(AudioControlRequestSet)               \
    X(AudioControlRequestGet)               \
    X(ClassVendorRequestOut)                \
    X(ClassVendorRequestIn)                 \
    X(GetDriverInfo)                        \
    X(GetASIOInstanceInfo)                  \
    X(SetASIOBufferPreferredSize)           \
    X(GetDeviceUsbMode)                     \
    X(GetClientInfo)                        \
    X(GetDeviceStreamingMode)               \
    X(SetDeviceStreamingMode)               \
    X(LoadFirmwareImageFromBuffer)          \
    X(LoadFirmwareImageFromFile)            \
    X(GetFirmwareImageSize)                 \
    X(UnloadFirmwareImage)                  \
    X(GetFirmwareImage)                     \
    X(StartDfuDownload)                     \
    X(StartDfuUpload)                       \
    X(StartDfuRevertToFactoryImage)         \
    X(GetDfuStatus)                         \
    X(EndDfuProc)                           \
    X(GetDspProperty)                       \
    X(SetDspProperty)                       \
    X(QueryDriverStatistics)                \
    X(ResetDriverStatistics)                \
    X(StatusCodeStringW)                    \
    X(StatusCodeStringA)

// Looked up from version 5.1 on; with an older library both pointers stay null and the load still
// succeeds.
#define TUSBAUDIO_GROUP_5_1(X)    \
    X(SetPreferredASIODevice)     \
    X(ClearPreferredASIODevice)

// Looked up from version 5.2 on, under the same rule.
#define TUSBAUDIO_GROUP_5_2(X) \
    X(QueryDeviceStatistics)

// A new group must be added here as well as to the binding in Load, or its pointers are neither
// declared nor cleared. Each name also needs a function type called TUSBAUDIO_, the name and _t,
// and the expected count of 66 must be raised.
#define TUSBAUDIO_ALL_FUNCTIONS(X) \
    TUSBAUDIO_VERSION_FUNCTIONS(X) \
    TUSBAUDIO_MAIN_GROUP(X)        \
    TUSBAUDIO_GROUP_5_1(X)         \
    TUSBAUDIO_GROUP_5_2(X)
