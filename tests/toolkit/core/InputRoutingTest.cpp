// Mouse, wheel, keyboard, focus, timer and tooltip routing through a real
// window, and disposal of controls removed during their own events.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "ToolkitTestSupport.h"
#include "toolkit/core/CContainerUI.h"
#include "toolkit/skin/CDialogBuilder.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/core/CPaintManagerUI.h"

namespace {

// Three probes in a row over a fourth: a (0,0)-(100,60), b (100,0)-(200,60),
// c (200,0)-(300,60), bottom (0,60)-(300,200).
constexpr const wchar_t* kRowSkin = LR"(<Window size="300,200">
  <VerticalLayout name="root">
    <HorizontalLayout name="row" height="60">
      <Probe name="a" width="100"/>
      <Probe name="b" width="100"/>
      <Probe name="c" tooltip="Tip of c"/>
    </HorizontalLayout>
    <Probe name="bottom"/>
  </VerticalLayout>
</Window>)";

std::vector<int> TypesOf(const CProbeUI* probe)
{
    std::vector<int> types;
    for (const auto& e : probe->events) types.push_back(e.Type);
    return types;
}

// Leaves out focus, timer and other events, so that a test can compare the exact order of the
// mouse events alone.
std::vector<int> MouseTypesOf(const CProbeUI* probe)
{
    std::vector<int> types;
    for (const auto& e : probe->events) {
        if (IsMouseEvent(e.Type)) types.push_back(e.Type);
    }
    return types;
}

// The frame owns the window and its controls, and a, b and c only point into its tree. Once a test
// removes a probe or attaches another tree, the pointers concerned are dead and Clear, which goes
// through all three, must not be called.
class InputRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenFrame(kRowSkin);
        ASSERT_TRUE(frame);
        hwnd = frame->GetHWND();
        a = frame->Find<CProbeUI>(L"a");
        b = frame->Find<CProbeUI>(L"b");
        c = frame->Find<CProbeUI>(L"c");
        ASSERT_TRUE(a && b && c);
        // The tests send fixed client coordinates, so the layout has to be done and has to match
        // them before the first message.
        ASSERT_EQ(a->GetPos().right, 100);
        ASSERT_EQ(b->GetPos().left, 100);
        // Opening the window already causes events and notifications. They are dropped here, so
        // every count in a test starts from zero.
        Clear();
    }
    void TearDown() override { CloseFrame(frame); }
    void Clear()
    {
        for (CProbeUI* p : {a, b, c}) p->events.clear();
        frame->notifications.clear();
    }

    std::unique_ptr<CTestFrame> frame;
    HWND hwnd = nullptr;
    CProbeUI* a = nullptr;
    CProbeUI* b = nullptr;
    CProbeUI* c = nullptr;
};

}  // namespace

TEST_F(InputRouting, TheControlUnderThePointerGetsEnterAndLeaveAsThePointerCrossesIt)
{
    SendMouseMove(hwnd, 50, 30);
    EXPECT_EQ(MouseTypesOf(a), (std::vector<int>{UIEVENT_MOUSEENTER, UIEVENT_MOUSEMOVE}));
    SendMouseMove(hwnd, 150, 30);
    // The log is cumulative: the leave is added behind the first two events. The move that caused
    // it goes to b alone.
    EXPECT_EQ(MouseTypesOf(a), (std::vector<int>{UIEVENT_MOUSEENTER, UIEVENT_MOUSEMOVE, UIEVENT_MOUSELEAVE}));
    EXPECT_EQ(MouseTypesOf(b), (std::vector<int>{UIEVENT_MOUSEENTER, UIEVENT_MOUSEMOVE}));
    EXPECT_EQ(frame->GetPaintManager().GetHoverControl(), b);
}

