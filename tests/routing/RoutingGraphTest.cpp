// The routing graph in the real window against the simulated device, driven
// by real mouse messages: drops of sources onto rows, mono and stereo, the
// drops that must do nothing, nodes dragged out, double-clicked and wheeled
// away, the rebuild from the mixer cells, and the drag ghosts.
#include <gtest/gtest.h>

#include "tests/routing/RoutingTestSupport.h"
#include "ui/controls/CMixerMatrixUI.h"
#include "device/DspProperty.h"

using namespace routing_testing;
using panel_testing::Centre;
using panel_testing::Click;
using panel_testing::CrosspointWrite;
using panel_testing::CrosspointWrites;
using panel_testing::LivePanel;
using Texts = std::vector<std::wstring>;

namespace {

// The device address of a route: group 1 device inputs, 2 playback streams;
// outputs 0-3 are the device outputs, 4-9 the virtual recording channels.
std::uint32_t Address(unsigned group, unsigned channel, unsigned output)
{
    // Group 2 splits at channel 4: the first four channels keep their index under type 0, later
    // ones restart at 0 under type 2. Outputs split the same way, so group 2, channel 5, output 9
    // becomes source type 2 index 1, destination type 2 index 5.
    const unsigned sourceType = group == 1 ? 1 : channel < 4 ? 0 : 2;
    const unsigned sourceIndex = group == 1 || channel < 4 ? channel : channel - 4;
    const unsigned destinationType = output < 4 ? 1 : 2;
    return vqt7sim::CrosspointAddress(sourceType, sourceIndex, destinationType, output < 4 ? output : output - 4);
}

// All tests share one open window and simulated device. A test usually sets its routes with Route,
// acts through mouse messages, then compares three views of the result: the nodes in the rows, the
// mixer cells and the writes in the device journal.
class RoutingGraph : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        panel = new LivePanel;
        // A failure here only leaves this function, with panel already set, so SetUp checks the
        // frame separately.
        ASSERT_TRUE(panel->Open());
    }
    static void TearDownTestSuite()
    {
        delete panel;
        panel = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(Frame(), nullptr);
        // One test switches to the matrix view. Should it stop before switching back, the tests
        // after it fail here instead of dragging over hidden rows.
        ASSERT_TRUE(Frame()->StackViewShown());
        // Routes outlive a test because the window does. The node counts over the whole graph rely
        // on starting from none.
        ClearGraph(Frame(), panel->Sim());
    }

    static MainFrame* Frame() { return panel->Frame(); }
    static HWND Window() { return panel->Window(); }
    // Rows are numbered from 1 and outputs from 0, so output 5 is shown in Box(6).
    static CNodeBoxUI* Box(int number) { return Row(Frame(), number); }
    static CEndPointUI* Source(const wchar_t* name) { return EndPoint(Frame(), name); }
    static CMixerMatrixUI* Mixer(unsigned group)
    {
        return panel_testing::Find<CMixerMatrixUI>(Frame(), group == 1 ? L"mixer1" : L"mixer2");
    }
    static std::vector<CrosspointWrite> Writes() { return CrosspointWrites(panel->Sim()); }
    // Routes set through the window and shown by a rebuild, the journal cleared.
    static void Route(unsigned group, unsigned channel, unsigned output, unsigned level)
    {
        // The group comes first in Route and Address but last in SetCrosspoint. The journal is
        // cleared only after the rebuild has settled, so Writes() later holds just what the test's
        // own action caused.
        Frame()->SetCrosspoint(channel, output, level, group);
        Frame()->SelectStackView();
        Settle(Frame());
        panel->Sim().ClearJournal();
    }
    // The node at a place in a row, or null (a test then stops at its ASSERT).
    static CNodeUI* NodeIn(int box, std::size_t index)
    {
        const std::vector<CNodeUI*> nodes = NodesOf(Box(box));
        return index < nodes.size() ? nodes[index] : nullptr;
    }
    static int NodesInGraph()
    {
        int count = 0;
        // Ten rows cover outputs 0 to 9. GetCount counts every child of a row, even one that
        // stands for no route.
        for (int n = 1; n <= 10; ++n) count += Box(n)->GetCount();
        return count;
    }
    static void DoubleClick(POINT pt)
    {
        // Windows reports a double click as down, up, double-click, up: the third message replaces
        // a second button-down. SendMessage returns only once the window has handled each message,
        // so results can be checked straight afterwards.
        panel_testing::MoveTo(Window(), pt);
        const LPARAM at = MAKELPARAM(pt.x, pt.y);
        ::SendMessageW(Window(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(Window(), WM_LBUTTONUP, 0, at);
        ::SendMessageW(Window(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageW(Window(), WM_LBUTTONUP, 0, at);
    }

    static LivePanel* panel;
};

LivePanel* RoutingGraph::panel = nullptr;

}  // namespace

TEST_F(RoutingGraph, AMonoDropMakesOneNodeWithTheSourcesTextAndToolTipAndWritesUnityGain)
{
    // Source names count from 1 too: BoxDI2 is channel 1, and row 6 is output 5.
    DragAndDrop(Window(), Source(L"BoxDI2"), EmptyPartOf(Box(6)));

    EXPECT_EQ(TextsOf(Box(6)), Texts{L"2"});
    const CNodeUI* node = NodeIn(6, 0);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetToolTip(), L"Mic In 2");
    EXPECT_EQ(node->GetInput(), 1);
    EXPECT_EQ(node->GetOutput(), 5);
    EXPECT_EQ(node->GetGroup(), 1);
    EXPECT_EQ(node->GetLevel(), 100u);
    EXPECT_EQ(NodesInGraph(), 1);
    // Comparing the whole list also proves that nothing else was written. Level 100 in the cell
    // corresponds to UnityGain at the device.
    EXPECT_EQ(Writes(), (std::vector<CrosspointWrite>{{Address(1, 1, 5), UnityGain}}));
    EXPECT_EQ(Mixer(1)->GetCellLevel(1, 5), 100u);
    EXPECT_TRUE(Source(L"BoxDI2")->IsHighlighted());
    EXPECT_FALSE(Source(L"BoxDI1")->IsHighlighted());
    EXPECT_TRUE(Ghosts(Frame(), L"EndPointUI").empty());
}

TEST_F(RoutingGraph, AStereoDropAlsoRoutesThePartnerChannelToThePartnerRow)
{
    SetLink(Window(), Frame(), L"stereo1_0", true);
    // Clearing after the link is set keeps anything the switch itself sends out of the comparison.
    panel->Sim().ClearJournal();
    // Channel 1 and output 5 are both odd, so the partner lies one lower on each side: channel 0
    // goes to output 4, which is row 5.
    DragAndDrop(Window(), Source(L"BoxDI2"), EmptyPartOf(Box(6)));

    EXPECT_EQ(TextsOf(Box(6)), Texts{L"2"});
    EXPECT_EQ(TextsOf(Box(5)), Texts{L"1"});
    ASSERT_EQ(NodesOf(Box(5)).size(), 1u);
    EXPECT_EQ(NodesOf(Box(5))[0]->GetToolTip(), L"Mic In 1");
    EXPECT_EQ(NodesOf(Box(5))[0]->GetInput(), 0);
    EXPECT_EQ(NodesOf(Box(5))[0]->GetOutput(), 4);
    // The order matters in this comparison: the dropped source is written first, its partner
    // second.
    EXPECT_EQ(Writes(), (std::vector<CrosspointWrite>{{Address(1, 1, 5), UnityGain}, {Address(1, 0, 4), UnityGain}}));
    EXPECT_TRUE(Source(L"BoxDI1")->IsHighlighted());
    EXPECT_TRUE(Source(L"BoxDI2")->IsHighlighted());
}

TEST_F(RoutingGraph, AStereoPairDroppedOnARowOfTheOtherParityDoesNothing)
{
    SetLink(Window(), Frame(), L"stereo1_0", true);
    panel->Sim().ClearJournal();
    // Channel 0 on output 5, then channel 1 on output 4: each mixes even with odd. The whole drop
    // is refused, so not even the dragged half gets a node or a write.
    DragAndDrop(Window(), Source(L"BoxDI1"), EmptyPartOf(Box(6)));
    DragAndDrop(Window(), Source(L"BoxDI2"), EmptyPartOf(Box(5)));

    EXPECT_EQ(NodesInGraph(), 0);
    EXPECT_TRUE(Writes().empty());
    EXPECT_FALSE(Source(L"BoxDI1")->IsHighlighted());
}

TEST_F(RoutingGraph, DroppingASourceThatIsRoutedAlreadyAddsNoNodeAndKeepsItsLevel)
{
    // A level of 40 tells an untouched route from a new one, which would start at 100.
    Route(1, 1, 5, 40);
    DragAndDrop(Window(), Source(L"BoxDI2"), EmptyPartOf(Box(6)));
    ASSERT_EQ(NodesOf(Box(6)).size(), 1u);
    EXPECT_EQ(NodesOf(Box(6))[0]->GetLevel(), 40u);
    EXPECT_EQ(Mixer(1)->GetCellLevel(1, 5), 40u);
    EXPECT_TRUE(Writes().empty());

    // Stereo: the existing left route stays as it is, the partner is added.
    SetLink(Window(), Frame(), L"stereo1_0", true);
    panel->Sim().ClearJournal();
    DragAndDrop(Window(), Source(L"BoxDI2"), EmptyPartOf(Box(6)));
    EXPECT_EQ(NodesOf(Box(6)).size(), 1u);
    EXPECT_EQ(Mixer(1)->GetCellLevel(1, 5), 40u);
    EXPECT_EQ(TextsOf(Box(5)), Texts{L"1"});
    // A single write shows that the dropped channel's existing route was not sent again.
    EXPECT_EQ(Writes(), (std::vector<CrosspointWrite>{{Address(1, 0, 4), UnityGain}}));

    // Stereo with the partner routed already: only the left route is added.
    ClearGraph(Frame(), panel->Sim());
    // Level 30 plays the same part for the partner: it must survive the drop.
    Route(1, 0, 4, 30);
    SetLink(Window(), Frame(), L"stereo1_0", true);
    panel->Sim().ClearJournal();
    DragAndDrop(Window(), Source(L"BoxDI2"), EmptyPartOf(Box(6)));
    EXPECT_EQ(TextsOf(Box(6)), Texts{L"2"});
    EXPECT_EQ(NodesOf(Box(5)).size(), 1u);
    EXPECT_EQ(Mixer(1)->GetCellLevel(0, 4), 30u);
    EXPECT_EQ(Writes(), (std::vector<CrosspointWrite>{{Address(1, 1, 5), UnityGain}}));
}

TEST_F(RoutingGraph, AFullRowTakesNoFurtherNodeAndTheRefusedCrosspointIsNotWritten)
{
    // Four device inputs and playback channels 0 to 4 make nine nodes, leaving playback channel 5
    // unrouted for the drop below. The Route call repeats the last crosspoint to get its rebuild,
    // settling and cleared journal.
    for (unsigned c = 0; c < 4; ++c) Frame()->SetCrosspoint(c, 0, 100, 1);
    for (unsigned c = 0; c < 5; ++c) Frame()->SetCrosspoint(c, 0, 100, 2);
    Route(2, 4, 0, 100);
    ASSERT_EQ(Box(1)->GetCount(), 9);
    // A tenth child that stands for no source of the row.
    auto* filler = new CNodeUI;
    filler->SetFixedWidth(26);
    ASSERT_TRUE(Box(1)->Add(filler));
    ASSERT_EQ(Box(1)->GetCount(), 10);
    Settle(Frame());

    DragAndDrop(Window(), Source(L"BoxSO6"), EmptyPartOf(Box(1)));

    EXPECT_EQ(Box(1)->GetCount(), 10);
    // The cell must stay 0 as well, otherwise the next rebuild from the cells would bring up a
    // route the row had refused.
    EXPECT_EQ(Mixer(2)->GetCellLevel(5, 0), 0u);
    EXPECT_TRUE(Writes().empty());
    EXPECT_FALSE(Source(L"BoxSO6")->IsHighlighted());
}

TEST_F(RoutingGraph, ANodeDraggedOutOfItsRowIsRemovedNotMovedAndItsCrosspointWrittenZero)
{
    Route(1, 1, 5, 100);
    ASSERT_NE(NodeIn(6, 0), nullptr);
    // Row 2 is output 1, so a move would have set cell (1, 1). That cell is checked for 0 below.
    DragAndDrop(Window(), NodeIn(6, 0), EmptyPartOf(Box(2)));

    EXPECT_EQ(NodesInGraph(), 0);
    EXPECT_EQ(Writes(), (std::vector<CrosspointWrite>{{Address(1, 1, 5), 0}}));
    EXPECT_EQ(Mixer(1)->GetCellLevel(1, 5), 0u);
    EXPECT_EQ(Mixer(1)->GetCellLevel(1, 1), 0u);
    EXPECT_FALSE(Source(L"BoxDI2")->IsHighlighted()) << "that was its last route";
    EXPECT_TRUE(Ghosts(Frame(), L"NodeUI").empty());
}

TEST_F(RoutingGraph, ANodeReleasedInsideItsOwnRowStays)
{
    Route(1, 1, 5, 100);
    Route(2, 0, 5, 100);
    // Device inputs come before playback streams in a row: "2" is device input channel 1, "1" is
    // playback channel 0.
    ASSERT_EQ(TextsOf(Box(6)), (Texts{L"2", L"1"}));
    // Out of the node onto the free part of the row, and onto the other node.
    DragAndDrop(Window(), NodeIn(6, 0), EmptyPartOf(Box(6)));
    ASSERT_EQ(TextsOf(Box(6)), (Texts{L"2", L"1"}));
    // Landing on the neighbour must neither swap the two nodes nor remove the dragged one.
    DragAndDrop(Window(), NodeIn(6, 0), Centre(NodeIn(6, 1)));

    EXPECT_EQ(TextsOf(Box(6)), (Texts{L"2", L"1"}));
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(Source(L"BoxDI2")->IsHighlighted());
}

TEST_F(RoutingGraph, DoubleClickingANodeRemovesItAndTheOutlineGoesWithTheSourcesLastRoute)
{
    Route(1, 1, 5, 100);
    // The second route of the same source keeps its outline on after the first is removed.
    Route(1, 1, 7, 60);
    ASSERT_NE(NodeIn(6, 0), nullptr);
    DoubleClick(Centre(NodeIn(6, 0)));
    EXPECT_TRUE(NodesOf(Box(6)).empty());
    EXPECT_EQ(Writes(), (std::vector<CrosspointWrite>{{Address(1, 1, 5), 0}}));
    EXPECT_TRUE(Source(L"BoxDI2")->IsHighlighted()) << "still routed to row 8";

    ASSERT_NE(NodeIn(8, 0), nullptr);
    DoubleClick(Centre(NodeIn(8, 0)));
    EXPECT_EQ(NodesInGraph(), 0);
    EXPECT_EQ(Mixer(1)->GetCellLevel(1, 7), 0u);
    EXPECT_FALSE(Source(L"BoxDI2")->IsHighlighted());
}

TEST_F(RoutingGraph, WheelingANodeDownToZeroRemovesIt)
{
    // Starting at 2 lets two wheel steps cover both outcomes: 2 to 1 keeps the node, 1 to 0
    // removes it.
    Route(2, 5, 9, 2);
    ASSERT_NE(NodeIn(10, 0), nullptr);
    const POINT at = Centre(NodeIn(10, 0));
    panel_testing::Wheel(Window(), at, true);
    ASSERT_EQ(NodesOf(Box(10)).size(), 1u);
    EXPECT_EQ(NodesOf(Box(10))[0]->GetLevel(), 1u);
    EXPECT_EQ(Mixer(2)->GetCellLevel(5, 9), 1u);
    EXPECT_TRUE(Source(L"BoxSO6")->IsHighlighted());

    panel_testing::Wheel(Window(), at, true);
    EXPECT_TRUE(NodesOf(Box(10)).empty());
    EXPECT_EQ(Mixer(2)->GetCellLevel(5, 9), 0u);
    EXPECT_FALSE(Source(L"BoxSO6")->IsHighlighted());
    const std::vector<CrosspointWrite> writes = Writes();
    ASSERT_FALSE(writes.empty());
    // Only the first and last writes are fixed, so the number of writes in between is left open.
    EXPECT_EQ(writes.front(), (CrosspointWrite{Address(2, 5, 9), GainFromPercent(1)}));
    EXPECT_EQ(writes.back(), (CrosspointWrite{Address(2, 5, 9), 0}));
}

TEST_F(RoutingGraph, TheStackViewShowsExactlyTheCellsChangedInTheMatrixViewInSourceOrder)
{
    Click(Window(), panel_testing::Find<CControlUI>(Frame(), L"matrixbtn"));
    ASSERT_FALSE(Frame()->StackViewShown());
    ::UpdateWindow(Window());
    auto cellCentre = [](CMixerMatrixUI* mixer, unsigned column, unsigned row) {
        const RECT& rc = mixer->GetPos();
        // The centre of a cell is an odd multiple of half a cell. With 4 columns over 200 pixels,
        // column 2 lies at 5 * 200 / 8 = 125 from the left. Multiplying before dividing keeps the
        // rounding below one pixel.
        return POINT{rc.left + static_cast<LONG>((2 * column + 1) * (rc.right - rc.left) / (2 * mixer->GetXCount())),
                     rc.top + static_cast<LONG>((2 * row + 1) * (rc.bottom - rc.top) / (2 * mixer->GetYCount()))};
    };
    // The clicks deliberately run against the source order, playback first and input 3 before
    // input 1, so the order expected in row 4 can only come from the rebuild.
    Click(Window(), cellCentre(Mixer(2), 1, 3));
    Click(Window(), cellCentre(Mixer(1), 2, 3));
    Click(Window(), cellCentre(Mixer(1), 0, 3));
    Click(Window(), cellCentre(Mixer(2), 5, 0));
    ASSERT_EQ(Mixer(1)->GetCellLevel(0, 3), 100u);

    Click(Window(), panel_testing::Find<CControlUI>(Frame(), L"stackbtn"));
    ASSERT_TRUE(Frame()->StackViewShown());
    // Inputs 1 and 3 precede playback 2 although its number is lower: the group is compared before
    // the channel.
    EXPECT_EQ(TextsOf(Box(4)), (Texts{L"1", L"3", L"2"}));
    ASSERT_EQ(NodesOf(Box(4)).size(), 3u);
    EXPECT_EQ(NodesOf(Box(4))[0]->GetGroup(), 1);
    EXPECT_EQ(NodesOf(Box(4))[1]->GetGroup(), 1);
    EXPECT_EQ(NodesOf(Box(4))[2]->GetGroup(), 2);
    EXPECT_EQ(NodesOf(Box(4))[2]->GetToolTip(), L"Playback 2");
    EXPECT_EQ(NodesOf(Box(4))[1]->GetToolTip(), L"Aux In 3");
    EXPECT_EQ(TextsOf(Box(1)), Texts{L"6"});
    EXPECT_EQ(NodesInGraph(), 4);
}

TEST_F(RoutingGraph, AStereoDragShowsItsPartnersGhostSevenPixelsBelowOrAboveAndNoneIsLeft)
{
    SetLink(Window(), Frame(), L"stereo2_1", true);
    const POINT at = {520, 260};
    struct Case {
        const wchar_t* source;
        const wchar_t* partnerText;
        bool partnerBelow;
    };
    // Channel 2 is the even half of its pair and has its partner below; channel 3 is the odd half
    // and has it above.
    for (const Case& c : {Case{L"BoxSO3", L"4", true}, Case{L"BoxSO4", L"3", false}}) {
        const CEndPointUI* source = Source(c.source);
        PressAt(Window(), Centre(source));
        DragTo(Window(), Beside(source));
        DragTo(Window(), at);
        const std::vector<CControlUI*> ghosts = Ghosts(Frame(), L"EndPointUI");
        // The code below takes the dragged source's ghost as the first entry and the partner's as
        // the second, so both must exist.
        ASSERT_EQ(ghosts.size(), 2u) << c.source;
        auto* first = static_cast<CEndPointUI*>(ghosts[0]);
        auto* partner = static_cast<CEndPointUI*>(ghosts[1]);
        const RECT& one = first->GetPos();
        const RECT& two = partner->GetPos();
        // The 26 by 20 ghost is centred on the pointer: at (520, 260) it starts at (507, 250) and
        // ends at 270. The partner then begins at 277 or, when above, ends at 243.
        EXPECT_EQ(one.left, at.x - 13) << c.source;
        EXPECT_EQ(one.top, at.y - 10) << c.source;
        EXPECT_EQ(one.right - one.left, 26) << c.source;
        EXPECT_EQ(one.bottom - one.top, 20) << c.source;
        EXPECT_EQ(first->GetText(), source->GetText()) << c.source;
        EXPECT_EQ(partner->GetText(), c.partnerText) << c.source;
        EXPECT_EQ(two.left, one.left) << c.source;
        EXPECT_EQ(two.right, one.right) << c.source;
        if (c.partnerBelow) EXPECT_EQ(two.top, one.bottom + 7) << c.source;
        else EXPECT_EQ(two.bottom, one.top - 7) << c.source;
        for (const CEndPointUI* ghost : {first, partner}) {
            // The top byte is the opacity: 0x10 leaves fill and border almost transparent, while
            // the text at 0xFF stays solid.
            EXPECT_EQ(ghost->GetBkColor(), 0x102EC5FFu);
            EXPECT_EQ(ghost->GetBorderColor(), 0x10126A8Au);
            EXPECT_EQ(ghost->GetTextColor(), 0xFF999999u);
            EXPECT_EQ(ghost->GetBorderSize(), source->GetBorderSize());
        }
        ReleaseAt(Window(), at);
        EXPECT_TRUE(Ghosts(Frame(), L"EndPointUI").empty()) << c.source;
    }
    // Both releases happened away from the rows, so neither drag may have left a route.
    EXPECT_EQ(NodesInGraph(), 0);
}

TEST_F(RoutingGraph, ADraggedNodesGhostFollowsThePointerAtTheNodesWidth)
{
    Route(1, 0, 0, 100);
    const CNodeUI* node = NodeIn(1, 0);
    ASSERT_NE(node, nullptr);
    PressAt(Window(), Centre(node));
    DragTo(Window(), {500, 200});
    std::vector<CControlUI*> ghosts = Ghosts(Frame(), L"NodeUI");
    ASSERT_EQ(ghosts.size(), 1u);
    EXPECT_EQ(ghosts[0]->GetText(), L"1");
    EXPECT_EQ(ghosts[0]->GetPos().left, 500 - node->GetNominalWidth() / 2);
    // The list is not fetched again: the same ghost control has to follow the pointer through the
    // whole drag.
    DragTo(Window(), {560, 240});
    EXPECT_EQ(ghosts[0]->GetPos().top, 240 - node->GetFixedHeight() / 2);
    EXPECT_EQ(static_cast<CNodeUI*>(ghosts[0])->GetBkColor(), 0x10FFB02Eu);
    // Ending the drag inside the node's own row keeps the node; elsewhere the release would remove
    // it.
    ReleaseAt(Window(), Centre(node));
    EXPECT_TRUE(Ghosts(Frame(), L"NodeUI").empty());
    EXPECT_EQ(TextsOf(Box(1)), Texts{L"1"}) << "released inside its row";
}

TEST_F(RoutingGraph, DropsThatMissEveryRowDoNothing)
{
    // This route supplies the node that one case drops onto. It must remain the only one, hence
    // the count of 1 in each case.
    Route(2, 0, 5, 100);
    ASSERT_NE(NodeIn(6, 0), nullptr);
    const RECT& box = Box(6)->GetPos();
    RECT client = {};
    ::GetClientRect(Window(), &client);
    struct Case {
        const char* where;
        POINT at;
    };
    // A node covers the part of the row beneath it, so a source released there has not hit the
    // row. The last two points lie outside the client area, one with negative coordinates.
    const Case cases[] = {
        {"the view between the sources and the rows", {box.left - 6, (box.top + box.bottom) / 2}},
        {"another node", Centre(NodeIn(6, 0))},
        {"outside the window, above", {-40, -40}},
        {"outside the window, right", {client.right + 60, 200}},
    };
    for (const Case& c : cases) {
        DragAndDrop(Window(), Source(L"BoxDI3"), c.at);
        EXPECT_EQ(NodesInGraph(), 1) << c.where;
        EXPECT_TRUE(Writes().empty()) << c.where;
        EXPECT_TRUE(Ghosts(Frame(), L"EndPointUI").empty()) << c.where;
    }
}

TEST_F(RoutingGraph, ANodeDroppedOutsideTheWindowIsRemoved)
{
    Route(2, 0, 5, 100);
    ASSERT_NE(NodeIn(6, 0), nullptr);
    // Outside the window a node counts as dragged out of its row, whereas a source released there
    // changes nothing.
    DragAndDrop(Window(), NodeIn(6, 0), {-30, 300});
    EXPECT_EQ(NodesInGraph(), 0);
    EXPECT_EQ(Writes(), (std::vector<CrosspointWrite>{{Address(2, 0, 5), 0}}));
}

TEST_F(RoutingGraph, TheStackViewShowsRoutesOutlinedSourcesAndBothGhostsOfAStereoDrag)
{
    Route(1, 0, 0, 100);
    Route(2, 0, 0, 100);
    Route(1, 2, 7, 60);
    Route(2, 5, 9, 100);
    SetLink(Window(), Frame(), L"stereo1_0", true);
    SetLink(Window(), Frame(), L"stereo2_1", true);
    // The partner, input 1, is already routed to row 1, so that row still shows two nodes: input 1
    // and playback 1.
    DragAndDrop(Window(), Source(L"BoxDI2"), EmptyPartOf(Box(2)));
    // Channel 2 on output 4 is even on even, so playback 4 follows to output 5 and shows up in row
    // 6.
    DragAndDrop(Window(), Source(L"BoxSO3"), EmptyPartOf(Box(5)));
    Settle(Frame());
    ASSERT_EQ(TextsOf(Box(1)), (Texts{L"1", L"1"}));
    ASSERT_EQ(TextsOf(Box(2)), Texts{L"2"});
    ASSERT_EQ(TextsOf(Box(6)), Texts{L"4"});

    // A stereo drag of playback 3 and 4 held over the rows.
    const CEndPointUI* dragged = Source(L"BoxSO3");
    const POINT over = {Box(7)->GetPos().left + 150, (Box(7)->GetPos().top + Box(7)->GetPos().bottom) / 2};
    PressAt(Window(), Centre(dragged));
    DragTo(Window(), Beside(dragged));
    DragTo(Window(), over);
    Settle(Frame());
    // The picture is taken with the button still down, because the ghosts are gone after the
    // release.
    const Pixels shot = Render(Frame());
    EXPECT_TRUE(shot.SavePng(ScreenshotPath(L"routing_stack_view.png")));
    ASSERT_EQ(Ghosts(Frame(), L"EndPointUI").size(), 2u);

    // Outlined sources have a white border; the others keep their own.
    const RECT& outlined = Source(L"BoxDI1")->GetPos();
    // The left edge at half height falls on the border, away from the corners and the text.
    EXPECT_EQ(shot.At(outlined.left, (outlined.top + outlined.bottom) / 2), 0xFFFFFFu);
    const RECT& plain = Source(L"BoxDI4")->GetPos();
    EXPECT_NE(shot.At(plain.left, (plain.top + plain.bottom) / 2), 0xFFFFFFu);
    // The ghost lets the row beneath show through: far from the source's opaque blue.
    const std::uint32_t ghost = shot.At(over.x - 8, over.y);
    EXPECT_LT(ghost & 0xFF, 0x80u) << std::hex << ghost;

    // Released over the view between the sources and the rows: nothing is routed.
    const POINT away = {Box(7)->GetPos().left - 6, over.y};
    // Channel 2 over row 7, output 6, would be a valid stereo drop, so the pointer leaves the row
    // before the button is released.
    DragTo(Window(), away);
    ReleaseAt(Window(), away);
    EXPECT_TRUE(Ghosts(Frame(), L"EndPointUI").empty());
    EXPECT_TRUE(NodesOf(Box(7)).empty());
}
