// Ends and device changes that do not lose what the user did: the names typed
// survive a removal and a logoff, an arrival while the panel runs stops it
// first, and Exit commands queued during an Exit do not stop it again.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "data/ChannelNameTable.h"
#include "data/DataFolder.h"
#include "device/DspProperty.h"
#include "tests/main/MainFrameHarness.h"
#include "tests/main/MainFrameTexts.h"
#include "toolkit/core/CControlUI.h"

using namespace std::chrono_literals;
using testing_support::ControlText;
using testing_support::MainFrameHarness;
using testing_support::PumpFor;
using testing_support::PumpUntil;

namespace {

// Checks that typed channel names reach the name file when the panel is stopped, and that several
// exit requests stop it only once. A name test first stores a known name, creates the frame, and
// then provokes a removal, an arrival, a session end or an exit. Where a name is typed, the test
// first waits for RefreshRunning, so the typing meets a panel that is fully started. StoreNames
// and StoredName each use a table of their own, so they exchange names with the frame through the
// file and not through its memory.
bool ShowsFullSkin(MainFrame* frame)
{
    return frame->GetPaintManager().FindControl(L"DI48V1") != nullptr;
}

// "cn.chn" as a program of an earlier day left it.
void StoreNames(unsigned slot, const wchar_t* name)
{
    ChannelNameTable table;
    table.SetChannelName(slot, name);
    ASSERT_TRUE(table.SaveChannelNames());
}

std::wstring StoredName(unsigned slot)
{
    ChannelNameTable table;
    // The marker text keeps a missing or unreadable file apart from a name that is stored but
    // empty.
    if (!table.LoadChannelNames()) return L"(no file)";
    return table.GetChannelName(slot);
}

// The user types a name into box n.
void TypeName(MainFrame* frame, unsigned n, const wchar_t* name)
{
    const std::wstring box = L"ChannelName" + std::to_wstring(n);
    CControlUI* edit = frame->GetPaintManager().FindControl(box.c_str());
    // A missing box ends the helper here, before the null pointer is used.
    ASSERT_NE(edit, nullptr);
    edit->SetText(name);
    // The notification is sent by hand so that the frame's handling of edited names runs, as it
    // would after typing.
    frame->GetPaintManager().SendNotify(edit, L"textchanged");
}

bool MeteringSwitchedOff(const vqt7sim::SimControl& sim)
{
    // The journal holds whatever was recorded since it was last cleared, so a caller interested in
    // one event clears it just before.
    for (const auto& entry : sim.Journal(vqt7sim::FnSetDspProperty)) {
        if (entry.request == PropMeteringEnable && entry.target == 0) return true;
    }
    return false;
}

TEST(MainFrameMends, NamesTypedBeforeARemovalAreBackAfterThePlug)
{
    StoreNames(3, L"Old");
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return frame->RefreshRunning(); }, 10s));
    ASSERT_EQ(ControlText(frame, L"ChannelName3"), L"Old");
    TypeName(frame, 3, L"Vocal");

    ASSERT_TRUE(harness.Sim().Unplug());
    // Waiting for the closed device as well as for the changed skin makes sure that the removal is
    // complete before the device comes back.
    ASSERT_TRUE(PumpUntil([&] { return !ShowsFullSkin(frame) && !frame->Device().IsOpen(); }, 15s));
    ASSERT_TRUE(harness.Sim().Plug());
    ASSERT_TRUE(PumpUntil([&] { return frame->RefreshRunning(); }, 15s));
    EXPECT_EQ(ControlText(frame, L"ChannelName3"), L"Vocal");
    EXPECT_EQ(StoredName(3), L"Vocal");
}

TEST(MainFrameMends, TheEndOfTheSessionSavesTheNamesAndSwitchesMeteringOff)
{
    StoreNames(5, L"Old");
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return frame->RefreshRunning(); }, 10s));
    TypeName(frame, 5, L"Bass 50%");
    // Clearing here limits the search below to what the end of the session writes, leaving out
    // everything from the start of the panel.
    ASSERT_TRUE(harness.Sim().ClearJournal());
    ::SendMessageW(harness.Window(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(StoredName(5), L"Bass 50%") << "saved before WM_ENDSESSION returns";
    EXPECT_TRUE(MeteringSwitchedOff(harness.Sim()));
    EXPECT_EQ(harness.Sim().State().meteringEnabled, 0u);
    EXPECT_TRUE(PumpUntil([&] { return !harness.WindowAlive(); }, 15s));
}

// Stopped as on a removal: the bindings and timers go before the skin they
// point into, and the names typed so far are saved for the reload.
TEST(MainFrameMends, AnArrivalWhileThePanelRunsStopsItFirstAndKeepsTheNamesTyped)
{
    StoreNames(7, L"Old");
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return frame->RefreshRunning(); }, 10s));
    TypeName(frame, 7, L"Keys");
    CControlUI* before = frame->GetPaintManager().GetRoot();
    ::PostMessageW(harness.Window(), MessageDeviceArrivalOrRemoval, 1, 0);
    // RefreshRunning is already true before the message is handled, so it can't show by itself
    // that anything happened. The new root proves the reload, and the running refresh proves that
    // the panel started again on it.
    ASSERT_TRUE(PumpUntil([&] { return frame->GetPaintManager().GetRoot() != before && frame->RefreshRunning(); },
                          15s));
    EXPECT_EQ(ControlText(frame, L"ChannelName7"), L"Keys");
    PumpFor(300ms);
    EXPECT_TRUE(harness.WindowAlive());
    EXPECT_EQ(harness.Sim().State().meteringEnabled, 1u);
}

TEST(MainFrameMends, ExitCommandsQueuedDuringAnExitDoNotStopThePanelAgain)
{
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return frame->RefreshRunning(); }, 10s));
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) ::PostMessageW(harness.Window(), WM_COMMAND, CommandExit, 0);
    ASSERT_TRUE(PumpUntil([&] { return !harness.WindowAlive(); }, 20s));
    // One stop of 2 s stays under the limit of 3.5 s, while a second one would bring the total to
    // at least 4 s and fail.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3500ms) << "one stop of 2 s, not one per command";
}

}  // namespace

TEST(MainFrameMends, AnExitWithoutADeviceSinceStartKeepsTheStoredNames)
{
    StoreNames(5, L"Bass");
    MainFrameHarness harness;
    // Unplugged before Create, the device never brings up the full skin, so nothing has been typed
    // when Exit runs and the stored name has to come through unchanged.
    ASSERT_TRUE(harness.Sim().Unplug());
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(ShowsFullSkin(frame));
    harness.Exit();
    ASSERT_FALSE(harness.WindowAlive());
    EXPECT_EQ(StoredName(5), L"Bass");
}
