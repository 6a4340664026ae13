// The front panel in the real window against the simulated device: each
// option and knob reaches the device with its selector, channel words and
// byte, in order; turns and switches made on the device show within a second
// without anything sent back; the read-back fills the settings file.
#include <gtest/gtest.h>

#include "data/HardwareSettingsRecord.h"
#include "device/FrontPanel.h"
#include "tests/panel/PanelTestSupport.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/controls/COptionUI.h"
#include "ui/controls/CVolumeCtrlEXUI.h"
#include "ui/main/KnobBinding.h"

using namespace panel_testing;
using testing_support::PumpUntil;

namespace {

// The tests work on one panel reached through static helpers, so what a test leaves set on the
// device can be met by the next. That is why several of them end by putting options and the gain
// back to zero.
class FrontPanel : public SharedPanelTest<FrontPanel> {
public:
    static void BeforeOpening(LivePanel&) { RemoveDataFile(HardwareSettingsFileName); }

protected:
    static COptionUI* Option(const wchar_t* name) { return Find<COptionUI>(panel->Frame(), name); }
    static CVolumeCtrlEXUI* Knob(const wchar_t* name) { return Find<CVolumeCtrlEXUI>(panel->Frame(), name); }
    static HWND Window() { return panel->Window(); }
    // The point straight above a knob's centre: half of its range.
    static POINT KnobTop(const CVolumeCtrlEXUI* knob)
    {
        // Two pixels below the top edge keeps the point inside the control while still straight
        // above the centre.
        const RECT& rc = knob->GetPos();
        return {rc.left + (rc.right - rc.left) / 2, rc.top + 2};
    }
};

}  // namespace

TEST_F(FrontPanel, EachOptionClickedSendsItsStateToItsChannelsInOrder)
{
    // Each entry lists the requests expected when the option goes on, as selector, channel word
    // and data byte. A mute option for a pair needs one request per channel, while DOAdd4dBu12
    // covers its pair with a single one.
    const struct {
        const wchar_t* name;
        std::vector<VendorRequest> on;
    } cases[] = {
        {L"DI48V1", {{2, 0x0001, 1}}},
        {L"DIMute1", {{1, 0x0101, 1}}},
        {L"DOMute12", {{1, 0x0001, 1}, {1, 0x0002, 1}}},
        {L"DOMute34", {{1, 0x0003, 1}, {1, 0x0004, 1}}},
        {L"DOAdd4dBu12", {{4, 0x0001, 1}}},
    };
    for (const auto& c : cases) {
        COptionUI* option = Option(c.name);
        ASSERT_NE(option, nullptr);
        // A click toggles, so an option already on would send the off requests first and the
        // comparison below would be reversed.
        ASSERT_FALSE(option->IsSelected());
        panel->Sim().ClearJournal();
        Click(Window(), option);
        EXPECT_TRUE(option->IsSelected());
        EXPECT_EQ(FrontPanelWrites(panel->Sim()), c.on) << testing::PrintToString(std::wstring(c.name));

        // Switching off must repeat the same selectors and channels in the same order with only
        // the data byte at 0. This second click also leaves the option off for later tests.
        std::vector<VendorRequest> off = c.on;
        for (VendorRequest& request : off) request.data = 0;
        panel->Sim().ClearJournal();
        Click(Window(), option);
        EXPECT_FALSE(option->IsSelected());
        EXPECT_EQ(FrontPanelWrites(panel->Sim()), off) << testing::PrintToString(std::wstring(c.name));
    }
}

