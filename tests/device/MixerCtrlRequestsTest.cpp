// The device requests of the connection, checked in the simulated device's
// journal: the exact wire form of each, the 500 ms time-out, the meter block
// and what a failure leaves behind.
#include "device/MeterBlock.h"
#include "tests/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

// The simulated device's function numbers, journal and fault statuses.
using vqt7sim::DeviceState;
using vqt7sim::FnClassVendorRequestIn;
using vqt7sim::FnClassVendorRequestOut;
using vqt7sim::FnGetDspProperty;
using vqt7sim::FnSetDspProperty;
using vqt7sim::FunctionName;
using vqt7sim::JournalEntry;
using vqt7sim::StatusInjectedFailure;
using vqt7sim::Any;

namespace {

// Opens the connection and then clears the journal, so a test finds only the requests it makes
// itself. Tests that must arrange something before the open need another fixture.
class Requests : public SimulatedDevice {
protected:
    void SetUp() override {
        SimulatedDevice::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the open would run against a simulator that is not ready.
        if (HasFatalFailure()) return;
        ASSERT_EQ(ctrl.Open(), 0u);
        ASSERT_TRUE(sim.ClearJournal());
    }

    // Members of a derived class are destroyed before those of its base, so the connection goes
    // while the base fixture's members still exist.
    MixerCtrl ctrl{api};
};

// Reads a word in host byte order; memcpy keeps it valid at offsets with no particular alignment.
std::uint32_t Word(const std::uint8_t* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}

}  // namespace

// Each expected row holds the function, the request number, the selector, the channel word, the
// length and the byte. Writes use request 3 and reads use request 0; the selectors seen here are 0
// for level, 1 for mute, 2 for phantom power and 4 for output level.
TEST_F(Requests, FrontPanelWritesCarryTheirSelectorChannelWordAndCodedByte) {
    EXPECT_TRUE(ctrl.WriteLevelControl(DirectionOutput, 1, OutputVolumeValue(0)));
    EXPECT_TRUE(ctrl.WriteLevelControl(DirectionOutput, 2, OutputVolumeValue(228)));
    EXPECT_TRUE(ctrl.WriteLevelControl(DirectionInput, 1, InputGainValue(25)));
    EXPECT_TRUE(ctrl.WriteMuteControl(DirectionOutput, 3, 1));
    EXPECT_TRUE(ctrl.WriteMuteControl(DirectionInput, 1, 0));
    EXPECT_TRUE(ctrl.WritePhantomPower(1));
    EXPECT_TRUE(ctrl.WriteOutputLevel(1));
    ExpectVendorSteps(sim.Journal(), {
                                         {FnClassVendorRequestOut, 3, 0, 0x0001, 1, 0xE4},
                                         {FnClassVendorRequestOut, 3, 0, 0x0002, 1, 0x00},
                                         {FnClassVendorRequestOut, 3, 0, 0x0101, 1, 0xED},
                                         {FnClassVendorRequestOut, 3, 1, 0x0003, 1, 1},
                                         {FnClassVendorRequestOut, 3, 1, 0x0101, 1, 0},
                                         {FnClassVendorRequestOut, 3, 2, 0x0001, 1, 1},
                                         {FnClassVendorRequestOut, 3, 4, 0x0001, 1, 1},
                                     });
    const DeviceState state = sim.State();
    EXPECT_EQ(state.level[0], 0xE4);
    // The state array holds the four outputs first, so index 4 is input 1, while mute[2] below is
    // output 3.
    EXPECT_EQ(state.level[4], 0xED);
    EXPECT_EQ(state.mute[2], 1);
    EXPECT_EQ(state.phantom, 1);
    EXPECT_EQ(state.outputLevel, 1);
}

TEST_F(Requests, FrontPanelReadsDecodeWhatTheHardwareHolds) {
    // The values are set on the device's side, so the reads cannot merely echo something written
    // earlier. The simulator counts knobs from 0: knob 2 is Output3, and position 100 travels as
    // 228 - 100 = 128.
    ASSERT_TRUE(sim.TurnOutputKnob(2, 100));
    ASSERT_TRUE(sim.TurnGainKnob(18));
    ASSERT_TRUE(sim.SetFrontPanelByte(vqt7sim::SelMute, 0x0101, 1));
    std::uint8_t byte = 0;
    ASSERT_TRUE(ctrl.ReadFrontPanel(ReadOneByte(SelLevel, Output3), &byte));
    EXPECT_EQ(OutputVolumeFromByte(byte), 100u);
    ASSERT_TRUE(ctrl.ReadFrontPanel(ReadOneByte(SelLevel, Input1), &byte));
    EXPECT_EQ(InputGainFromByte(byte), 18u);
    ASSERT_TRUE(ctrl.ReadFrontPanel(ReadOneByte(SelMute, Input1), &byte));
    EXPECT_TRUE(SwitchFromByte(byte));
    ExpectVendorSteps(sim.Journal(), {
                                         {FnClassVendorRequestIn, 0, 0, 0x0003, 1, 128},
                                         {FnClassVendorRequestIn, 0, 0, 0x0101, 1, 0xED},
                                         {FnClassVendorRequestIn, 0, 1, 0x0101, 1, 1},
                                     });
}

