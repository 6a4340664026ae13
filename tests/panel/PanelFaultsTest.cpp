// The live panel when the device or the skin lets it down: metering refused,
// fewer channels than the window's counts, front-panel requests failing or
// running into their time-out, a skin lacking controls, and the guards that
// keep the window from sending or storing what it should not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/HardwareSettingsRecord.h"
#include "tests/panel/PanelTestSupport.h"
#include "toolkit/base/CStdString.h"
#include "toolkit/controls/COptionUI.h"
#include "ui/controls/CLevelMeterUI.h"
#include "ui/controls/CVolumeCtrlEXUI.h"

using namespace panel_testing;
using testing_support::PumpFor;
using testing_support::PumpUntil;

namespace {

// Each test builds its own LivePanel, arranges a fault in the simulator before or after the window
// opens, and pumps messages until the controls show the outcome. The result is checked against the
// controls, the simulator's state and its journal of requests. What should happen is awaited with
// PumpUntil; what should not happen is given a fixed time with PumpFor or checked after a later
// event. Several tests call AwaitReadBack first, which leaves nearly a second before the next
// read-back can change a control.
CLevelMeterUI* Meter(LivePanel& panel, const wchar_t* name)
{
    return Find<CLevelMeterUI>(panel.Frame(), name);
}

// Returns null when the skin has no such control. Find casts without checking, so the name must
// belong to an option.
COptionUI* Option(LivePanel& panel, const wchar_t* name)
{
    return Find<COptionUI>(panel.Frame(), name);
}

// Any failure to read the attributes counts as absent, and a folder of that name would count as
// present.
bool FileExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

TEST(PanelFaults, WithMeteringRefusedEveryMeterStaysEmptyWhileTheReadBackGoesOn)
{
    LivePanel panel;
    // Refusal and signal are both in place before the window opens. The signal of -1000 would lift
    // its meter to 5000, so the zeros checked below come from the refusal and not from silence.
    ASSERT_TRUE(panel.Sim().RefuseMetering());
    panel.Sim().SetSourceSignal(0, 2, -1000);
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.Sim().TurnOutputKnob(1, 150));
    // The knob is turned on the device's side, so 150 in the window proves that a read-back has
    // run despite the refusal. The meters are looked at only after that.
    EXPECT_TRUE(PumpUntil([&] { return Find<CVolumeCtrlEXUI>(panel.Frame(), L"volumeCtrlDO1")->GetLevel() == 150; },
                          2500ms));
    const std::vector<NamedMeter> meters = Meters(panel.Frame());
    // 4 direct inputs, 6 playback, 4 outputs and 6 recording meters. Without this count the loop
    // below would pass on an empty list.
    ASSERT_EQ(meters.size(), 20u);
    for (const NamedMeter& m : meters) EXPECT_EQ(m.meter->GetValue(), 0) << testing::PrintToString(m.name);
    EXPECT_EQ(DspReads(panel.Sim(), vqt7sim::PropMeterBlock), 0u) << "no block is read without metering";
    EXPECT_TRUE(panel.Harness().Shell().messages.empty());
}

TEST(PanelFaults, MetersBeyondTheChannelsTheDeviceReportsStayEmpty)
{
    LivePanel panel;
    // Outputs 4, inputs 2, playback 4, direct 4, second playback group 1, recording 6.
    ASSERT_TRUE(panel.Sim().SetCounts({4, 2, 4, 4, 1, 6}));
    // All four direct inputs and both channels of the second playback group get a signal, more
    // than the device reports. A meter that ignored the reported counts would therefore move:
    // -1000 shows as 5000 and -2000 as 4000.
    for (std::uint32_t i = 0; i < 4; ++i) panel.Sim().SetSourceSignal(1, i, -1000);
    panel.Sim().SetSourceSignal(2, 0, -2000);
    panel.Sim().SetSourceSignal(2, 1, -2000);
    ASSERT_TRUE(panel.Open());
    EXPECT_TRUE(PumpUntil([&] { return Meter(panel, L"levelmeterDI2")->GetValue() == 5000; }, 2s));
    // Checked without a wait of its own: it has to be filled as soon as levelmeterDI2 is.
    EXPECT_EQ(Meter(panel, L"levelmeterSO5")->GetValue(), 4000);
    // At about twenty ticks a second this gives a few more of them a chance to move a meter that
    // should stay empty.
    PumpFor(200ms);
    EXPECT_EQ(Meter(panel, L"levelmeterDI3")->GetValue(), 0);
    EXPECT_EQ(Meter(panel, L"levelmeterDI4")->GetValue(), 0);
    EXPECT_EQ(Meter(panel, L"levelmeterSO6")->GetValue(), 0);
}

