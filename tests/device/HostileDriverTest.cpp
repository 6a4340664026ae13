// The device connection against a driver that reports what no real V-QT7
// would: channel counts that overflow a meter block, and a product string
// that fills its whole field without a terminator. The driver is a table of
// functions in this test, so the values can be anything a library could send.
#include "device/DriverStatus.h"
#include "device/MeterBlock.h"
#include "device/MixerCtrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

// What the fake driver answers, and what it saw.
struct FakeDriverState {
    std::array<std::uint32_t, 6> counts{};   // properties 100..105
    std::wstring productName;                // copied without a terminator when it fills the field
    int openHandles = 0;
    int meterBlockReads = 0;
};
FakeDriverState fake;
int fakeDevice;   // its address is the one device handle

TUsbAudioStatus WINAPI FakeOpen(std::uint32_t, TUsbAudioHandle* handle) {
    ++fake.openHandles;
    *handle = &fakeDevice;
    return 0;
}

TUsbAudioStatus WINAPI FakeClose(TUsbAudioHandle) {
    --fake.openHandles;
    return 0;
}

TUsbAudioStatus WINAPI FakeGetDsp(TUsbAudioHandle, void* record, std::uint32_t length) {
    DspPropertyRecord r{};
    std::memcpy(&r, record, std::min<std::uint32_t>(length, sizeof r));
    if (r.id == PropMeterBlock) {
        ++fake.meterBlockReads;
        return 0;
    }
    if (r.id == PropDspVersion) r.word2 = SupportedDspVersion;
    if (r.id >= PropCountOutputs && r.id <= PropCountRecord) r.word2 = fake.counts[r.id - PropCountOutputs];
    std::memcpy(record, &r, std::min<std::uint32_t>(length, sizeof r));
    return 0;
}

TUsbAudioStatus WINAPI FakeSetDsp(TUsbAudioHandle, const void*, std::uint32_t) { return 0; }

TUsbAudioStatus WINAPI FakeProperties(TUsbAudioHandle, tusbaudio::DeviceProperties* properties) {
    // Everything after the field is text too, so a reader that runs past it
    // finds more characters rather than a terminator.
    std::memset(properties, 0x41, sizeof *properties);
    std::wmemcpy(properties->productString, fake.productName.c_str(),
                 std::min<std::size_t>(fake.productName.size() + 1, tusbaudio::ProductNameChars));
    properties->reserved[sizeof properties->reserved - 1] = 0;
    properties->reserved[sizeof properties->reserved - 2] = 0;
    return 0;
}

TUsbAudioStatus WINAPI FakeRegisterNotification(TUsbAudioHandle, std::uint32_t, HANDLE, std::uint32_t) {
    return 0;
}

class HostileDriver : public ::testing::Test {
protected:
    void SetUp() override {
        fake = {};
        fake.counts = {4, 4, 4, 4, 2, 6};
        fake.productName = L"Tessaly V-QT7";
        api.TUSBAUDIO_OpenDeviceByIndex = FakeOpen;
        api.TUSBAUDIO_CloseDevice = FakeClose;
        api.TUSBAUDIO_GetDspProperty = FakeGetDsp;
        api.TUSBAUDIO_SetDspProperty = FakeSetDsp;
        api.TUSBAUDIO_GetDeviceProperties = FakeProperties;
        api.TUSBAUDIO_RegisterDeviceNotification = FakeRegisterNotification;
    }

    TUsbAudioApiDll api;
};

}  // namespace

TEST_F(HostileDriver, CountsNoMeterBlockCanHoldAreRefusedLikeAForeignDspWithNothingLeftOpen) {
    const struct {
        const char* what;
        std::array<std::uint32_t, 6> counts;   // outputs, inputs, playback, direct, playback 2, record
    } cases[] = {
        {"a sum that wraps to 0", {0xFFFFFFFF, 1, 0, 0, 0, 0}},
        {"a sum that wraps to a few entries", {4, 4, 4, 4, 2, 0xFFFFFFFC}},
        {"gigabytes", {0x10000000, 0x10000000, 0, 0, 0, 0}},
        {"one past the limit", {0, 0, MaxChannelsPerCount + 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        fake.counts = c.counts;
        MixerCtrl ctrl(api);
        ASSERT_EQ(ctrl.Open(), StatusVersionNotCompatible) << c.what;
        EXPECT_FALSE(ctrl.IsOpen()) << c.what;
        EXPECT_FALSE(ctrl.IsThreadRunning()) << c.what;
        EXPECT_EQ(fake.openHandles, 0) << c.what;
        EXPECT_EQ(ctrl.Counts().Total(), 0u) << c.what;
        EXPECT_FALSE(ctrl.EnableMetering()) << c.what;
        EXPECT_EQ(ctrl.MeterBlockBytes().size(), 8u) << c.what << ": the bare header of no counts";
        EXPECT_FALSE(ctrl.ReadMeterBlock()) << c.what;
    }
}

TEST_F(HostileDriver, CountsAtTheLimitAreAcceptedAndSizeTheWholeBlock) {
    fake.counts.fill(MaxChannelsPerCount);
    MixerCtrl ctrl(api);
    ASSERT_EQ(ctrl.Open(), 0u);
    EXPECT_EQ(ctrl.Counts().Total(), 6u * MaxChannelsPerCount);
    ASSERT_TRUE(ctrl.EnableMetering());
    EXPECT_EQ(ctrl.MeterBlockBytes().size(), 8u + 8u * 6 * MaxChannelsPerCount);
    EXPECT_TRUE(ctrl.ReadMeterBlock());
    EXPECT_EQ(fake.meterBlockReads, 1);
    EXPECT_EQ(ctrl.GetMeterLevel(false, DestinationRecord, MaxChannelsPerCount - 1), 0);
    ctrl.Close();
    EXPECT_EQ(fake.openHandles, 0);
}

TEST_F(HostileDriver, AProductStringFillingItsWholeFieldIsReadNoFurther) {
    const std::wstring full(tusbaudio::ProductNameChars, L'V');
    const struct {
        std::wstring reported;
        std::wstring read;
    } cases[] = {
        {full, full},
        {full.substr(0, tusbaudio::ProductNameChars - 1), full.substr(0, tusbaudio::ProductNameChars - 1)},
        {L"Tessaly V-QT7", L"Tessaly V-QT7"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        fake.productName = c.reported;
        MixerCtrl ctrl(api);
        ASSERT_EQ(ctrl.Open(), 0u);
        const std::wstring name = ctrl.ProductName();
        EXPECT_EQ(name.size(), c.read.size());
        EXPECT_EQ(name, c.read);
    }
}
