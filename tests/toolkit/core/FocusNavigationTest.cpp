// Keyboard focus through a real window: the Tab order (tree order, skin
// indices, hidden and disabled controls skipped, wrapping), panes, the menu
// bar, the focus after removals and tree replacements, observers, and the
// focus ring with the area it repaints.
#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "toolkit/core/CContainerUI.h"
#include "toolkit/core/CFocusNavigator.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/core/IFocusObserverUI.h"
#include "toolkit/skin/CDialogBuilder.h"

namespace {

// Two panes of buttons over a menu bar; "l" is a label, "a2" disabled, "b1"
// hidden, "b3" out of the Tab order.
constexpr const wchar_t* kPaneSkin = LR"(<Window size="360,200" focusringcolor="#FFFF0000" focusringwidth="3">
  <VerticalLayout name="root" bkcolor="#FF000000">
    <HorizontalLayout name="menu" height="40">
      <Button name="m1" menubar="true" width="60"/>
      <Button name="m2" menubar="true" width="60"/>
    </HorizontalLayout>
    <HorizontalLayout name="paneA" focuspane="true" height="60" childpadding="10">
      <Button name="a1" width="60"/>
      <Label name="l" width="40"/>
      <Button name="a2" width="60" enabled="false"/>
      <Button name="a3" width="60"/>
    </HorizontalLayout>
    <HorizontalLayout name="paneB" focuspane="true" height="60" childpadding="10">
      <Button name="b1" width="60" visible="false"/>
      <Button name="b2" width="60"/>
      <Button name="b3" width="60" tabindex="-1"/>
      <Button name="b4" width="60"/>
    </HorizontalLayout>
  </VerticalLayout>
</Window>)";

// The positive indices run against the tree order on purpose: z has 1 and y has 2, so a walk that
// ignored them would begin at x instead of z.
constexpr const wchar_t* kIndexSkin = LR"(<Window size="300,100">
  <HorizontalLayout name="root">
    <Button name="x" width="50"/>
    <Button name="y" width="50" tabindex="2"/>
    <Button name="z" width="50" tabindex="1"/>
    <Button name="w" width="50"/>
  </HorizontalLayout>
</Window>)";