TEST(PanelFaults, FailingFrontPanelRequestsKeepTheControlsUntilAReadBackSucceeds)
{
    RemoveDataFile(HardwareSettingsFileName);
    LivePanel panel;
    ASSERT_TRUE(panel.Open());
    vqt7sim::SimControl& sim = panel.Sim();
    COptionUI* phantom = Option(panel, L"DI48V1");
    COptionUI* mute12 = Option(panel, L"DOMute12");
    ASSERT_TRUE(phantom && mute12);
    // The next read-back is now about a second away, which is the time the click and the two
    // checks after it need to see the failed write's effect undisturbed.
    ASSERT_TRUE(panel.AwaitReadBack());

    // A write that fails leaves the user's choice until the read-back.
    ASSERT_TRUE(sim.FailFunction(vqt7sim::FnClassVendorRequestOut, vqt7sim::StatusInjectedFailure));
    Click(panel.Window(), mute12);
    EXPECT_TRUE(mute12->IsSelected());
    EXPECT_EQ(sim.State().mute[0], 0);
    EXPECT_TRUE(PumpUntil([&] { return !mute12->IsSelected(); }, 1500ms)) << "the device's state comes back";

    // Reads that fail leave the controls; the file is still written.
    ASSERT_TRUE(sim.ClearFaults());
    Click(panel.Window(), phantom);
    ASSERT_EQ(sim.State().phantom, 1);
    ASSERT_TRUE(sim.FailFunction(vqt7sim::FnClassVendorRequestIn, vqt7sim::StatusInjectedFailure));
    // The device now holds 0 while the option is still selected. A failed read taken for a byte of
    // 0 would clear the option, so its staying selected shows that the result was ignored.
    ASSERT_TRUE(sim.SetFrontPanelByte(vqt7sim::SelPhantom, 0x0001, 0));
    // Removed only after the click, so the file loaded below has to come from the read-back that
    // follows. Its 1 for the phantom supply then matches the control and not the device, which
    // holds 0.
    RemoveDataFile(HardwareSettingsFileName);
    ASSERT_TRUE(panel.AwaitReadBack());
    EXPECT_TRUE(phantom->IsSelected());
    HardwareSettingsRecord record{};
    ASSERT_TRUE(LoadHardwareSettings(record)) << "written after a read-back whose reads all failed";
    EXPECT_EQ(record.phantomInput1, 1u);

    ASSERT_TRUE(sim.ClearFaults());
    // The 0 set in the device earlier now gets through, and the option follows it.
    EXPECT_TRUE(PumpUntil([&] { return !phantom->IsSelected(); }, 1500ms));
    EXPECT_TRUE(panel.Harness().Shell().messages.empty()) << "no failure is shown";
}

TEST(PanelFaults, FrontPanelRequestsRunningIntoTheirTimeOutChangeNothingAndShowNothing)
{
    LivePanel panel;
    ASSERT_TRUE(panel.Open());
    vqt7sim::SimControl& sim = panel.Sim();
    COptionUI* mute34 = Option(panel, L"DOMute34");
    ASSERT_NE(mute34, nullptr);
    ASSERT_TRUE(panel.AwaitReadBack());

    // One write and one whole read-back answer only after their 500 ms time-out.
    ASSERT_TRUE(sim.DelayRequests(vqt7sim::FnClassVendorRequestOut, 800, 2));
    // Click sends its messages synchronously, so the writes happen inside it and the elapsed time
    // includes them. Two time-outs of 500 ms make about 1000 ms; waiting out both 800 ms delays
    // would take 1600 ms, the upper bound.
    const auto start = std::chrono::steady_clock::now();
    Click(panel.Window(), mute34);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(mute34->IsSelected());
    EXPECT_GE(took, 900ms) << "both writes waited for their time-out";
    EXPECT_LT(took, 1600ms);
    // Makes the device disagree with the selected option, so that a later change of the option can
    // only come from a read that succeeded.
    ASSERT_TRUE(sim.SetFrontPanelByte(vqt7sim::SelMute, 0x0003, 0));

    // Eight is the number of reads in one read-back. At 500 ms each they take about four seconds,
    // hence 8 s below in place of the default 2.5 s.
    ASSERT_TRUE(sim.DelayRequests(vqt7sim::FnClassVendorRequestIn, 800, 8));
    ASSERT_TRUE(panel.AwaitReadBack(8s));
    EXPECT_TRUE(mute34->IsSelected()) << "a read that timed out leaves its control";
    EXPECT_TRUE(PumpUntil([&] { return !mute34->IsSelected(); }, 2500ms)) << "the next read-back corrects it";
    EXPECT_TRUE(panel.Harness().Shell().messages.empty());
}

TEST(PanelFaults, AnOptionChangedBeforeTheRefreshHasStartedIsNotSent)
{
    LivePanel panel;
    // Create is called directly because Open would return only once the refresh runs, and this
    // test needs the time before that.
    ASSERT_NE(panel.Harness().Create(true), nullptr);
    // The skin is in place, its first layout (and with it the refresh) still to come.
    ASSERT_FALSE(panel.Frame()->RefreshRunning());
    COptionUI* phantom = Option(panel, L"DI48V1");
    ASSERT_NE(phantom, nullptr);
    panel.Sim().ClearJournal();
    // No messages are pumped between this change and the check of the journal, so the refresh
    // cannot start in between.
    phantom->Selected(true);
    EXPECT_TRUE(FrontPanelWrites(panel.Sim()).empty());
    ASSERT_TRUE(PumpUntil([&] { return panel.Frame()->RefreshRunning(); }, 10s));
    EXPECT_TRUE(PumpUntil([&] { return !phantom->IsSelected(); }, 1500ms)) << "the first read-back sets it back";
    // Checked a second time because the read-back has changed the option meanwhile, and that
    // change must not go out to the device either.
    EXPECT_TRUE(FrontPanelWrites(panel.Sim()).empty());
}

