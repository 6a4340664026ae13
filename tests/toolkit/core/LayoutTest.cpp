// Layouts (fixed and shared sizes, padding, inset, minimum and maximum sizes,
// floating children) and finding controls by point and by name.
#include <gtest/gtest.h>

#include "ToolkitTestSupport.h"
#include "toolkit/layout/CHorizontalLayoutUI.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/layout/CVerticalLayoutUI.h"

namespace {

// Attributes are applied before Add, so the control has no parent yet while they are parsed. The
// returned pointer is for inspection; no test here deletes it.
CControlUI* Child(CContainerUI& parent, const wchar_t* attributes)
{
    auto* child = new CControlUI;
    child->ApplyAttributeList(attributes);
    parent.Add(child);
    return child;
}

// Uses EXPECT rather than ASSERT, so one wrong edge still lets the other three report.
void ExpectRect(const RECT& rc, LONG left, LONG top, LONG right, LONG bottom)
{
    EXPECT_EQ(rc.left, left);
    EXPECT_EQ(rc.top, top);
    EXPECT_EQ(rc.right, right);
    EXPECT_EQ(rc.bottom, bottom);
}

}  // namespace

TEST(Layouts, AVerticalLayoutGivesFixedHeightsAndSharesTheRestRespectingPaddingAndInset)
{
    CVerticalLayoutUI column;
    column.ApplyAttributeList(L"inset=\"5,6,7,8\" childpadding=\"4\"");
    CControlUI* fixed = Child(column, L"height=\"20\"");
    // The padding is left, top, right, bottom: 3 and 1 narrow the control from 5..93 to 8..92, and
    // the top 2 comes on top of the 4-pixel gap.
    CControlUI* shared1 = Child(column, L"padding=\"3,2,1,0\"");
    CControlUI* narrow = Child(column, L"height=\"30\" width=\"50\"");
    CControlUI* shared2 = Child(column, L"");
    // A height of 500 would upset every other rectangle if a hidden child were counted, so the
    // checks below also show that it takes neither height nor a gap.
    CControlUI* hidden = Child(column, L"height=\"500\" visible=\"false\"");
    CControlUI* floating = Child(column, L"float=\"true\" pos=\"10,10,30,40\"");
    column.SetPos({0, 0, 100, 200});
    // Inner 5..93 x 6..192 = 186 high; fixed 20 + 30, padding 2, gaps 3 x 4 -> 122 shared by two.
    ExpectRect(fixed->GetPos(), 5, 6, 93, 26);
    // The top is 26 + 4 gap + 2 padding = 32, and the shared height of 122 / 2 = 61 puts the
    // bottom at 93.
    ExpectRect(shared1->GetPos(), 8, 32, 92, 93);
    ExpectRect(narrow->GetPos(), 5, 97, 55, 127);
    ExpectRect(shared2->GetPos(), 5, 131, 93, 192);
    EXPECT_FALSE(hidden->IsVisible());
    ExpectRect(floating->GetPos(), 10, 10, 30, 40);
}

TEST(Layouts, AHorizontalLayoutKeepsMinimumAndMaximumWidths)
{
    CHorizontalLayoutUI row;
    CControlUI* capped = Child(row, L"maxwidth=\"30\"");
    CControlUI* free = Child(row, L"");
    // The minimum wins over the smaller fixed width, so this child counts as 40 wide.
    CControlUI* atLeast = Child(row, L"width=\"10\" minwidth=\"40\" height=\"12\"");
    row.SetPos({10, 20, 210, 70});
    ExpectRect(capped->GetPos(), 10, 20, 40, 70);
    EXPECT_EQ(free->GetPos().left, 40);
    // The 200-pixel row less 40 leaves 160, or 80 for each of the two flexible children. The 50
    // that the capped child gives up is not handed on, so free stays at 80 and 160..210 remains
    // empty.
    EXPECT_EQ(free->GetWidth(), 80);
    ExpectRect(atLeast->GetPos(), 120, 20, 160, 32);
}