TEST_F(InputRouting, APressedControlGetsEveryMoveAndTheReleaseAndStillSeesLeaveAndEnter)
{
    SendMouseMove(hwnd, 50, 30);
    SendLButtonDown(hwnd, 50, 30);
    // Forgets the enter, the first move and the press, so the list below starts with the pressed
    // control being left.
    a->events.clear();
    SendMouseMove(hwnd, 150, 30);  // out of a, into b
    SendMouseMove(hwnd, 160, 35);
    SendMouseMove(hwnd, 60, 30);   // back into a
    SendMouseMove(hwnd, 250, 150); // far outside a
    SendLButtonUp(hwnd, 250, 150);
    // Step by step: leaving a gives leave and move, the second point a move, coming back enter and
    // move, the last point leave and move, and then the release. Crossing the edge is reported
    // before the move that caused it.
    EXPECT_EQ(MouseTypesOf(a), (std::vector<int>{UIEVENT_MOUSELEAVE, UIEVENT_MOUSEMOVE, UIEVENT_MOUSEMOVE,
                                                 UIEVENT_MOUSEENTER, UIEVENT_MOUSEMOVE, UIEVENT_MOUSELEAVE,
                                                 UIEVENT_MOUSEMOVE, UIEVENT_BUTTONUP}));
    EXPECT_EQ(b->CountOf(UIEVENT_MOUSEMOVE), 0) << "moves belong to the pressed control";
    // While a is pressed, b still learns that the pointer came in at x = 150 and went out again at
    // x = 60, but gets nothing in between.
    EXPECT_EQ(b->CountOf(UIEVENT_MOUSEENTER), 1);
    EXPECT_EQ(b->CountOf(UIEVENT_MOUSELEAVE), 1);
    EXPECT_EQ(b->CountOf(UIEVENT_BUTTONUP), 0);
    EXPECT_EQ(frame->CountOf(L"click"), 0) << "released outside the button";
    EXPECT_EQ(frame->GetPaintManager().GetCapturedControl(), nullptr);
}

TEST_F(InputRouting, ReleasingInsideAfterAPressClicksTheButton)
{
    SendMouseMove(hwnd, 50, 30);
    SendLButtonDown(hwnd, 50, 30);
    // Comparing the masked state with both flags requires both to be set; a plain test for
    // non-zero would pass with one.
    EXPECT_EQ(a->GetButtonState() & (UISTATE_PUSHED | UISTATE_CAPTURED), UISTATE_PUSHED | UISTATE_CAPTURED);
    // The release is two pixels right and one down from the press, which shows below that the
    // click carries the point of the release.
    SendLButtonUp(hwnd, 52, 31);
    ASSERT_EQ(frame->CountOf(L"click"), 1);
    const auto& click = frame->notifications.back();
    EXPECT_EQ(click.sender, L"a");
    EXPECT_EQ(click.pt.x, 52) << "the record carries the mouse point in client coordinates";
    EXPECT_EQ(click.pt.y, 31);
    EXPECT_EQ(a->GetButtonState() & UISTATE_PUSHED, 0u);
}

TEST_F(InputRouting, ADoubleClickArrivesAsItsOwnEvent)
{
    SendLButtonDown(hwnd, 50, 30);
    SendLButtonUp(hwnd, 50, 30);
    // Windows sends the double click in place of the second press, so the order is down, up,
    // double click, up, and no second button-down may appear.
    SendLButtonDblClk(hwnd, 50, 30);
    SendLButtonUp(hwnd, 50, 30);
    std::vector<int> buttons;
    // Focus and other events may come in between and are not part of this check.
    for (int type : TypesOf(a)) {
        if (type == UIEVENT_BUTTONDOWN || type == UIEVENT_BUTTONUP || type == UIEVENT_DBLCLICK) buttons.push_back(type);
    }
    EXPECT_EQ(buttons, (std::vector<int>{UIEVENT_BUTTONDOWN, UIEVENT_BUTTONUP, UIEVENT_DBLCLICK, UIEVENT_BUTTONUP}));
}