TEST(PanelFaults, AReadBackStillPendingAtExitDoesNotWriteTheSettingsFile)
{
    LivePanel panel;
    ASSERT_TRUE(panel.Open());
    ASSERT_TRUE(panel.AwaitReadBack());
    // The file goes after a completed read-back, and no messages are pumped between here and
    // Close. The timer message posted next is thus still queued when the window closes, and it
    // alone could bring the file back.
    RemoveDataFile(HardwareSettingsFileName);
    ::PostMessageW(panel.Window(), WM_TIMER, 2, 0);
    panel.Close();
    EXPECT_FALSE(panel.Harness().WindowAlive());
    EXPECT_FALSE(FileExists(DataFile(HardwareSettingsFileName)));
    EXPECT_FALSE(panel.Sim().State().meteringEnabled) << "metering was switched off";
}

TEST(PanelFaults, ASkinLackingControlsRunsWithTheOnesItHas)
{
    LivePanel panel;
    ASSERT_TRUE(panel.Open());
    // The full skin with some of the panel's controls renamed away.
    std::ifstream in(std::filesystem::path(CPaintManagerUI::GetInstancePath().GetData()) / L"res_s" / L"UI.xml",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string skin = text.str();
    ASSERT_FALSE(skin.empty());
    for (const char* name : {"DOMute34", "volumeCtrlDO2", "Mic1", "mixer2", "levelmeterSO3", "levelmeterVI6",
                             "Middle1", "ChannelName4"}) {
        // The quotes are part of the search, so a longer name that merely begins the same way does
        // not match. The prefix keeps the control in the tree under a new name, which is how
        // goneMic1 can prove below that this skin was loaded.
        const std::string quoted = std::string("name=\"") + name + "\"";
        const std::size_t at = skin.find(quoted);
        ASSERT_NE(at, std::string::npos) << "the skin has " << name;
        skin.replace(at, quoted.size(), std::string("name=\"gone") + name + "\"");
    }
    const std::filesystem::path trimmed = std::filesystem::temp_directory_path() / L"panel_trimmed_UI.xml";
    {
        // The inner scope closes the file, so its whole text is written before LoadSkin reads it.
        std::ofstream out(trimmed, std::ios::binary | std::ios::trunc);
        out << skin;
    }
    ASSERT_TRUE(panel.Frame()->LoadSkin(trimmed.wstring().c_str()));
    ASSERT_NE(Find<CControlUI>(panel.Frame(), L"goneMic1"), nullptr);
    // The new tree's knob shows the device's 208 once it is bound and read back.
    auto* volume12 = Find<CVolumeCtrlEXUI>(panel.Frame(), L"volumeCtrlDO1");
    ASSERT_NE(volume12, nullptr);
    // The factory byte for the volume is 20, and 228 - 20 = 208.
    ASSERT_TRUE(PumpUntil([&] { return volume12->GetLevel() == 208; }, 5s));
    ASSERT_TRUE(panel.Frame()->RefreshRunning());

    panel.Sim().ClearJournal();
    // Longer than the one-second interval, so at least one read-back falls into the journal just
    // cleared.
    PumpFor(1300ms);
    // The full skin's 20 meters less levelmeterSO3 and levelmeterVI6.
    EXPECT_EQ(Meters(panel.Frame()).size(), 18u);
    const std::vector<VendorRequest> reads = FrontPanelReads(panel.Sim());
    EXPECT_FALSE(reads.empty()) << "the read-back runs";
    for (const VendorRequest& read : reads) {
        EXPECT_FALSE(read.selector == 1 && read.channelWord == 0x0003) << "no control to read the mute of 3/4 into";
        EXPECT_FALSE(read.selector == 0 && read.channelWord == 0x0003) << "no knob for 3/4";
    }
    panel.Sim().ClearJournal();
    Click(panel.Window(), Option(panel, L"DOMute12"));
    // One click on a paired option sends a write for each of its two outputs.
    EXPECT_EQ(FrontPanelWrites(panel.Sim()), (std::vector<VendorRequest>{{1, 0x0001, 1}, {1, 0x0002, 1}}));
    // Neither a hover over the mixer that is left nor a crosspoint set directly for list 2, whose
    // control was renamed, may reach the device.
    panel.Frame()->GetPaintManager().SendNotify(Find<CControlUI>(panel.Frame(), L"mixer1"), L"highlight", 0x0103, 0);
    panel.Frame()->SetCrosspoint(0, 0, 100, 2);
    EXPECT_TRUE(CrosspointWrites(panel.Sim()).empty()) << "the playback mixer is missing, so are its cells";
    std::filesystem::remove(trimmed);
}
