// The mixers and views in the real window against the simulated device: the
// cells show the gains read at start, a cell change writes its crosspoint,
// a hovered cell marks its two meters, and the views switch.
#include <gtest/gtest.h>

#include "data/HardwareSettingsRecord.h"
#include "device/DspProperty.h"
#include "tests/panel/PanelTestSupport.h"
#include "toolkit/controls/COptionUI.h"
#include "ui/controls/CLevelMeterUI.h"
#include "ui/controls/CMixerMatrixUI.h"
#include "ui/controls/CNodeUI.h"

using namespace panel_testing;
using testing_support::PumpUntil;
using vqt7sim::CrosspointAddress;

namespace {

// The gains are written before the panel opens because the cells take their values from what is
// read at start. They cover half of unity, twice unity, a value with the top bit set, one that
// does not convert back exactly, and the last cell of the second mixer.
class MixerViews : public SharedPanelTest<MixerViews> {
public:
    static void BeforeOpening(LivePanel& live)
    {
        vqt7sim::SimControl& sim = live.Sim();
        sim.SetCrosspointGain(CrosspointAddress(1, 0, 1, 0), 1u << 23);
        sim.SetCrosspointGain(CrosspointAddress(1, 1, 1, 1), 0x2000000);
        sim.SetCrosspointGain(CrosspointAddress(1, 2, 1, 2), 0x80000000);
        sim.SetCrosspointGain(CrosspointAddress(1, 3, 2, 0), GainFromPercent(33));
        sim.SetCrosspointGain(CrosspointAddress(2, 1, 2, 5), UnityGain);
    }

protected:
    static CMixerMatrixUI* Mixer(const wchar_t* name) { return Find<CMixerMatrixUI>(panel->Frame(), name); }
    // Sends the notification a matrix gives for a changed cell: the column is in the high byte of
    // the word, the row in the low byte, and the level is a percentage.
    static void MixerChanged(const wchar_t* mixer, WPARAM word, LPARAM level)
    {
        panel->Frame()->GetPaintManager().SendNotify(Mixer(mixer), L"mixerchanged", word, level);
    }
    // The middle of a cell, well away from the grid lines.
    static POINT CellCentre(CMixerMatrixUI* mixer, unsigned column, unsigned row)
    {
        const RECT& rc = mixer->GetPos();
        const int width = rc.right - rc.left;
        const int height = rc.bottom - rc.top;
        // The middle of cell c of n is (2c + 1) / 2n of the width: column 1 of 4 in a width of 400
        // gives 3 * 400 / 8 = 150, halfway between 100 and 200. Multiplying before dividing keeps
        // the rounding loss below one pixel. The mixer must have at least one column and row.
        return {rc.left + static_cast<int>((2 * column + 1) * width / (2 * mixer->GetXCount())),
                rc.top + static_cast<int>((2 * row + 1) * height / (2 * mixer->GetYCount()))};
    }
    // The names come in the order in which Meters lists them, and the tests compare that order
    // too.
    static std::vector<std::wstring> HighlightedMeters()
    {
        std::vector<std::wstring> names;
        for (const NamedMeter& m : Meters(panel->Frame())) {
            if (m.meter->IsHighlighted()) names.push_back(m.name);
        }
        return names;
    }
    // Needed before the mouse is used on a mixer, whose cells are reached by their place in the
    // window. A failed ASSERT in here leaves only this helper; the calling test goes on.
    static void ShowMatrixView()
    {
        Click(panel->Window(), Find<CControlUI>(panel->Frame(), L"matrixbtn"));
        ASSERT_FALSE(panel->Frame()->StackViewShown());
        ::UpdateWindow(panel->Window());
    }
};

}  // namespace

TEST_F(MixerViews, TheCellsShowTheCrosspointGainsReadAtStart)
{
    CMixerMatrixUI* inputs = Mixer(L"mixer1");
    CMixerMatrixUI* playback = Mixer(L"mixer2");
    EXPECT_EQ(inputs->GetXCount(), 4u);
    EXPECT_EQ(inputs->GetYCount(), 10u);
    EXPECT_EQ(playback->GetXCount(), 6u);
    EXPECT_EQ(playback->GetYCount(), 10u);
    EXPECT_EQ(inputs->GetCellLevel(0, 0), 50u) << "2^23 is half of unity";
    EXPECT_EQ(inputs->GetCellLevel(1, 1), 100u) << "above unity";
    // 0x80000000 is 128 times unity as an unsigned number; taken as signed it would be negative
    // and could end up as 0.
    EXPECT_EQ(inputs->GetCellLevel(2, 2), 100u) << "a gain with its top bit set";
    // 33 percent of 2^24 is cut to 5536481, which converts back to 32.99... and is cut again to
    // 32.
    EXPECT_EQ(inputs->GetCellLevel(3, 4), 32u) << "33 written reads back as 32";
    EXPECT_EQ(inputs->GetCellLevel(0, 1), 0u);
    for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(playback->GetCellLevel(i, i), 100u) << "playback " << i << " to output";
    EXPECT_EQ(playback->GetCellLevel(5, 9), 100u) << "second playback group, channel 2, to recording channel 6";
    EXPECT_EQ(playback->GetCellLevel(4, 0), 0u);
}

