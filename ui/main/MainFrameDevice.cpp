// Plug and play and the device's notifications.
//
// An arrival or removal runs modal loops (the loading window, error boxes), in
// which the driver may post the next plug-and-play message. That one waits
// until the current change is through, so that one change never runs inside
// another: the skin is then never replaced while a refresh still points into
// it.
#include "ui/main/MainFrame.h"

#include "device/TUsbAudioApiDll.h"
#include "ui/loading/LoadingFrame.h"
#include "ui/main/NotificationDrain.h"
#include "ui/settings/SettingsFrame.h"

namespace {

// A driver that never runs out of notifications must not hold the UI thread.
constexpr unsigned MaxNotificationsPerRound = 4096;

}  // namespace

void MainFrame::OnDeviceArrivalOrRemoval(WPARAM kind)
{
    if (kind != tusbaudio::PnpDeviceArrived && kind != tusbaudio::PnpDeviceRemoved) return;
    if (exitInProgress_) return;
    if (deviceChangeRunning_) {
        pendingDeviceChange_ = kind;
        return;
    }
    deviceChangeRunning_ = true;
    if (kind == tusbaudio::PnpDeviceArrived) OnDeviceArrival();
    else OnDeviceRemoval();
    deviceChangeRunning_ = false;

    if (pendingDeviceChange_ != 0 && ::IsWindow(m_hWnd)) {
        ::PostMessageW(m_hWnd, MessageDeviceArrivalOrRemoval, pendingDeviceChange_, 0);
    }
    pendingDeviceChange_ = 0;
}

// A second arrival (or one without a removal first) finds the refresh running
// (or its start due) on the skin that is about to be replaced: it is stopped
// first, as on removal.
void MainFrame::OnDeviceArrival()
{
    if (refreshRunning_ || refreshStart_.Pending()) StopDeviceView();
    if (!OpenFirstDevice()) {
        LoadSkin(NoDeviceSkinFile);
        return;
    }
    ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
    RunLoadingWindow();
    if (exitInProgress_ || !::IsWindow(m_hWnd)) return;
    ApplyHardwareSettings();
    LoadSkin(FullSkinFile);
}

void MainFrame::OnDeviceRemoval()
{
    StopDeviceView();
    if (!LoadSkin(NoDeviceSkinFile)) ForgetSkinControls();
}

// The names typed since the start are saved here, so that the next arrival's
// reload of "cn.chn" brings them back instead of older ones.
void MainFrame::StopDeviceView()
{
    StopRefresh();
    SaveChannelNames();
}

void MainFrame::RunLoadingWindow()
{
    LoadingFrame::RunModal(m_hWnd);
}

void MainFrame::OnDeviceNotification()
{
    if (!device_.IsOpen()) return;
    TUsbAudioApiDll& api = UsbAudioApi();
    if (api.TUSBAUDIO_ReadDeviceNotification == nullptr) return;

    const TUsbAudioHandle handle = device_.DeviceHandle();
    const DrainedNotifications drained = DrainNotificationKinds(
        [&api, handle](std::uint32_t& kind) {
            std::uint8_t data[64] = {};
            std::uint32_t length = 0;
            return api.TUSBAUDIO_ReadDeviceNotification(handle, &kind, data, sizeof data, &length) == 0;
        },
        MaxNotificationsPerRound);
    // The rest are read on the next round, after the messages waiting meanwhile.
    if (drained.more) ::PostMessageW(m_hWnd, MessageDeviceNotification, 0, 0);
    for (const std::uint32_t kind : drained.kinds) DispatchDeviceNotification(kind);
}

void MainFrame::DispatchDeviceNotification(std::uint32_t type)
{
    switch (type) {
    case tusbaudio::NotifySampleRateChanged:
        UpdateDeviceInfo();
        if (settingsWindow_ != nullptr) settingsWindow_->FillSampleRates();
        break;
    case tusbaudio::NotifyStreamFormatChanged:
    case tusbaudio::NotifyStreamFormatListChanged:
        if (settingsWindow_ != nullptr) settingsWindow_->FillStreamFormats();
        break;
    case tusbaudio::NotifyAsioStatusChanged:
        UpdateDeviceInfo();
        if (settingsWindow_ != nullptr) settingsWindow_->FillAsioStatus();
        break;
    case tusbaudio::NotifyClockSourceChanged:
    case tusbaudio::NotifyClockSourceStatusChanged:
    case tusbaudio::NotifyClockListChanged:
        if (settingsWindow_ != nullptr) settingsWindow_->FillClockSources();
        break;
    default:
        break;
    }
}
