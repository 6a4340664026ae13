// End points, nodes and node boxes of the routing graph driven in a real
// window: the drag cycle, wheel trimming and removal with their
// notifications in order, crowded rows, and the end point's outline on pixels.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/controls/ControlHost.h"
#include "toolkit/core/CControlUI.h"
#include "ui/controls/CEndPointUI.h"
#include "ui/controls/CNodeBoxUI.h"
#include "ui/controls/CNodeUI.h"

namespace {

// The tests use window coordinates worked out from these rectangles. The end point covers x 10 to
// 49 and y 10 to 33, the row x 10 to 389 and y 60 to 89, so (100, 100) and (200, 150) lie outside
// both. Moving either control means checking the numbers in the tests.
const wchar_t* const kSkin = LR"(<Window size="400,200">
  <VerticalLayout name="root" bkcolor="#FF000000">
    <EndPoint name="source" float="true" pos="10,10,50,34" group="2" channel="3" text="4"
              bordersize="2" bordercolor="#FF00FF00"/>
    <NodeBox name="row" float="true" pos="10,60,390,90" channel="5" type="1"/>
  </VerticalLayout>
</Window>)";

// Builds an expected notification. The two parameters depend on the sender: an end point's drag
// notes carry its group and channel, a node's carry its crosspoint and group, and mixerchanged
// carries the crosspoint and the new level.
Note From(const wchar_t* type, const wchar_t* sender, WPARAM wParam, LPARAM lParam)
{
    return {type, sender, wParam, lParam};
}

// Gives each test a fresh window with an empty routing row; the two pointers refer to controls
// that the skin created in that window.
class Routing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests use source and
        // row without checking them again.
        ASSERT_TRUE(host.Open(kSkin, 400, 200));
        source = host.Find<CEndPointUI>(L"source");
        row = host.Find<CNodeBoxUI>(L"row");
        ASSERT_NE(source, nullptr);
        ASSERT_NE(row, nullptr);
    }

    // A node as the panel makes one: route, level, width, then into its row.
    CNodeUI* AddNode(const wchar_t* name, int input, int output, int group, unsigned level, int width = 20)
    {
        auto* node = new CNodeUI;
        node->SetName(name);
        // The crosspoint in the notifications is built from this route, with the input in the high
        // byte and the output in the low one: input 3 and output 5 give 0x0305.
        node->SetRoute(input, output, group);
        node->SetLevel(level);
        node->SetFixedWidth(width);
        node->SetFixedHeight(20);
        row->Add(node);
        // Laying out at once gives the node its rectangle, which Centre needs. It also means that
        // widths read after AddNode are those of a row already laid out.
        host.Manager().UpdateLayout();
        return node;
    }

    // The result is in the window coordinates that the host's mouse calls take. It is valid only
    // until the next layout moves the control.
    static POINT Centre(CControlUI* control)
    {
        const RECT& rc = control->GetPos();
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }

    ControlHost host;
    CEndPointUI* source = nullptr;
    CNodeBoxUI* row = nullptr;
};

// The pointer moves from (20, 20) to (25, 22) while pressed, but stays inside the end point, and
// that does not start a drag.
TEST_F(Routing, PressingAndReleasingOnAnEndPointSendsNothing)
{
    host.MoveTo(20, 20);
    host.Press(20, 20);
    host.MoveTo(25, 22);
    host.Release(25, 22);
    EXPECT_TRUE(host.notes.empty());
    EXPECT_EQ(source->GetButtonState(), 0u);
}

// Two moves outside the end point give two draging notes, and dragbegin comes before the first of
// them. The parameters are the group, 2, and the channel, 3, from the skin.
TEST_F(Routing, DraggingAnEndPointOutReportsBeginEveryMoveAndTheEnd)
{
    host.MoveTo(20, 20);
    host.Press(20, 20);
    host.MoveTo(100, 100);
    host.MoveTo(120, 110);
    host.Release(130, 120);
    const std::vector<Note> expected = {From(L"dragbegin", L"source", 2, 3), From(L"draging", L"source", 2, 3),
                                        From(L"draging", L"source", 2, 3), From(L"dragend", L"source", 2, 3)};
    EXPECT_EQ(host.notes, expected);
    EXPECT_FALSE(source->IsDragging());
}