// Rows 0 to 3 are destination group 1, and rows from 4 on are group 2 counted from zero again. In
// mixer2 the columns from 4 on likewise move from source group 0 to group 2. Word 0x0309 is thus
// column 3, row 9, and leads to source group 0, index 3, and destination group 2, index 5.
TEST_F(MixerViews, AChangeOfAMixerCellWritesItsCrosspointGain)
{
    const struct {
        const wchar_t* mixer;
        WPARAM word;
        LPARAM level;
        std::uint32_t address;
        std::uint32_t gain;
        unsigned shown;
    } cases[] = {
        // Output 5 of the inputs mixer is virtual recording channel 2.
        {L"mixer1", 0x0205, 75, CrosspointAddress(1, 2, 2, 1), 12582912, 75},
        {L"mixer1", 0x0205, 0, CrosspointAddress(1, 2, 2, 1), 0, 0},
        {L"mixer1", 0x0003, 100, CrosspointAddress(1, 0, 1, 3), 0x1000000, 100},
        {L"mixer2", 0x0400, 250, CrosspointAddress(2, 0, 1, 0), 0x1000000, 100},
        {L"mixer2", 0x0309, 1, CrosspointAddress(0, 3, 2, 5), (1u << 24) / 100, 1},
        {L"mixer2", 0x0309, 0, CrosspointAddress(0, 3, 2, 5), 0, 0},
    };
    for (const auto& c : cases) {
        panel->Sim().ClearJournal();
        MixerChanged(c.mixer, c.word, c.level);
        // Exactly one write is expected for a change, with levels above 100 held at unity: 250
        // gives 0x1000000.
        EXPECT_EQ(CrosspointWrites(panel->Sim()), (std::vector<CrosspointWrite>{{c.address, c.gain}}))
            << std::hex << "word 0x" << c.word;
        const unsigned column = static_cast<unsigned>(c.word >> 8);
        const unsigned row = static_cast<unsigned>(c.word & 0xFF);
        // The cell keeps the percentage that was sent, not one worked out from the gain: 1 percent
        // becomes gain 167772, which would convert back to 0.
        EXPECT_EQ(Mixer(c.mixer)->GetCellLevel(column, row), c.shown);
    }
    const vqt7sim::DeviceState state = panel->Sim().State();
    EXPECT_EQ(state.crosspoint[1][0][1][3], 0x1000000u);
}

// The words lie just past the last column or row, or far beyond. Column 4 is outside mixer1 but
// valid in mixer2, so the limits belong to each mixer. 0x10000 is column 256, row 0; cut to 16
// bits it would wrongly hit cell 0, 0.
TEST_F(MixerViews, AChangeOutsideTheMixersCountsChangesNothing)
{
    const struct {
        const wchar_t* mixer;
        WPARAM word;
    } cases[] = {{L"mixer1", 0x0400}, {L"mixer1", 0x000A}, {L"mixer2", 0x0600}, {L"mixer2", 0x00FF},
                 {L"mixer1", 0xFFFF}, {L"mixer2", 0x10000}};
    for (const auto& c : cases) MixerChanged(c.mixer, c.word, 100);
    EXPECT_TRUE(CrosspointWrites(panel->Sim()).empty());
    // That cell still holds the half gain set before opening, so a stray change to 100 would be
    // seen.
    EXPECT_EQ(Mixer(L"mixer1")->GetCellLevel(0, 0), 50u);
}

TEST_F(MixerViews, ARoutingNodesChangeWritesTheCrosspointOfItsGroup)
{
    CNodeUI node;
    // The route is column, row and mixer number. A node carries the mixer number itself, as it is
    // neither of the two matrices that could tell the groups apart.
    node.SetRoute(1, 2, 1);
    panel->Frame()->GetPaintManager().SendNotify(&node, L"mixerchanged", 0x0102, 40);
    node.SetRoute(5, 9, 2);
    panel->Frame()->GetPaintManager().SendNotify(&node, L"mixerchanged", 0x0509, 60);
    EXPECT_EQ(CrosspointWrites(panel->Sim()),
              (std::vector<CrosspointWrite>{{CrosspointAddress(1, 1, 1, 2), GainFromPercent(40)},
                                            {CrosspointAddress(2, 1, 2, 5), GainFromPercent(60)}}));
    // A change made through a node must also reach the matching matrix cell, so both views agree.
    EXPECT_EQ(Mixer(L"mixer1")->GetCellLevel(1, 2), 40u);
    EXPECT_EQ(Mixer(L"mixer2")->GetCellLevel(5, 9), 60u);
    // Puts both crosspoints back to their gains from before the test.
    panel->Frame()->SetCrosspoint(5, 9, 100, 2);
    panel->Frame()->SetCrosspoint(1, 2, 0, 1);
}

