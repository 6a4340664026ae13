// Plug and play and the device's notifications.
//
// An arrival or removal runs modal loops (the loading window, error boxes), in
// which the driver may post the next plug-and-play message. That one waits
// until the current change is through, so that one change never runs inside
// another: the skin is then never replaced while a refresh still points into
// it.
#include "ui/main/MainFrame.h"

#include <algorithm>

#include "device/TUsbAudioApiDll.h"

namespace {

// A driver that never runs out of notifications must not hold the UI thread:
// after this many the rest are read on the next round.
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
// on the skin that is about to be replaced: it is stopped first, as on removal.
void MainFrame::OnDeviceArrival()
{
    if (refreshRunning_) StopDeviceView();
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
    // The loading window (ui/loading, LoadingFrame) runs modally here.
}

void MainFrame::OnDeviceNotification()
{
    if (!device_.IsOpen()) return;
    TUsbAudioApiDll& api = UsbAudioApi();
    if (api.TUSBAUDIO_ReadDeviceNotification == nullptr) return;

    std::vector<std::uint32_t> kinds;
    unsigned read = 0;
    for (; read < MaxNotificationsPerRound; ++read) {
        std::uint32_t kind = 0;
        std::uint8_t data[64] = {};
        std::uint32_t length = 0;
        if (api.TUSBAUDIO_ReadDeviceNotification(device_.DeviceHandle(), &kind, data, sizeof data, &length) != 0) {
            break;
        }
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
    if (read == MaxNotificationsPerRound) ::PostMessageW(m_hWnd, MessageDeviceNotification, 0, 0);

    for (const std::uint32_t kind : kinds) DispatchDeviceNotification(kind);
}

void MainFrame::DispatchDeviceNotification(std::uint32_t type)
{
    switch (type) {
    case tusbaudio::NotifySampleRateChanged:
        UpdateDeviceInfo();
        // The settings window (ui/settings) refreshes its sample rates here.
        break;
    case tusbaudio::NotifyStreamFormatChanged:
    case tusbaudio::NotifyStreamFormatListChanged:
        // The settings window refreshes its stream formats here.
        break;
    case tusbaudio::NotifyAsioStatusChanged:
        UpdateDeviceInfo();
        // The settings window refreshes its ASIO state here.
        break;
    case tusbaudio::NotifyClockSourceChanged:
    case tusbaudio::NotifyClockSourceStatusChanged:
    case tusbaudio::NotifyClockListChanged:
        // The settings window refreshes its clock sources here.
        break;
    default:
        break;
    }
}