// The four bytes are not swapped into a number: the first one received is the first one shown. The
// request uses selector 3 with channel word 0.
TEST_F(Requests, TheSerialNumberIsReadAsFourBytesInTheOrderReceived) {
    ASSERT_TRUE(sim.SetSerialNumber({0x12, 0x34, 0xAB, 0xCD}));
    std::uint8_t serial[4] = {};
    ASSERT_TRUE(ctrl.ReadSerialNumber(serial));
    EXPECT_EQ(FormatSerialNumber(serial), L"1234ABCD");
    const auto journal = sim.Journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].function, static_cast<std::uint32_t>(FnClassVendorRequestIn));
    EXPECT_EQ(journal[0].request, 0u);
    EXPECT_EQ(journal[0].target, 3u);
    EXPECT_EQ(journal[0].channel, 0u);
    EXPECT_EQ(journal[0].length, 4u);
}

TEST_F(Requests, AFailedReadLeavesTheCallersBufferAlone) {
    ASSERT_TRUE(sim.FailFunction(FnClassVendorRequestIn, StatusInjectedFailure));
    // The buffer is filled with a value that neither a cleared buffer nor a real answer would be
    // likely to leave, so a partial copy would show.
    std::uint8_t serial[4] = {9, 9, 9, 9};
    EXPECT_FALSE(ctrl.ReadSerialNumber(serial));
    for (std::uint8_t b : serial) EXPECT_EQ(b, 9);
    std::uint8_t byte = 7;
    EXPECT_FALSE(ctrl.ReadFrontPanel(ReadOneByte(SelMute, Output1), &byte));
    EXPECT_EQ(byte, 7);
}

TEST_F(Requests, AFailedWriteReportsFalse) {
    // The final 1 limits the fault to a single request. The second write then succeeds, which
    // shows that a failed one leaves the connection usable.
    ASSERT_TRUE(sim.FailFunction(FnClassVendorRequestOut, StatusInjectedFailure, 1));
    EXPECT_FALSE(ctrl.WritePhantomPower(1));
    EXPECT_EQ(sim.State().phantom, 0);
    EXPECT_TRUE(ctrl.WritePhantomPower(1));
}

// The two delays lie on either side of the limit. When the request times out, at least 450 ms must
// have passed, which rules out an immediate refusal, and less than 700 ms, which shows that the
// call did not wait for the answer due at 750 ms. The margins allow for the coarse steps of
// GetTickCount64 and for scheduling.
TEST_F(Requests, FrontPanelRequestsWaitAtMost500Milliseconds) {
    const struct {
        std::uint32_t delayMs;
        bool answered;
    } cases[] = {{350, true}, {750, false}};
    for (const auto& c : cases) {
        for (std::uint32_t function : {FnClassVendorRequestOut, FnClassVendorRequestIn}) {
            // The delay applies to one request, so each pass has to arm its own and leaves nothing
            // over for the next.
            ASSERT_TRUE(sim.DelayRequests(function, c.delayMs, 1));
            const ULONGLONG start = GetTickCount64();
            std::uint8_t byte = 0;
            const bool answered = function == FnClassVendorRequestOut
                                      ? ctrl.WriteMuteControl(DirectionOutput, 1, 1)
                                      : ctrl.ReadFrontPanel(ReadOneByte(SelMute, Output1), &byte);
            const ULONGLONG elapsed = GetTickCount64() - start;
            EXPECT_EQ(answered, c.answered) << FunctionName(function) << " delayed " << c.delayMs;
            if (!c.answered) {
                EXPECT_GE(elapsed, 450u) << FunctionName(function);
                EXPECT_LT(elapsed, 700u) << FunctionName(function);
            }
        }
    }
}