TEST_F(InputRouting, TheWheelGoesToTheControlUnderThePointerOneEventPerNotchThenAMouseMove)
{
    SendMouseMove(hwnd, 150, 30);
    b->events.clear();
    // Two notches are -240 in one message. They are split into two wheel events with wParam 1 for
    // this direction; the other direction gives 0. A single mouse move follows the last of them.
    SendWheel(hwnd, 150, 30, -2 * WHEEL_DELTA);  // two notches towards the user
    ASSERT_EQ(b->events.size(), 3u);
    EXPECT_EQ(b->events[0].Type, UIEVENT_SCROLLWHEEL);
    EXPECT_EQ(b->events[0].wParam, 1u);
    EXPECT_EQ(b->events[1].Type, UIEVENT_SCROLLWHEEL);
    EXPECT_EQ(b->events[1].wParam, 1u);
    EXPECT_EQ(b->events[2].Type, UIEVENT_MOUSEMOVE);
    EXPECT_EQ(b->events[2].ptMouse.x, 150);

    b->events.clear();
    SendWheel(hwnd, 150, 30, WHEEL_DELTA);  // one notch away from the user
    ASSERT_GE(b->events.size(), 1u);
    EXPECT_EQ(b->CountOf(UIEVENT_SCROLLWHEEL), 1);
    EXPECT_EQ(b->events[0].wParam, 0u);
    EXPECT_EQ(a->CountOf(UIEVENT_SCROLLWHEEL), 0);
}

TEST_F(InputRouting, KeysGoToTheFocusedControlAndFocusMovesWithTheClick)
{
    SendLButtonDown(hwnd, 50, 30);
    SendLButtonUp(hwnd, 50, 30);
    EXPECT_EQ(frame->GetPaintManager().GetFocus(), a);
    EXPECT_TRUE(a->IsFocused());
    ::SendMessageW(hwnd, WM_KEYDOWN, 'Q', 0);
    ASSERT_EQ(a->CountOf(UIEVENT_KEYDOWN), 1);
    for (const auto& e : a->events) {
        if (e.Type == UIEVENT_KEYDOWN) {
            EXPECT_EQ(e.chKey, L'Q');
        }
    }

    // Removes the click the mouse made above, so the one counted next can come only from the
    // Return key.
    frame->notifications.clear();
    ::SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_EQ(frame->CountOf(L"click"), 1) << "Return activates a focused button";
    EXPECT_EQ(frame->notifications.back().sender, L"a");

    // The second click moves the focus from a to b. The log was cleared after a had received it,
    // so exactly one killfocus and one setfocus are expected.
    SendLButtonDown(hwnd, 150, 30);
    SendLButtonUp(hwnd, 150, 30);
    EXPECT_EQ(a->CountOf(UIEVENT_KILLFOCUS), 1);
    EXPECT_FALSE(a->IsFocused());
    EXPECT_EQ(b->CountOf(UIEVENT_SETFOCUS), 1);
    EXPECT_EQ(frame->CountOf(L"killfocus"), 1);
    EXPECT_EQ(frame->CountOf(L"setfocus"), 1);
    ::SendMessageW(hwnd, WM_KEYDOWN, 'W', 0);
    EXPECT_EQ(a->CountOf(UIEVENT_KEYDOWN), 2) << "a kept only the Q and the Return";
    EXPECT_EQ(b->CountOf(UIEVENT_KEYDOWN), 1);
}

TEST_F(InputRouting, ControlTimersArriveAsTimerEventsAndNotificationsUntilKilled)
{
    CPaintManagerUI& pm = frame->GetPaintManager();
    ASSERT_TRUE(pm.SetTimer(a, 7, 10));
    // Timer messages arrive only while messages are pumped. Waiting for a count instead of a fixed
    // time keeps the test independent of the machine's speed.
    ASSERT_TRUE(PumpUntil([&] { return a->CountOf(UIEVENT_TIMER) >= 2; }));
    for (const auto& e : a->events) {
        if (e.Type == UIEVENT_TIMER) {
            EXPECT_EQ(e.wParam, 7u);
        }
    }
    ASSERT_GE(frame->CountOf(L"timer"), 2);
    // Nothing else has happened since SetUp cleared the log, so its first entry must be a timer
    // notification.
    EXPECT_EQ(frame->notifications.front().sender, L"a");
    EXPECT_EQ(frame->notifications.front().wParam, 7u);

    ASSERT_TRUE(pm.KillTimer(a, 7));
    // The count is taken after the kill, so ticks delivered before it do no harm.
    const int ticks = a->CountOf(UIEVENT_TIMER);
    // b's timer is the clock: while it ticks five times a gets nothing.
    ASSERT_TRUE(pm.SetTimer(b, 1, 10));
    ASSERT_TRUE(PumpUntil([&] { return b->CountOf(UIEVENT_TIMER) >= 5; }));
    EXPECT_EQ(a->CountOf(UIEVENT_TIMER), ticks);
    // Killing a timer that is already gone returns false.
    EXPECT_FALSE(pm.KillTimer(a, 7));
}

