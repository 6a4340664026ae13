// The device connection's life: open and close, the notification worker and
// the metering switch. The request operations are in MixerCtrlRequests.cpp.
#include "device/MixerCtrl.h"

#include "device/DriverStatus.h"
#include "device/MeterBlock.h"

#include <cwchar>

namespace {

// Brings the device connection up and takes it down. OpenDevice goes through the handle, the DSP
// version, the channel counts, the properties and the notification event before it starts the
// worker, and Open hands a failure at any step to Close. A non-null device_ is what tells Close
// there is something to undo. The worker shares the notification event and the target window with
// the UI thread, and reports by posting a message.
constexpr DWORD PauseAfterMessageMs = 50;
constexpr DWORD PauseAfterFailedWaitMs = 100;
constexpr std::uint32_t AllNotificationCategories = 0xFFFFFFFF;

}  // namespace

MixerCtrl::MixerCtrl(const TUsbAudioApiDll& api) : api_(api) {}

MixerCtrl::~MixerCtrl() {
    // Comes first because it stops the worker, which waits on the two events closed further down.
    Close();
    if (api_.TUSBAUDIO_UnregisterPnpNotification != nullptr) {
        api_.TUSBAUDIO_UnregisterPnpNotification();
    }
    notificationEvent_.Close();
    meterBlock_ = {};
    meterScratch_ = {};
    worker_.Close();
    stopEvent_.Close();
}

TUsbAudioStatus MixerCtrl::Open() {
    // The main window opens on every arrival message; a connection already
    // open is replaced, never left running beside the new one.
    Close();
    const TUsbAudioStatus status = OpenDevice();
    if (status != 0) Close();
    return status;
}

TUsbAudioStatus MixerCtrl::OpenDevice() {
    if (api_.TUSBAUDIO_OpenDeviceByIndex == nullptr) return StatusFunctionNotBound;
    TUsbAudioHandle handle = nullptr;
    TUsbAudioStatus status = api_.TUSBAUDIO_OpenDeviceByIndex(0, &handle);
    if (status != 0) return status;
    // Stored before the first request: GetDsp sends through device_, and Close needs it to release
    // the handle if a later step fails.
    device_ = handle;

    DspPropertyRecord version = MakeDspProperty(PropDspVersion);
    status = GetDsp(version);
    if (status != 0) return status;
    if (version.word2 != SupportedDspVersion) return StatusVersionNotCompatible;

    const struct {
        DspPropertyId id;
        std::uint32_t ChannelCounts::*count;
    } countProperties[] = {
        {PropCountOutputs, &ChannelCounts::outputs},
        {PropCountInputs, &ChannelCounts::inputs},
        {PropCountPlayback, &ChannelCounts::playback},
        {PropCountDirect, &ChannelCounts::direct},
        {PropCountPlayback2, &ChannelCounts::playback2},
        {PropCountRecord, &ChannelCounts::record},
    };
    for (const auto& property : countProperties) {
        DspPropertyRecord record = MakeDspProperty(property.id);
        status = GetDsp(record);
        if (status != 0) return status;
        // The member pointer selects the field, so a new count needs just a table row.
        counts_.*property.count = record.word2;
    }
    // Counts no meter block can hold are as unusable as a foreign DSP interface.
    if (!counts_.WithinLimits()) return StatusVersionNotCompatible;

    properties_ = {};
    if (api_.TUSBAUDIO_GetDeviceProperties == nullptr) return StatusFunctionNotBound;
    status = api_.TUSBAUDIO_GetDeviceProperties(device_, &properties_);
    if (status != 0) return status;

    // The event must exist before the driver is given its handle and before the worker waits on
    // it.
    status = notificationEvent_.Create();
    if (status != 0) return status;
    if (api_.TUSBAUDIO_RegisterDeviceNotification == nullptr) return StatusFunctionNotBound;
    status = api_.TUSBAUDIO_RegisterDeviceNotification(device_, AllNotificationCategories,
                                                       notificationEvent_.Get(), 0);
    if (status != 0) return status;

    return StartThread(THREAD_PRIORITY_NORMAL, 0, 0);
}

void MixerCtrl::Close() {
    // Makes repeated calls harmless, as when Open closes after a failure and the destructor closes
    // again.
    if (device_ == nullptr) return;
    (void)SetDsp(MakeDspProperty(PropMeteringEnable, 0));
    metersAvailable_ = false;
    meterBlock_.clear();
    // The worker is stopped while the handle is still open, before the event is taken back from
    // the driver.
    StopThread(INFINITE);
    if (api_.TUSBAUDIO_RegisterDeviceNotification != nullptr) {
        api_.TUSBAUDIO_RegisterDeviceNotification(device_, 0, nullptr, 0);
    }
    if (api_.TUSBAUDIO_CloseDevice != nullptr) api_.TUSBAUDIO_CloseDevice(device_);
    // Cleared after the last call that passes the handle; from here on IsOpen is false and
    // requests are refused.
    device_ = nullptr;
    counts_ = {};
    properties_ = {};
}

std::wstring MixerCtrl::ProductName() const {
    const wchar_t* name = properties_.productString;
    return std::wstring(name, wcsnlen(name, tusbaudio::ProductNameChars));
}

DWORD MixerCtrl::ThreadRoutine() {
    for (;;) {
        // The stop event stands first because the wait reports the lowest signalled index, so a
        // stop wins over a pending notification.
        const HANDLE handles[2] = {StopEvent().Get(), notificationEvent_.Get()};
        const DWORD result = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (result == WAIT_OBJECT_0) return 0;
        if (result == WAIT_OBJECT_0 + 1) {
            // One message stands for every notification queued by now and in
            // the pause; the window reads them all at once.
            PostMessageW(targetWindow_.load(), DeviceNotificationMessage, 0, 0);
            // A stop request made during this pause is noticed only when it ends.
            Sleep(PauseAfterMessageMs);
        } else {
            // Keeps a wait that fails again and again from spinning the processor.
            Sleep(PauseAfterFailedWaitMs);
        }
    }
}

bool MixerCtrl::EnableMetering() {
    if (!BuildMeterBlock()) {
        metersAvailable_ = false;
        return false;
    }
    // If the device refuses, the block stays laid out but metersAvailable_ stays false, which
    // blocks reads and level look-ups.
    metersAvailable_ = SetDsp(MakeDspProperty(PropMeteringEnable, 1)) == 0;
    return metersAvailable_;
}

void MixerCtrl::DisableMetering() {
    (void)SetDsp(MakeDspProperty(PropMeteringEnable, 0));
    metersAvailable_ = false;
    meterBlock_.clear();
}

bool MixerCtrl::BuildMeterBlock() {
    return LayOutMeterBlock(counts_, meterBlock_);
}