TEST_F(Requests, CrosspointGainsAreReadAndWrittenThroughProperty200) {
    const CrosspointAddress address{SourceInput, 1, DestinationRecord, 1};
    ASSERT_TRUE(sim.SetCrosspointGain(CrosspointWord(address), 1u << 23));
    EXPECT_EQ(ctrl.GetCrosspointGain(address), 1u << 23);
    EXPECT_EQ(ctrl.SetCrosspointGain(address, GainFromPercent(100)), 0u);
    // The state is indexed by source type, source index, destination type and destination index,
    // the same order as the bytes of 0x01020101 from the lowest up.
    EXPECT_EQ(sim.State().crosspoint[1][1][2][1], 0x01000000u);

    const auto journal = sim.Journal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].function, static_cast<std::uint32_t>(FnGetDspProperty));
    EXPECT_EQ(journal[1].function, static_cast<std::uint32_t>(FnSetDspProperty));
    // Reading and writing send the same 16-byte record: tag 77, id 200, the address word, then the
    // gain at offset 12. The read has to carry the address too, as it tells the driver which
    // crosspoint is meant.
    for (const JournalEntry& e : journal) {
        EXPECT_EQ(e.request, 200u);
        EXPECT_EQ(e.target, 0x01020101u);
        EXPECT_EQ(e.length, 16u);
        EXPECT_EQ(Word(e.data), 77u);
        EXPECT_EQ(Word(e.data + 4), 200u);
    }
    EXPECT_EQ(Word(journal[1].data + 12), 0x01000000u);
}

TEST_F(Requests, AFailedCrosspointReadGivesGain0) {
    const CrosspointAddress address{SourcePlayback, 0, DestinationOutput, 0};
    // The crosspoint first gets a non-zero gain, so the 0 read below can only come from the
    // failure. A caller of GetCrosspointGain cannot tell that 0 from a closed crosspoint;
    // SetCrosspointGain does hand the driver's status back.
    ASSERT_TRUE(sim.SetCrosspointGain(CrosspointWord(address), UnityGain));
    ASSERT_TRUE(sim.FailRequest(FnGetDspProperty, 200, StatusInjectedFailure));
    EXPECT_EQ(ctrl.GetCrosspointGain(address), 0u);
    ASSERT_TRUE(sim.FailRequest(FnSetDspProperty, 200, StatusInjectedFailure));
    EXPECT_EQ(ctrl.SetCrosspointGain(address, 0), static_cast<TUsbAudioStatus>(StatusInjectedFailure));
}

TEST_F(Requests, MeteringLaysTheBlockOutAndSwitchesTheDeviceOn) {
    // Before metering is enabled there is no block to look in, so the level is the floor value.
    EXPECT_EQ(ctrl.GetMeterLevel(true, SourceInput, 0), NoMeterLevel);
    ASSERT_TRUE(ctrl.EnableMetering());
    EXPECT_TRUE(ctrl.MetersAvailable());
    EXPECT_EQ(ctrl.MeterBlockBytes().size(), 200u);
    EXPECT_EQ(sim.State().meteringEnabled, 1u);
    const auto journal = sim.Journal();
    // Laying the block out is local work. The one request is property 300 with value 1 in a
    // 12-byte record.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].function, static_cast<std::uint32_t>(FnSetDspProperty));
    EXPECT_EQ(journal[0].request, 300u);
    EXPECT_EQ(journal[0].target, 1u);
    EXPECT_EQ(journal[0].length, 12u);
}

// One request fetches the whole block, and GetMeterLevel then looks only in that local copy. The
// journal therefore still holds a single entry after several levels have been asked for.
TEST_F(Requests, OneBlockReadGivesEveryMetersLevel) {
    ASSERT_TRUE(sim.SetSourceSignal(SourceInput, 0, -1000));
    ASSERT_TRUE(sim.SetSourceSignal(SourcePlayback2, 1, -2500));
    ASSERT_TRUE(ctrl.EnableMetering());
    ASSERT_TRUE(sim.ClearJournal());
    ASSERT_TRUE(ctrl.ReadMeterBlock());
    EXPECT_EQ(ctrl.GetMeterLevel(true, SourceInput, 0), sim.Level(true, SourceInput, 0));
    EXPECT_EQ(ctrl.GetMeterLevel(true, SourcePlayback2, 1), sim.Level(true, SourcePlayback2, 1));
    // The comparisons above would also hold if both sides were equally low, so this checks that
    // the signal really arrived.
    EXPECT_GT(ctrl.GetMeterLevel(true, SourceInput, 0), -6000);
    EXPECT_EQ(ctrl.GetMeterLevel(true, SourceInput, 4), NoMeterLevel);   // index = count
    const auto journal = sim.Journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].request, 301u);
    EXPECT_EQ(journal[0].length, 200u);
}

