// The stored front-panel settings sent to the simulated device: twelve
// one-byte writes in their order, outputs in pairs, only while it is open.
#include "data/HardwareSettingsRecord.h"
#include "tests/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

using vqt7sim::Any;
using vqt7sim::FnClassVendorRequestOut;
using vqt7sim::StatusInjectedFailure;

namespace {

// Adds a stored record and a controller on the simulated device; opening the controller is left to
// each test, since one of them needs it closed.
class ApplyingSettings : public SimulatedDevice {
protected:
    HardwareSettingsRecord Stored() const {
        // The braces set the fields to zero first, so a field not named below is sent as 0. The
        // two output pairs get different volumes and mutes, so that a mix-up between them shows.
        HardwareSettingsRecord record{};
        record.volumeOutputs12 = 100;
        record.volumeOutputs34 = 0;
        record.gainInput1 = 25;
        record.muteOutputs12 = 0;
        record.muteOutputs34 = 1;
        record.muteInput1 = 1;
        record.phantomInput1 = 1;
        record.add4dBuOutputs12 = 1;
        return record;
    }

    MixerCtrl ctrl{api};
};

}  // namespace

TEST_F(ApplyingSettings, TwelveWritesReachTheDeviceInOrder) {
    ASSERT_EQ(ctrl.Open(), 0u);
    // Opening may leave entries of its own, so the journal is emptied to hold only the twelve
    // writes.
    ASSERT_TRUE(sim.ClearJournal());
    ApplyHardwareSettings(Stored(), ctrl);

    constexpr std::uint32_t Out = FnClassVendorRequestOut;
    // Each output pair takes two writes with the same byte: volume 100 goes out as 128 to outputs
    // 1 and 2, volume 0 as 228 to outputs 3 and 4.
    ExpectVendorSteps(sim.Journal(), {
                                         {Out, 3, 0, 0x0001, 1, 128}, {Out, 3, 0, 0x0002, 1, 128},
                                         {Out, 3, 0, 0x0003, 1, 228}, {Out, 3, 0, 0x0004, 1, 228},
                                         {Out, 3, 0, 0x0101, 1, 237}, {Out, 3, 1, 0x0001, 1, 0},
                                         {Out, 3, 1, 0x0002, 1, 0},   {Out, 3, 1, 0x0003, 1, 1},
                                         {Out, 3, 1, 0x0004, 1, 1},   {Out, 3, 1, 0x0101, 1, 1},
                                         {Out, 3, 2, 0x0001, 1, 1},   {Out, 3, 4, 0x0001, 1, 1},
                                     });
    const vqt7sim::DeviceState state = sim.State();
    EXPECT_EQ(state.level[0], 128);
    EXPECT_EQ(state.level[1], 128);
    EXPECT_EQ(state.level[4], 237);
    EXPECT_EQ(state.mute[3], 1);
    EXPECT_EQ(state.phantom, 1);
    EXPECT_EQ(state.outputLevel, 1);
}

TEST_F(ApplyingSettings, AFailedWriteDoesNotStopTheOthers) {
    ASSERT_EQ(ctrl.Open(), 0u);
    ASSERT_TRUE(sim.ClearJournal());
    // The last argument limits the failure to two requests, which are the two volume writes of
    // outputs 1 and 2.
    ASSERT_TRUE(sim.FailRequest(FnClassVendorRequestOut, 3, StatusInjectedFailure, 0, Any, 2));
    ApplyHardwareSettings(Stored(), ctrl);
    const auto journal = sim.Journal();
    ASSERT_EQ(journal.size(), 12u);
    EXPECT_NE(journal[0].status, 0u);
    EXPECT_NE(journal[1].status, 0u);
    for (int i = 2; i < 12; ++i) EXPECT_EQ(journal[i].status, 0u) << i;
}

// The controller is never opened here, so the call must return without a request.
TEST_F(ApplyingSettings, NothingIsSentWithoutAnOpenDevice) {
    ApplyHardwareSettings(Stored(), ctrl);
    EXPECT_TRUE(sim.Journal().empty());
}