TEST_F(Routing, TheEndPointIsOutlinedInWhiteWhileHighlightedAndInItsOwnBorderOtherwise)
{
    source->SetHighlight(true);
    const Pixels on = host.Render();
    // Columns 10 and 49 are the outermost ones of the end point, since its right edge at 50 is
    // exclusive. The skin's border is green, so white can only come from the highlight.
    EXPECT_EQ(on.At(10, 22), 0xFFFFFFu);
    EXPECT_EQ(on.At(49, 22), 0xFFFFFFu);
    source->SetHighlight(false);
    const Pixels off = host.Render();
    EXPECT_EQ(off.At(10, 22), 0x00FF00u);
}

// Resting the pointer on the node is enough to send the note; no button is pressed.
TEST_F(Routing, ANodeReportsItsCrosspointAndGroup)
{
    CNodeUI* node = AddNode(L"node", 3, 5, 2, 100);
    const POINT c = Centre(node);
    host.MoveTo(c.x, c.y);
    EXPECT_EQ(host.notes, (std::vector<Note>{From(L"highlight", L"node", 0x0305, 2)}));
}

TEST_F(Routing, WheelingANodeDownToZeroReportsTheLevelAndThenRemovesIt)
{
    CNodeUI* node = AddNode(L"node", 3, 5, 2, 1);
    const POINT c = Centre(node);
    host.MoveTo(c.x, c.y);
    // Drops the highlight note that the move onto the node has sent, so that index 0 is the first
    // note of the wheel step.
    host.notes.clear();
    host.Wheel(c.x, c.y, true);
    // Only the first two notes are fixed here; others may follow them.
    ASSERT_GE(host.notes.size(), 2u);
    EXPECT_EQ(host.notes[0], From(L"mixerchanged", L"node", 0x0305, 0));
    EXPECT_EQ(host.notes[1], From(L"removenode", L"node", 0x0305, 2));
    EXPECT_EQ(node->GetLevel(), 0u);
}

// The first step takes the level from 99 to 100 and is reported. The second finds it at the top
// already and must send nothing, so a single mixerchanged is left.
TEST_F(Routing, WheelingANodeStopsAtTheTop)
{
    CNodeUI* node = AddNode(L"node", 1, 0, 1, 99);
    const POINT c = Centre(node);
    host.MoveTo(c.x, c.y);
    host.Wheel(c.x, c.y, false);
    host.Wheel(c.x, c.y, false);
    // The highlight notes from the pointer movement are filtered out because this test is about
    // level changes only.
    host.notes.erase(std::remove_if(host.notes.begin(), host.notes.end(),
                                    [](const Note& n) { return n.type == L"highlight"; }),
                     host.notes.end());
    EXPECT_EQ(host.notes, (std::vector<Note>{From(L"mixerchanged", L"node", 0x0100, 100)}));
}

// Crosspoint 0xFFFF with group 0 is the cleared highlight. It comes after removenode, so an owner
// hears of the removal first.
TEST_F(Routing, DoubleClickingANodeRemovesItAndThenClearsTheHighlight)
{
    CNodeUI* node = AddNode(L"node", 3, 5, 2, 100);
    const POINT c = Centre(node);
    host.DoubleClick(c.x, c.y);
    EXPECT_EQ(host.notes,
              (std::vector<Note>{From(L"removenode", L"node", 0x0305, 2), From(L"highlight", L"node", 0xFFFF, 0)}));
}

TEST_F(Routing, ANodeRemovedByItsOwnerDuringTheDoubleClickStillClearsTheHighlight)
{
    CNodeUI* node = AddNode(L"node", 3, 5, 2, 100);
    // The owner takes the node out of the row while the node's own notification is still being
    // delivered. Code that runs after this note must therefore not count on the sender still being
    // in its row.
    host.onNotify = [this](TNotifyUI& msg) {
        if (msg.sType == L"removenode") row->Remove(msg.pSender);
    };
    const POINT c = Centre(node);
    host.DoubleClick(c.x, c.y);
    ASSERT_EQ(host.notes.size(), 2u);
    EXPECT_EQ(host.notes[0].type, L"removenode");
    EXPECT_EQ(host.notes[1].type, L"highlight");
    EXPECT_EQ(host.notes[1].wParam, 0xFFFFu);
    EXPECT_EQ(row->GetCount(), 0);
}