TEST(Layouts, FloatingChildrenArePlacedByTheirOwnPositionOrByFractionsOfTheParent)
{
    CHorizontalLayoutUI row;
    CControlUI* absolute = Child(row, L"float=\"true\" pos=\"5,6,25,16\"");
    CControlUI* relative = Child(row, L"float=\"0.5,0,1,0.5\"");
    CControlUI* laidOut = Child(row, L"");
    row.SetPos({100, 100, 300, 200});
    // A floating pos is relative to the parent's corner: 5,6 in a row at 100,100 becomes 105,106.
    ExpectRect(absolute->GetPos(), 105, 106, 125, 116);
    // The fractions apply to the row's 200 x 100 size: left is 100 + 0.5 x 200 = 200 and bottom is
    // 100 + 0.5 x 100 = 150.
    ExpectRect(relative->GetPos(), 200, 100, 300, 150);
    // Floating children take no room.
    ExpectRect(laidOut->GetPos(), 100, 100, 300, 200);

    // Moved by its owner, a floating control stays there through the next layout.
    absolute->SetPos({150, 150, 170, 180});
    row.SetPos({100, 100, 300, 200});
    ExpectRect(absolute->GetPos(), 150, 150, 170, 180);
}

TEST(Layouts, FindingByPointTakesTheTopmostVisibleEnabledMouseControl)
{
    auto frame = OpenFrame(LR"(<Window size="200,100"><HorizontalLayout name="root">
        <Probe name="left" width="100"/>
        <Probe name="right"/>
        <Probe name="over" float="true" pos="50,0,150,50"/>
      </HorizontalLayout></Window>)");
    ASSERT_TRUE(frame);
    CPaintManagerUI& pm = frame->GetPaintManager();
    auto* over = frame->Find<CControlUI>(L"over");
    EXPECT_EQ(pm.FindControl(POINT{60, 10}), over) << "a floating control lies on top";
    // The floating probe ends at y = 50, so at y = 70 only the laid-out one is under the point.
    EXPECT_EQ(pm.FindControl(POINT{60, 70}), frame->Find<CControlUI>(L"left"));
    over->SetEnabled(false);
    EXPECT_EQ(pm.FindControl(POINT{60, 10}), frame->Find<CControlUI>(L"left"));
    // Restored before the next flag changes, so each check depends on one property alone.
    over->SetEnabled(true);
    over->SetVisible(false);
    EXPECT_EQ(pm.FindControl(POINT{120, 10}), frame->Find<CControlUI>(L"right"));
    over->SetVisible(true);
    over->SetMouseEnabled(false);
    EXPECT_EQ(pm.FindControl(POINT{120, 10}), frame->Find<CControlUI>(L"right"));
    EXPECT_EQ(pm.FindControl(POINT{500, 10}), nullptr);
    CloseFrame(frame);
}

TEST(Layouts, TheNameMapFollowsAddsRemovesAndRenames)
{
    auto frame = OpenFrame(LR"(<Window size="200,100"><HorizontalLayout name="root">
        <Label name="twin"/><Label name="twin" text="second"/>
      </HorizontalLayout></Window>)");
    ASSERT_TRUE(frame);
    CPaintManagerUI& pm = frame->GetPaintManager();
    auto* root = static_cast<CContainerUI*>(pm.GetRoot());
    auto* late = new CLabelUI;
    late->SetName(L"late");
    // A control that has not been added to the window's tree cannot be found by name, even though
    // it already has one.
    EXPECT_EQ(pm.FindControl(L"late"), nullptr);
    ASSERT_TRUE(root->Add(late));
    EXPECT_EQ(pm.FindControl(L"late"), late);
    late->SetName(L"renamed");
    EXPECT_EQ(pm.FindControl(L"late"), nullptr);
    EXPECT_EQ(pm.FindControl(L"renamed"), late);
    ASSERT_TRUE(root->Remove(late));
    EXPECT_EQ(pm.FindControl(L"renamed"), nullptr);

    CControlUI* first = pm.FindControl(L"twin");
    // With a shared name the earlier child is the one found. This is an ASSERT because the pointer
    // is removed from root next.
    ASSERT_EQ(first, root->GetItemAt(0));
    ASSERT_TRUE(root->Remove(first));
    ASSERT_NE(pm.FindControl(L"twin"), nullptr) << "the other control of that name takes its place";
    EXPECT_EQ(pm.FindControl(L"twin")->GetText(), L"second");
    CloseFrame(frame);
}
