// The device connection against the simulated device: open and close with
// their exact requests, refusals that leave nothing open, the notification
// worker and its pauses, and a second open that replaces the first.
#include "device/DriverStatus.h"
#include "device/MeterBlock.h"
#include "tests/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

// The simulated device's function numbers, journal and fault statuses.
using vqt7sim::FnCloseDevice;
using vqt7sim::FnGetDeviceProperties;
using vqt7sim::FnGetDspProperty;
using vqt7sim::FnOpenDeviceByIndex;
using vqt7sim::FnRegisterDeviceNotification;
using vqt7sim::FnSetDspProperty;
using vqt7sim::FunctionName;
using vqt7sim::StatusInjectedFailure;
using vqt7sim::Any;

namespace {

// The connection is left closed, as many tests set faults, versions or a target window before they
// open it.
class Connection : public SimulatedDevice {
protected:
    MixerCtrl ctrl{api};
};

// The exact order of an open: the device, the version (42), the six counts (100 to 105), the
// device properties and last the notification registration. The version comes before the counts so
// that an unsupported device is refused before anything more is asked of it. Tests of failing
// opens compare against a leading part of this list.
const std::vector<Step> OpenSteps = {
    {FnOpenDeviceByIndex, 0, 0},
    {FnGetDspProperty, 42, 0},
    {FnGetDspProperty, 100, 0},
    {FnGetDspProperty, 101, 0},
    {FnGetDspProperty, 102, 0},
    {FnGetDspProperty, 103, 0},
    {FnGetDspProperty, 104, 0},
    {FnGetDspProperty, 105, 0},
    {FnGetDeviceProperties, 0, 0},
    {FnRegisterDeviceNotification, 0, 0xFFFFFFFF},
};

// Metering and notifications are switched off while the handle is still valid, and the device is
// closed last. These steps are sent even when metering was not enabled or the open broke off
// halfway.
const std::vector<Step> CloseSteps = {
    {FnSetDspProperty, 300, 0},
    {FnRegisterDeviceNotification, 0, 0},
    {FnCloseDevice, 0, 0},
};

// The first list is taken by value, so appending leaves the shared constants as they are.
std::vector<Step> Joined(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST_F(Connection, OpeningReadsVersionCountsAndPropertiesThenRegistersAndStartsTheWorker) {
    ASSERT_EQ(ctrl.Open(), 0u);
    EXPECT_TRUE(ctrl.IsOpen());
    EXPECT_TRUE(ctrl.IsThreadRunning());
    const ChannelCounts& c = ctrl.Counts();
    EXPECT_EQ(c.outputs, 4u);
    EXPECT_EQ(c.inputs, 4u);
    EXPECT_EQ(c.playback, 4u);
    EXPECT_EQ(c.direct, 4u);
    EXPECT_EQ(c.playback2, 2u);
    EXPECT_EQ(c.record, 6u);
    EXPECT_EQ(ctrl.ProductName(), L"Tessaly V-QT7");
    EXPECT_EQ(Steps(sim.Journal()), OpenSteps);

    const auto dsp = sim.Journal(FnGetDspProperty);
    // One version read and six counts make seven; the version uses the 16-byte record and the
    // counts use 12 bytes.
    ASSERT_EQ(dsp.size(), 7u);
    EXPECT_EQ(dsp[0].length, 16u);
    for (std::size_t i = 1; i < dsp.size(); ++i) EXPECT_EQ(dsp[i].length, 12u) << i;
}

TEST_F(Connection, ClosingSwitchesMeteringOffJoinsTheWorkerAndClosesTheDevice) {
    ASSERT_EQ(ctrl.Open(), 0u);
    ASSERT_TRUE(ctrl.EnableMetering());
    // The test takes its own handle to the worker before closing, because afterwards the thread id
    // may no longer lead to it.
    WnHandle worker(OpenThread(SYNCHRONIZE, FALSE, ctrl.ThreadId()));
    ASSERT_TRUE(worker.IsValid());
    const TUsbAudioHandle device = ctrl.DeviceHandle();
    ASSERT_TRUE(sim.ClearJournal());

    ctrl.Close();
    // A wait of 0 ms succeeds only if the thread has already ended, so this proves that Close
    // joins the worker and does not merely ask it to stop.
    EXPECT_EQ(WaitForSingleObject(worker.Get(), 0), WAIT_OBJECT_0);
    EXPECT_FALSE(ctrl.IsThreadRunning());
    EXPECT_FALSE(ctrl.IsOpen());
    EXPECT_FALSE(ctrl.MetersAvailable());
    EXPECT_TRUE(ctrl.MeterBlockBytes().empty());
    EXPECT_EQ(ctrl.Counts().Total(), 0u);
    EXPECT_EQ(ctrl.ProductName(), L"");
    EXPECT_EQ(Steps(sim.Journal()), CloseSteps);

    DspPropertyRecord record = MakeDspProperty(PropCountInputs);
    EXPECT_NE(api.TUSBAUDIO_GetDspProperty(device, &record, 12), 0u);   // the handle is gone
}

TEST_F(Connection, ClosingWithNoDeviceDoesNothing) {
    ctrl.Close();
    EXPECT_TRUE(sim.Journal().empty());
}

TEST_F(Connection, ADspInterfaceVersionOtherThan2IsRefusedWithNothingLeftOpen) {
    // The versions just below and just above 2 are both refused, so a newer interface is not taken
    // as compatible. No count is requested after the version, but the full close sequence still
    // follows.
    for (std::uint32_t version : {1u, 3u}) {
        ASSERT_TRUE(sim.SetDspVersion(version));
        ASSERT_TRUE(sim.ClearJournal());
        EXPECT_EQ(ctrl.Open(), 0xEE000060u) << version;
        EXPECT_FALSE(ctrl.IsOpen());
        EXPECT_FALSE(ctrl.IsThreadRunning());
        EXPECT_EQ(ctrl.Counts().Total(), 0u);
        const std::vector<Step> expected =
            Joined({{FnOpenDeviceByIndex, 0, 0}, {FnGetDspProperty, 42, 0}}, CloseSteps);
        EXPECT_EQ(Steps(sim.Journal()), expected) << version;
    }
}

// The step numbers count the failing request itself: property 103 is the sixth, after the device
// open, the version and counts 100 to 102. The properties come ninth and the registration tenth.
// Whatever failed, the whole close sequence follows and the caller gets the original status, not
// one from closing.
TEST_F(Connection, AFailingStepPassesItsStatusUpAndClosesTheDeviceAgain) {
    const struct {
        std::uint32_t function;
        std::uint32_t request;
        std::size_t stepsBeforeClose;   // journal steps of the open up to the failing one
    } cases[] = {
        {FnGetDspProperty, 42, 2},
        {FnGetDspProperty, 103, 6},
        {FnGetDeviceProperties, Any, 9},
        {FnRegisterDeviceNotification, Any, 10},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(sim.ResetToFactory());
        // The final 1 makes the fault strike once, so it cannot also hit the registration call
        // that closing makes.
        ASSERT_TRUE(sim.FailRequest(c.function, c.request, StatusInjectedFailure, Any, Any, 1));
        EXPECT_EQ(ctrl.Open(), static_cast<TUsbAudioStatus>(StatusInjectedFailure)) << FunctionName(c.function);
        EXPECT_FALSE(ctrl.IsOpen());
        EXPECT_FALSE(ctrl.IsThreadRunning());
        EXPECT_EQ(ctrl.Counts().Total(), 0u);
        const std::vector<Step> expected = Joined(
            std::vector<Step>(OpenSteps.begin(), OpenSteps.begin() + c.stepsBeforeClose), CloseSteps);
        EXPECT_EQ(Steps(sim.Journal()), expected) << FunctionName(c.function);
    }
}

TEST_F(Connection, AFailingDeviceOpenLeavesNothingToClose) {
    ASSERT_TRUE(sim.FailFunction(FnOpenDeviceByIndex, StatusInjectedFailure));
    EXPECT_EQ(ctrl.Open(), static_cast<TUsbAudioStatus>(StatusInjectedFailure));
    EXPECT_FALSE(ctrl.IsOpen());
    // Without a handle there is nothing to undo, so none of the close steps may appear.
    EXPECT_EQ(Steps(sim.Journal()), (std::vector<Step>{{FnOpenDeviceByIndex, 0, 0}}));

    ASSERT_TRUE(sim.ClearFaults());
    ASSERT_TRUE(sim.Unplug());
    EXPECT_NE(ctrl.Open(), 0u);
    EXPECT_FALSE(ctrl.IsOpen());
}

// A table that was not loaded has no functions to call, so each request must check for that first
// and return its ordinary failure value.
TEST_F(Connection, WithoutABoundDriverOpenReports0xEE000030AndRequestsFailQuietly) {
    TUsbAudioApiDll unloaded;
    MixerCtrl unbound(unloaded);
    EXPECT_EQ(unbound.Open(), 0xEE000030u);
    EXPECT_FALSE(unbound.IsOpen());
    EXPECT_FALSE(unbound.EnableMetering());
    EXPECT_FALSE(unbound.WriteMuteControl(DirectionOutput, 1, 1));
    EXPECT_EQ(unbound.GetCrosspointGain({SourceInput, 0, DestinationOutput, 0}), 0u);
    EXPECT_EQ(unbound.GetMeterLevel(true, SourceInput, 0), NoMeterLevel);
    unbound.Close();

    MixerCtrl processTable;   // the process-wide table, never loaded in this test program
    EXPECT_EQ(processTable.Open(), 0xEE000030u);
}

TEST_F(Connection, ASecondOpenClosesTheFirstConnectionAndLeavesOneWorker) {
    MessageWindow window;   // first, as a thread's first window brings handles of its own
    ctrl.SetTargetWindow(window.Get());
    // The simulated driver keeps a thread of its own while anything is
    // registered; a plug-and-play registration keeps it running throughout.
    ASSERT_EQ(api.TUSBAUDIO_RegisterPnpNotification(nullptr, nullptr, window.Get(), 32771, 0), 0u);
    ASSERT_EQ(ctrl.Open(), 0u);
    // These counts are the baseline for an open connection. Later ones must return to them, or a
    // reopen has leaked a handle or a thread.
    const int handlesWhileOpen = HandlesOfThisProcess();
    const int threadsWhileOpen = ThreadsOfThisProcess();
    ASSERT_GT(handlesWhileOpen, 0);
    ctrl.Close();
    const int handlesWhenClosed = HandlesOfThisProcess();
    EXPECT_LT(handlesWhenClosed, handlesWhileOpen);
    // A finished thread can linger in the count for a moment, so the helper lets it settle. One
    // thread fewer is the worker; the driver's own thread stays.
    EXPECT_EQ(CountSettlingAt(ThreadsOfThisProcess, threadsWhileOpen - 1), threadsWhileOpen - 1);

    ASSERT_EQ(ctrl.Open(), 0u);
    EXPECT_EQ(HandlesOfThisProcess(), handlesWhileOpen);
    const TUsbAudioHandle firstDevice = ctrl.DeviceHandle();
    {
        // The inner scope closes this extra handle before the handles are counted again below.
        WnHandle firstWorker(OpenThread(SYNCHRONIZE, FALSE, ctrl.ThreadId()));
        ASSERT_TRUE(firstWorker.IsValid());
        ASSERT_TRUE(sim.ClearJournal());
        // This open is made without a Close. It must have joined the old worker by the time it
        // returns.
        ASSERT_EQ(ctrl.Open(), 0u);
        EXPECT_EQ(WaitForSingleObject(firstWorker.Get(), 0), WAIT_OBJECT_0);
    }
    EXPECT_TRUE(ctrl.IsOpen());
    EXPECT_TRUE(ctrl.IsThreadRunning());
    EXPECT_EQ(CountSettlingAt(HandlesOfThisProcess, handlesWhileOpen), handlesWhileOpen);
    EXPECT_EQ(CountSettlingAt(ThreadsOfThisProcess, threadsWhileOpen), threadsWhileOpen);
    // The old connection is closed completely before the new one starts, so the two do not
    // overlap.
    EXPECT_EQ(Steps(sim.Journal()), Joined(CloseSteps, OpenSteps));
    DspPropertyRecord record = MakeDspProperty(PropCountInputs);
    EXPECT_NE(api.TUSBAUDIO_GetDspProperty(firstDevice, &record, 12), 0u);

    // One registration is left: one notification gives one message.
    ASSERT_TRUE(sim.FloodNotifications(tusbaudio::NotifySampleRateChanged, 1));
    EXPECT_TRUE(window.WaitForNotificationMessage(5000));
    EXPECT_EQ(window.CountNotificationMessages(300), 0);

    ctrl.Close();
    EXPECT_EQ(CountSettlingAt(HandlesOfThisProcess, handlesWhenClosed), handlesWhenClosed);
    api.TUSBAUDIO_UnregisterPnpNotification();
}

TEST_F(Connection, EachNotificationSignalBecomesMessage32773ForTheTargetWindow) {
    MessageWindow window;
    ASSERT_NE(window.Get(), nullptr);
    ctrl.SetTargetWindow(window.Get());
    ASSERT_EQ(ctrl.Open(), 0u);
    // Opening alone must not post a message.
    EXPECT_EQ(window.CountNotificationMessages(200), 0);

    ASSERT_TRUE(sim.FloodNotifications(tusbaudio::NotifyAsioStatusChanged, 1));
    ASSERT_TRUE(window.WaitForNotificationMessage(5000));
    // The message carries no details in its parameters, so the receiver has to find out for itself
    // what changed.
    EXPECT_EQ(window.lastWParam, 0u);
    EXPECT_EQ(window.lastLParam, 0);

    // A change on the device's side reaches the worker just the same.
    ASSERT_TRUE(sim.SetSpdifLock(true, 44100));
    EXPECT_TRUE(window.WaitForNotificationMessage(5000));
}

TEST_F(Connection, ABurstDuringTheWorkersPauseYieldsExactlyOneFurtherMessage) {
    MessageWindow window;
    ctrl.SetTargetWindow(window.Get());
    ASSERT_EQ(ctrl.Open(), 0u);

    ASSERT_TRUE(sim.FloodNotifications(tusbaudio::NotifySampleRateChanged, 1));
    ASSERT_TRUE(window.WaitForNotificationMessage(5000));
    // The worker has just posted and now pauses for 50 ms.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(sim.FloodNotifications(0, 5));
    EXPECT_TRUE(window.WaitForNotificationMessage(5000));
    EXPECT_EQ(window.CountNotificationMessages(400), 0);
}

TEST_F(Connection, TheDestructorClosesTheDeviceAndEndsThePlugAndPlayRegistration) {
    constexpr UINT PnpMessage = 32771;
    MessageWindow window;
    // The test registers directly with the driver table, not through MixerCtrl, yet the destructor
    // ends this registration as well.
    ASSERT_EQ(api.TUSBAUDIO_RegisterPnpNotification(nullptr, nullptr, window.Get(), PnpMessage, 0), 0u);
    DWORD workerId = 0;
    {
        MixerCtrl scoped(api);
        ASSERT_EQ(scoped.Open(), 0u);
        workerId = scoped.ThreadId();
        ASSERT_TRUE(sim.ClearJournal());
    }
    EXPECT_EQ(Steps(sim.Journal()), CloseSteps);
    WnHandle worker(OpenThread(SYNCHRONIZE, FALSE, workerId));
    // Once the worker has ended, its id may no longer open, or a handle may still open but be
    // signalled at once. Both count as ended.
    EXPECT_TRUE(!worker.IsValid() || WaitForSingleObject(worker.Get(), 0) == WAIT_OBJECT_0);

    // Unplugging would send the plug-and-play message if the registration were still in force.
    ASSERT_TRUE(sim.Unplug());
    EXPECT_EQ(window.CountMessages(PnpMessage, 500), 0);
}
