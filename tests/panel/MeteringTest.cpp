// The live meters in the real window against the simulated device: levels
// set through the device's signals show as level + 6000 within 0..6000, each
// tick reads the meter block once and repaints only meters, what the ticks
// repaint piece by piece looks as the whole window drawn at once, and the
// refresh stops cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "data/HardwareSettingsRecord.h"
#include "tests/panel/PanelTestSupport.h"
#include "ui/controls/CLevelMeterUI.h"
#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CImageData.h"
#include "ui/main/PanelCoding.h"

using namespace panel_testing;
using testing_support::PumpFor;
using testing_support::PumpUntil;

namespace {

// Ties a source, addressed by type and zero-based index, to its meter and the value expected
// there. The index starts again for each type, so levelmeterSO5 is type 2, index 0. Levels such as
// -5999 and -1, shown as 1 and 5999, sit just inside the limits, and -7000 would give -1000 and is
// held at 0.
struct SignalCase {
    const wchar_t* meter;
    std::uint32_t type;
    std::uint32_t index;
    std::int32_t level;
    int shown;
};

// Input 1 runs through the preamp and input 2's factory signal moves; the
// other sources carry steady levels here.
const SignalCase kSignals[] = {
    {L"levelmeterDI2", 1, 1, -12000, 0}, {L"levelmeterDI3", 1, 2, -7000, 0},  {L"levelmeterDI4", 1, 3, -6000, 0},
    {L"levelmeterSO1", 0, 0, -3000, 3000}, {L"levelmeterSO2", 0, 1, 0, 6000}, {L"levelmeterSO3", 0, 2, -1, 5999},
    {L"levelmeterSO4", 0, 3, -5999, 1},  {L"levelmeterSO5", 2, 0, -4500, 1500}, {L"levelmeterSO6", 2, 1, -600, 5400},
};

// The client area's pixels (0x00RRGGBB): what the window shows, or what its
// tree draws into a bitmap of its own when painted whole.
std::vector<std::uint32_t> ClientPixels(HWND window, CPaintManagerUI* wholeFrom)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    DWORD* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDib32(client.right, client.bottom, &bits));
    if (!bitmap) return {};
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(dc, bitmap.Get());
    if (wholeFrom != nullptr) {
        wholeFrom->PaintTo(dc);
    } else {
        HDC screen = ::GetDC(window);
        ::BitBlt(dc, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
        ::ReleaseDC(window, screen);
    }
    ::GdiFlush();
    std::vector<std::uint32_t> pixels(bits, bits + static_cast<size_t>(client.right) * client.bottom);
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return pixels;
}

class Metering : public SharedPanelTest<Metering> {
public:
    static void BeforeOpening(LivePanel& live)
    {
        // The device keeps its factory front panel: no stored settings are sent to it.
        RemoveDataFile(HardwareSettingsFileName);
        // The signals are in place before the panel opens, so its meters find them from the first
        // reading on.
        for (const SignalCase& s : kSignals) live.Sim().SetSourceSignal(s.type, s.index, s.level);
    }

protected:
    static CLevelMeterUI* Meter(const wchar_t* name) { return Find<CLevelMeterUI>(panel->Frame(), name); }
};

}  // namespace

TEST_F(Metering, EachSourceMeterShowsItsLevelPlus6000WithinZeroTo6000)
{
    // A meter missing from the skin counts as not shown instead of being dereferenced; the wait
    // then runs out and the loop below names the meter.
    auto allShown = [] {
        for (const SignalCase& s : kSignals) {
            if (Meter(s.meter) == nullptr || Meter(s.meter)->GetValue() != s.shown) return false;
        }
        return true;
    };
    // Not an ASSERT, so that after a timeout the loop still runs and reports which meter differs
    // and by how much.
    EXPECT_TRUE(PumpUntil(allShown, 2s));
    for (const SignalCase& s : kSignals) {
        ASSERT_NE(Meter(s.meter), nullptr) << "the skin has " << testing::PrintToString(std::wstring(s.meter));
        EXPECT_EQ(Meter(s.meter)->GetValue(), s.shown) << "level " << s.level;
        EXPECT_EQ(Meter(s.meter)->GetMaxValue(), 6000);
    }
}

TEST_F(Metering, DestinationMetersShowWhatTheDeviceMixes)
{
    // Playback 1 to 4 reach outputs 1 to 4 at unity, attenuated by the output volume.
    const struct {
        const wchar_t* meter;
        std::uint32_t type;
        std::uint32_t index;
    } destinations[] = {{L"levelmeterDO1", 1, 0}, {L"levelmeterDO2", 1, 1}, {L"levelmeterDO4", 1, 3},
                        {L"levelmeterVI1", 2, 0}};
    for (const auto& d : destinations) {
        CLevelMeterUI* meter = Meter(d.meter);
        ASSERT_NE(meter, nullptr);
        // The level is asked from the simulator, so the test need not repeat the sums for gain and
        // output volume. It is read once, before the wait, and therefore needs steady sources
        // behind these outputs.
        const int expected = MeterValueFromLevel(panel->Sim().Level(false, d.type, d.index));
        EXPECT_TRUE(PumpUntil([&] { return meter->GetValue() == expected; }, 2s))
            << testing::PrintToString(std::wstring(d.meter)) << " shows " << meter->GetValue() << ", not "
            << expected;
    }
    // Without this check the comparisons above would also pass if the device mixed nothing and
    // each meter stayed at 0.
    EXPECT_GT(Meter(L"levelmeterDO2")->GetValue(), 0) << "a live output";
    EXPECT_EQ(Meter(L"levelmeterVI1")->GetValue(), 0) << "nothing is routed to recording channel 1";
}