// Sends a key's press and release with the given modifiers held.
void Press(HWND hwnd, UINT key, const std::vector<UINT>& held = {}, bool system = false)
{
    // A sent key message does not change the thread's key state, so a handler asking GetKeyState
    // for Shift or Ctrl would see them released. The state is set by hand, with the high bit 0x80
    // meaning down, and put back afterwards so that no modifier leaks into the next key. In the
    // release message the two top bits of lParam say that the key was down and is now going up.
    BYTE saved[256] = {};
    ::GetKeyboardState(saved);
    BYTE state[256];
    std::copy(std::begin(saved), std::end(saved), std::begin(state));
    for (UINT h : held) state[h] |= 0x80;
    ::SetKeyboardState(state);
    ::SendMessageW(hwnd, system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1);
    ::SendMessageW(hwnd, system ? WM_SYSKEYUP : WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    ::SetKeyboardState(saved);
}

// Turns the focus into a string, with a fixed text for no focus, so that tests can compare it and
// failures print a name.
std::wstring FocusName(CTestFrame& frame)
{
    CControlUI* focus = frame.GetPaintManager().GetFocus();
    return focus != nullptr ? focus->GetName().Str() : L"(none)";
}

// Records the focus after each press and leaves out the one it started from, so the result has
// exactly as many entries as steps. The focus stays where the last press put it, which lets a
// second walk go on from there.
std::vector<std::wstring> Walk(CTestFrame& frame, int steps, UINT key, const std::vector<UINT>& held = {})
{
    std::vector<std::wstring> seen;
    for (int i = 0; i < steps; ++i) {
        Press(frame.GetHWND(), key, held);
        seen.push_back(FocusName(frame));
    }
    return seen;
}

// Writes each change as "previous>now" with "-" for no control, so "->m1" reads as from nothing to
// m1 and "a1>-" as from a1 to nothing.
class FocusRecorder : public IFocusObserverUI {
public:
    void OnFocusChanged(CControlUI* previous, CControlUI* now) override
    {
        // The names are copied during the call, so the record stays readable after the controls
        // themselves have been removed.
        changes.push_back((previous != nullptr ? previous->GetName().Str() : L"-") + L">" +
                          (now != nullptr ? now->GetName().Str() : L"-"));
    }
    std::vector<std::wstring> changes;
};

// Tests call Open themselves because each picks its own skin, and some open several windows in
// turn. Open refreshes hwnd along with frame.
class FocusNavigation : public ::testing::Test {
protected:
    void Open(const wchar_t* skin)
    {
        frame = OpenFrame(skin);
        ASSERT_TRUE(frame);
        hwnd = frame->GetHWND();
        PumpPending();
    }
    void TearDown() override
    {
        // A test whose Open did not yield a frame has nothing to close.
        if (frame) CloseFrame(frame);
    }
    CPaintManagerUI& Manager() { return frame->GetPaintManager(); }

    std::unique_ptr<CTestFrame> frame;
    HWND hwnd = nullptr;
};

TEST_F(FocusNavigation, TabWalksTheFocusableControlsInTreeOrderAndWrapsShiftTabWalksBack)
{
    Open(kPaneSkin);
    EXPECT_EQ(FocusName(*frame), L"(none)") << "a window starts without focus";
    // From no focus the first Tab lands on m1. The label l, the disabled a2, the hidden b1 and b3
    // with its index of -1 are passed over, and the seventh press wraps from b4 to m1.
    const std::vector<std::wstring> forward = {L"m1", L"m2", L"a1", L"a3", L"b2", L"b4", L"m1"};
    EXPECT_EQ(Walk(*frame, 7, VK_TAB), forward);
    // This walk starts at the m1 where the first one ended, so its first step already wraps
    // backwards to b4.
    const std::vector<std::wstring> backward = {L"b4", L"b2", L"a3", L"a1", L"m2", L"m1", L"b4"};
    EXPECT_EQ(Walk(*frame, 7, VK_TAB, {VK_SHIFT}), backward);
}

TEST_F(FocusNavigation, PositiveTabIndicesComeFirstInAscendingOrderThenTreeOrder)
{
    Open(kIndexSkin);
    // z has index 1 and y has 2; x and w have none and follow in tree order, and the fifth press
    // wraps to z.
    const std::vector<std::wstring> expected = {L"z", L"y", L"x", L"w", L"z"};
    EXPECT_EQ(Walk(*frame, 5, VK_TAB), expected);
}

// A row between the buttons "pre" and "post"; options with a group are radio
// buttons, "*" in a name's place below marks the selected one.
std::wstring GroupSkin(const std::wstring& row)
{
    // The row is pasted in as skin text, so the caller passes complete elements. The row is also
    // the one focus pane in this window, which the F6 case relies on.
    return LR"(<Window size="480,100"><HorizontalLayout name="root">
  <Button name="pre" width="40"/>
  <HorizontalLayout name="row" focuspane="true" width="320">)" +
           row + LR"(</HorizontalLayout>
  <Button name="post" width="40"/>
</HorizontalLayout></Window>)";
}

