// The device information bar, the interface texts and the device
// notifications that refresh the bar, in the test process against the
// simulated device.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "device/TUsbAudioApiDll.h"
#include "tests/main/MainFrameHarness.h"
#include "toolkit/core/CControlUI.h"
#include "tests/main/MainFrameTexts.h"

using namespace std::chrono_literals;
using testing_support::ControlText;
using testing_support::MainFrameHarness;
using testing_support::PumpFor;
using testing_support::PumpUntil;

namespace {

// Counts the vendor requests that read the serial number. The notification test takes them as its
// measure of how often the bar was refreshed.
size_t SerialReads(const vqt7sim::SimControl& sim)
{
    size_t reads = 0;
    for (const auto& entry : sim.Journal(vqt7sim::FnClassVendorRequestIn)) {
        if (entry.target == vqt7sim::SelSerial) ++reads;
    }
    return reads;
}

class DeviceInfoBar : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running, so the tests use frame_
        // without checking it.
        frame_ = harness_.Create();
        ASSERT_NE(frame_, nullptr);
        ASSERT_EQ(frame_->Language(), LanguageEnglish) << "the test runs in an English locale";
    }

    MainFrameHarness harness_;
    // Comes from harness_ and is not released here.
    MainFrame* frame_ = nullptr;
};

TEST_F(DeviceInfoBar, ShowsTheProductSerialNumberSampleRateAndBufferSizeOfTheDevice)
{
    // Set after the window was created, so the text can only be right if UpdateDeviceInfo reads
    // the device again. The four bytes become two hex digits each, and 0x0C keeps its leading
    // zero.
    ASSERT_TRUE(harness_.Sim().SetSerialNumber({0x12, 0x34, 0xAB, 0x0C}));
    frame_->UpdateDeviceInfo();
    EXPECT_EQ(ControlText(frame_, L"labelModel"), frame_->Device().ProductName());
    EXPECT_FALSE(ControlText(frame_, L"labelModel").empty());
    EXPECT_EQ(ControlText(frame_, L"labelSerialno"), L"SN: 1234AB0C");
    // The expected number comes from the simulator's state, so the test does not depend on the
    // factory sample rate.
    EXPECT_EQ(ControlText(frame_, L"labelSamplerate"),
              L"Sample Rate: " + std::to_wstring(harness_.Sim().State().sampleRate) + L"Hz");
    EXPECT_EQ(ControlText(frame_, L"labelBuffersz"),
              L"| Buffer Size: " + std::to_wstring(harness_.Sim().State().asioBufferSize) + L"samples");
}

TEST_F(DeviceInfoBar, SafeModeMarksTheBufferSize)
{
    TUsbAudioApiDll& api = UsbAudioApi();
    tusbaudio::AsioInstanceRecord record{};
    // Read first because the setter below wants preferredSizeReserved handed back along with the
    // new size of 256.
    ASSERT_EQ(api.TUSBAUDIO_GetASIOInstanceInfo(0, &record), 0u);
    ASSERT_EQ(api.TUSBAUDIO_SetASIOBufferPreferredSize(0, record.preferredSizeReserved, 256,
                                                       tusbaudio::AsioOptionSafeMode),
              0u);
    frame_->UpdateDeviceInfo();
    EXPECT_EQ(ControlText(frame_, L"labelBuffersz"), L"| Buffer Size: 256samples / safe");
}

TEST_F(DeviceInfoBar, FailingDriverCallsLeaveTheDefaultsAndAnUnreadableSerialShowsDashes)
{
    // The failures are set only now, so that creating the window in SetUp went undisturbed.
    ASSERT_TRUE(harness_.Sim().FailFunction(vqt7sim::FnGetCurrentSampleRate, vqt7sim::StatusInjectedFailure));
    ASSERT_TRUE(harness_.Sim().FailFunction(vqt7sim::FnGetASIOInstanceInfo, vqt7sim::StatusInjectedFailure));
    // Any request code, but only the serial number's selector: the other front-panel reads go on
    // working.
    ASSERT_TRUE(harness_.Sim().FailRequest(vqt7sim::FnClassVendorRequestIn, vqt7sim::Any,
                                           vqt7sim::StatusInjectedFailure, vqt7sim::SelSerial));
    frame_->UpdateDeviceInfo();
    EXPECT_EQ(ControlText(frame_, L"labelSamplerate"), L"Sample Rate: 44100Hz");
    EXPECT_EQ(ControlText(frame_, L"labelBuffersz"), L"| Buffer Size: 128samples");
    EXPECT_EQ(ControlText(frame_, L"labelSerialno"), L"SN: --------");
}