TEST_F(Metering, ATickReadsTheWholeMeterBlockWithOneRequest)
{
    ASSERT_TRUE(panel->Sim().ClearJournal());
    // Calls the timer handler directly and pumps no messages before reading the journal, so a real
    // timer tick cannot add a second request.
    panel->Frame()->OnMeterTimer();
    const auto journal = panel->Sim().Journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].function, vqt7sim::FnGetDspProperty);
    EXPECT_EQ(journal[0].request, vqt7sim::PropMeterBlock);
    // 8 + 8 * 24 is 200 bytes.
    EXPECT_EQ(journal[0].length, 8u + 8u * 24u) << "all 24 entries at once";
}

TEST_F(Metering, ASecondOfRefreshIsTwentyBlockReadsAndOneReadBackInItsOrder)
{
    // The first wait lines the test up with the end of a read-back. Clearing the journal there and
    // waiting for the next one leaves one full period recorded.
    ASSERT_TRUE(panel->AwaitReadBack());
    ASSERT_TRUE(panel->Sim().ClearJournal());
    ASSERT_TRUE(panel->AwaitReadBack());
    const std::size_t blocks = DspReads(panel->Sim(), vqt7sim::PropMeterBlock);
    // Twenty reads are the nominal count; the bounds allow for timer ticks that come late or fall
    // on either side of the period.
    EXPECT_GE(blocks, 15u);
    EXPECT_LE(blocks, 22u);
    // The count of all property reads equals the count of block reads, so a read of any other
    // property would show up here.
    EXPECT_EQ(panel->Sim().Journal(vqt7sim::FnGetDspProperty).size(), blocks) << "no other DSP reads while running";
    EXPECT_TRUE(panel->Sim().Journal(vqt7sim::FnSetDspProperty).empty());
    EXPECT_TRUE(panel->Sim().Journal(vqt7sim::FnClassVendorRequestOut).empty()) << "the read-back sends nothing";

    EXPECT_EQ(FrontPanelReads(panel->Sim()), FactoryReadBack());
}

TEST_F(Metering, TheTickRepaintsOnlyMetersAndOnlyWithinTheirRectangles)
{
    // The factory's moving signals on inputs 1 and 2 keep two meters changing.
    panel->Sim().SetSourceSignal(1, 1, -1800, 1500, 700);
    CPaintManagerUI& pm = panel->Frame()->GetPaintManager();
    std::vector<RECT> meters;
    for (const NamedMeter& m : Meters(panel->Frame())) meters.push_back(m.meter->GetPos());
    ASSERT_EQ(meters.size(), 20u);
    auto insideAMeter = [&](const RECT& piece) {
        for (const RECT& meter : meters) {
            RECT both;
            if (::IntersectRect(&both, &piece, &meter) && ::EqualRect(&both, &piece)) return true;
        }
        return false;
    };

    ::UpdateWindow(panel->Window());
    const PaintPasses seen = WatchPaints(pm, [](int passes) { return passes >= 10; }, 3s);
    EXPECT_GE(seen.passes, 10) << "the meters move";
    for (const RECT& piece : seen.pieces) {
        if (insideAMeter(piece)) continue;
        ADD_FAILURE() << "painted outside the meters: " << piece.left << "," << piece.top << "," << piece.right
                      << "," << piece.bottom;
    }
    panel->Sim().SetSourceSignal(1, 1, -12000);
}

TEST_F(Metering, WithEverySourceMovingATickStillRepaintsOnlyWithinTheMeters)
{
    // Many meters changing at once give the window's invalid region many
    // pieces; they are still painted each on its own, never as one box over
    // everything between them.
    std::uint32_t n = 0;
    for (const SignalCase& s : kSignals) {
        panel->Sim().SetSourceSignal(s.type, s.index, -1800, 1500, 700 + 130 * n, 37 * n);
        ++n;
    }
    CPaintManagerUI& pm = panel->Frame()->GetPaintManager();
    std::vector<RECT> meters;
    for (const NamedMeter& m : Meters(panel->Frame())) meters.push_back(m.meter->GetPos());
    ::UpdateWindow(panel->Window());
    int most = 0, passesLeft = 40;
    int count = pm.GetPaintCount();
    std::vector<RECT> outside;
    StepUntil(
        [&] {
            if (pm.GetPaintCount() == count) return false;
            count = pm.GetPaintCount();
            const std::vector<RECT>& pieces = pm.GetLastPaintRects();
            most = std::max(most, static_cast<int>(pieces.size()));
            for (const RECT& piece : pieces) {
                bool inside = false;
                for (const RECT& meter : meters) {
                    RECT both;
                    inside = inside || (::IntersectRect(&both, &piece, &meter) && ::EqualRect(&both, &piece));
                }
                if (!inside) outside.push_back(piece);
            }
            return --passesLeft == 0;
        },
        5s);
    for (const SignalCase& s : kSignals) panel->Sim().SetSourceSignal(s.type, s.index, s.level);
    EXPECT_EQ(passesLeft, 0) << "the meters move";
    EXPECT_GE(most, 9) << "a pass with every moving meter a piece of its own";
    for (const RECT& piece : outside) {
        ADD_FAILURE() << "painted outside the meters: " << piece.left << "," << piece.top << "," << piece.right
                      << "," << piece.bottom;
    }
}