TEST_F(MixerViews, ClickingACellInTheMatrixViewSwitchesItsCrosspointFullyOnAndOff)
{
    ShowMatrixView();
    CMixerMatrixUI* inputs = Mixer(L"mixer1");
    // The first click must find the cell off, or the two writes would come in the opposite order.
    ASSERT_EQ(inputs->GetCellLevel(1, 3), 0u);
    Click(panel->Window(), CellCentre(inputs, 1, 3));
    EXPECT_EQ(inputs->GetCellLevel(1, 3), 100u);
    Click(panel->Window(), CellCentre(inputs, 1, 3));
    EXPECT_EQ(inputs->GetCellLevel(1, 3), 0u);
    EXPECT_EQ(CrosspointWrites(panel->Sim()), (std::vector<CrosspointWrite>{{CrosspointAddress(1, 1, 1, 3), UnityGain},
                                                                            {CrosspointAddress(1, 1, 1, 3), 0}}));
}

TEST_F(MixerViews, HoveringACellMarksItsTwoMetersAndLeavingTheMatrixClearsThem)
{
    ShowMatrixView();
    CMixerMatrixUI* playback = Mixer(L"mixer2");
    // Column 4 of the playback mixer is its fifth source and row 3 the fourth output, hence SO5
    // and DO4.
    MoveTo(panel->Window(), CellCentre(playback, 4, 3));
    EXPECT_EQ(HighlightedMeters(), (std::vector<std::wstring>{L"levelmeterSO5", L"levelmeterDO4"}));
    // Moving straight onto the other mixer must drop the first pair of marks. Row 7 is past the
    // four outputs, so it is the fourth recording channel, VI4.
    MoveTo(panel->Window(), CellCentre(Mixer(L"mixer1"), 2, 7));
    EXPECT_EQ(HighlightedMeters(), (std::vector<std::wstring>{L"levelmeterDI3", L"levelmeterVI4"}));
    const RECT& rc = playback->GetPos();
    MoveTo(panel->Window(), {rc.right + 40, rc.bottom + 40});
    EXPECT_TRUE(HighlightedMeters().empty());

    // The same marking is driven by the notification alone, without the mouse; 0xFFFF in place of
    // a cell clears it.
    panel->Frame()->GetPaintManager().SendNotify(playback, L"highlight", 0x0403, 0);
    EXPECT_EQ(HighlightedMeters(), (std::vector<std::wstring>{L"levelmeterSO5", L"levelmeterDO4"}));
    panel->Frame()->GetPaintManager().SendNotify(playback, L"highlight", 0xFFFF, 0);
    EXPECT_TRUE(HighlightedMeters().empty());
}

TEST_F(MixerViews, TheViewButtonsSwitchBetweenTheRoutingGraphAndTheMatrices)
{
    auto* stack = Find<COptionUI>(panel->Frame(), L"stackbtn");
    auto* matrix = Find<COptionUI>(panel->Frame(), L"matrixbtn");
    CControlUI* matrices = Find<CControlUI>(panel->Frame(), L"Middle1");
    CControlUI* routing = Find<CControlUI>(panel->Frame(), L"Middle2");
    ASSERT_TRUE(stack && matrix && matrices && routing);

    // The frame's own flag, both buttons and both containers are checked together, so a switch
    // that updates only some of them fails.
    auto expectView = [&](bool stackShown) {
        EXPECT_EQ(panel->Frame()->StackViewShown(), stackShown);
        EXPECT_EQ(stack->IsSelected(), stackShown);
        EXPECT_EQ(matrix->IsSelected(), !stackShown);
        EXPECT_EQ(routing->IsVisible(), stackShown);
        EXPECT_EQ(matrices->IsVisible(), !stackShown);
    };
    // This first click leads to a known view whichever one an earlier test left showing.
    Click(panel->Window(), stack);
    expectView(true);
    Click(panel->Window(), matrix);
    expectView(false);
    Click(panel->Window(), stack);
    expectView(true);
    EXPECT_TRUE(FrontPanelWrites(panel->Sim()).empty()) << "the view buttons are not front-panel options";
}

TEST_F(MixerViews, DirectRoutingIsResetToEachInputOnItsOwnDestination)
{
    panel->Frame()->ResetDirectRouting();
    std::vector<CrosspointWrite> expected;
    // All 16 crosspoints are expected, source by source, with unity only where the indices match.
    // The zeros are written as well, since a route set earlier would otherwise stay open.
    for (std::uint32_t i = 0; i < 4; ++i) {
        for (std::uint32_t j = 0; j < 4; ++j) expected.push_back({CrosspointAddress(1, i, 0, j), i == j ? UnityGain : 0});
    }
    EXPECT_EQ(CrosspointWrites(panel->Sim()), expected);
}