TEST_F(FocusNavigation, AGroupOfOptionsIsOneTabStopEnteredAtItsSelectedOptionFromEitherSide)
{
    // An element left open: each use adds a name, further attributes and the closing "/>". g and h
    // differ in nothing but the group, so two groups can stand side by side in one row.
    const std::wstring g = LR"(<Option width="40" group="g" )";
    const std::wstring h = LR"(<Option width="40" group="h" )";
    // When the selected option cannot take the focus, the next usable one after it is expected,
    // wrapping at the end: with o2 hidden it is o3, with o3 hidden it is o1. With nothing selected
    // it is o1. None of this depends on the direction, so Shift+Tab also enters at o1, not at the
    // nearer o3.
    const struct {
        const char* what;
        std::wstring row;
        UINT key;
        std::vector<UINT> held;
        // Its length also sets how often the key is pressed, so a longer list checks more steps,
        // such as the wrap back to pre. The F6 case expects o2 twice because stepping on from the
        // one pane leads back to it.
        std::vector<std::wstring> expected;
    } cases[] = {
        {"selected middle option, Tab", g + LR"(name="o1"/>)" + g + LR"(name="o2" selected="true"/>)" + g + LR"(name="o3"/>)",
         VK_TAB, {}, {L"pre", L"o2", L"post", L"pre"}},
        {"selected middle option, Shift+Tab", g + LR"(name="o1"/>)" + g + LR"(name="o2" selected="true"/>)" + g + LR"(name="o3"/>)",
         VK_TAB, {VK_SHIFT}, {L"post", L"o2", L"pre", L"post"}},
        {"none selected, Tab", g + LR"(name="o1"/>)" + g + LR"(name="o2"/>)" + g + LR"(name="o3"/>)",
         VK_TAB, {}, {L"pre", L"o1", L"post"}},
        {"none selected, Shift+Tab", g + LR"(name="o1"/>)" + g + LR"(name="o2"/>)" + g + LR"(name="o3"/>)",
         VK_TAB, {VK_SHIFT}, {L"post", L"o1", L"pre"}},
        {"hidden selected option", g + LR"(name="o1"/>)" + g + LR"(name="o2" selected="true" visible="false"/>)" + g + LR"(name="o3"/>)",
         VK_TAB, {}, {L"pre", L"o3", L"post"}},
        {"disabled selected option", g + LR"(name="o1"/>)" + g + LR"(name="o2" selected="true" enabled="false"/>)" + g + LR"(name="o3"/>)",
         VK_TAB, {VK_SHIFT}, {L"post", L"o3", L"pre"}},
        {"hidden selected last option wraps to the first", g + LR"(name="o1"/>)" + g + LR"(name="o2"/>)" + g + LR"(name="o3" selected="true" visible="false"/>)",
         VK_TAB, {}, {L"pre", L"o1", L"post"}},
        {"two groups side by side", g + LR"(name="a1"/>)" + g + LR"(name="a2" selected="true"/>)" + h + LR"(name="b1" selected="true"/>)" + h + LR"(name="b2"/>)",
         VK_TAB, {}, {L"pre", L"a2", L"b1", L"post", L"pre"}},
        {"two groups side by side, Shift+Tab", g + LR"(name="a1"/>)" + g + LR"(name="a2" selected="true"/>)" + h + LR"(name="b1"/>)" + h + LR"(name="b2" selected="true"/>)",
         VK_TAB, {VK_SHIFT}, {L"post", L"b2", L"a2", L"pre"}},
        {"options without a group are a stop each", LR"(<Option name="c1" width="40" selected="true"/><Option name="c2" width="40"/>)",
         VK_TAB, {}, {L"pre", L"c1", L"c2", L"post"}},
        {"F6 into a pane starting with a group", g + LR"(name="o1"/>)" + g + LR"(name="o2" selected="true"/>)",
         VK_F6, {}, {L"o2", L"o2"}},
    };
    for (const auto& c : cases) {
        const std::wstring skin = GroupSkin(c.row);
        // A new window for each case, so no focus or selection carries over. The first press
        // therefore starts from no focus: Tab goes to pre and Shift+Tab to post.
        Open(skin.c_str());
        std::vector<std::wstring> seen;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Press(hwnd, c.key, c.held);
            seen.push_back(FocusName(*frame));
        }
        EXPECT_EQ(seen, c.expected) << c.what;
        CloseFrame(frame);
    }
}

TEST_F(FocusNavigation, AnArrowMovesTheSelectionInsideTheGroupAndTabLeavesTheGroupFromThere)
{
    const std::wstring g = LR"(<Option width="40" group="g" )";
    const std::wstring skin = GroupSkin(g + LR"(name="o1" selected="true"/>)" + g + LR"(name="o2"/>)" + g + LR"(name="o3"/>)");
    Open(skin.c_str());
    // The steps build on each other. Right moves from o1 to o2, Tab leaves for post, and Shift+Tab
    // coming back to o2 rather than o1 shows that the arrow moved the selection and not just the
    // focus. Left from o1 then wraps to o3, and the last two steps leave the group and enter it
    // again at o3.
    const struct {
        UINT key;
        std::vector<UINT> held;
        const wchar_t* expected;
    } steps[] = {
        {VK_TAB, {}, L"pre"},  {VK_TAB, {}, L"o1"},          {VK_RIGHT, {}, L"o2"},
        {VK_TAB, {}, L"post"}, {VK_TAB, {VK_SHIFT}, L"o2"},  {VK_LEFT, {}, L"o1"},
        {VK_LEFT, {}, L"o3"},  {VK_TAB, {VK_SHIFT}, L"pre"}, {VK_TAB, {}, L"o3"},
    };
    for (const auto& step : steps) {
        Press(hwnd, step.key, step.held);
        EXPECT_EQ(FocusName(*frame), step.expected) << "key " << step.key;
    }
}