// The volume byte runs against the knob: it is 228 minus the position, so position 114 sends 114,
// one step up to 115 sends 113, and the top position 228 would be byte 0.
TEST_F(FrontPanel, TurningAVolumeKnobSendsOneByteToBothChannelsOfItsPair)
{
    const struct {
        const wchar_t* name;
        std::uint16_t first;
        std::uint16_t second;
    } knobs[] = {{L"volumeCtrlDO1", 0x0001, 0x0002}, {L"volumeCtrlDO2", 0x0003, 0x0004}};
    for (const auto& k : knobs) {
        CVolumeCtrlEXUI* knob = Knob(k.name);
        ASSERT_NE(knob, nullptr);
        ASSERT_EQ(knob->GetMax(), 228u);
        panel->Sim().ClearJournal();
        Click(Window(), KnobTop(knob));
        ASSERT_EQ(knob->GetLevel(), 114u);
        // Position 114 is the complement of 141: 114.
        EXPECT_EQ(FrontPanelWrites(panel->Sim()), (std::vector<VendorRequest>{{0, k.first, 114}, {0, k.second, 114}}));

        panel->Sim().ClearJournal();
        // Passing false turns the knob up by one position, which lowers the byte by one.
        Wheel(Window(), KnobTop(knob), false);
        EXPECT_EQ(knob->GetLevel(), 115u);
        EXPECT_EQ(FrontPanelWrites(panel->Sim()), (std::vector<VendorRequest>{{0, k.first, 113}, {0, k.second, 113}}));
    }
    const vqt7sim::DeviceState state = panel->Sim().State();
    // Both pairs were left at position 115, so all four output channels hold 113, which shows that
    // the requests changed the device and were not merely recorded.
    EXPECT_EQ(std::vector<int>(state.level, state.level + 4), (std::vector<int>{113, 113, 113, 113}));
}

// The gain byte is 255 minus the step: step 9 sends 246 and step 18 sends 237. Unlike a volume
// knob, this one addresses a single channel.
TEST_F(FrontPanel, TheGainKnobSendsItsStepAndTheLabelFollowsWithTheReadBack)
{
    CVolumeCtrlEXUI* gain = Knob(L"volumeCtrlMI1");
    auto* label = Find<CLabelUI>(panel->Frame(), L"Mic1");
    ASSERT_NE(gain, nullptr);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(gain->GetMax(), 18u);
    // A finished read-back brings the label in line with the device before its text is noted for
    // the comparison below.
    ASSERT_TRUE(panel->AwaitReadBack());
    // Copied into a string of its own, so that the later change of the label cannot change the
    // text it is compared with.
    const std::wstring before = label->GetText().GetData();

    panel->Sim().ClearJournal();
    Click(Window(), KnobTop(gain));
    ASSERT_EQ(gain->GetLevel(), 9u);
    EXPECT_EQ(FrontPanelWrites(panel->Sim()), (std::vector<VendorRequest>{{0, 0x0101, 246}}));
    EXPECT_EQ(label->GetText().GetData(), before) << "the label waits for the device";
    // The labels checked in these tests fit 3 * step + 6 for steps above zero: 6 gives 24dB, 9
    // gives 33dB and 18 gives 60dB. Step 0 is the exception and reads 0dB, not 6dB.
    EXPECT_TRUE(PumpUntil([&] { return label->GetText() == L"Mic 1: 33dB"; }, 1500ms)) << label->GetText().GetData();

    // Nine steps lead from 9 to the top; the three further ones must leave the knob at 18.
    for (int step = 0; step < 12; ++step) Wheel(Window(), KnobTop(gain), false);
    EXPECT_EQ(gain->GetLevel(), 18u) << "the wheel stops at the top";
    EXPECT_EQ(FrontPanelWrites(panel->Sim()).back(), (VendorRequest{0, 0x0101, 237}));
    EXPECT_TRUE(PumpUntil([&] { return label->GetText() == L"Mic 1: 60dB"; }, 1500ms));
    // Turned on the device rather than in the window, so label and knob can only follow through a
    // read-back. It also returns the gain to zero for later tests.
    panel->Sim().TurnGainKnob(0);
    EXPECT_TRUE(PumpUntil([&] { return label->GetText() == L"Mic 1: 0dB" && gain->GetLevel() == 0; }, 1500ms));
}

