// Clip indicators, peak holds and peak numbers of the live meters in the
// real window against the simulated device, with the tick's clock in the
// test's hand: signals that clip light their indicator until a click on it
// or on a card's clear control, a quiet one never does, a view switch keeps
// them and a device removal clears them; the peak holds 1.5 s and its number
// is rounded to a tenth of a dB; with steady levels a tick repaints nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/HardwareSettingsRecord.h"
#include "tests/panel/PanelTestSupport.h"
#include "ui/controls/CLevelMeterUI.h"
#include "ui/main/PanelCoding.h"

using namespace panel_testing;
using testing_support::PumpFor;
using testing_support::PumpUntil;

namespace {

// Ties a signal of the simulator, addressed by type and index as SetSourceSignal takes them, to
// the skin's meter that shows it, so that Level can set the one and wait on the other.
struct Source {
    const wchar_t* meter;
    std::uint32_t type;
    std::uint32_t index;
};

// Indexes count from 0 and the skin's names from 1, so input 2 is index 1.
constexpr Source kInput2 = {L"levelmeterDI2", 1, 1};
constexpr Source kPlayback1 = {L"levelmeterSO1", 0, 0};
constexpr Source kPlayback5 = {L"levelmeterSO5", 2, 0};
// Playback 1 reaches output 1 at unity; with the output knob fully up the
// output clips with it.
constexpr const wchar_t* kOutput1 = L"levelmeterDO1";

// Levels are in hundredths of a dB: this is -120 dB, far below the -60 dB where the meter's scale
// starts, so the bar shows 0 and the peak reads -inf.
constexpr std::int32_t Silent = -12000;

// One open panel serves the whole suite, so a lit indicator or a held peak would carry over into
// the next test; SetUp therefore brings the meters back to rest each time.
class ClipAndPeak : public SharedPanelTest<ClipAndPeak> {
public:
    static void BeforeOpening(LivePanel& live)
    {
        // With no stored settings there is nothing for the panel to send to the device, so the
        // knob position set below stays.
        RemoveDataFile(HardwareSettingsFileName);
        // Every source steady and quiet: only what a test changes moves.
        for (std::uint32_t i = 0; i < 4; ++i) {
            live.Sim().SetSourceSignal(1, i, Silent);
            live.Sim().SetSourceSignal(0, i, Silent);
        }
        for (std::uint32_t i = 0; i < 2; ++i) live.Sim().SetSourceSignal(2, i, Silent);
        live.Sim().TurnOutputKnob(1, 228);
    }
    static void SetUpTestSuite()
    {
        SharedPanelTest<ClipAndPeak>::SetUpTestSuite();
        // The frame exists only once the base has opened the panel, and may be missing if that
        // failed. The lambda reads now at each call, so a test moves time just by changing it.
        if (panel != nullptr && panel->Frame() != nullptr) panel->Frame()->Indicators().SetClock([] { return now; });
    }

protected:
    void SetUp() override
    {
        SharedPanelTest<ClipAndPeak>::SetUp();
        Quieten();
    }
    // Every source silent, every indicator cleared and every peak run out.
    static void Quieten()
    {
        // These are the sources the tests raise. Level waits until each meter shows the silence,
        // so the click below comes after the last loud tick; cleared sooner, an indicator could
        // light again.
        for (const Source& s : {kInput2, kPlayback1, kPlayback5}) ASSERT_TRUE(Level(s, Silent));
        // One click is enough, as either card's control clears the meters of both.
        Click(panel->Window(), Clear(1));
        // Longer than the 1500 ms hold, so the next ticks let go of any peak still held.
        now += 2000;
        ASSERT_TRUE(PumpUntil([] { return AllQuiet(); }, 3s));
    }
    static bool NoneLit()
    {
        for (const NamedMeter& m : Meters(panel->Frame())) {
            if (m.meter->IsClipLit()) return false;
        }
        return true;
    }