// Leaving the row takes the highlight away as soon as the drag begins, before the first draging
// note. The notes are cleared after the press, which leaves out the highlight from hovering.
TEST_F(Routing, DraggingANodeOutOfItsRowReportsBeginTheClearedHighlightMovesAndTheEnd)
{
    CNodeUI* node = AddNode(L"node", 3, 5, 2, 100);
    const POINT c = Centre(node);
    host.MoveTo(c.x, c.y);
    host.Press(c.x, c.y);
    host.notes.clear();
    host.MoveTo(200, 150);
    host.Release(200, 150);
    const std::vector<Note> expected = {From(L"dragbegin", L"node", 0x0305, 2), From(L"highlight", L"node", 0xFFFF, 0),
                                        From(L"draging", L"node", 0x0305, 2), From(L"dragend", L"node", 0x0305, 2)};
    EXPECT_EQ(host.notes, expected);
}

// Seven nodes on inputs 0 to 6 and one on input 9 make eight children. The seven go from 20 to 15,
// while the one on input 9 counts towards the crowd but keeps 20.
TEST_F(Routing, TheEighthNodeNarrowsSingleDigitNodesToThreeQuartersAndTheSeventhRestoresThem)
{
    for (int i = 0; i < 7; ++i) AddNode(L"", i, 5, 1, 100);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(row->GetItemAt(i)->GetFixedWidth(), 20);
    CNodeUI* tenth = AddNode(L"tenth", 9, 5, 2, 100);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(row->GetItemAt(i)->GetFixedWidth(), 15) << i;
    EXPECT_EQ(tenth->GetFixedWidth(), 20) << "input 9 and above keep their width";
    // The nominal width stays 20 while the node is narrowed to 15, and it is the width the node
    // gets back.
    EXPECT_EQ(static_cast<CNodeUI*>(row->GetItemAt(0))->GetNominalWidth(), 20);

    // Remove restores the widths by itself: the loop below sees 20 without a call to UpdateLayout.
    row->Remove(row->GetItemAt(3));
    for (int i = 0; i < row->GetCount(); ++i) EXPECT_EQ(row->GetItemAt(i)->GetFixedWidth(), 20) << i;
}

// Unlike Remove above, the calls that work by index change only the list of children; the next
// layout adjusts the widths. The inserted node has no route set and is narrowed like the others.
TEST_F(Routing, AddAtAndRemoveAtLeaveTheWidthsUntilTheRowIsNextLaidOut)
{
    for (int i = 0; i < 7; ++i) AddNode(L"", i, 5, 1, 100);
    auto* inserted = new CNodeUI;
    inserted->SetFixedWidth(20);
    row->AddAt(inserted, 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row->GetItemAt(i)->GetFixedWidth(), 20) << i;
    host.Manager().UpdateLayout();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row->GetItemAt(i)->GetFixedWidth(), 15) << i;
    row->RemoveAt(0);
    EXPECT_EQ(row->GetItemAt(1)->GetFixedWidth(), 15) << "removing by index restores nothing at once";
    host.Manager().UpdateLayout();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(row->GetItemAt(i)->GetFixedWidth(), 20) << i;
}

// The new width becomes the nominal one and the narrowing is applied to it straight away: 40 gives
// 30. A later layout must start from the nominal 40 again, since narrowing 30 once more would give
// 22.
TEST_F(Routing, ANodeGivenANewWidthInACrowdedRowIsNarrowedAtOnce)
{
    for (int i = 0; i < 8; ++i) AddNode(L"", i, 5, 1, 100);
    auto* node = static_cast<CNodeUI*>(row->GetItemAt(2));
    node->SetFixedWidth(40);
    EXPECT_EQ(node->GetNominalWidth(), 40);
    EXPECT_EQ(node->GetFixedWidth(), 30);
    host.Manager().UpdateLayout();
    EXPECT_EQ(node->GetPos().right - node->GetPos().left, 30);
}

TEST_F(Routing, ANodeBoxKeepsPressesToItself)
{
    // The point lies in the empty row, so the press reaches the row itself, which captures the
    // mouse until the release and sends no notification.
    host.Press(300, 75);
    EXPECT_EQ(row->GetButtonState(), UISTATE_PUSHED | UISTATE_CAPTURED);
    host.Release(300, 75);
    EXPECT_EQ(row->GetButtonState(), 0u);
    EXPECT_TRUE(host.notes.empty());
    EXPECT_EQ(row->GetChannel(), 5);
    EXPECT_EQ(row->GetType(), 1);
}

}  // namespace