TEST_F(FrontPanel, WhatIsTurnedOrSwitchedOnTheDeviceShowsWithinASecondAndNothingIsSentBack)
{
    CVolumeCtrlEXUI* out34 = Knob(L"volumeCtrlDO2");
    CVolumeCtrlEXUI* gain = Knob(L"volumeCtrlMI1");
    COptionUI* phantom = Option(L"DI48V1");
    COptionUI* mute12 = Option(L"DOMute12");
    ASSERT_TRUE(out34 && gain && phantom && mute12);
    ASSERT_TRUE(panel->AwaitReadBack());
    ASSERT_TRUE(panel->Sim().TurnOutputKnob(2, 180));
    ASSERT_TRUE(panel->Sim().TurnGainKnob(6));
    ASSERT_TRUE(panel->Sim().SetFrontPanelByte(vqt7sim::SelPhantom, 0x0001, 1));
    // Only the first channel of the pair is switched here, and the option for the pair is expected
    // to come on from that.
    ASSERT_TRUE(panel->Sim().SetFrontPanelByte(vqt7sim::SelMute, 0x0001, 1));
    // All four controls must agree in the same check, so a value shown only for a moment does not
    // count.
    const auto shown = [&] {
        return out34->GetLevel() == 180 && gain->GetLevel() == 6 && phantom->IsSelected() && mute12->IsSelected();
    };
    EXPECT_TRUE(PumpUntil(shown, 1500ms)) << "within a second of the change, with room for a busy machine";
    EXPECT_EQ(Find<CLabelUI>(panel->Frame(), L"Mic1")->GetText(), L"Mic 1: 24dB");
    // Sending a value that was just read would write back to the device each time something is
    // turned on it. The journal is not cleared in this test, so it must hold no front-panel writes
    // when the test begins.
    EXPECT_TRUE(FrontPanelWrites(panel->Sim()).empty()) << "the read-back's own changes are not sent";

    // Phantom, mute and gain go back to zero; the output knob stays at 180.
    panel->Sim().SetFrontPanelByte(vqt7sim::SelPhantom, 0x0001, 0);
    panel->Sim().SetFrontPanelByte(vqt7sim::SelMute, 0x0001, 0);
    panel->Sim().TurnGainKnob(0);
    EXPECT_TRUE(PumpUntil([&] { return !phantom->IsSelected() && !mute12->IsSelected(); }, 1500ms));
    EXPECT_TRUE(FrontPanelWrites(panel->Sim()).empty());
}

TEST_F(FrontPanel, AVolumeByteBelowTheScaleShowsPositionZero)
{
    CVolumeCtrlEXUI* out12 = Knob(L"volumeCtrlDO1");
    ASSERT_NE(out12, nullptr);
    // Byte 48 is position 228 - 48 = 180. Starting well away from zero makes the next change
    // visible, since a knob already at 0 would pass without moving.
    panel->Sim().SetFrontPanelByte(vqt7sim::SelLevel, 0x0001, 48);
    EXPECT_TRUE(PumpUntil([&] { return out12->GetLevel() == 180; }, 1500ms));
    // 228 - 240 would be -12, which must be held at 0 and not wrap to a large unsigned position.
    panel->Sim().SetFrontPanelByte(vqt7sim::SelLevel, 0x0001, 240);
    EXPECT_TRUE(PumpUntil([&] { return out12->GetLevel() == 0; }, 1500ms)) << out12->GetLevel();
}

