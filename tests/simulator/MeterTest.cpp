// Living meters: destination levels are the power sum of their routed
// sources weighted by the crosspoint gains, outputs follow mute and volume,
// input 1 its gain and mute, and nothing is metered while metering is off.
#include <windows.h>
#include <psapi.h>

#include <set>

#include "tests/simulator/SimTest.h"

namespace vqt7sim {
namespace {

// The first field of a meter entry picks the side of the mixer, and the type number is read
// together with it.
constexpr std::uint32_t Source = 0, Destination = 1;
// Inputs and Outputs share the number 1 because a type has meaning only within its side: 1 is the
// inputs among sources and the outputs among destinations.
constexpr std::uint8_t Playback = 0, Inputs = 1, Outputs = 1, Recording = 2;

class Meters : public SimTest {
protected:
    // Silences every source before metering starts, so a level seen in a test comes from the
    // signals that test sets itself. The base SetUp has to run first, since the loop already talks
    // to the simulator. A failed assertion here makes GoogleTest skip the test body.
    void SetUp() override {
        SimTest::SetUp();
        for (std::uint32_t type = 0; type < GroupTypes; ++type)
            for (std::uint32_t index = 0; index < MaxChannelsPerGroup; ++index) ASSERT_TRUE(sim.SilenceSource(type, index));
        ASSERT_EQ(EnableMetering(), 0u);
    }
};

TEST_F(Meters, ARoutedSourceMovesItsDestinationMeter) {
    ASSERT_TRUE(sim.SetSourceSignal(Inputs, 2, -2000));
    // Levels are in hundredths of a decibel, so the signal is at -20 dB. The destination is read
    // before routing to show that the later change comes from the crosspoint and not from an
    // existing route.
    EXPECT_EQ(MeterLevel(Destination, Recording, 2), SilentLevel);
    ASSERT_EQ(SetDsp(PropCrosspointGain, CrosspointAddress(Inputs, 2, Recording, 2), UnityGain), 0u);
    EXPECT_EQ(MeterLevel(Destination, Recording, 2), -2000);
    EXPECT_EQ(MeterLevel(Source, Inputs, 2), -2000);
    EXPECT_EQ(MeterLevel(Destination, Recording, 3), SilentLevel);
}

TEST_F(Meters, RoutingInputTwoToRecordingTwoMakesRecordingTwosMeterMove) {
    ASSERT_TRUE(sim.ResetToFactory());   // input 2 carries its moving default signal
    // The factory reset undoes the silence that SetUp arranged, and metering is switched on again
    // after it, before the first read.
    ASSERT_EQ(EnableMetering(), 0u);
    EXPECT_EQ(MeterLevel(Destination, Recording, 1), SilentLevel);
    ASSERT_EQ(SetDsp(PropCrosspointGain, CrosspointAddress(Inputs, 1, Recording, 1), UnityGain), 0u);
    std::set<int> seen;
    ULONGLONG deadline = GetTickCount64() + 3000;
    // Ends as soon as three different levels were seen. A level that stands still runs into the
    // three second deadline, and the count below then fails.
    while (seen.size() < 3 && GetTickCount64() < deadline) {
        int level = MeterLevel(Destination, Recording, 1);
        EXPECT_GT(level, -2500);
        EXPECT_LT(level, -1100);
        seen.insert(level);
        Sleep(20);   // sampling interval of a moving signal, not a synchronisation
    }
    EXPECT_GE(seen.size(), 3u) << "the level did not move";
}

TEST_F(Meters, RoutedSourcesAddUpAsPowerWeightedByTheirGains) {
    ASSERT_TRUE(sim.SetSourceSignal(Inputs, 0, -2000));
    ASSERT_TRUE(sim.SetSourceSignal(Inputs, 3, -2000));
    const std::uint32_t one = CrosspointAddress(Inputs, 0, Recording, 5), two = CrosspointAddress(Inputs, 3, Recording, 5);
    struct Case {
        std::uint32_t gainOne, gainTwo;
        int level;
    };
    // Two equal sources double the power: 10*log10(2) = 3.01 dB, so -2000 becomes -1699. Halving a
    // gain costs 20*log10(2) = 6.02 dB, so both halved give -2602 + 301 = -2301. A gain of 16 adds
    // 24.08 dB, which would be +408 and is held at 0.
    const Case cases[] = {
        {UnityGain, 0, -2000},
        {UnityGain, UnityGain, -1699},        // +3.01 dB
        {UnityGain / 2, 0, -2602},            // -6.02 dB
        {UnityGain / 2, UnityGain / 2, -2301},
        {0, 0, SilentLevel},
        {UnityGain * 16, 0, 0},               // clips at full scale
    };
    for (const Case& c : cases) {
        // Both gains are written for every row, zeros included, so no row inherits a gain from the
        // one before it.
        ASSERT_EQ(SetDsp(PropCrosspointGain, one, c.gainOne), 0u);
        ASSERT_EQ(SetDsp(PropCrosspointGain, two, c.gainTwo), 0u);
        EXPECT_EQ(MeterLevel(Destination, Recording, 5), c.level) << c.gainOne << " + " << c.gainTwo;
    }
}

TEST_F(Meters, AMutedOutputFallsSilent) {
    ASSERT_TRUE(sim.SetSourceSignal(Playback, 0, -1000));
    ASSERT_TRUE(sim.SetSourceSignal(Playback, 1, -1000));
    // Volume byte 0 means no attenuation, so each output shows exactly the level of its playback
    // source.
    ASSERT_EQ(WriteFrontPanel(SelLevel, 0x0001, 0), 0u);
    ASSERT_EQ(WriteFrontPanel(SelLevel, 0x0002, 0), 0u);
    EXPECT_EQ(MeterLevel(Destination, Outputs, 0), -1000);
    ASSERT_EQ(WriteFrontPanel(SelMute, 0x0001, 1), 0u);
    EXPECT_EQ(MeterLevel(Destination, Outputs, 0), SilentLevel);
    // The neighbouring output must keep its level, which shows that the channel word limits the
    // mute to one channel.
    EXPECT_EQ(MeterLevel(Destination, Outputs, 1), -1000);
    ASSERT_EQ(WriteFrontPanel(SelMute, 0x0001, 0), 0u);
    EXPECT_EQ(MeterLevel(Destination, Outputs, 0), -1000);
}

TEST_F(Meters, AnOutputFollowsItsVolumeByte) {
    ASSERT_TRUE(sim.SetSourceSignal(Playback, 2, -1000));
    struct Case {
        std::uint8_t byte;
        int level;
    };
    // Each step of the byte takes off half a decibel: 20 gives -1000 - 1000 = -2000 and 100 gives
    // -1000 - 5000 = -6000. From 220 up to 255 the rows expect silence instead of a further
    // falling value.
    const Case cases[] = {{0, -1000}, {20, -2000}, {100, -6000}, {220, SilentLevel}, {227, SilentLevel},
                          {228, SilentLevel}, {255, SilentLevel}};
    for (const Case& c : cases) {
        ASSERT_EQ(WriteFrontPanel(SelLevel, 0x0003, c.byte), 0u);
        EXPECT_EQ(MeterLevel(Destination, Outputs, 2), c.level) << int(c.byte);
    }
}

TEST_F(Meters, InputOneFollowsItsGainAndMute) {
    ASSERT_TRUE(sim.SetSourceSignal(Inputs, 0, -3000));
    ASSERT_EQ(SetDsp(PropCrosspointGain, CrosspointAddress(Inputs, 0, Recording, 0), UnityGain), 0u);
    struct Case {
        std::uint8_t byte;
        int level;
    };
    // The gain byte counts downwards. 255 adds nothing, 254 adds 9 dB, and each step below adds 3
    // dB more: 248 gives 9 + 6 * 3 = 27 dB, so -3000 becomes -300. At 237 the gain is 60 dB and
    // the level stops at full scale.
    const Case cases[] = {{255, -3000}, {254, -2100}, {248, -300}, {237, 0}, {0, 0}};
    for (const Case& c : cases) {
        ASSERT_EQ(WriteFrontPanel(SelLevel, ChannelWordInput1, c.byte), 0u);
        // The source meter is taken behind the gain, and the unity crosspoint passes the same
        // level on, so both meters must agree.
        EXPECT_EQ(MeterLevel(Source, Inputs, 0), c.level) << int(c.byte);
        EXPECT_EQ(MeterLevel(Destination, Recording, 0), c.level) << int(c.byte);
    }
    ASSERT_EQ(WriteFrontPanel(SelMute, ChannelWordInput1, 1), 0u);
    EXPECT_EQ(MeterLevel(Source, Inputs, 0), SilentLevel);
    EXPECT_EQ(MeterLevel(Destination, Recording, 0), SilentLevel);
}

TEST_F(Meters, AFullBlockFillsEveryEntryInTheCallersLayout) {
    ASSERT_TRUE(sim.SetSourceSignal(Playback, 3, -500));
    std::vector<MeterEntry> entries;
    // Channels per type on each side, indexed by type number. They add up to 10 sources and 14
    // destinations.
    const std::uint32_t sources[3] = {4, 4, 2}, destinations[3] = {4, 4, 6};
    for (std::uint8_t type : {0, 1, 2})
        for (std::uint8_t i = 0; i < sources[type]; ++i) entries.push_back({Source, type, i, 77});
    // Destinations are asked for with type 1 ahead of type 0, so the levels must follow the
    // address in each entry and not a fixed order. Entries 10 to 13 are therefore the outputs. The
    // 77 is a marker that would show an entry left unfilled.
    for (std::uint8_t type : {1, 0, 2})
        for (std::uint8_t i = 0; i < destinations[type]; ++i) entries.push_back({Destination, type, i, 77});
    ASSERT_EQ(entries.size(), 24u);
    ASSERT_EQ(ReadMeters(entries), 0u);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        bool lit = k == 3 || k == 13;   // playback 4 and output 4 (at its factory volume, -10 dB)
        EXPECT_EQ(entries[k].level, lit ? (k == 3 ? -500 : -1500) : SilentLevel) << k;
    }
    std::vector<MeterEntry> none;
    EXPECT_EQ(ReadMeters(none), 0u);
}

TEST_F(Meters, NothingIsMeteredWhileMeteringIsOff) {
    ASSERT_TRUE(sim.SetSourceSignal(Playback, 0, -500));
    ASSERT_EQ(EnableMetering(false), 0u);
    std::vector<MeterEntry> entries = {{Source, Playback, 0, 123}};
    EXPECT_EQ(ReadMeters(entries), StatusMeteringOff);
    // The marker 123 must survive the refused read.
    EXPECT_EQ(entries[0].level, 123);
    ASSERT_EQ(EnableMetering(true), 0u);
    EXPECT_EQ(ReadMeters(entries), 0u);
    EXPECT_EQ(entries[0].level, -500);
}

TEST_F(Meters, AnEntryTheDeviceDoesNotHaveRejectsTheBlockAndLeavesItsLevels) {
    // One entry for each way an address can be wrong: an unknown side, an unknown source type, a
    // third channel in a group of two, and a seventh recording channel where 0 to 5 exist.
    const MeterEntry bad[] = {{2, 0, 0, 55}, {Source, 3, 0, 55}, {Source, 2, 2, 55}, {Destination, Recording, 6, 55}};
    for (const MeterEntry& entry : bad) {
        std::vector<MeterEntry> entries = {{Source, Playback, 0, 55}, entry};
        EXPECT_EQ(ReadMeters(entries), StatusRequestRejected);
        EXPECT_EQ(entries[0].level, 55);
    }
    // Twelve bytes leave one word behind the tag and the property, which is not a whole eight byte
    // entry.
    std::uint32_t ragged[3] = {DspPropertyTag, PropMeterBlock, 0};
    EXPECT_EQ(api.GetDspProperty(handle, ragged, 12), StatusRequestRejected);
}

TEST_F(Meters, ABlockSizedForHalfAGigaEntryIsCheckedInPlaceWithNothingAllocatedForIt) {
    // The length names 2^29 - 1 entries; the first is one the device does not
    // have, so the read ends there, within the caller's buffer.
    const std::uint32_t block[4] = {DspPropertyTag, PropMeterBlock, 2, 0};
    PROCESS_MEMORY_COUNTERS before{}, after{};
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before));
    ASSERT_GT(before.PeakWorkingSetSize, 0u);
    // The call gets a copy, so the comparison at the end can show that the buffer was not written
    // to.
    std::uint32_t copy[4];
    std::memcpy(copy, block, sizeof copy);
    EXPECT_EQ(api.GetDspProperty(handle, copy, 0xFFFFFFF8), StatusRequestRejected);
    ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after));
    // The peak working set of a process does not fall, so the difference is pure growth. Filling a
    // buffer of the stated length, close to 4 GB, would go far beyond 64 MB on a machine with the
    // memory for it.
    constexpr SIZE_T Slack = 64u << 20;
    EXPECT_LT(after.PeakWorkingSetSize - before.PeakWorkingSetSize, Slack);
    EXPECT_EQ(std::memcmp(copy, block, sizeof copy), 0);
}

}  // namespace
}  // namespace vqt7sim