TEST_F(InputRouting, TheNativeToolTipShowsTheTextOfTheControlUnderThePointer)
{
    // The move brings the pointer over c. The hover message is then sent directly, so the test
    // need not wait for the system's hover time.
    SendMouseMove(hwnd, 250, 30);
    ::SendMessageW(hwnd, WM_MOUSEHOVER, 0, MAKELPARAM(250, 30));
    HWND tip = frame->GetPaintManager().GetToolTipWindow();
    ASSERT_NE(tip, nullptr);
    wchar_t text[64] = {};
    TTTOOLINFOW tool = {};
    // This size leaves out the structure's last, reserved field. Older versions of the common
    // controls reject the full size, and the text would stay empty.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = hwnd;
    // A tooltip finds a tool by its window and id together. The window handle serves as both here
    // and must match what the manager registered.
    tool.uId = reinterpret_cast<UINT_PTR>(hwnd);
    tool.lpszText = text;
    ::SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, L"Tip of c");
    EXPECT_EQ(c->CountOf(UIEVENT_MOUSEHOVER), 1);
}

TEST_F(InputRouting, AControlRemovedDuringItsOwnEventIsDestroyedOnlyAfterTheEvent)
{
    auto* row = static_cast<CContainerUI*>(frame->GetPaintManager().FindControl(L"row"));
    ASSERT_NE(row, nullptr);
    const int liveBefore = CProbeUI::liveCount;
    // Starts at an impossible value, so the test fails if the handler never gets as far as the
    // removal.
    int liveInside = -1;
    std::wstring nameInside;
    // Acts on the release alone, which is also the event that produces the click. The control is
    // thus removed while its own click is still to be reported.
    a->onEvent = [&](CProbeUI* self, TEventUI& event) {
        if (event.Type != UIEVENT_BUTTONUP) return;
        EXPECT_TRUE(row->Remove(self));
        // Still whole: it is disposed of once the event is over.
        liveInside = CProbeUI::liveCount;
        nameInside = self->GetName().Str();
    };
    SendLButtonDown(hwnd, 50, 30);
    SendLButtonUp(hwnd, 50, 30);
    // The count is unchanged inside the handler and one lower once the message has been handled,
    // so the deletion falls between the two.
    EXPECT_EQ(liveInside, liveBefore);
    EXPECT_EQ(nameInside, L"a");
    EXPECT_EQ(CProbeUI::liveCount, liveBefore - 1);
    EXPECT_EQ(frame->GetPaintManager().FindControl(L"a"), nullptr);
    EXPECT_EQ(frame->CountOf(L"click"), 1) << "the rest of the event still reported its click";
    EXPECT_EQ(row->GetCount(), 2);
}

TEST_F(InputRouting, ANotifierMayRemoveTheSenderOfTheNotificationItIsHandling)
{
    auto* row = static_cast<CContainerUI*>(frame->GetPaintManager().FindControl(L"row"));
    const int liveBefore = CProbeUI::liveCount;
    // The click is sent from within the sender's own handling of the release, so b must outlive
    // this callback even though it has left the row.
    frame->onNotify = [&](TNotifyUI& msg) {
        if (msg.sType == L"click") row->Remove(msg.pSender);
    };
    SendMouseMove(hwnd, 150, 30);
    SendLButtonDown(hwnd, 150, 30);
    SendLButtonUp(hwnd, 150, 30);
    EXPECT_EQ(CProbeUI::liveCount, liveBefore - 1);
    // The move to x = 150 had made b the hover control, so the manager must let go of it on
    // removal.
    EXPECT_EQ(frame->GetPaintManager().GetHoverControl(), nullptr) << "no reference to the removed control is kept";
    SendMouseMove(hwnd, 160, 30);  // over the place where b was: a, moved into its place, or nothing
    // Reaching this point is the check: a pointer to b left behind would be used by the move
    // above.
    SUCCEED();
}