    // Looked up by name at each use, because a device removal takes the meters away: the result is
    // null until the device is back.
    static CLevelMeterUI* Meter(const wchar_t* name) { return Find<CLevelMeterUI>(panel->Frame(), name); }
    static CControlUI* Clear(int card)
    {
        return Find<CControlUI>(panel->Frame(), (L"clearClip" + std::to_wstring(card)).c_str());
    }
    static bool AllQuiet()
    {
        for (const NamedMeter& m : Meters(panel->Frame())) {
            if (m.meter->IsClipLit() || m.meter->GetPeakText() != L"-inf") return false;
        }
        return true;
    }
    // Sets the source's level and waits for a tick to have shown it.
    static bool Level(const Source& s, std::int32_t level)
    {
        if (!panel->Sim().SetSourceSignal(s.type, s.index, level)) return false;
        // The value the tick will give the bar: -2500 becomes 3500. Levels from -6000 down all
        // become 0, so a meter already at 0 meets the wait at once.
        const int shown = MeterValueFromLevel(level);
        return PumpUntil([&] { return Meter(s.meter) != nullptr && Meter(s.meter)->GetValue() == shown; }, 2s);
    }
    static POINT ClipOf(const wchar_t* meter)
    {
        // Needs the meter to be present; the middle of its indicator is the point to click.
        const RECT rc = Meter(meter)->GetClipRect();
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // The indicators' clock in milliseconds. It stands still while messages are pumped, so a peak
    // runs out only when a test moves it, and it is only ever moved forward.
    static inline std::uint64_t now = 1000000;
};

enum class Act { Level, ClickIndicator, ClickCard1, ClickCard2, ShowMatrix, ShowRouting };

struct Step {
    Act act;
    std::int32_t level;   // for Act::Level
    // Checked after the step has had time for further ticks, so it also tells that the state
    // lasts.
    bool lit;             // the meter's indicator afterwards
};

struct SignalSequence {
    const char* what;
    Source source;
    std::vector<Step> steps;
};

// Only a level of exactly 0 lights an indicator here; -1, a hundredth of a dB lower, does not. The
// level is lowered before each click, since a source still at 0 could light the indicator again on
// the next tick.
const SignalSequence kSequences[] = {
    {"a clip lights and stays after the level falls", kInput2,
     {{Act::Level, -1200, false}, {Act::Level, 0, true}, {Act::Level, -3000, true}, {Act::Level, Silent, true}}},
    {"a click on the indicator clears it", kPlayback5,
     {{Act::Level, 0, true}, {Act::Level, -2000, true}, {Act::ClickIndicator, 0, false}, {Act::Level, -100, false}}},
    {"either card's control clears it", kPlayback1,
     {{Act::Level, 0, true}, {Act::Level, -2000, true}, {Act::ClickCard2, 0, false}, {Act::Level, 0, true},
      {Act::Level, -600, true}, {Act::ClickCard1, 0, false}}},
    {"a quiet signal never lights it", kInput2,
     {{Act::Level, -6000, false}, {Act::Level, -1, false}, {Act::Level, -5, false}, {Act::Level, Silent, false}}},
    {"a switch of views keeps it lit", kInput2,
     {{Act::Level, 0, true}, {Act::Level, -2400, true}, {Act::ShowMatrix, 0, true}, {Act::ShowRouting, 0, true}}},
};

}  // namespace

TEST_F(ClipAndPeak, SignalSequencesLightAndClearEachMetersClipIndicator)
{
    for (const SignalSequence& sequence : kSequences) {
        // Three of the sequences use input 2, so each has to start from a cleared indicator and
        // not from what the one before it left.
        Quieten();
        int n = 0;
        for (const Step& step : sequence.steps) {
            const std::string where = std::string(sequence.what) + ", step " + std::to_string(++n);
            switch (step.act) {
            case Act::Level: ASSERT_TRUE(Level(sequence.source, step.level)) << where; break;
            case Act::ClickIndicator: Click(panel->Window(), ClipOf(sequence.source.meter)); break;
            case Act::ClickCard1: Click(panel->Window(), Clear(1)); break;
            case Act::ClickCard2: Click(panel->Window(), Clear(2)); break;
            case Act::ShowMatrix: Click(panel->Window(), Find<CControlUI>(panel->Frame(), L"matrixbtn")); break;
            case Act::ShowRouting: Click(panel->Window(), Find<CControlUI>(panel->Frame(), L"stackbtn")); break;
            }
            // At about twenty ticks a second this spans two or so. Level may return before a new
            // tick when the bar's value does not change, as from Silent to -6000.
            PumpFor(120ms);
            EXPECT_EQ(Meter(sequence.source.meter)->IsClipLit(), step.lit) << where;
        }
    }
    // The last sequence ends on the routing view, which the tests after this one expect to find in
    // the shared window.
    EXPECT_TRUE(panel->Frame()->StackViewShown());
}

TEST_F(ClipAndPeak, AClickOnOneIndicatorClearsOnlyThatMeterAndACardControlClearsBothCards)
{
    ASSERT_TRUE(Level(kInput2, 0));
    ASSERT_TRUE(Level(kPlayback1, 0));
    // Level waits only for the source's own meter, so the output fed by it needs a wait of its
    // own.
    ASSERT_TRUE(PumpUntil([] { return Meter(kOutput1)->IsClipLit(); }, 2s)) << "the output playback 1 reaches";
    ASSERT_TRUE(Level(kInput2, -3000));
    ASSERT_TRUE(Level(kPlayback1, -3000));

    Click(panel->Window(), ClipOf(kInput2.meter));
    EXPECT_FALSE(Meter(kInput2.meter)->IsClipLit());
    EXPECT_TRUE(Meter(kPlayback1.meter)->IsClipLit()) << "the other meters keep theirs";
    EXPECT_TRUE(Meter(kOutput1)->IsClipLit());

    Click(panel->Window(), Clear(1));
    EXPECT_FALSE(Meter(kPlayback1.meter)->IsClipLit());
    EXPECT_FALSE(Meter(kOutput1)->IsClipLit()) << "the sources' control clears the destinations too";
    // A few more ticks, to show that none of them lights an indicator again.
    PumpFor(200ms);
    EXPECT_TRUE(NoneLit());
}

TEST_F(ClipAndPeak, ThePeakHoldsOneAndAHalfSecondsThenFollowsTheLevelDown)
{
    CLevelMeterUI* meter = Meter(kInput2.meter);
    ASSERT_TRUE(Level(kInput2, -1234));
    now += 300;
    EXPECT_TRUE(PumpUntil([&] { return meter->GetPeakText() == L"-12.3"; }, 1s));
    ASSERT_TRUE(Level(kInput2, -3000));
    const std::uint64_t fell = now;   // the last tick at -12.34 dB was at this time

    // One millisecond short of the hold; the pumping lets ticks run at that time, so an early
    // release would show.
    now = fell + 1499;
    PumpFor(150ms);
    EXPECT_EQ(meter->GetPeakText(), L"-12.3") << "held";
    // The peak is kept on the bar's scale: 6000 - 1234 = 4766.
    EXPECT_EQ(meter->GetPeakValue(), 4766);
    EXPECT_EQ(meter->GetValue(), 3000) << "the bar shows the level of each tick";

    now = fell + 1500;
    // With the hold over, the peak drops to the level of the current tick, -3000, which is 3000 on
    // the scale.
    EXPECT_TRUE(PumpUntil([&] { return meter->GetPeakText() == L"-30.0"; }, 1s)) << meter->GetPeakText();
    EXPECT_EQ(meter->GetPeakValue(), 3000);
}

TEST_F(ClipAndPeak, TheNumberIsTheHeldPeakInDbfsWithOneDecimal)
{
    // -4 is -0.04 dB and keeps its sign when rounded to -0.0; -5999 is -59.99 dB and rounds to
    // -60.0; -6001 lies below the scale and reads -inf.
    const struct {
        std::int32_t level;
        const wchar_t* text;
    } cases[] = {{-1234, L"-12.3"}, {-4, L"-0.0"}, {0, L"0.0"}, {-5999, L"-60.0"}, {-6001, L"-inf"}, {-9000, L"-inf"}};
    CLevelMeterUI* meter = Meter(kPlayback5.meter);
    for (const auto& c : cases) {
        ASSERT_TRUE(Level(kPlayback5, c.level));
        // Needed where the level falls: without it the 0.0 of the third case would still be held
        // when -5999 is set.
        now += 1500;   // an earlier, higher peak has had its time
        EXPECT_TRUE(PumpUntil([&] { return meter->GetPeakText() == c.text; }, 1s))
            << c.level << " shows " << testing::PrintToString(meter->GetPeakText());
    }
}

TEST_F(ClipAndPeak, ATickWithSteadyLevelsRepaintsOnlyTheMetersWhoseValuesChanged)
{
    CPaintManagerUI& pm = panel->Frame()->GetPaintManager();
    ASSERT_TRUE(Level(kPlayback5, -2500));
    now += 2000;
    // Ticks at the new time settle peak and number, and the UpdateWindow after it paints what is
    // pending, so none of that is counted as a repaint below.
    PumpFor(200ms);
    ::UpdateWindow(panel->Window());

    // Steady: twenty ticks and not a pixel to paint.
    const int before = pm.GetPaintCount();
    PumpFor(1s);
    EXPECT_EQ(pm.GetPaintCount(), before) << "nothing changed";

    // One level rises: its meter's band, marker and number; nothing elsewhere.
    ASSERT_TRUE(panel->Sim().SetSourceSignal(kPlayback5.type, kPlayback5.index, -1000));
    const RECT meter = Meter(kPlayback5.meter)->GetPos();
    // The signal was set directly and not through Level, whose pumping would let the repaint pass
    // unwatched. The watch ends once the bar shows 6000 - 1000 = 5000 and something was painted.
    PaintPasses seen = WatchPaints(
        pm, [](int passes) { return Meter(kPlayback5.meter)->GetValue() == 5000 && passes > 0; }, 2s);
    // The condition never holds, so this watches the full 300 ms for pieces painted late.
    const PaintPasses after = WatchPaints(pm, [](int) { return false; }, 300ms);
    ASSERT_GT(seen.passes, 0);
    std::vector<RECT> pieces = seen.pieces;
    pieces.insert(pieces.end(), after.pieces.begin(), after.pieces.end());
    for (const RECT& piece : pieces) {
        RECT both;
        // A piece lies inside the meter when cutting it to the meter leaves it unchanged: 10 to 20
        // within 0 to 30 stays as it is, while 10 to 35 is cut to 30 and differs.
        EXPECT_TRUE(::IntersectRect(&both, &piece, &meter) && ::EqualRect(&both, &piece))
            << "painted outside the changed meter: " << piece.left << "," << piece.top << "," << piece.right << ","
            << piece.bottom;
    }
}

TEST_F(ClipAndPeak, ADeviceRemovalClearsEveryIndicator)
{
    ASSERT_TRUE(Level(kInput2, 0));
    ASSERT_TRUE(Level(kInput2, -3000));
    ASSERT_TRUE(Meter(kInput2.meter)->IsClipLit());
    ASSERT_TRUE(panel->Sim().Unplug());
    // The skin shown without a device has no such meter, so null tells that the removal was taken.
    ASSERT_TRUE(PumpUntil([] { return Meter(kInput2.meter) == nullptr; }, 10s));
    ASSERT_TRUE(panel->Sim().Plug());
    // Both are needed before Level: the meter to look at and the refresh whose ticks move it.
    ASSERT_TRUE(PumpUntil([] { return panel->Frame()->RefreshRunning() && Meter(kInput2.meter) != nullptr; }, 15s));
    // Well below clipping, so an indicator found lit now could only be left from before the
    // removal.
    ASSERT_TRUE(Level(kInput2, -3000));
    PumpFor(200ms);
    for (const NamedMeter& m : Meters(panel->Frame())) {
        EXPECT_FALSE(m.meter->IsClipLit()) << testing::PrintToString(m.name);
    }
}