TEST_F(FrontPanel, EveryReadBackStoresWhatTheControlsShowInTheSettingsFile)
{
    ASSERT_TRUE(panel->Sim().TurnOutputKnob(1, 100));
    ASSERT_TRUE(panel->Sim().TurnOutputKnob(2, 180));
    ASSERT_TRUE(panel->Sim().TurnGainKnob(5));
    ASSERT_TRUE(panel->Sim().SetFrontPanelByte(vqt7sim::SelOutputLevel, 0x0001, 1));
    ASSERT_TRUE(panel->Sim().SetFrontPanelByte(vqt7sim::SelMute, 0x0003, 1));
    // A file of the wrong size is replaced by the next read-back.
    {
        // An all-zero record is written first, so the nonzero values checked below cannot come
        // from an earlier file.
        HardwareSettingsRecord junk{};
        ASSERT_TRUE(SaveHardwareSettings(junk));
        // Opened without sharing, so the handle has to be closed before the panel can write the
        // file. The cut to 171 bytes leaves it one short of the 172 of a full record.
        HANDLE file = ::CreateFileW(DataFile(HardwareSettingsFileName).c_str(), GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ::SetFilePointer(file, 171, nullptr, FILE_BEGIN);
        ::SetEndOfFile(file);
        ::CloseHandle(file);
    }
    ASSERT_TRUE(panel->AwaitReadBack());
    ASSERT_TRUE(panel->AwaitReadBack());
    HardwareSettingsRecord record{};
    ASSERT_TRUE(LoadHardwareSettings(record));
    // The record keeps knob positions and steps, not device bytes: output position 100 is stored
    // as 100 although its byte on the device is 128.
    EXPECT_EQ(record.volumeOutputs12, 100);
    EXPECT_EQ(record.volumeOutputs34, 180);
    EXPECT_EQ(record.gainInput1, 5);
    EXPECT_EQ(record.muteOutputs12, 0u);
    // Only channel 3 was muted on the device, and that sets the field for the pair.
    EXPECT_EQ(record.muteOutputs34, 1u);
    EXPECT_EQ(record.muteInput1, 0u);
    EXPECT_EQ(record.phantomInput1, 0u);
    EXPECT_EQ(record.add4dBuOutputs12, 1u);
    EXPECT_EQ(ReadDataFile(HardwareSettingsFileName).size(), 172u);

    panel->Sim().SetFrontPanelByte(vqt7sim::SelOutputLevel, 0x0001, 0);
    panel->Sim().SetFrontPanelByte(vqt7sim::SelMute, 0x0003, 0);
    panel->Sim().TurnGainKnob(0);
    // Waits until the panel has read the values just put back, so the next test does not start
    // with controls showing the old ones.
    ASSERT_TRUE(panel->AwaitReadBack());
}

TEST_F(FrontPanel, AKnobValueAppliedFromOutsideIsSentAsTheKnobWouldWithoutMovingIt)
{
    CVolumeCtrlEXUI* out34 = Knob(L"volumeCtrlDO2");
    ASSERT_NE(out34, nullptr);
    const unsigned shown = out34->GetLevel();
    // This binding refers to the knob already in the window, while the gain binding below has no
    // control at all and must still send.
    KnobBinding volume(panel->Frame()->Device(), KnobBinding::OutputPairVolume, 3, 4, out34);
    KnobBinding gain(panel->Frame()->Device(), KnobBinding::InputGain, 1, 1, nullptr);
    volume.ApplyKnobValue(100);
    // 25 lies above the top step 18 and is held there, hence the byte 237, which is 255 - 18.
    gain.ApplyKnobValue(25);
    EXPECT_EQ(volume.Value(), 100u);
    // Has to be checked before messages are pumped, because a read-back would move the knob to the
    // new value.
    EXPECT_EQ(out34->GetLevel(), shown);
    EXPECT_EQ(FrontPanelWrites(panel->Sim()),
              (std::vector<VendorRequest>{{0, 0x0003, 128}, {0, 0x0004, 128}, {0, 0x0101, 237}}));
    EXPECT_TRUE(PumpUntil([&] { return out34->GetLevel() == 100; }, 1500ms)) << "the next read-back moves it";
    panel->Sim().TurnGainKnob(0);
}
