// Start and stop of the live state, and the 50 ms meter tick.
//
// StartRefresh binds the meters, the mixer cells and the knobs to the open
// device and, after the panel's paint and the device's settle time, starts
// the two timers; StopRefresh drops all of it again and closes the device.
// The tick costs one meter-block read and a table look-up per meter; a meter
// whose value did not change is not repainted, and one that did repaints only
// its own rectangle.
#include "ui/main/MainFrame.h"

#include <cstdio>
#include <iterator>

#include "toolkit/core/CPaintManagerUI.h"
#include "ui/controls/CLevelMeterUI.h"
#include "ui/main/FixedWait.h"

namespace {

constexpr UINT_PTR MeterTimerId = 1;
constexpr UINT MeterTimerPeriodMs = 50;
constexpr UINT_PTR HardwareTimerId = 2;
constexpr UINT HardwareTimerPeriodMs = 1000;
// The device settles after metering is switched on, and finishes what it was
// sent before it is switched off and closed.
constexpr DWORD SettleAfterStartMs = 1000;
constexpr DWORD SettleBeforeStopMs = 2000;

}  // namespace

ChannelCounts MainFrame::WindowCounts() const
{
    ChannelCounts counts;
    counts.outputs = deviceOutputs_;
    counts.inputs = deviceInputs_;
    counts.playback = playbackGroup1_;
    counts.direct = directRoutingDestinations_;
    counts.playback2 = playbackGroup2_;
    counts.record = virtualRecording_;
    return counts;
}

CLevelMeterUI* MainFrame::FindMeter(const MeterPlace& place) const
{
    wchar_t name[32];
    std::swprintf(name, std::size(name), place.family, place.number);
    return FindSkinControl<CLevelMeterUI>(name, L"LevelMeter");
}

void MainFrame::BindMeters(const std::vector<MeterPlace>& places)
{
    for (const MeterPlace& place : places) {
        CLevelMeterUI* meter = FindMeter(place);
        if (meter == nullptr) continue;
        meters_.push_back({&device_, static_cast<std::uint8_t>(place.source ? 1 : 0), place.type, place.index, meter});
        meter->SetMaxValue(MeterMaximum);
    }
}

void MainFrame::DropBindings()
{
    meters_.clear();
    mixer1Cells_.clear();
    mixer2Cells_.clear();
    knobs_.clear();
}

void MainFrame::StartRefresh()
{
    if (deviceOutputs_ == 0 || deviceInputs_ == 0) return;
    UpdateDeviceInfo();
    device_.EnableMetering();
    // The bindings read the mixer cells and the knobs from the device, which
    // is no reason for it to settle any longer: they count into the wait.
    const FixedWait settling(SettleAfterStartMs);

    // Bindings of an earlier start belong to a control tree that is gone.
    DropBindings();
    const ChannelCounts counts = WindowCounts();
    BindMeters(SourceMeterPlaces(counts));
    BindMixers();
    BindMeters(DestinationMeterPlaces(counts));
    BindKnobs();

    // The rest follows the message posted here, once the window has painted
    // the panel. Posted messages are taken before input, so no click or key
    // reaches the bound controls before the timers run and the flags are set.
    const WPARAM ticket = refreshStart_.Arm(settling);
    if (!::PostMessageW(m_hWnd, MessageRefreshStartDue, ticket, 0)) OnRefreshStartDue(ticket);
}

void MainFrame::OnRefreshStartDue(WPARAM ticket)
{
    // A start that was called off (or a message from elsewhere) does nothing.
    if (!refreshStart_.IsDue(ticket)) return;
    // The "windowinit" that started the refresh may come from the toolkit's
    // layout message, which is taken before the paint: the panel is painted
    // here, and what was drawn reaches the screen before the thread blocks.
    ::UpdateWindow(m_hWnd);
    ::GdiFlush();
    refreshStart_.SleepRest();
    // A device change that came during the wait goes first: a removal stops
    // the refresh before any timer runs, and this start is then dropped.
    MSG change = {};
    if (::PeekMessageW(&change, m_hWnd, MessageDeviceArrivalOrRemoval, MessageDeviceArrivalOrRemoval, PM_NOREMOVE) &&
        ::PostMessageW(m_hWnd, MessageRefreshStartDue, ticket, 0)) {
        return;
    }
    // Looking into the queue runs messages sent from elsewhere, which may have stopped the refresh.
    if (!refreshStart_.Take(ticket)) return;
    meterTimer_ = ::SetTimer(m_hWnd, MeterTimerId, MeterTimerPeriodMs, nullptr) != 0 ? MeterTimerId : 0;
    hardwareTimer_ = ::SetTimer(m_hWnd, HardwareTimerId, HardwareTimerPeriodMs, nullptr) != 0 ? HardwareTimerId : 0;
    refreshRunning_ = true;
    hardwareStateKnown_ = true;
    // The meters show the device at once rather than one tick later.
    OnMeterTimer();
    ::UpdateWindow(m_hWnd);
}

void MainFrame::StopRefresh()
{
    refreshStart_.Cancel();
    refreshRunning_ = false;
    hardwareStateKnown_ = false;
    if (hardwareTimer_ != 0) ::KillTimer(m_hWnd, hardwareTimer_);
    hardwareTimer_ = 0;
    if (meterTimer_ != 0) ::KillTimer(m_hWnd, meterTimer_);
    meterTimer_ = 0;
    ::Sleep(SettleBeforeStopMs);

    meterIndicators_.ResetAll(meters_);
    DropBindings();
    device_.DisableMetering();
    device_.Close();

    deviceOutputs_ = deviceInputs_ = playbackGroup1_ = 0;
    directRoutingDestinations_ = virtualRecording_ = playbackGroup2_ = 0;
}

void MainFrame::OnMeterTimer()
{
    // The meters that changed reach the window as one invalid region.
    CPaintManagerUI::CInvalidationBatch batch(m_pm);
    device_.ReadMeterBlock();
    for (const MeterBinding& binding : meters_) {
        const int level = binding.device->GetMeterLevel(binding.side != 0, binding.type, binding.index);
        binding.meter->SetValue(MeterValueFromLevel(level));
    }
    meterIndicators_.Track(meters_);
}

LRESULT MainFrame::OnTimer(UINT /*msg*/, WPARAM wParam, LPARAM /*lParam*/, bool& handled)
{
    handled = true;
    // A tick of a timer already killed (its message was on its way) is dropped.
    if (wParam == MeterTimerId && meterTimer_ != 0) OnMeterTimer();
    else if (wParam == HardwareTimerId && hardwareTimer_ != 0) ReadHardwareState();
    return 0;
}