TEST_F(FocusNavigation, TabFromAClickedLabelGoesToTheNextFocusableControl)
{
    Open(kPaneSkin);
    CControlUI* label = frame->Find<CControlUI>(L"l");
    ASSERT_NE(label, nullptr);
    const POINT pt = CentreOf(label);
    SendLButtonDown(hwnd, pt.x, pt.y);
    SendLButtonUp(hwnd, pt.x, pt.y);
    // A click can focus the label although Tab passes it by, so the walk has to go on from a
    // control that is not a Tab stop itself.
    ASSERT_EQ(FocusName(*frame), L"l");
    Press(hwnd, VK_TAB);
    // a2 comes next in the tree but is disabled, so a3 is the first that qualifies.
    EXPECT_EQ(FocusName(*frame), L"a3");
}

TEST_F(FocusNavigation, F6AndCtrlTabStepBetweenPanesAndWrap)
{
    Open(kPaneSkin);
    struct Step {
        UINT key;
        std::vector<UINT> held;
        const wchar_t* expected;
    };
    // A pane is entered at its first usable control: a1 in paneA, and b2 in paneB because b1 is
    // hidden. With two panes, a step forward and a step back both reach the other one, so the
    // expected names alternate. The first F6 starts from no focus, and the last step goes back
    // from the first pane and wraps to the second.
    const Step steps[] = {
        {VK_F6, {}, L"a1"},  {VK_F6, {}, L"b2"},          {VK_F6, {}, L"a1"},
        {VK_TAB, {VK_CONTROL}, L"b2"}, {VK_F6, {VK_SHIFT}, L"a1"}, {VK_TAB, {VK_CONTROL, VK_SHIFT}, L"b2"},
    };
    for (const Step& step : steps) {
        // Like Press, but without the key's release: the step is expected on the press alone.
        BYTE saved[256] = {};
        ::GetKeyboardState(saved);
        BYTE state[256];
        std::copy(std::begin(saved), std::end(saved), std::begin(state));
        for (UINT h : step.held) state[h] |= 0x80;
        ::SetKeyboardState(state);
        ::SendMessageW(hwnd, WM_KEYDOWN, step.key, 1);
        ::SetKeyboardState(saved);
        EXPECT_EQ(FocusName(*frame), step.expected) << "key " << step.key;
    }
}

TEST_F(FocusNavigation, F10AndALoneAltEnterTheMenuBarWhereLeftRightMoveAndDownOpensAndReturns)
{
    Open(kPaneSkin);
    // Gives the menu bar a control to return to, which the later checks for b2 depend on.
    frame->Find<CControlUI>(L"b2")->SetFocus();
    // Windows delivers F10 as a system key, hence the last argument.
    Press(hwnd, VK_F10, {}, true);
    EXPECT_EQ(FocusName(*frame), L"m1");
    EXPECT_TRUE(Manager().GetFocusNavigator().IsMenuBarActive());
    Press(hwnd, VK_RIGHT);
    EXPECT_EQ(FocusName(*frame), L"m2");
    Press(hwnd, VK_RIGHT);
    EXPECT_EQ(FocusName(*frame), L"m1") << "the menu bar wraps";
    Press(hwnd, VK_ESCAPE);
    EXPECT_EQ(FocusName(*frame), L"b2") << "Escape gives the focus back";
    EXPECT_FALSE(Manager().GetFocusNavigator().IsMenuBarActive());

    // Each round enters at m1 and goes left, which wraps to m2. Opening from the second button
    // shows that the click comes from the focused one and not from the first.
    for (UINT open : {VK_DOWN, VK_RETURN}) {
        Press(hwnd, VK_F10, {}, true);
        Press(hwnd, VK_LEFT);
        ASSERT_EQ(FocusName(*frame), L"m2");
        // Drops what was recorded so far, so that the count and the first entry below belong to
        // the opening key.
        frame->notifications.clear();
        Press(hwnd, open);
        EXPECT_EQ(frame->CountOf(L"click"), 1) << "key " << open;
        EXPECT_EQ(frame->notifications.front().sender, L"m2");
        EXPECT_EQ(FocusName(*frame), L"b2") << "the bar is left for where the focus was";
        EXPECT_FALSE(Manager().GetFocusNavigator().IsMenuBarActive());
    }

    // Alt pressed and released alone; Alt with another key in between is no menu key.
    ::SendMessageW(hwnd, WM_SYSKEYDOWN, VK_MENU, 1);
    ::SendMessageW(hwnd, WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001));
    EXPECT_EQ(FocusName(*frame), L"m1");
    ::SendMessageW(hwnd, WM_SYSKEYDOWN, VK_MENU, 1);
    ::SendMessageW(hwnd, WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001));
    EXPECT_EQ(FocusName(*frame), L"b2") << "a second lone Alt leaves the menu bar";
    ::SendMessageW(hwnd, WM_SYSKEYDOWN, VK_MENU, 1);
    ::SendMessageW(hwnd, WM_SYSKEYDOWN, 'X', 1);
    ::SendMessageW(hwnd, WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001));
    // The focus was on b2 before this sequence and has to stay there: the X between Alt's press
    // and release makes it a key combination.
    EXPECT_EQ(FocusName(*frame), L"b2");
}

