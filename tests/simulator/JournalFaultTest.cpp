// The journal records what reached the device, in order; every kind of
// injected fault and override does what it says.
#include "tests/simulator/SimTest.h"

namespace vqt7sim {
namespace {

class JournalAndFaults : public SimTest {
protected:
    // Gives 0 for a failed call, so tests can compare the rate in one expression; the status
    // itself is lost.
    std::uint32_t Rate() {
        std::uint32_t rate = 0;
        return api.GetCurrentSampleRate(handle, &rate) == 0 ? rate : 0;
    }
    // Milliseconds a call takes.
    template <typename F>
    static ULONGLONG Timed(F&& call) {
        // This clock moves in steps of some 10 to 16 ms, which is why the tests leave slack: a
        // delay of 200 ms is checked as at least 190.
        ULONGLONG start = GetTickCount64();
        call();
        return GetTickCount64() - start;
    }
};

TEST_F(JournalAndFaults, TheJournalRecordsRequestsInOrder) {
    // Drops whatever was recorded before, so the positions and sequence numbers below begin with
    // this test's own requests.
    ASSERT_TRUE(sim.ClearJournal());
    ASSERT_EQ(WriteFrontPanel(SelLevel, 0x0001, 0x14), 0u);
    ASSERT_EQ(WriteFrontPanel(SelLevel, 0x0002, 0x14), 0u);
    std::uint8_t serial[4];
    ASSERT_EQ(api.ClassVendorRequestIn(handle, 0, 0, 0, SelSerial, 0, 4, serial, nullptr, 500), 0u);
    std::uint32_t address = CrosspointAddress(1, 1, 2, 1);
    ASSERT_EQ(SetDsp(PropCrosspointGain, address, UnityGain), 0u);
    // Selector 7 does not exist, but the request gets as far as the device and is recorded with
    // its refusal.
    EXPECT_EQ(WriteFrontPanel(7, 0x0001, 1), StatusRequestRejected);
    std::uint32_t rate = 0;
    EXPECT_EQ(api.GetCurrentSampleRate(handle, nullptr), StatusInvalidParameter);   // never reaches the device
    ASSERT_EQ(api.GetCurrentSampleRate(handle, &rate), 0u);

    std::vector<JournalEntry> journal = sim.Journal();
    // Seven calls were made since the clearing; the one with the null pointer is the one left out.
    ASSERT_EQ(journal.size(), 6u);
    for (std::size_t i = 0; i < journal.size(); ++i) EXPECT_EQ(journal[i].sequence, i + 1);
    EXPECT_EQ(journal[0].function, FnClassVendorRequestOut);
    EXPECT_EQ(journal[0].request, 3u);
    EXPECT_EQ(journal[0].target, SelLevel);
    EXPECT_EQ(journal[0].channel, 0x0001u);
    EXPECT_EQ(journal[0].length, 1u);
    EXPECT_EQ(journal[0].data[0], 0x14);
    EXPECT_EQ(journal[0].processId, GetCurrentProcessId());
    EXPECT_EQ(journal[1].channel, 0x0002u);
    EXPECT_EQ(journal[2].function, FnClassVendorRequestIn);
    EXPECT_EQ(journal[2].target, SelSerial);
    EXPECT_EQ(journal[2].length, 4u);
    // For a read, the journal holds the bytes that were returned to the caller.
    EXPECT_EQ(std::memcmp(journal[2].data, serial, 4), 0);
    EXPECT_EQ(journal[3].function, FnSetDspProperty);
    EXPECT_EQ(journal[3].request, PropCrosspointGain);
    EXPECT_EQ(journal[3].target, address);
    EXPECT_EQ(journal[3].length, 16u);
    std::uint32_t gain;
    // The gain is the fourth word of the 16-byte record, at bytes 12 to 15. It is copied out
    // because a byte array need not be aligned for a 32-bit read.
    std::memcpy(&gain, journal[3].data + 12, 4);
    EXPECT_EQ(gain, UnityGain);
    EXPECT_EQ(journal[4].status, StatusRequestRejected);
    EXPECT_EQ(journal[4].target, 7u);
    EXPECT_EQ(journal[5].function, FnGetCurrentSampleRate);
    EXPECT_EQ(journal[5].status, 0u);

    ASSERT_TRUE(sim.ClearJournal());
    EXPECT_TRUE(sim.Journal().empty());
    ASSERT_EQ(api.GetCurrentSampleRate(handle, &rate), 0u);
    // Clearing also restarts the numbering at 1.
    EXPECT_EQ(sim.Journal()[0].sequence, 1u);
}

TEST_F(JournalAndFaults, AFailedFunctionAnswersTheGivenStatusAsOftenAsAsked) {
    ASSERT_TRUE(sim.FailFunction(FnGetCurrentSampleRate, 0xE0001234, 2));
    std::uint32_t rate = 0;
    EXPECT_EQ(api.GetCurrentSampleRate(handle, &rate), 0xE0001234u);
    EXPECT_EQ(api.GetCurrentSampleRate(handle, &rate), 0xE0001234u);
    EXPECT_EQ(api.GetCurrentSampleRate(handle, &rate), 0u);
    // A fault that has used up its count removes itself from the table and leaves its slot free.
    EXPECT_TRUE(sim.Faults().empty());
    std::vector<JournalEntry> journal = sim.Journal(FnGetCurrentSampleRate);
    // Failed calls are recorded like the successful one: two with the injected status, then the
    // one that went through.
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].status, 0xE0001234u);
}