TEST_F(Metering, WhatTheTicksRepaintLooksAsTheWholeWindowDrawnAtOnce)
{
    // Bars, markers and numbers moving (input 2), one clip indicator lit (input
    // 4): every part of a meter a tick repaints.
    panel->Sim().SetSourceSignal(1, 1, -1800, 1500, 700);
    panel->Sim().SetSourceSignal(1, 3, 0);
    CPaintManagerUI& pm = panel->Frame()->GetPaintManager();
    ::InvalidateRect(panel->Window(), nullptr, FALSE);
    ::UpdateWindow(panel->Window());
    CLevelMeterUI* clipped = Meter(L"levelmeterDI4");
    ASSERT_NE(clipped, nullptr);
    const PaintPasses seen =
        WatchPaints(pm, [&](int passes) { return passes >= 30 && clipped->IsClipLit(); }, 5s);
    ASSERT_GE(seen.passes, 30);
    ASSERT_TRUE(clipped->IsClipLit());
    panel->Sim().SetSourceSignal(1, 3, -6000);

    // No message between the two pictures: the meters hold still for both.
    ::UpdateWindow(panel->Window());
    const std::vector<std::uint32_t> shown = ClientPixels(panel->Window(), nullptr);
    const std::vector<std::uint32_t> whole = ClientPixels(panel->Window(), &pm);
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.size(), whole.size());
    RECT client = {};
    ::GetClientRect(panel->Window(), &client);
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == whole[i]) continue;
        if (differing++ == 0) first = i;
    }
    EXPECT_EQ(differing, 0u) << "first at " << first % client.right << "," << first / client.right << ": shown "
                             << std::hex << shown[first] << ", drawn whole " << whole[first];
    clipped->ClearClip();
    panel->Sim().SetSourceSignal(1, 1, -12000);
}

// The device removed while it settles after metering was switched on: the
// removal is taken before the refresh would start, so it never runs.
TEST(MeteringStart, AnUnplugWhileTheDeviceSettlesStartsNoRefresh)
{
    testing_support::MainFrameHarness harness;
    std::atomic<bool> unplugged{false};
    // The window's thread sleeps through the settle wait: the unplug comes from elsewhere.
    std::thread unplug([&] {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < deadline) {
            const auto journal = harness.Sim().Journal(vqt7sim::FnSetDspProperty);
            if (std::any_of(journal.begin(), journal.end(), [](const vqt7sim::JournalEntry& e) {
                    return e.request == vqt7sim::PropMeteringEnable && e.target == 1;
                })) {
                unplugged = harness.Sim().Unplug();
                return;
            }
            ::Sleep(2);
        }
    });
    MainFrame* frame = harness.Create(true);
    ASSERT_NE(frame, nullptr);
    bool refreshRan = false;
    const bool none = StepUntil(
        [&] {
            refreshRan = refreshRan || frame->RefreshRunning();
            CControlUI* root = frame->GetPaintManager().GetRoot();
            return unplugged && root != nullptr && frame->GetPaintManager().FindControl(L"stackbtn") == nullptr;
        },
        20s);
    unplug.join();
    ASSERT_TRUE(unplugged);
    ASSERT_TRUE(none) << "the no-device skin";
    EXPECT_FALSE(refreshRan);
    EXPECT_EQ(DspReads(harness.Sim(), vqt7sim::PropMeterBlock), 0u);
    PumpFor(300ms);
    EXPECT_FALSE(frame->RefreshRunning());
    EXPECT_TRUE(harness.Shell().messages.empty());
}

// The panel is painted while the device settles, before the refresh runs and
// the meters are first read; once it runs, the meters were read at once.
TEST(MeteringStart, ThePanelIsPaintedBeforeTheRefreshRunsAndItsMetersAreReadAtItsStart)
{
    testing_support::MainFrameHarness harness;
    MainFrame* frame = harness.Create(true);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(StepUntil([&] { return frame->RefreshRunning(); }, 20s));
    EXPECT_GT(frame->GetPaintManager().GetPaintCount(), 0) << "painted before the refresh ran";
    EXPECT_EQ(DspReads(harness.Sim(), vqt7sim::PropMeterBlock), 1u) << "read once as the refresh started";
    harness.Exit();
}
