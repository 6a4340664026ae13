// Null pointers, short buffers and bad handles get an error status from every
// export, never a crash, and change nothing.
#include <functional>

#include "tests/simulator/SimTest.h"

namespace vqt7sim {
namespace {

using Robustness = SimTest;

// Each row passes null for one required pointer, or for all of them where any one would do, and
// keeps the remaining arguments usable, so the null is what gets refused.
TEST_F(Robustness, NullPointersAreRefused) {
    TUsbAudioHandle h = handle;
    std::uint32_t u = 0;
    std::uint8_t bytes[64];
    wchar_t text[64];
    // The name is printed when a row fails, since the call itself cannot be seen in the output.
    struct Case {
        const char* what;
        std::function<TUsbAudioStatus()> call;
    };
    // Building the table calls nothing; the lambdas run in the loop below. They capture by
    // reference, so the handle and buffers above must outlive the table. GetVolume, GetDriverInfo
    // and AudioControlRequestGet are not supported at all, yet they are expected to report the bad
    // parameter here, so the pointer check has to come before that answer.
    const Case cases[] = {
        {"RegisterPnpNotification", [&] { return api.RegisterPnpNotification(nullptr, nullptr, nullptr, 0, 0); }},
        {"OpenDeviceByIndex", [&] { return api.OpenDeviceByIndex(0, nullptr); }},
        {"OpenDeviceByChannelIdString", [&] { return api.OpenDeviceByChannelIdString(nullptr, &h); }},
        {"GetDeviceProperties", [&] { return api.GetDeviceProperties(h, nullptr); }},
        {"GetDeviceInstanceIdString", [&] { return api.GetDeviceInstanceIdString(h, nullptr, 64); }},
        {"GetDeviceContainerIdString", [&] { return api.GetDeviceContainerIdString(h, nullptr, 64); }},
        {"GetChannelIndexForChannelIdString", [&] { return api.GetChannelIndexForChannelIdString(h, nullptr, &u, &u); }},
        {"GetChannelIdString", [&] { return api.GetChannelIdString(h, 0, 0, nullptr, 64); }},
        {"ReadDeviceNotification", [&] { return api.ReadDeviceNotification(h, nullptr, bytes, 64, &u); }},
        {"ReadDeviceNotification data", [&] { return api.ReadDeviceNotification(h, &u, nullptr, 64, &u); }},
        {"GetSupportedSampleRates", [&] { return api.GetSupportedSampleRates(h, 6, nullptr, &u); }},
        {"GetSupportedSampleRates count", [&] { return api.GetSupportedSampleRates(h, 6, &u, nullptr); }},
        {"GetCurrentSampleRate", [&] { return api.GetCurrentSampleRate(h, nullptr); }},
        {"GetSupportedClockSources", [&] { return api.GetSupportedClockSources(h, 32, nullptr, &u); }},
        {"GetClockSourceStatus", [&] { return api.GetClockSourceStatus(h, 1, nullptr); }},
        {"GetCurrentClockSource", [&] { return api.GetCurrentClockSource(h, nullptr); }},
        {"GetSupportedStreamFormats", [&] { return api.GetSupportedStreamFormats(h, 0, 32, nullptr, &u); }},
        {"GetCurrentStreamFormat", [&] { return api.GetCurrentStreamFormat(h, 0, nullptr); }},
        {"GetStreamFormatSelectionMode", [&] { return api.GetStreamFormatSelectionMode(h, nullptr); }},
        {"GetChannelProperties", [&] { return api.GetChannelProperties(h, 0, 8, nullptr, &u); }},
        {"GetChannelInfo", [&] { return api.GetChannelInfo(h, 0, 0, nullptr, 64); }},
        {"GetVolumeMuteInfo", [&] { return api.GetVolumeMuteInfo(h, 0, 0, nullptr, 64); }},
        {"GetVolume", [&] { return api.GetVolume(h, 0, 0, nullptr); }},
        {"GetMute", [&] { return api.GetMute(h, 0, 0, nullptr); }},
        {"GetUsbConfigDescriptor", [&] { return api.GetUsbConfigDescriptor(h, nullptr, 64, &u); }},
        {"GetUsbStringDescriptorString", [&] { return api.GetUsbStringDescriptorString(h, 1, 0x409, nullptr, 64); }},
        {"AudioControlRequestSet", [&] { return api.AudioControlRequestSet(h, 1, 1, 1, 0, nullptr, 2, &u, 500); }},
        {"AudioControlRequestGet", [&] { return api.AudioControlRequestGet(h, 1, 1, 1, 0, nullptr, 2, &u, 500); }},
        {"ClassVendorRequestOut", [&] { return api.ClassVendorRequestOut(h, 0, 0, 3, 1, 1, 1, nullptr, nullptr, 500); }},
        {"ClassVendorRequestIn", [&] { return api.ClassVendorRequestIn(h, 0, 0, 0, 1, 1, 1, nullptr, &u, 500); }},
        {"GetDriverInfo", [&] { return api.GetDriverInfo(nullptr, 64); }},
        {"GetASIOInstanceInfo", [&] { return api.GetASIOInstanceInfo(0, nullptr); }},
        {"GetDeviceUsbMode", [&] { return api.GetDeviceUsbMode(h, nullptr); }},
        {"GetClientInfo", [&] { return api.GetClientInfo(4, nullptr, &u); }},
        {"GetDeviceStreamingMode", [&] { return api.GetDeviceStreamingMode(h, nullptr); }},
        {"LoadFirmwareImageFromBuffer", [&] { return api.LoadFirmwareImageFromBuffer(h, nullptr, 64); }},
        {"LoadFirmwareImageFromFile", [&] { return api.LoadFirmwareImageFromFile(h, nullptr); }},
        {"GetFirmwareImageSize", [&] { return api.GetFirmwareImageSize(h, nullptr); }},
        {"GetFirmwareImage", [&] { return api.GetFirmwareImage(h, nullptr, 64); }},
        {"GetDfuStatus", [&] { return api.GetDfuStatus(h, &u, nullptr, &u); }},
        {"GetDspProperty", [&] { return api.GetDspProperty(h, nullptr, 16); }},
        {"SetDspProperty", [&] { return api.SetDspProperty(h, nullptr, 16); }},
        {"QueryDriverStatistics", [&] { return api.QueryDriverStatistics(nullptr, 64); }},
        {"QueryDeviceStatistics", [&] { return api.QueryDeviceStatistics(h, nullptr, 64); }},
    };
    // Clears what opening the device may have recorded, so an entry found after the loop can only
    // stem from the refused calls.
    ASSERT_TRUE(sim.ClearJournal());
    for (const Case& c : cases) EXPECT_EQ(c.call(), StatusInvalidParameter) << c.what;
    // A refused call must stop before it reaches the device, not merely return an error after
    // acting.
    EXPECT_TRUE(sim.Journal().empty());
    (void)text;
}

TEST_F(Robustness, BadHandlesAreRefused) {
    // Opened and closed at once to get a value that was a real handle a moment ago, which is
    // harder to tell from a good one than the made-up values.
    TUsbAudioHandle closed = nullptr;
    ASSERT_EQ(api.OpenDeviceByIndex(0, &closed), 0u);
    ASSERT_EQ(api.CloseDevice(closed), 0u);
    // Null, a small number, the highest possible value and the stale handle. None of them may be
    // followed as a pointer before it is recognised.
    const TUsbAudioHandle bad[] = {nullptr, reinterpret_cast<TUsbAudioHandle>(1),
                                   reinterpret_cast<TUsbAudioHandle>(~std::uintptr_t(0)), closed};
    for (TUsbAudioHandle h : bad) {
        std::uint32_t u = 0;
        std::uint8_t byte = 0;
        tusbaudio::DeviceProperties properties;
        // A well-formed request, so the handle is the one thing wrong with the two property calls
        // below.
        DspRecord record{DspPropertyTag, PropDspVersion};
        EXPECT_EQ(api.CloseDevice(h), StatusInvalidHandle);
        EXPECT_EQ(api.GetDeviceProperties(h, &properties), StatusInvalidHandle);
        EXPECT_EQ(api.GetCurrentSampleRate(h, &u), StatusInvalidHandle);
        // Asks for a rate other than the current one, so the check of the state after the loop
        // would notice if it had taken effect.
        EXPECT_EQ(api.SetSampleRate(h, 44100), StatusInvalidHandle);
        EXPECT_EQ(api.RegisterDeviceNotification(h, 0xFFFFFFFF, nullptr, 0), StatusInvalidHandle);
        EXPECT_EQ(api.ReadDeviceNotification(h, &u, nullptr, 0, nullptr), StatusInvalidHandle);
        EXPECT_EQ(api.ClassVendorRequestIn(h, 0, 0, 0, SelMute, 1, 1, &byte, nullptr, 500), StatusInvalidHandle);
        EXPECT_EQ(api.ClassVendorRequestOut(h, 0, 0, 3, SelMute, 1, 1, &byte, nullptr, 500), StatusInvalidHandle);
        EXPECT_EQ(api.GetDspProperty(h, &record, 16), StatusInvalidHandle);
        EXPECT_EQ(api.SetDspProperty(h, &record, 16), StatusInvalidHandle);
        EXPECT_EQ(api.SetPreferredASIODevice(h), StatusInvalidHandle);
        EXPECT_EQ(api.QueryDeviceStatistics(h, &u, 4), StatusInvalidHandle);
    }
    // Still the rate from the start of the test, so none of the four attempts to set 44100 reached
    // the device.
    EXPECT_EQ(sim.State().sampleRate, 48000u);
}

TEST_F(Robustness, ShortBuffersAreRefusedWithTheSizeNeeded) {
    std::uint32_t rates[6], count = 0;
    // Room for five of six rates. The count comes back as the number needed, not the number that
    // would fit, so a caller can allocate and ask again.
    EXPECT_EQ(api.GetSupportedSampleRates(handle, 5, rates, &count), StatusBufferTooSmall);
    EXPECT_EQ(count, 6u);
    tusbaudio::ClockSourceRecord clocks[2];
    EXPECT_EQ(api.GetSupportedClockSources(handle, 1, clocks, &count), StatusBufferTooSmall);
    EXPECT_EQ(count, 2u);
    tusbaudio::StreamFormatRecord formats[4];
    EXPECT_EQ(api.GetSupportedStreamFormats(handle, 1, 3, formats, &count), StatusBufferTooSmall);
    EXPECT_EQ(count, 4u);
    // A capacity of 0 with a null buffer is a plain question for the size and gets the same
    // status. Null together with a capacity above 0 is a bad parameter instead, as the table of
    // null pointers shows.
    EXPECT_EQ(api.GetSupportedStreamFormats(handle, 1, 0, nullptr, &count), StatusBufferTooSmall);
    wchar_t text[8];
    // The same call with room for 64 characters succeeds below, so the length is the sole reason
    // for this refusal.
    EXPECT_EQ(api.GetDeviceInstanceIdString(handle, text, 8), StatusBufferTooSmall);
    wchar_t enough[64];
    EXPECT_EQ(api.GetDeviceInstanceIdString(handle, enough, 64), 0u);

    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ASSERT_EQ(api.RegisterDeviceNotification(handle, 0xFFFFFFFF, event, 0), 0u);
    // Queues a rate notification whose payload is four bytes, twice what the first read offers.
    ASSERT_EQ(api.SetSampleRate(handle, 44100), 0u);
    std::uint32_t kind = 0, length = 0;
    std::uint8_t small[2];
    // A read that fails for lack of room must leave the notification in the queue. The next read,
    // with a large enough buffer, still has to find kind 1 with its four bytes; if the failed read
    // removed it, the rate change would be lost to the caller.
    EXPECT_EQ(api.ReadDeviceNotification(handle, &kind, small, 2, &length), StatusBufferTooSmall);
    std::uint8_t data[64];
    ASSERT_EQ(api.ReadDeviceNotification(handle, &kind, data, 64, &length), 0u);
    EXPECT_EQ(kind, 1u);
    EXPECT_EQ(length, 4u);
    CloseHandle(event);
}

TEST_F(Robustness, OtherBadArgumentsAreRefused) {
    std::uint32_t u = 0;
    tusbaudio::StreamFormatRecord format;
    // Directions are 0 and 1, so 2 is the first value out of range.
    EXPECT_EQ(api.GetCurrentStreamFormat(handle, 2, &format), StatusInvalidParameter);
    EXPECT_EQ(api.RegisterDeviceNotification(handle, 0xFFFFFFFF, nullptr, 1), StatusInvalidParameter);
    // Neither an event nor, in the next call, a window: a value that is not null must still be
    // checked before it is registered.
    EXPECT_EQ(api.RegisterDeviceNotification(handle, 0xFFFFFFFF, reinterpret_cast<HANDLE>(0x7777), 0),
              StatusInvalidParameter);
    EXPECT_EQ(api.RegisterPnpNotification(nullptr, nullptr, reinterpret_cast<HWND>(0x7777), 32771, 0),
              StatusInvalidParameter);
    tusbaudio::AsioInstanceRecord record;
    // There is a single ASIO instance, number 0.
    EXPECT_EQ(api.GetASIOInstanceInfo(1, &record), StatusInvalidParameter);
    TUsbAudioHandle other = nullptr;
    // An index past the last device is answered with its own status, so a caller can tell an
    // absent device from a malformed call.
    EXPECT_EQ(api.OpenDeviceByIndex(1, &other), StatusNoSuchDevice);
    EXPECT_EQ(api.GetChannelIdString(handle, 2, 0, nullptr, 0), StatusInvalidParameter);
    // Mute is a switch that takes 0 or 1; 2 is refused rather than treated as on.
    EXPECT_EQ(api.SetMute(handle, 0, 0, 2), StatusInvalidParameter);
    // An unknown code still yields a text, so callers can print the result without testing for
    // null.
    EXPECT_NE(api.StatusCodeStringW(0x12345678), nullptr);
    EXPECT_STREQ(api.StatusCodeStringA(StatusTimeout), "time-out");
    EXPECT_STREQ(api.StatusCodeStringW(StatusTimeout), L"time-out");
    EXPECT_STREQ(api.StatusCodeStringA(0x12345678), "unknown status");
    (void)u;
}

// The pointers and lengths here are valid, so the status comes from the function being unsupported
// and not from an argument check.
TEST_F(Robustness, FunctionsThePanelDoesNotUseAnswerNotSupported) {
    std::uint32_t u = 0;
    std::uint8_t buffer[64];
    EXPECT_EQ(api.GetVolume(handle, 0, 0, reinterpret_cast<std::int32_t*>(&u)), StatusNotSupported);
    EXPECT_EQ(api.SetVolume(handle, 0, 0, -100), StatusNotSupported);
    EXPECT_EQ(api.StartDfuDownload(handle, 0), StatusNotSupported);
    EXPECT_EQ(api.GetDriverInfo(buffer, 64), StatusNotSupported);
    EXPECT_EQ(api.ResetDriverStatistics(), StatusNotSupported);
    EXPECT_EQ(api.AudioControlRequestGet(handle, 1, 1, 1, 0, buffer, 2, &u, 500), StatusNotSupported);
    // The preferred ASIO device is the exception in this group: setting and clearing it both
    // succeed. The state is read after each call to show that the flag really changes, from 1 back
    // to 0.
    EXPECT_EQ(api.SetPreferredASIODevice(handle), 0u);
    EXPECT_EQ(sim.State().preferredAsioDevice, 1u);
    EXPECT_EQ(api.ClearPreferredASIODevice(), 0u);
    EXPECT_EQ(sim.State().preferredAsioDevice, 0u);
}

}  // namespace
}  // namespace vqt7sim