TEST_F(DeviceInfoBar, WaitingNotificationsRefreshTheBarOncePerKind)
{
    // Lets refreshes left over from creating the window finish; their serial reads would otherwise
    // land in the cleared journal and be counted.
    PumpFor(300ms);
    ASSERT_TRUE(harness_.Sim().ClearJournal());
    // Six notifications of three kinds follow, and two refreshes are expected: repeats of a kind
    // are merged, and one of the kinds does not refresh the bar.
    ASSERT_TRUE(harness_.Sim().FloodNotifications(tusbaudio::NotifySampleRateChanged, 3));
    ASSERT_TRUE(harness_.Sim().FloodNotifications(tusbaudio::NotifyAsioStatusChanged, 1));
    ASSERT_TRUE(harness_.Sim().FloodNotifications(tusbaudio::NotifyClockSourceChanged, 2));
    ASSERT_TRUE(PumpUntil([&] { return SerialReads(harness_.Sim()) >= 2; }, 5s));
    // The wait above ends as soon as two reads are seen. This pause gives a surplus third one time
    // to arrive, so that the exact count below means something.
    PumpFor(300ms);
    EXPECT_EQ(SerialReads(harness_.Sim()), 2u) << "one refresh for kind 1 and one for kind 7";
}

TEST_F(DeviceInfoBar, InterfaceTextsFollowTheLanguageAndComeBackInEnglish)
{
    // Chinese comes first so that the English texts checked below must really be set again, not
    // just left from the start.
    frame_->ApplyLanguageTexts(LanguageChinese);
    EXPECT_EQ(ControlText(frame_, L"FileMenu"), L"文件");
    EXPECT_EQ(ControlText(frame_, L"LabelVI"), L"虚拟录制");
    frame_->ApplyLanguageTexts(LanguageEnglish);
    for (const auto& [name, text] : testing_support::EnglishTexts) {
        // The table may name controls that this skin lacks; those are passed over.
        if (frame_->GetPaintManager().FindControl(name) == nullptr) continue;
        EXPECT_EQ(ControlText(frame_, name), text) << name;
    }
    CControlUI* close = frame_->GetPaintManager().FindControl(L"closebtn");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(std::wstring(close->GetToolTip().GetData()), L"Close");
}

TEST_F(DeviceInfoBar, EveryOneOfTheTwentyNameBoxesIsFilledWithItsName)
{
    for (unsigned n = 0; n < 20; ++n) {
        const std::wstring name = L"ChannelName" + std::to_wstring(n);
        CControlUI* box = frame_->GetPaintManager().FindControl(name.c_str());
        ASSERT_NE(box, nullptr) << "the full skin has all 20 boxes";
        // Text and tooltip are spoiled first, so a box that ApplyLanguageTexts misses keeps the
        // wrong text and fails.
        box->SetText(L"typed over");
        box->SetToolTip(L"typed over");
    }
    frame_->ApplyLanguageTexts(LanguageEnglish);
    for (unsigned n = 0; n < 20; ++n) {
        const std::wstring name = L"ChannelName" + std::to_wstring(n);
        EXPECT_EQ(ControlText(frame_, name.c_str()), frame_->ChannelNames().GetChannelName(n)) << name;
        const std::wstring tip = frame_->GetPaintManager().FindControl(name.c_str())->GetToolTip().GetData();
        // A channel named "</>" shows that as its text but must have an empty tooltip; for other
        // names the two are the same.
        EXPECT_EQ(tip, frame_->ChannelNames().GetChannelName(n) == L"</>" ? L"" : frame_->ChannelNames().GetChannelName(n));
    }
}

}  // namespace
