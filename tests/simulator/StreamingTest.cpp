// Streaming settings: sample rates, stream formats, clock sources and the
// ASIO instance; setting one changes what the getters report.
#include <algorithm>

#include "tests/simulator/SimTest.h"

namespace vqt7sim {
namespace {

using tusbaudio::AsioInstanceRecord;
using tusbaudio::ClockSourceRecord;
using tusbaudio::StreamFormatRecord;

// Each helper asks the driver afresh, so a test can call it before and after a setter and compare.
// A failed call marks the test as failed but does not stop it.
class Streaming : public SimTest {
protected:
    std::uint32_t Rate() {
        std::uint32_t rate = 0;
        EXPECT_EQ(api.GetCurrentSampleRate(handle, &rate), 0u);
        return rate;
    }
    std::vector<StreamFormatRecord> Formats(std::uint32_t isInput) {
        // Room for 32 records, cut down to the count the driver reports. If the call fails without
        // setting the count, the list is empty, so check the size before indexing.
        std::vector<StreamFormatRecord> formats(32);
        std::uint32_t count = 0;
        EXPECT_EQ(api.GetSupportedStreamFormats(handle, isInput, 32, formats.data(), &count), 0u);
        formats.resize(count);
        return formats;
    }
    std::uint32_t CurrentFormat(std::uint32_t isInput) {
        StreamFormatRecord format = {};
        EXPECT_EQ(api.GetCurrentStreamFormat(handle, isInput, &format), 0u);
        return format.formatId;
    }
    std::vector<ClockSourceRecord> Clocks() {
        std::vector<ClockSourceRecord> clocks(32);
        std::uint32_t count = 0;
        EXPECT_EQ(api.GetSupportedClockSources(handle, 32, clocks.data(), &count), 0u);
        clocks.resize(count);
        return clocks;
    }
    std::uint32_t CurrentClock() {
        ClockSourceRecord clock = {};
        EXPECT_EQ(api.GetCurrentClockSource(handle, &clock), 0u);
        return clock.clockSourceId;
    }
    // This call takes an instance index and no device handle, so it shows whether settings made
    // through the handle also reach the ASIO side.
    AsioInstanceRecord Asio() {
        AsioInstanceRecord record = {};
        EXPECT_EQ(api.GetASIOInstanceInfo(0, &record), 0u);
        return record;
    }
};

TEST_F(Streaming, SixRatesAreSupportedAndTheCurrentOneCanBeSet) {
    std::uint32_t rates[6] = {}, count = 0;
    ASSERT_EQ(api.GetSupportedSampleRates(handle, 6, rates, &count), 0u);
    ASSERT_EQ(count, 6u);
    EXPECT_EQ(std::vector<std::uint32_t>(rates, rates + 6),
              (std::vector<std::uint32_t>{44100, 48000, 88200, 96000, 176400, 192000}));
    EXPECT_EQ(Rate(), 48000u);
    ASSERT_EQ(api.SetSampleRate(handle, 88200), 0u);
    EXPECT_EQ(Rate(), 88200u);
    // A rate outside the list is refused and must leave the 88200 set before it in force.
    EXPECT_EQ(api.SetSampleRate(handle, 22050), StatusInvalidParameter);
    EXPECT_EQ(Rate(), 88200u);
    // The rate is reported in three places: the getter, the first clock source and the ASIO
    // record. All three must agree after one set.
    EXPECT_EQ(Clocks()[0].sampleRate, 88200u);
    EXPECT_EQ(Asio().sampleRate, 88200u);
}

TEST_F(Streaming, EachDirectionOffersFourFormatsAndKeepsItsCurrentOne) {
    for (std::uint32_t isInput : {0u, 1u}) {
        std::vector<StreamFormatRecord> formats = Formats(isInput);
        ASSERT_EQ(formats.size(), 4u);
        EXPECT_EQ(formats[0].formatId, 1u);
        EXPECT_EQ(formats[0].bitsPerSample, 24u);
        EXPECT_EQ(formats[0].numberOfChannels, 6u);
        EXPECT_EQ(formats[3].numberOfChannels, 2u);
        // Format id 1 is FormatMulti24, which both directions have after the factory reset.
        EXPECT_EQ(CurrentFormat(isInput), 1u);
    }
    // Only the input direction is changed, so the output must still report its 24-bit format.
    ASSERT_EQ(api.SetCurrentStreamFormat(handle, 1, FormatMulti16), 0u);
    EXPECT_EQ(CurrentFormat(1), FormatMulti16);
    EXPECT_EQ(CurrentFormat(0), FormatMulti24);
    // The first call has an unknown format id, the second a direction that is neither 0 nor 1.
    // Neither may disturb the output's current format.
    EXPECT_EQ(api.SetCurrentStreamFormat(handle, 0, 9), StatusInvalidParameter);
    EXPECT_EQ(api.SetCurrentStreamFormat(handle, 2, FormatMulti16), StatusInvalidParameter);
    EXPECT_EQ(CurrentFormat(0), FormatMulti24);
}

TEST_F(Streaming, AboveNinetySixKilohertzOnlyTheStereoFormatRemains) {
    // A multichannel format is chosen first, so the change to 192000 has to replace a format that
    // is no longer offered.
    ASSERT_EQ(api.SetCurrentStreamFormat(handle, 0, FormatMulti32), 0u);
    ASSERT_EQ(api.SetSampleRate(handle, 192000), 0u);
    for (std::uint32_t isInput : {0u, 1u}) {
        std::vector<StreamFormatRecord> formats = Formats(isInput);
        ASSERT_EQ(formats.size(), 1u);
        EXPECT_EQ(formats[0].formatId, FormatStereo24);
        EXPECT_EQ(CurrentFormat(isInput), FormatStereo24);
    }
    EXPECT_EQ(api.SetCurrentStreamFormat(handle, 0, FormatMulti24), StatusInvalidParameter);
    ASSERT_EQ(api.SetSampleRate(handle, 44100), 0u);
    EXPECT_EQ(Formats(0).size(), 4u);
    // Going back to 44100 brings back all four formats but not the earlier choice: the output
    // stays on stereo instead of returning to FormatMulti32.
    EXPECT_EQ(CurrentFormat(0), FormatStereo24);
}

TEST_F(Streaming, TheSpdifClockIsValidOnlyWhileASignalIsLocked) {
    std::vector<ClockSourceRecord> clocks = Clocks();
    ASSERT_EQ(clocks.size(), 2u);
    EXPECT_EQ(clocks[0].clockSourceId, ClockInternal);
    EXPECT_NE(clocks[0].clockIsValid, 0u);
    EXPECT_EQ(clocks[1].clockSourceId, ClockSpdif);
    EXPECT_EQ(clocks[1].clockIsValid, 0u);
    // Without a lock the S/PDIF clock is listed but cannot be selected, and the refused call
    // leaves the internal clock current.
    EXPECT_EQ(api.SetCurrentClockSource(handle, ClockSpdif), StatusClockNotValid);
    EXPECT_EQ(CurrentClock(), ClockInternal);

    // The signal's 44100 differs from the device's 48000, so the rate check below proves that
    // selecting this clock also takes over its rate.
    ASSERT_TRUE(sim.SetSpdifLock(true, 44100));
    std::uint32_t valid = 0;
    ASSERT_EQ(api.GetClockSourceStatus(handle, ClockSpdif, &valid), 0u);
    EXPECT_NE(valid, 0u);
    EXPECT_EQ(Clocks()[1].sampleRate, 44100u);
    ASSERT_EQ(api.SetCurrentClockSource(handle, ClockSpdif), 0u);
    EXPECT_EQ(CurrentClock(), ClockSpdif);
    EXPECT_EQ(Rate(), 44100u);
    // While the external clock is current it dictates the rate, so even the supported 96000 is
    // refused, with a status of its own.
    EXPECT_EQ(api.SetSampleRate(handle, 96000), StatusClockLocked);

    // Losing the lock moves the device back to the internal clock without any call through the
    // driver API.
    ASSERT_TRUE(sim.SetSpdifLock(false));
    EXPECT_EQ(Clocks()[1].clockIsValid, 0u);
    EXPECT_EQ(CurrentClock(), ClockInternal);
    EXPECT_EQ(api.GetClockSourceStatus(handle, 7, &valid), StatusInvalidParameter);
}

TEST_F(Streaming, TheAsioRecordFollowsBufferSizeSafeModeAndRate) {
    AsioInstanceRecord record = Asio();
    EXPECT_EQ(record.isActive, 0u);
    EXPECT_EQ(record.currentBufferSize, 256u);
    EXPECT_EQ(record.bufferSizeCount, 10u);
    EXPECT_EQ(record.bufferSizes[0], 8u);
    EXPECT_EQ(record.bufferSizes[9], 4096u);
    // Latency is the buffer size plus a part that follows the rate plus a fixed part for each
    // direction. At 48000 with 256 samples this gives 256 + 48 + 11 = 315 for input and 256 + 48 +
    // 15 = 319 for output.
    EXPECT_EQ(record.inputLatency, 256u + 48 + 11);
    EXPECT_EQ(record.outputLatency, 256u + 48 + 15);

    // The reserved value must be handed back as it was read from the record; a different one is
    // refused further down.
    ASSERT_EQ(api.SetASIOBufferPreferredSize(0, record.preferredSizeReserved, 512, tusbaudio::AsioOptionSafeMode), 0u);
    record = Asio();
    EXPECT_EQ(record.currentBufferSize, 512u);
    EXPECT_EQ(record.options, tusbaudio::AsioOptionSafeMode);
    // Safe mode adds one more buffer to the output: 512 + 48 + 15 + 512 = 1087.
    EXPECT_EQ(record.outputLatency, 512u + 48 + 15 + 512);
    ASSERT_EQ(api.SetSampleRate(handle, 96000), 0u);
    // Doubling the rate doubles the middle part from 48 to 96. Safe mode is still on, yet the
    // input gets no extra buffer: 512 + 96 + 11 = 619.
    EXPECT_EQ(Asio().inputLatency, 512u + 96 + 11);

    // Each of the four calls has one bad argument: the size, the reserved value, the option bit,
    // then the instance index. The last check shows that none of them changed the buffer size.
    EXPECT_EQ(api.SetASIOBufferPreferredSize(0, record.preferredSizeReserved, 100, 0), StatusInvalidParameter);
    EXPECT_EQ(api.SetASIOBufferPreferredSize(0, record.preferredSizeReserved + 1, 128, 0), StatusInvalidParameter);
    EXPECT_EQ(api.SetASIOBufferPreferredSize(0, record.preferredSizeReserved, 128, 0x1), StatusInvalidParameter);
    EXPECT_EQ(api.SetASIOBufferPreferredSize(1, record.preferredSizeReserved, 128, 0), StatusInvalidParameter);
    EXPECT_EQ(Asio().currentBufferSize, 512u);
}

TEST_F(Streaming, AnAsioHostShowsAsActiveInPcmOrDsdMode) {
    ASSERT_TRUE(sim.SetAsioState(true, false));
    EXPECT_NE(Asio().isActive, 0u);
    // Only the DSD bit is compared, so other bits in mode do not affect the result.
    EXPECT_EQ(Asio().mode & tusbaudio::AsioModeDsd, 0u);
    ASSERT_TRUE(sim.SetAsioState(true, true));
    EXPECT_EQ(Asio().mode & tusbaudio::AsioModeDsd, tusbaudio::AsioModeDsd);
    ASSERT_TRUE(sim.SetAsioState(false));
    EXPECT_EQ(Asio().isActive, 0u);
}

}  // namespace
}  // namespace vqt7sim