TEST_F(Requests, AFailedBlockReadKeepsThePreviousLevels) {
    ASSERT_TRUE(sim.SetSourceSignal(SourceInput, 2, -1500));
    ASSERT_TRUE(ctrl.EnableMetering());
    ASSERT_TRUE(ctrl.ReadMeterBlock());
    const int before = ctrl.GetMeterLevel(true, SourceInput, 2);
    ASSERT_GT(before, -6000);
    // The source goes silent between the two reads. If the failed read had touched the block, the
    // level would no longer equal the one noted before.
    ASSERT_TRUE(sim.SilenceSource(SourceInput, 2));
    ASSERT_TRUE(sim.FailRequest(FnGetDspProperty, 301, StatusInjectedFailure));
    EXPECT_FALSE(ctrl.ReadMeterBlock());
    EXPECT_EQ(ctrl.GetMeterLevel(true, SourceInput, 2), before);
}

TEST_F(Requests, DisablingMeteringSwitchesTheDeviceOffAndEmptiesTheBlock) {
    ASSERT_TRUE(ctrl.EnableMetering());
    ASSERT_TRUE(ctrl.ReadMeterBlock());
    ctrl.DisableMetering();
    EXPECT_FALSE(ctrl.MetersAvailable());
    EXPECT_TRUE(ctrl.MeterBlockBytes().empty());
    EXPECT_EQ(sim.State().meteringEnabled, 0u);
    EXPECT_EQ(ctrl.GetMeterLevel(true, SourceInput, 0), NoMeterLevel);
    // With the block gone, a read has nothing to fill and must fail without troubling the device,
    // which the empty journal proves.
    ASSERT_TRUE(sim.ClearJournal());
    EXPECT_FALSE(ctrl.ReadMeterBlock());
    EXPECT_TRUE(sim.Journal().empty());
}

// A refused switch-on must leave the same state as metering that was not enabled, with reads
// failing and levels at the floor.
TEST_F(Requests, RefusedMeteringLeavesMetersUnavailable) {
    ASSERT_TRUE(sim.RefuseMetering());
    EXPECT_FALSE(ctrl.EnableMetering());
    EXPECT_FALSE(ctrl.MetersAvailable());
    EXPECT_FALSE(ctrl.ReadMeterBlock());
    EXPECT_EQ(ctrl.GetMeterLevel(false, DestinationOutput, 0), NoMeterLevel);
}

// The fixture has opened the device, so it is closed first, and the journal is cleared of the
// requests that closing made.
TEST_F(Requests, NoDeviceOpenMeansNoRequestAndFailure) {
    ctrl.Close();
    ASSERT_TRUE(sim.ClearJournal());
    std::uint8_t serial[4] = {};
    EXPECT_FALSE(ctrl.WriteLevelControl(DirectionOutput, 1, 0));
    EXPECT_FALSE(ctrl.WriteMuteControl(DirectionOutput, 1, 0));
    EXPECT_FALSE(ctrl.WritePhantomPower(0));
    EXPECT_FALSE(ctrl.WriteOutputLevel(0));
    EXPECT_FALSE(ctrl.ReadSerialNumber(serial));
    EXPECT_EQ(ctrl.GetCrosspointGain({SourceInput, 0, DestinationOutput, 0}), 0u);
    // A status of 0 means success here, so this failure must be non-zero, unlike the gain read
    // above, which reports 0.
    EXPECT_NE(ctrl.SetCrosspointGain({SourceInput, 0, DestinationOutput, 0}, 0), 0u);
    EXPECT_FALSE(ctrl.EnableMetering());
    EXPECT_FALSE(ctrl.ReadMeterBlock());
    EXPECT_EQ(ctrl.GetMeterLevel(true, SourceInput, 0), NoMeterLevel);
    EXPECT_TRUE(sim.Journal().empty());
}

// The counts are read during Open, so they have to be set before it. The Requests fixture opens in
// SetUp and would be too early.
class ZeroCounts : public SimulatedDevice {};

TEST_F(ZeroCounts, AllCountsZeroGiveTheBareHeaderAndTheFloorEverywhere) {
    ASSERT_TRUE(sim.SetCounts({0, 0, 0, 0, 0, 0}));
    MixerCtrl ctrl(api);
    ASSERT_EQ(ctrl.Open(), 0u);
    EXPECT_EQ(ctrl.Counts().Total(), 0u);
    EXPECT_TRUE(ctrl.EnableMetering());
    EXPECT_EQ(ctrl.MeterBlockBytes().size(), 8u);
    // A group with a count of 0 has no index 0, so the look-up misses in each of the six groups.
    for (bool isSource : {true, false}) {
        for (std::uint32_t type = 0; type < 3; ++type) {
            EXPECT_EQ(ctrl.GetMeterLevel(isSource, type, 0), NoMeterLevel) << isSource << type;
        }
    }
}