TEST_F(InputRouting, WindowInitIsSentOnceForEachAttachedTree)
{
    CPaintManagerUI& pm = frame->GetPaintManager();
    ::SetWindowPos(hwnd, nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER);
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
    PumpPending();
    EXPECT_EQ(frame->CountOf(L"windowinit"), 0) << "layout again, but no second windowinit";

    const int probesBefore = CProbeUI::liveCount;
    CDialogBuilder builder;
    // The tree is built with the same manager but is not yet attached, so the old one stays alive
    // until AttachDialog.
    CControlUI* second = builder.Create(L"<Window><VerticalLayout name=\"second\"><Label name=\"only\"/></VerticalLayout></Window>",
                                        nullptr, nullptr, &pm);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(pm.AttachDialog(second));
    // The four probes of the first skin, a, b, c and bottom, are deleted with their tree; the new
    // tree has none. The fixture's pointers must not be used from here on.
    EXPECT_EQ(CProbeUI::liveCount, probesBefore - 4) << "the old tree is gone";
    EXPECT_EQ(pm.FindControl(L"a"), nullptr);
    // The notification is not expected at once after attaching but while messages are pumped.
    // Painting again afterwards must not repeat it.
    ASSERT_TRUE(PumpUntil([&] { return frame->CountOf(L"windowinit") == 1; }));
    EXPECT_EQ(frame->notifications.back().sender, L"second");
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
    PumpPending();
    EXPECT_EQ(frame->CountOf(L"windowinit"), 1);
}

TEST(MouseInput, AControlWithMouseInputDisabledIsNotHitAndPassesMouseEventsToItsParent)
{
    auto frame = OpenFrame(LR"(<Window size="200,100">
      <HorizontalLayout name="root"><Probe name="holder"/></HorizontalLayout></Window>)");
    ASSERT_TRUE(frame);
    CPaintManagerUI& pm = frame->GetPaintManager();
    auto* root = static_cast<CContainerUI*>(pm.GetRoot());
    auto* label = new CLabelUI;
    // Floating takes the label out of the row, so it lies over the holder at (10,10) to (60,40)
    // instead of taking space beside it.
    label->SetAttribute(L"float", L"true");
    label->SetAttribute(L"pos", L"10,10,60,40");
    ASSERT_TRUE(root->Add(label));
    ::UpdateWindow(frame->GetHWND());
    // The point lies in both controls, and the label, added later, is the one hit.
    EXPECT_EQ(pm.FindControl(POINT{20, 20}), label);
    label->SetMouseEnabled(false);
    EXPECT_EQ(pm.FindControl(POINT{20, 20}), frame->Find<CProbeUI>(L"holder")) << "the label is passed over";
    CloseFrame(frame);

    // Events that reach it anyway go on to its parent; other events stay.
    CProbeUI parent;
    CLabelUI quiet;
    // Without a manager there is no window or hit test. The events are handed to the control
    // directly, which tests the forwarding alone.
    quiet.SetManager(nullptr, &parent, false);
    quiet.SetMouseEnabled(false);
    TEventUI press;
    press.Type = UIEVENT_BUTTONDOWN;
    quiet.DoEvent(press);
    EXPECT_EQ(parent.CountOf(UIEVENT_BUTTONDOWN), 1);
    TEventUI focus;
    focus.Type = UIEVENT_SETFOCUS;
    quiet.DoEvent(focus);
    // Only mouse events are forwarded. The label handles the focus event itself and becomes
    // focused.
    EXPECT_EQ(parent.CountOf(UIEVENT_SETFOCUS), 0);
    EXPECT_TRUE(quiet.IsFocused());
}