TEST_F(FocusNavigation, ARemovedFocusedControlHandsTheFocusOnAndObserversHearEveryChange)
{
    Open(kPaneSkin);
    // Lives on the stack of this test, so it is taken off the navigator at the end, before
    // TearDown closes the window and could change the focus again.
    FocusRecorder recorder;
    ASSERT_TRUE(Manager().GetFocusNavigator().AddObserver(&recorder));
    Press(hwnd, VK_TAB);
    Press(hwnd, VK_TAB);
    Press(hwnd, VK_TAB);
    ASSERT_EQ(FocusName(*frame), L"a1");
    auto* paneA = static_cast<CContainerUI*>(frame->Find<CControlUI>(L"paneA")->GetInterface(L"Container"));
    ASSERT_NE(paneA, nullptr);
    // Removes the control that has the focus. a2 comes next but is disabled, so a3 is expected.
    paneA->Remove(frame->Find<CControlUI>(L"a1"));
    EXPECT_EQ(FocusName(*frame), L"a3") << "the next control takes the focus";
    // A whole pane that goes: the focus leaves it for the next pane.
    auto* root = static_cast<CContainerUI*>(Manager().GetRoot()->GetInterface(L"Container"));
    // a3 has the focus and goes together with its pane. The next usable control in the tree is b2,
    // since b1 is hidden.
    root->Remove(paneA);
    EXPECT_EQ(FocusName(*frame), L"b2");
    PumpPending();
    // Each removal shows up as two changes: first the old control gives the focus up to nothing,
    // then the next one takes it. An observer therefore sees a moment without focus in between.
    const std::vector<std::wstring> expected = {L"->m1", L"m1>m2", L"m2>a1", L"a1>-", L"->a3", L"a3>-", L"->b2"};
    EXPECT_EQ(recorder.changes, expected);
    Manager().GetFocusNavigator().RemoveObserver(&recorder);
}

TEST_F(FocusNavigation, ANewTreeGetsTheFocusOnItsFirstControlOnlyWhenTheOldOneHadIt)
{
    Open(kPaneSkin);
    Press(hwnd, VK_F6);
    ASSERT_EQ(FocusName(*frame), L"a1");
    CDialogBuilder builder;
    // The builder gets the window's own manager, but the new tree does not replace the old one
    // until AttachDialog.
    CControlUI* next = builder.Create(STRINGorID(kIndexSkin), nullptr, nullptr, &Manager());
    ASSERT_NE(next, nullptr);
    Manager().AttachDialog(next);
    EXPECT_EQ(FocusName(*frame), L"(none)") << "nothing of the old tree stays focused";
    // The new tree gets its focus later, from the message loop and not inside AttachDialog, so the
    // test pumps until a name appears.
    ASSERT_TRUE(PumpUntil([&] { return FocusName(*frame) != L"(none)"; }));
    // First means first in the Tab order: z with index 1, not x, which comes first in the tree.
    EXPECT_EQ(FocusName(*frame), L"z");

    // Same replacement, but with no focus in the old tree.
    Manager().SetFocus(nullptr);
    CControlUI* third = builder.Create(STRINGorID(kPaneSkin), nullptr, nullptr, &Manager());
    Manager().AttachDialog(third);
    // The absence of a focus cannot be waited for, so messages are pumped, a paint is forced and
    // messages are pumped again. That gives a deferred focus its chance to arrive before the
    // check.
    PumpPending();
    ::UpdateWindow(hwnd);
    PumpPending();
    EXPECT_EQ(FocusName(*frame), L"(none)");
}