TEST_F(JournalAndFaults, AFailedRequestFailsOnlyThatRequestAndChangesNothing) {
    // The fault names function, request, selector and channel, and all four must match. The writes
    // before and after the failing one differ from it in the channel or the selector alone, and so
    // succeed.
    ASSERT_TRUE(sim.FailRequest(FnClassVendorRequestOut, FrontPanelWriteRequest, StatusInjectedFailure, SelMute, 0x0002));
    EXPECT_EQ(WriteFrontPanel(SelMute, 0x0001, 1), 0u);
    EXPECT_EQ(WriteFrontPanel(SelMute, 0x0002, 1), StatusInjectedFailure);
    EXPECT_EQ(WriteFrontPanel(SelLevel, 0x0002, 1), 0u);
    EXPECT_EQ(sim.State().mute[0], 1);
    EXPECT_EQ(sim.State().mute[1], 0);
    EXPECT_EQ(sim.Journal(FnClassVendorRequestOut)[1].data[0], 1) << "the bytes sent are journaled";

    // With no target given, the fault covers every crosspoint, but not the metering request
    // checked below.
    ASSERT_TRUE(sim.FailRequest(FnSetDspProperty, PropCrosspointGain, StatusInjectedFailure));
    EXPECT_EQ(SetDsp(PropCrosspointGain, CrosspointAddress(0, 0, 1, 0), 0), StatusInjectedFailure);
    EXPECT_EQ(EnableMetering(), 0u);
    // The refused write carried a gain of 0, so the factory gain shows that it had no effect.
    EXPECT_EQ(Gain(CrosspointAddress(0, 0, 1, 0)), UnityGain);
}

TEST_F(JournalAndFaults, ADelayedRequestAnswersLateOrTimesOutAfterTheCallersTimeout) {
    ASSERT_TRUE(sim.DelayRequests(FnClassVendorRequestIn, 200, 1));
    std::uint8_t byte = 0;
    TUsbAudioStatus status = 1;
    ULONGLONG took = Timed([&] { status = ReadFrontPanel(SelMute, 0x0001, byte); });
    EXPECT_EQ(status, 0u);
    EXPECT_GE(took, 190u);

    // The delay is longer than the caller is willing to wait. The limits of 490 and 1500 ms show
    // that the call gives up after its own time-out of about 500 ms and does not sit out the full
    // two seconds.
    ASSERT_TRUE(sim.DelayRequests(FnClassVendorRequestIn, 2000, 1));
    took = Timed([&] { status = ReadFrontPanel(SelMute, 0x0001, byte); });
    EXPECT_EQ(status, StatusTimeout);
    EXPECT_GE(took, 490u);
    EXPECT_LT(took, 1500u);
    EXPECT_EQ(sim.Journal().back().status, StatusTimeout);

    ASSERT_TRUE(sim.DelayRequests(FnAny, 100, 1));
    took = Timed([&] { EXPECT_EQ(Rate(), 48000u); });
    EXPECT_GE(took, 90u);
    // The delay was for one request, so the same call is fast again.
    took = Timed([&] { EXPECT_EQ(Rate(), 48000u); });
    EXPECT_LT(took, 90u);
}

