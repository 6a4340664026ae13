// The simulated device answers the requests of the device request catalogue:
// identity, DSP properties, crosspoints and the front panel, and refuses
// malformed ones without changing anything.
#include <cstring>
#include <cwchar>

#include "tests/simulator/SimTest.h"

namespace vqt7sim {
namespace {

using DeviceRequests = SimTest;

TEST_F(DeviceRequests, TheDeviceNamesItselfAtByte524OfThePropertiesRecord) {
    std::uint8_t raw[sizeof(tusbaudio::DeviceProperties)];
    // Fills the record with a byte that is neither zero nor part of the name, so both the text and
    // its terminator must come from the call.
    std::memset(raw, 0xCC, sizeof raw);
    ASSERT_EQ(api.GetDeviceProperties(handle, reinterpret_cast<tusbaudio::DeviceProperties*>(raw)), 0u);
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(raw + 524), L"Tessaly V-QT7");
}

TEST_F(DeviceRequests, TheApiVersionPassesTheCheckForFivePointTwo) {
    std::uint32_t version = api.GetApiVersion();
    EXPECT_EQ(version >> 16, 5u);
    EXPECT_GE(version & 0xFFFF, 2u);
    // This check answers nonzero for yes, the opposite of the status calls, where 0 is success.
    // 5.2 passes while 5.3 and 6.0 do not.
    EXPECT_NE(api.CheckApiVersion(5, 2), 0u);
    EXPECT_EQ(api.CheckApiVersion(6, 0), 0u);
    EXPECT_EQ(api.CheckApiVersion(5, 3), 0u);
}

TEST_F(DeviceRequests, TheDspReportsVersionTwoAndTheChannelCounts) {
    // The last two words start as 0xFFFF, so a call that succeeds without answering is noticed.
    DspRecord version{DspPropertyTag, PropDspVersion, 0xFFFF, 0xFFFF};
    ASSERT_EQ(GetDsp(version), 0u);
    EXPECT_EQ(version.word2, 2u);
    // In the order of the property ids, which must be consecutive: the id minus the first one is
    // the index. An id added inside the range needs a value here, or the loop reads past the
    // array.
    const std::uint32_t expected[6] = {4, 4, 4, 4, 2, 6};
    for (std::uint32_t id = PropCountOutputs; id <= PropCountRecord; ++id) {
        DspRecord count{DspPropertyTag, id};
        ASSERT_EQ(GetDsp(count, 12), 0u) << id;
        EXPECT_EQ(count.word2, expected[id - PropCountOutputs]) << id;
    }
}

TEST_F(DeviceRequests, ACrosspointKeepsTheGainWrittenToIt) {
    // Source type and index, then destination type and index, with indices from 0: input 2 is (1,
    // 1) and recording 2 is (2, 1).
    std::uint32_t address = CrosspointAddress(1, 1, 2, 1);   // input 2 to recording 2
    EXPECT_EQ(Gain(address), 0u);
    ASSERT_EQ(SetDsp(PropCrosspointGain, address, UnityGain / 2), 0u);
    EXPECT_EQ(Gain(address), UnityGain / 2);
    // The neighbouring destination must stay silent, which shows that the write hit one crosspoint
    // only.
    EXPECT_EQ(Gain(CrosspointAddress(1, 1, 2, 2)), 0u);
    EXPECT_EQ(Gain(CrosspointAddress(0, 0, 1, 0)), UnityGain);   // factory: playback 1 to output 1
}

TEST_F(DeviceRequests, MalformedDspRecordsAreRejectedAndChangeNothing) {
    std::uint32_t address = CrosspointAddress(0, 3, 1, 3);
    struct Case {
        const char* what;
        std::uint32_t tag, id, word2, length;
    };
    // Each row spoils one property of a request, so that a refusal can be traced to that rule. The
    // index rows use the first value past the end, such as 4 where there are four sources.
    const Case cases[] = {
        {"wrong tag", 76, PropCrosspointGain, address, 16},
        {"short record", DspPropertyTag, PropCrosspointGain, address, 12},
        {"long record", DspPropertyTag, PropCrosspointGain, address, 20},
        {"unknown id", DspPropertyTag, 201, address, 16},
        {"read-only id", DspPropertyTag, PropDspVersion, address, 16},
        {"source type 3", DspPropertyTag, PropCrosspointGain, CrosspointAddress(3, 0, 1, 0), 16},
        {"source index 4 of 4", DspPropertyTag, PropCrosspointGain, CrosspointAddress(0, 4, 1, 0), 16},
        {"second playback index 2 of 2", DspPropertyTag, PropCrosspointGain, CrosspointAddress(2, 2, 1, 0), 16},
        {"recording index 6 of 6", DspPropertyTag, PropCrosspointGain, CrosspointAddress(1, 0, 2, 6), 16},
        {"destination type 3", DspPropertyTag, PropCrosspointGain, CrosspointAddress(1, 0, 3, 0), 16},
        {"metering switch of 16 bytes", DspPropertyTag, PropMeteringEnable, 1, 16},
        {"metering switch value 2", DspPropertyTag, PropMeteringEnable, 2, 12},
    };
    DeviceState before = sim.State();
    for (const Case& c : cases) {
        // 20 bytes, enough for the longest row; the record that is too long still points at memory
        // that exists.
        std::uint8_t record[20] = {};
        const std::uint32_t words[4] = {c.tag, c.id, c.word2, 0x00ABCDEF};
        std::memcpy(record, words, 16);
        EXPECT_EQ(api.SetDspProperty(handle, record, c.length), StatusRequestRejected) << c.what;
    }
    DeviceState after = sim.State();
    // Compares the complete state, so a refused request that altered some unrelated setting is
    // caught as well.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

    // The counts are read with 12 bytes and the version with 16. A length that is right for one
    // property is refused for another.
    DspRecord wrongLength{DspPropertyTag, PropCountInputs};
    EXPECT_EQ(GetDsp(wrongLength, 16), StatusRequestRejected);
    DspRecord wrongTag{78, PropDspVersion};
    EXPECT_EQ(GetDsp(wrongTag), StatusRequestRejected);
    DspRecord meteringIsWriteOnly{DspPropertyTag, PropMeteringEnable};
    EXPECT_EQ(GetDsp(meteringIsWriteOnly, 12), StatusRequestRejected);
    std::uint32_t tiny = DspPropertyTag;
    EXPECT_EQ(api.GetDspProperty(handle, &tiny, 4), StatusRequestRejected);
}

TEST_F(DeviceRequests, EachFrontPanelChannelKeepsItsOwnByte) {
    struct Channel {
        std::uint16_t selector, word;
    };
    const Channel channels[] = {{SelLevel, 0x0001}, {SelLevel, 0x0002}, {SelLevel, 0x0003}, {SelLevel, 0x0004},
                                {SelLevel, 0x0101}, {SelMute, 0x0001},  {SelMute, 0x0002},  {SelMute, 0x0003},
                                {SelMute, 0x0004},  {SelMute, 0x0101},  {SelPhantom, 0x0001}, {SelOutputLevel, 0x0001}};
    std::uint8_t value = 0x10;
    // All twelve values, 0x10 to 0x1B, are written before the first is read. If two channels
    // shared a byte, the later write would show up in the earlier channel; reading after each
    // write would hide that.
    for (const Channel& c : channels) ASSERT_EQ(WriteFrontPanel(c.selector, c.word, value++), 0u);
    value = 0x10;
    for (const Channel& c : channels) {
        std::uint8_t read = 0;
        ASSERT_EQ(ReadFrontPanel(c.selector, c.word, read), 0u);
        EXPECT_EQ(read, value++) << c.selector << "/" << c.word;
    }
}

TEST_F(DeviceRequests, BadFrontPanelRequestsAreRejected) {
    std::uint8_t byte = 1, four[4] = {};
    struct Case {
        const char* what;
        bool out;
        std::uint8_t request;
        std::uint16_t selector, word;
        std::uint32_t length;
    };
    // The channel word carries 1 in its high byte for an input, so 0x0102 is input 2. Several rows
    // are refused for a selector and channel that are each fine in another combination.
    const Case cases[] = {
        {"write with request 0", true, 0, SelMute, 0x0001, 1},
        {"read with request 3", false, 3, SelMute, 0x0001, 1},
        {"selector 5", true, 3, 5, 0x0001, 1},
        {"output 5", true, 3, SelMute, 0x0005, 1},
        {"output 0", true, 3, SelLevel, 0x0000, 1},
        {"input 2", true, 3, SelLevel, 0x0102, 1},
        {"phantom on output 2", true, 3, SelPhantom, 0x0002, 1},
        {"+4 dBu on input 1", false, 0, SelOutputLevel, 0x0101, 1},
        {"two bytes", true, 3, SelMute, 0x0001, 2},
        {"no bytes", false, 0, SelMute, 0x0001, 0},
        {"writing the serial", true, 3, SelSerial, 0x0000, 1},
        {"serial of one byte", false, 0, SelSerial, 0x0000, 1},
        {"serial on channel 1", false, 0, SelSerial, 0x0001, 4},
    };
    for (const Case& c : cases) {
        void* data = c.length == 4 ? static_cast<void*>(four) : &byte;
        TUsbAudioStatus status =
            c.out ? api.ClassVendorRequestOut(handle, 0, 0, c.request, c.selector, c.word, c.length, data, nullptr, 500)
                  : api.ClassVendorRequestIn(handle, 0, 0, c.request, c.selector, c.word, c.length, data, nullptr, 500);
        EXPECT_EQ(status, StatusRequestRejected) << c.what;
    }
    EXPECT_EQ(api.ClassVendorRequestOut(handle, 1, 0, 3, SelMute, 1, 1, &byte, nullptr, 500), StatusRequestRejected);
    // Several rows tried to write 1 to the mute of output 1. It must still be 0 after all of them.
    EXPECT_EQ(sim.State().mute[0], 0);
}

TEST_F(DeviceRequests, TheSerialNumberIsReadAsFourBytesInOrder) {
    ASSERT_TRUE(sim.SetSerialNumber({0x12, 0x34, 0xAB, 0xCD}));
    std::uint8_t serial[4] = {};
    std::uint32_t transferred = 0;
    ASSERT_EQ(api.ClassVendorRequestIn(handle, 0, 0, 0, SelSerial, 0, 4, serial, &transferred, 500), 0u);
    EXPECT_EQ(transferred, 4u);
    // The bytes arrive in the order they were set, not reversed as a little-endian word would be.
    // The properties show the same serial as text, two upper-case hex digits a byte.
    const std::uint8_t expected[4] = {0x12, 0x34, 0xAB, 0xCD};
    EXPECT_EQ(std::memcmp(serial, expected, 4), 0);
    tusbaudio::DeviceProperties properties;
    ASSERT_EQ(api.GetDeviceProperties(handle, &properties), 0u);
    EXPECT_STREQ(properties.serialNumberString, L"1234ABCD");
}

TEST_F(DeviceRequests, HardwareKnobsShowInWhatThePanelReadsBack) {
    // Knob 2 moves outputs 3 and 4 together, so both channels are read below. A gain of 18 gives
    // 255 - 18 = 237.
    ASSERT_TRUE(sim.TurnOutputKnob(2, 100));
    ASSERT_TRUE(sim.TurnGainKnob(18));
    std::uint8_t byte = 0;
    ASSERT_EQ(ReadFrontPanel(SelLevel, 0x0003, byte), 0u);
    EXPECT_EQ(byte, 128);
    ASSERT_EQ(ReadFrontPanel(SelLevel, 0x0004, byte), 0u);
    EXPECT_EQ(byte, 128);
    ASSERT_EQ(ReadFrontPanel(SelLevel, 0x0101, byte), 0u);
    EXPECT_EQ(byte, 237);
}

TEST_F(DeviceRequests, AnUndelayedRequestAnswersInMicroseconds) {
    std::uint8_t byte = 0;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    const int rounds = 500;
    for (int i = 0; i < rounds; ++i) ASSERT_EQ(ReadFrontPanel(SelMute, 0x0001, byte), 0u);
    QueryPerformanceCounter(&end);
    // Multiplying as a double first keeps the fraction that an integer division of ticks would
    // drop. The mean over 500 calls evens out a single slow one; the limit allows half a second
    // for the lot.
    double microseconds = 1e6 * double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart) / rounds;
    EXPECT_LT(microseconds, 1000.0);
}

}  // namespace
}  // namespace vqt7sim