TEST_F(FocusNavigation, TheRingShowsAfterAKeyInTheSkinsColourRepaintsOnlyTwoAreasAndAClickHidesIt)
{
    Open(kPaneSkin);
    CControlUI* a1 = frame->Find<CControlUI>(L"a1");
    CControlUI* a3 = frame->Find<CControlUI>(L"a3");
    const CFocusRing& ring = Manager().GetFocusNavigator().Ring();
    EXPECT_EQ(ring.GetColor(), 0xFFFF0000u);
    EXPECT_EQ(ring.GetWidth(), 3);
    // Focus set from code, with no key pressed yet, must not bring up the ring.
    a1->SetFocus();
    ::UpdateWindow(hwnd);
    // Just outside a1: the ring's band, 3 pixels wide with a pixel's gap.
    const RECT r1 = a1->GetPos();
    // With a gap of one pixel and a width of 3, the band above a control covers the rows top - 2
    // to top - 4, so top - 3 is its middle row. The captured colour is compared without alpha,
    // unlike the skin's 0xFFFF0000.
    auto ringPixel = [&](const RECT& rc) { return CaptureClient(hwnd).At((rc.left + rc.right) / 2, rc.top - 3); };
    EXPECT_NE(ringPixel(r1), 0xFF0000u) << "no ring before the keyboard is used";

    // Goes to m2 and back, so that the focus returns to a1 by keyboard and the same pixel can be
    // compared before and after.
    Press(hwnd, VK_TAB, {VK_SHIFT});
    Press(hwnd, VK_TAB);
    ASSERT_EQ(FocusName(*frame), L"a1");
    ::UpdateWindow(hwnd);
    EXPECT_EQ(ringPixel(r1), 0xFF0000u);

    // Read after UpdateWindow has flushed the pending paint, so the one extra paint counted below
    // belongs to the next Tab.
    const int paints = Manager().GetPaintCount();
    Press(hwnd, VK_TAB);
    ASSERT_EQ(FocusName(*frame), L"a3");
    ::UpdateWindow(hwnd);
    EXPECT_EQ(Manager().GetPaintCount(), paints + 1);
    // The smallest box around both rings, then cut to the client area, because a ring around a
    // control at the window's edge reaches past it and nothing is painted there.
    RECT expectedBox = CFocusRing::AreaAround(r1, 3);
    const RECT a3Area = CFocusRing::AreaAround(a3->GetPos(), 3);
    ::UnionRect(&expectedBox, &expectedBox, &a3Area);
    RECT client = {};
    ::GetClientRect(hwnd, &client);
    ::IntersectRect(&expectedBox, &expectedBox, &client);
    const RECT painted = Manager().GetLastPaintRect();
    EXPECT_TRUE(::EqualRect(&painted, &expectedBox))
        << painted.left << "," << painted.top << "," << painted.right << "," << painted.bottom << " vs "
        << expectedBox.left << "," << expectedBox.top << "," << expectedBox.right << "," << expectedBox.bottom;
    // The bounding box alone would look the same if the label and a2 between the two rings were
    // repainted as well; the number of rectangles tells the cases apart.
    EXPECT_EQ(Manager().GetLastPaintRects().size(), 2u) << "the old and the new ring's area, nothing between";
    EXPECT_NE(ringPixel(r1), 0xFF0000u);
    EXPECT_EQ(ringPixel(a3->GetPos()), 0xFF0000u);

    const POINT pt = CentreOf(a3);
    // a3 already has the focus, so the click does not move it and what changes is whether the ring
    // is shown.
    SendLButtonDown(hwnd, pt.x, pt.y);
    SendLButtonUp(hwnd, pt.x, pt.y);
    ::UpdateWindow(hwnd);
    EXPECT_NE(ringPixel(a3->GetPos()), 0xFF0000u) << "a click hides the ring";
}

}  // namespace
