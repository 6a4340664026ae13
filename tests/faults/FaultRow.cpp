// The rows of the fault matrix. Which functions the panel calls comes from
// its code (device/, ui/main/, ui/settings/) and from the simulator's journal
// of a normal run; functions that return no status (the version calls, the
// device count, the plug-and-play unregistration) cannot be made to fail and
// have no row.
#include "tests/faults/FaultRow.h"

namespace faults {

using namespace vqt7sim;

FaultRow Failing(std::uint32_t function, Device device, const wchar_t* box)
{
    return {std::string(FunctionName(function)) + "Fails",
            Fault{function, Any, Any, Any, StatusInjectedFailure, 0, 0}, device, box};
}

FaultRow FailingRequest(std::uint32_t function, std::uint32_t request, std::uint32_t target, const char* what,
                        Device device, const wchar_t* box)
{
    return {std::string(FunctionName(function)) + what + "Fails",
            Fault{function, request, target, Any, StatusInjectedFailure, 0, 0}, device, box};
}

FaultRow Delayed(FaultRow row)
{
    row.name = row.name.substr(0, row.name.size() - 5) + "AnswersLate";
    row.fault.status = 0;
    row.fault.delayMs = DelayBeyondTimeOutMs;
    // Every mixer cell waits for its crosspoint's late answer at each start.
    if (row.fault.function == FnGetDspProperty &&
        (row.fault.request == Any || row.fault.request == PropCrosspointGain)) {
        row.startUp += std::chrono::milliseconds(MixerCellsReadAtStartUp * DelayBeyondTimeOutMs);
    }
    // A late answer is still an answer; only the front-panel requests have
    // a time-out of their own.
    if (row.fault.function != FnClassVendorRequestIn && row.fault.function != FnClassVendorRequestOut) {
        row.device = Device::Opens;
        row.box = NoBox;
    }
    return row;
}

namespace {

std::vector<FaultRow> WithDelayed(std::vector<FaultRow> failing)
{
    std::vector<FaultRow> rows = failing;
    for (const FaultRow& row : failing) rows.push_back(Delayed(row));
    return rows;
}

}  // namespace

std::vector<FaultRow> EverySecondRows()
{
    return WithDelayed({
        FailingRequest(FnGetDspProperty, PropMeterBlock, Any, "MeterBlock"),
        Failing(FnClassVendorRequestIn),
    });
}

std::vector<FaultRow> AllRows()
{
    constexpr Device May = Device::MayNotOpen;
    constexpr wchar_t OpenFailed[] = L"Open device failed.";
    return WithDelayed({
        // Start-up, plug and play, opening and closing the device.
        Failing(FnEnumerateDevices, May, L"Enumerate devices failed."),
        Failing(FnRegisterPnpNotification, May),
        Failing(FnOpenDeviceByIndex, May, OpenFailed),
        Failing(FnGetDeviceProperties, May, OpenFailed),
        Failing(FnRegisterDeviceNotification, May, OpenFailed),
        Failing(FnReadDeviceNotification),
        Failing(FnCloseDevice),
        // The DSP: version, channel counts, crosspoints, metering, meters.
        Failing(FnGetDspProperty, May, OpenFailed),
        FailingRequest(FnGetDspProperty, PropDspVersion, Any, "DspVersion", May, OpenFailed),
        FailingRequest(FnGetDspProperty, PropCountOutputs, Any, "Outputs", May, OpenFailed),
        FailingRequest(FnGetDspProperty, PropCountRecord, Any, "Recording", May, OpenFailed),
        FailingRequest(FnGetDspProperty, PropCrosspointGain, Any, "Crosspoint"),
        FailingRequest(FnGetDspProperty, PropMeterBlock, Any, "MeterBlock"),
        Failing(FnSetDspProperty),
        FailingRequest(FnSetDspProperty, PropMeteringEnable, Any, "Metering"),
        // The front panel: the settings sent at opening, the read-back.
        Failing(FnClassVendorRequestOut),
        Failing(FnClassVendorRequestIn),
        FailingRequest(FnClassVendorRequestIn, FrontPanelReadRequest, SelLevel, "Level"),
        FailingRequest(FnClassVendorRequestIn, FrontPanelReadRequest, SelMute, "Mute"),
        FailingRequest(FnClassVendorRequestIn, FrontPanelReadRequest, SelPhantom, "Phantom"),
        FailingRequest(FnClassVendorRequestIn, FrontPanelReadRequest, SelSerial, "Serial"),
        FailingRequest(FnClassVendorRequestIn, FrontPanelReadRequest, SelOutputLevel, "OutputLevel"),
        // The information bar and the settings window.
        Failing(FnGetCurrentSampleRate),
        Failing(FnGetASIOInstanceInfo),
        Failing(FnGetSupportedSampleRates),
        Failing(FnGetSupportedStreamFormats),
        Failing(FnGetCurrentStreamFormat),
        Failing(FnGetSupportedClockSources),
        Failing(FnGetCurrentClockSource),
        // The settings window's choices.
        Failing(FnSetSampleRate),
        Failing(FnSetASIOBufferPreferredSize),
        Failing(FnSetCurrentStreamFormat),
        Failing(FnSetCurrentClockSource),
    });
}

}  // namespace faults
