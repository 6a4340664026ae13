// Combo boxes and their drop-down, and lists with their elements.
#include <gtest/gtest.h>

#include "StdTestSupport.h"
#include "toolkit/controls/CComboUI.h"
#include "toolkit/controls/CListLabelElementUI.h"
#include "toolkit/controls/CListUI.h"

namespace {


// Sends mouse and key input to a combo box and a list and checks the selection, the windows and
// the notifications that follow. The fixture opens a fresh frame from this skin for each test and
// clears what was recorded while opening, so an expected sequence starts with the test's own
// input. Drop-down tests click the combo, send input to the window it opens and, where that input
// should close it, pump messages until it has gone. Selections are compared as "sender:new
// index:previous index", with -1 for no selection.
const wchar_t* const kComboSkin = LR"(<Window size="420,200"><HorizontalLayout childpadding="8" inset="4,4,4,4">
  <VerticalLayout width="160" childpadding="6">
    <Combo name="combo" height="24" itemheight="20" dropboxsize="0,62">
      <ListLabelElement text="item 0"/><ListLabelElement text="item 1"/><ListLabelElement text="item 2"/>
      <ListLabelElement text="item 3"/><ListLabelElement text="item 4"/>
    </Combo>
    <Button name="other" height="24" text="other"/>
  </VerticalLayout>
  <List name="list" width="160" itemheight="20">
    <ListHeader height="20"><ListHeaderItem text="Name"/></ListHeader>
    <ListLabelElement name="row0" text="row 0"/><ListLabelElement name="row1" text="row 1"/>
    <ListLabelElement name="row2" text="row 2"/>
  </List>
</HorizontalLayout></Window>)";

class ComboListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenFrame(kComboSkin);
        // A fatal failure here makes gtest skip the test body but still call TearDown, so
        // CloseFrame can be handed a null frame.
        ASSERT_NE(frame, nullptr);
        combo = frame->Find<CComboUI>(L"combo");
        ASSERT_NE(combo, nullptr);
        frame->notifications.clear();
    }
    void TearDown() override { CloseFrame(frame); }

    // Reads the window straight after the click, without pumping, so the combo has to open it
    // while it handles the click. A combo that refuses to open gives null.
    HWND OpenDropDown()
    {
        ClickAt(frame->GetHWND(), CentreOf(combo));
        return combo->GetDropWindow();
    }
    // The client point of a row of the open drop-down (1-pixel border, 20-pixel rows).
    static POINT Row(int row) { return {20, 1 + row * 20 + 10}; }
    // Waits for both ends of the closing: the window destroyed and the combo's own handle cleared.
    // The caller has to keep the handle from the opening, because GetDropWindow no longer gives it
    // afterwards.
    bool WaitClosed(HWND drop)
    {
        return PumpUntil([this, drop] { return !::IsWindow(drop) && combo->GetDropWindow() == nullptr; });
    }

    std::unique_ptr<CTestFrame> frame;
    CComboUI* combo = nullptr;
};

TEST_F(ComboListTest, TheDropDownOpensBelowTheBoxWithTheRowsThatFit)
{
    const HWND drop = OpenDropDown();
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(::IsWindowVisible(drop));
    RECT rc = {};
    ::GetWindowRect(drop, &rc);
    // The control's position is in client coordinates and GetWindowRect answers in screen
    // coordinates, so the corner is converted before the two are compared.
    POINT bottomLeft = {combo->GetPos().left, combo->GetPos().bottom};
    ::ClientToScreen(frame->GetHWND(), &bottomLeft);
    EXPECT_EQ(rc.left, bottomLeft.x);
    EXPECT_EQ(rc.top, bottomLeft.y);
    EXPECT_EQ(rc.right - rc.left, combo->GetWidth());
    // The skin allows 62 pixels: three rows of 20 and a border pixel above and below. All five
    // rows would need 102, so two are left to scroll to.
    EXPECT_EQ(rc.bottom - rc.top, 3 * 20 + 2);
}

TEST_F(ComboListTest, ChoosingARowSelectsItsElementAndClosesTheDropDown)
{
    const HWND drop = OpenDropDown();
    ASSERT_NE(drop, nullptr);
    ClickAt(drop, Row(2));
    EXPECT_TRUE(WaitClosed(drop));
    EXPECT_EQ(combo->GetCurSel(), 2);
    EXPECT_EQ(combo->GetText(), L"item 2");
    // Comparing the whole vector also shows that the choice was reported once. The -1 is there
    // because nothing had been selected before.
    EXPECT_EQ(NotesOf(*frame, L"itemselect"), std::vector<std::wstring>{L"combo:2:-1"});
}

TEST_F(ComboListTest, TheWheelScrollsALongDropDownAndTheRowsFollow)
{
    const HWND drop = OpenDropDown();
    ASSERT_NE(drop, nullptr);
    ::SendMessageW(drop, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), 0);
    // After two notches down the view has moved by two rows, the furthest it can go with five rows
    // of which three are visible. The top row therefore belongs to item 2.
    ClickAt(drop, Row(0));
    EXPECT_TRUE(WaitClosed(drop));
    EXPECT_EQ(combo->GetCurSel(), 2);
}