TEST_F(JournalAndFaults, OverridesChangeWhatTheDeviceReports) {
    ASSERT_TRUE(sim.SetDspVersion(3));
    DspRecord version{DspPropertyTag, PropDspVersion};
    ASSERT_EQ(GetDsp(version), 0u);
    EXPECT_EQ(version.word2, 3u);

    // The counts also set the limits of the crosspoint addresses. Eight recording channels make
    // index 7 valid, a single playback channel makes index 1 invalid, and with no inputs even
    // input 0 is refused.
    ASSERT_TRUE(sim.SetCounts({2, 0, 1, 0, 0, 8}));
    DspRecord count{DspPropertyTag, PropCountRecord};
    ASSERT_EQ(GetDsp(count, 12), 0u);
    EXPECT_EQ(count.word2, 8u);
    EXPECT_EQ(SetDsp(PropCrosspointGain, CrosspointAddress(0, 0, 2, 7), UnityGain), 0u);
    EXPECT_EQ(SetDsp(PropCrosspointGain, CrosspointAddress(0, 1, 2, 0), UnityGain), StatusRequestRejected);
    EXPECT_EQ(SetDsp(PropCrosspointGain, CrosspointAddress(1, 0, 1, 0), UnityGain), StatusRequestRejected);

    // The major version is in the high word, so this is 6.0, and a caller asking for 5.2 is turned
    // away.
    ASSERT_TRUE(sim.SetApiVersion(6u << 16));
    EXPECT_EQ(api.GetApiVersion(), 6u << 16);
    EXPECT_EQ(api.CheckApiVersion(5, 2), 0u);
    // The second argument fixes the answer of the check regardless of the version: 1 lets 6.0 pass
    // for 5.2, and 0 below refuses even the default version.
    ASSERT_TRUE(sim.SetApiVersion(6u << 16, 1));
    EXPECT_NE(api.CheckApiVersion(5, 2), 0u);
    ASSERT_TRUE(sim.SetApiVersion(DefaultApiVersion, 0));
    EXPECT_EQ(api.CheckApiVersion(5, 2), 0u);

    ASSERT_TRUE(sim.SetNoDevice(true));
    EXPECT_EQ(api.GetDeviceCount(), 0u);
    TUsbAudioHandle other = nullptr;
    EXPECT_EQ(api.OpenDeviceByIndex(0, &other), StatusNoSuchDevice);
    EXPECT_EQ(other, nullptr);

    // One reset has to undo the missing device, the forced check and the DSP version together, as
    // the lines below confirm.
    ASSERT_TRUE(sim.ResetToFactory());
    EXPECT_EQ(api.GetDeviceCount(), 1u);
    EXPECT_NE(api.CheckApiVersion(5, 2), 0u);
    ASSERT_EQ(GetDsp(version), 0u);
    EXPECT_EQ(version.word2, 2u);
}

TEST_F(JournalAndFaults, RefusedMeteringLeavesTheMetersOff) {
    ASSERT_TRUE(sim.RefuseMetering(StatusInjectedFailure));
    EXPECT_EQ(EnableMetering(), StatusInjectedFailure);
    // The refusal applies to switching on; switching off still succeeds.
    EXPECT_EQ(EnableMetering(false), 0u);
    // One below SilentLevel stands for meters that are off, so it cannot be mistaken for a
    // measured silence.
    EXPECT_EQ(MeterLevel(0, 0, 0), SilentLevel - 1);
    ASSERT_TRUE(sim.RefuseMetering(0));
    EXPECT_EQ(EnableMetering(), 0u);
    EXPECT_NE(MeterLevel(0, 0, 0), SilentLevel - 1);
}

TEST_F(JournalAndFaults, FaultsReachFunctionsWithoutAHandleToo) {
    ASSERT_TRUE(sim.FailFunction(FnEnumerateDevices, StatusInjectedFailure, 1));
    EXPECT_EQ(api.EnumerateDevices(), StatusInjectedFailure);
    EXPECT_EQ(api.EnumerateDevices(), 0u);
    ASSERT_TRUE(sim.FailFunction(FnOpenDeviceByIndex, StatusInjectedFailure, 1));
    // Starts as a non-null value to prove that a failed open writes null into it, instead of
    // leaving the caller with a stale handle.
    TUsbAudioHandle other = reinterpret_cast<TUsbAudioHandle>(1);
    EXPECT_EQ(api.OpenDeviceByIndex(0, &other), StatusInjectedFailure);
    EXPECT_EQ(other, nullptr);
    ASSERT_TRUE(sim.FailFunction(FnGetASIOInstanceInfo, StatusInjectedFailure, 1));
    tusbaudio::AsioInstanceRecord record;
    EXPECT_EQ(api.GetASIOInstanceInfo(0, &record), StatusInjectedFailure);
}

TEST_F(JournalAndFaults, AFaultOnEveryFunctionFailsEachCallUntilCleared) {
    // Without a count the fault does not wear off. It has to be cleared before the device is
    // usable again.
    ASSERT_TRUE(sim.FailFunction(FnAny, StatusInjectedFailure));
    std::uint8_t byte;
    EXPECT_EQ(Rate(), 0u);
    EXPECT_EQ(ReadFrontPanel(SelMute, 1, byte), StatusInjectedFailure);
    EXPECT_EQ(api.EnumerateDevices(), StatusInjectedFailure);
    ASSERT_TRUE(sim.ClearFaults());
    EXPECT_EQ(Rate(), 48000u);
    EXPECT_EQ(api.EnumerateDevices(), 0u);
}

TEST_F(JournalAndFaults, TheFaultTableHoldsSixteen) {
    // Identical faults are not merged; each takes a slot of its own, which is what fills the table
    // and makes the next one fail.
    for (std::uint32_t i = 0; i < MaxFaults; ++i) ASSERT_TRUE(sim.FailFunction(FnGetMute, StatusInjectedFailure));
    EXPECT_FALSE(sim.FailFunction(FnGetMute, StatusInjectedFailure));
    EXPECT_FALSE(sim.AddFault({FnCount, Any, Any, Any, 1, 0, 0}));
    EXPECT_EQ(sim.Faults().size(), MaxFaults);
    ASSERT_TRUE(sim.ResetToFactory());
    EXPECT_TRUE(sim.Faults().empty());
}

}  // namespace
}  // namespace vqt7sim
