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

constexpr const wchar_t* kIndexSkin = LR"(<Window size="300,100">
  <HorizontalLayout name="root">
    <Button name="x" width="50"/>
    <Button name="y" width="50" tabindex="2"/>
    <Button name="z" width="50" tabindex="1"/>
    <Button name="w" width="50"/>
  </HorizontalLayout>
</Window>)";

// Sends a key's press and release with the given modifiers held.
void Press(HWND hwnd, UINT key, std::initializer_list<UINT> held = {}, bool system = false)
{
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

std::wstring FocusName(CTestFrame& frame)
{
    CControlUI* focus = frame.GetPaintManager().GetFocus();
    return focus != nullptr ? focus->GetName().Str() : L"(none)";
}

std::vector<std::wstring> Walk(CTestFrame& frame, int steps, UINT key, std::initializer_list<UINT> held = {})
{
    std::vector<std::wstring> seen;
    for (int i = 0; i < steps; ++i) {
        Press(frame.GetHWND(), key, held);
        seen.push_back(FocusName(frame));
    }
    return seen;
}

class FocusRecorder : public IFocusObserverUI {
public:
    void OnFocusChanged(CControlUI* previous, CControlUI* now) override
    {
        changes.push_back((previous != nullptr ? previous->GetName().Str() : L"-") + L">" +
                          (now != nullptr ? now->GetName().Str() : L"-"));
    }
    std::vector<std::wstring> changes;
};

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
    const std::vector<std::wstring> forward = {L"m1", L"m2", L"a1", L"a3", L"b2", L"b4", L"m1"};
    EXPECT_EQ(Walk(*frame, 7, VK_TAB), forward);
    const std::vector<std::wstring> backward = {L"b4", L"b2", L"a3", L"a1", L"m2", L"m1", L"b4"};
    EXPECT_EQ(Walk(*frame, 7, VK_TAB, {VK_SHIFT}), backward);
}

TEST_F(FocusNavigation, PositiveTabIndicesComeFirstInAscendingOrderThenTreeOrder)
{
    Open(kIndexSkin);
    const std::vector<std::wstring> expected = {L"z", L"y", L"x", L"w", L"z"};
    EXPECT_EQ(Walk(*frame, 5, VK_TAB), expected);
}

TEST_F(FocusNavigation, TabFromAClickedLabelGoesToTheNextFocusableControl)
{
    Open(kPaneSkin);
    CControlUI* label = frame->Find<CControlUI>(L"l");
    ASSERT_NE(label, nullptr);
    const POINT pt = CentreOf(label);
    SendLButtonDown(hwnd, pt.x, pt.y);
    SendLButtonUp(hwnd, pt.x, pt.y);
    ASSERT_EQ(FocusName(*frame), L"l");
    Press(hwnd, VK_TAB);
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
    const Step steps[] = {
        {VK_F6, {}, L"a1"},  {VK_F6, {}, L"b2"},          {VK_F6, {}, L"a1"},
        {VK_TAB, {VK_CONTROL}, L"b2"}, {VK_F6, {VK_SHIFT}, L"a1"}, {VK_TAB, {VK_CONTROL, VK_SHIFT}, L"b2"},
    };
    for (const Step& step : steps) {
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
    frame->Find<CControlUI>(L"b2")->SetFocus();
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

    for (UINT open : {VK_DOWN, VK_RETURN}) {
        Press(hwnd, VK_F10, {}, true);
        Press(hwnd, VK_LEFT);
        ASSERT_EQ(FocusName(*frame), L"m2");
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
    EXPECT_EQ(FocusName(*frame), L"b2");
}

TEST_F(FocusNavigation, ARemovedFocusedControlHandsTheFocusOnAndObserversHearEveryChange)
{
    Open(kPaneSkin);
    FocusRecorder recorder;
    ASSERT_TRUE(Manager().GetFocusNavigator().AddObserver(&recorder));
    Press(hwnd, VK_TAB);
    Press(hwnd, VK_TAB);
    Press(hwnd, VK_TAB);
    ASSERT_EQ(FocusName(*frame), L"a1");
    auto* paneA = static_cast<CContainerUI*>(frame->Find<CControlUI>(L"paneA")->GetInterface(L"Container"));
    ASSERT_NE(paneA, nullptr);
    paneA->Remove(frame->Find<CControlUI>(L"a1"));
    EXPECT_EQ(FocusName(*frame), L"a3") << "the next control takes the focus";
    // A whole pane that goes: the focus leaves it for the next pane.
    auto* root = static_cast<CContainerUI*>(Manager().GetRoot()->GetInterface(L"Container"));
    root->Remove(paneA);
    EXPECT_EQ(FocusName(*frame), L"b2");
    PumpPending();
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
    CControlUI* next = builder.Create(STRINGorID(kIndexSkin), nullptr, nullptr, &Manager());
    ASSERT_NE(next, nullptr);
    Manager().AttachDialog(next);
    EXPECT_EQ(FocusName(*frame), L"(none)") << "nothing of the old tree stays focused";
    ASSERT_TRUE(PumpUntil([&] { return FocusName(*frame) != L"(none)"; }));
    EXPECT_EQ(FocusName(*frame), L"z");

    Manager().SetFocus(nullptr);
    CControlUI* third = builder.Create(STRINGorID(kPaneSkin), nullptr, nullptr, &Manager());
    Manager().AttachDialog(third);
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
    a1->SetFocus();
    ::UpdateWindow(hwnd);
    // Just outside a1: the ring's band, 3 pixels wide with a pixel's gap.
    const RECT r1 = a1->GetPos();
    auto ringPixel = [&](const RECT& rc) { return CaptureClient(hwnd).At((rc.left + rc.right) / 2, rc.top - 3); };
    EXPECT_NE(ringPixel(r1), 0xFF0000u) << "no ring before the keyboard is used";

    Press(hwnd, VK_TAB, {VK_SHIFT});
    Press(hwnd, VK_TAB);
    ASSERT_EQ(FocusName(*frame), L"a1");
    ::UpdateWindow(hwnd);
    EXPECT_EQ(ringPixel(r1), 0xFF0000u);

    const int paints = Manager().GetPaintCount();
    Press(hwnd, VK_TAB);
    ASSERT_EQ(FocusName(*frame), L"a3");
    ::UpdateWindow(hwnd);
    EXPECT_EQ(Manager().GetPaintCount(), paints + 1);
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
    EXPECT_EQ(Manager().GetLastPaintRects().size(), 2u) << "the old and the new ring's area, nothing between";
    EXPECT_NE(ringPixel(r1), 0xFF0000u);
    EXPECT_EQ(ringPixel(a3->GetPos()), 0xFF0000u);

    const POINT pt = CentreOf(a3);
    SendLButtonDown(hwnd, pt.x, pt.y);
    SendLButtonUp(hwnd, pt.x, pt.y);
    ::UpdateWindow(hwnd);
    EXPECT_NE(ringPixel(a3->GetPos()), 0xFF0000u) << "a click hides the ring";
}

}  // namespace