TEST_F(ComboListTest, ArrowKeysMoveTheHighlightInTheDropDownAndEnterChooses)
{
    combo->SelectItem(1);
    // SelectItem has itself sent "combo:1:-1", which would otherwise stand first in the list
    // checked below.
    frame->notifications.clear();
    const HWND drop = OpenDropDown();
    ASSERT_NE(drop, nullptr);
    ::SendMessageW(drop, WM_KEYDOWN, VK_DOWN, 1);
    ::SendMessageW(drop, WM_KEYDOWN, VK_DOWN, 1);
    ::SendMessageW(drop, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(WaitClosed(drop));
    // The highlight starts on the selected row 1 and two Down keys take it to 3. Only Enter makes
    // it a selection, so the report goes from 1 straight to 3 with no entry for 2.
    EXPECT_EQ(NotesOf(*frame, L"itemselect"), std::vector<std::wstring>{L"combo:3:1"});
}

TEST_F(ComboListTest, EscapeAndTheLossOfTheFocusCloseTheDropDownWithoutAChoice)
{
    HWND drop = OpenDropDown();
    ASSERT_NE(drop, nullptr);
    ::SendMessageW(drop, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(WaitClosed(drop));

    drop = OpenDropDown();
    ASSERT_NE(drop, nullptr);
    ::SetFocus(frame->GetHWND());
    EXPECT_TRUE(WaitClosed(drop));
    // Checked once for both ways of closing, since nothing clears the notifications between them.
    EXPECT_TRUE(NotesOf(*frame, L"itemselect").empty());
    EXPECT_EQ(combo->GetCurSel(), -1);
}

TEST_F(ComboListTest, SelectItemFromTheProgramReportsEveryChangeButNotARepeatAnErrorOrAnEmptying)
{
    EXPECT_TRUE(combo->SelectItem(1));
    // Selecting the current item again succeeds but adds no notification, so the expected list
    // goes from item 1 directly to item 4.
    EXPECT_TRUE(combo->SelectItem(1));
    EXPECT_TRUE(combo->SelectItem(4));
    // With five items the last valid index is 4. A refused index returns false and leaves the
    // selection where it was.
    EXPECT_FALSE(combo->SelectItem(5));
    EXPECT_FALSE(combo->SelectItem(-2));
    EXPECT_EQ(combo->GetCurSel(), 4);
    combo->RemoveAll();
    EXPECT_EQ(combo->GetCount(), 0);
    EXPECT_EQ(combo->GetCurSel(), -1);
    auto* added = new CListLabelElementUI;
    added->SetText(L"new");
    EXPECT_TRUE(combo->Add(added));
    EXPECT_EQ(combo->GetItemAt(0), added);
    EXPECT_TRUE(combo->SelectItem(0));
    EXPECT_EQ(combo->GetText(), L"new");
    // RemoveAll sets the selection back to -1 without a report. It shows only in the last entry,
    // where the previous index is -1 and not 4.
    const std::vector<std::wstring> expected = {L"combo:1:-1", L"combo:4:1", L"combo:0:-1"};
    EXPECT_EQ(NotesOf(*frame, L"itemselect"), expected);
}

TEST_F(ComboListTest, TheWheelAndTheArrowKeysOverTheBoxMoveTheSelectionOnlyWhileEnabled)
{
    const POINT centre = CentreOf(combo);
    // The keys below go to the frame's window and not to a control, so the combo must hold the
    // focus to receive them.
    combo->SetFocus();
    SendWheel(frame->GetHWND(), centre.x, centre.y, -1);  // towards the user: next
    SendWheel(frame->GetHWND(), centre.x, centre.y, -1);
    SendWheel(frame->GetHWND(), centre.x, centre.y, 1);
    ::SendMessageW(frame->GetHWND(), WM_KEYDOWN, VK_DOWN, 1);
    ::SendMessageW(frame->GetHWND(), WM_KEYDOWN, VK_UP, 1);
    ::SendMessageW(frame->GetHWND(), WM_KEYDOWN, VK_UP, 1);
    // Six inputs give five entries: the wheel moves to 0, 1 and back to 0, then Down and Up give 1
    // and 0. The last Up finds the first item already selected, and neither wraps round nor clears
    // the selection.
    const std::vector<std::wstring> expected = {L"combo:0:-1", L"combo:1:0", L"combo:0:1",
                                                L"combo:1:0",  L"combo:0:1"};
    EXPECT_EQ(NotesOf(*frame, L"itemselect"), expected);

    frame->notifications.clear();
    combo->SetEnabled(false);
    SendWheel(frame->GetHWND(), centre.x, centre.y, -1);
    EXPECT_EQ(OpenDropDown(), nullptr);
    EXPECT_TRUE(NotesOf(*frame, L"itemselect").empty());
}

TEST_F(ComboListTest, PressingAListElementSelectsItAndThenReportsTheClick)
{
    auto* list = frame->Find<CListUI>(L"list");
    ASSERT_NE(list, nullptr);
    // The header is a child of the list in the skin but does not count as an element, so index 0
    // is the first row.
    EXPECT_EQ(list->GetElementCount(), 3);
    EXPECT_NE(list->GetHeader(), nullptr);
    ClickAt(frame->GetHWND(), CentreOf(list->GetElementAt(1)));
    ::SendMessageW(frame->GetHWND(), WM_KEYDOWN, VK_DOWN, 1);
    // The list reports the selection before the row reports its click. The Down key adds a
    // selection only, and it reaches the list because the click came first.
    const std::vector<std::wstring> expected = {L"itemselect:list", L"itemclick:row1", L"itemselect:list"};
    EXPECT_EQ(Sequence(*frame), expected);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_TRUE(static_cast<CListLabelElementUI*>(list->GetElementAt(2))->IsSelected());
    EXPECT_FALSE(static_cast<CListLabelElementUI*>(list->GetElementAt(1))->IsSelected());
}

}  // namespace
