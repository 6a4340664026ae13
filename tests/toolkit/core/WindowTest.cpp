// Window behaviour: the modal loop, the quit message inside it, default keys
// through the pre-message filter, frameless non-client handling, caption
// dragging, size box, round corners, size limits and the final message.
#include <gtest/gtest.h>

#include "ToolkitTestSupport.h"
#include "toolkit/core/CPaintManagerUI.h"

namespace {

// The numbers the tests below rely on: a 200 x 120 window whose top 30 pixels are the caption,
// with 4-pixel resize borders. The button is 30 wide at the right end of the bar, so it covers x
// 170 to 199, and the title label takes the 170 pixels before it.
constexpr const wchar_t* kSmallSkin = LR"(<Window size="200,120" caption="0,0,0,30" sizebox="4,4,4,4"
      roundcorner="10,10" mininfo="150,100" maxinfo="400,300">
  <VerticalLayout name="root" bkcolor="#FF404040">
    <HorizontalLayout name="bar" height="30">
      <Label name="title" text="title"/>
      <Button name="closebtn" width="30" text="x"/>
    </HorizontalLayout>
    <Label name="body"/>
  </VerticalLayout>
</Window>)";

// Asks the window what lies at a client point. WM_NCHITTEST carries screen coordinates, so the
// point is converted first, and SendMessageW returns the hit code directly.
LRESULT HitTest(HWND hwnd, int x, int y)
{
    POINT pt = {x, y};
    ::ClientToScreen(hwnd, &pt);
    return ::SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
}

}  // namespace

TEST(Windows, TheCaptionDragsTheWindowExceptOverAButtonAndTheSizeBoxResizesIt)
{
    auto frame = OpenFrame(kSmallSkin);
    ASSERT_TRUE(frame);
    HWND hwnd = frame->GetHWND();
    EXPECT_EQ(HitTest(hwnd, 50, 15), HTCAPTION) << "over the title label";
    EXPECT_EQ(HitTest(hwnd, 185, 15), HTCLIENT) << "over the close button";
    EXPECT_EQ(HitTest(hwnd, 100, 80), HTCLIENT) << "below the caption";
    // The border points lie inside the 4-pixel size box: 198 is past 200 - 4 = 196, and 118 is
    // past 120 - 4 = 116. Where two borders meet, the answer is the corner code. The point (100,
    // 1) is also inside the caption, so the size box must be asked before it.
    EXPECT_EQ(HitTest(hwnd, 1, 60), HTLEFT);
    EXPECT_EQ(HitTest(hwnd, 198, 60), HTRIGHT);
    EXPECT_EQ(HitTest(hwnd, 100, 1), HTTOP);
    EXPECT_EQ(HitTest(hwnd, 1, 1), HTTOPLEFT);
    EXPECT_EQ(HitTest(hwnd, 198, 118), HTBOTTOMRIGHT);
    CloseFrame(frame);
}

TEST(Windows, TheNonClientAreaIsNeitherCalculatedNorPaintedAndActivationIsAnswered)
{
    auto frame = OpenFrame(kSmallSkin);
    ASSERT_TRUE(frame);
    HWND hwnd = frame->GetHWND();
    RECT window = {};
    RECT client = {};
    ::GetWindowRect(hwnd, &window);
    ::GetClientRect(hwnd, &client);
    // Equal sizes mean that no frame was taken off the window rectangle.
    EXPECT_EQ(client.right, window.right - window.left);
    EXPECT_EQ(client.bottom, window.bottom - window.top);
    // TRUE lets a deactivation go ahead; for an activation Windows ignores the answer.
    EXPECT_EQ(::SendMessageW(hwnd, WM_NCACTIVATE, FALSE, 0), TRUE);
    EXPECT_EQ(::SendMessageW(hwnd, WM_NCACTIVATE, TRUE, 0), FALSE);
    EXPECT_EQ(::SendMessageW(hwnd, WM_NCPAINT, 1, 0), 0);
    CloseFrame(frame);
}

TEST(Windows, SizingSetsARoundCornerRegionAndTheSkinLimitsTheSize)
{
    auto frame = OpenFrame(kSmallSkin);
    ASSERT_TRUE(frame);
    HWND hwnd = frame->GetHWND();
    ::SetWindowPos(hwnd, nullptr, 0, 0, 220, 140, SWP_NOMOVE | SWP_NOZORDER);
    // GetWindowRgn copies into a region that must already exist, hence the empty one.
    // COMPLEXREGION tells a rounded shape from a plain rectangle, which would be SIMPLEREGION.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(::GetWindowRgn(hwnd, region), COMPLEXREGION);
    EXPECT_FALSE(::PtInRegion(region, 0, 0)) << "the corner is cut";
    EXPECT_TRUE(::PtInRegion(region, 10, 10));
    // Column 219 is the last of the new width and row 70 is far from the corners. A region still
    // cut for a width of 200 would not hold this point.
    EXPECT_TRUE(::PtInRegion(region, 219, 70));
    ::DeleteObject(region);

    // Starts at zero, so the limits read below must have been filled in by the window.
    MINMAXINFO limits = {};
    ::SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 150);
    EXPECT_EQ(limits.ptMinTrackSize.y, 100);
    EXPECT_EQ(limits.ptMaxTrackSize.x, 400);
    EXPECT_EQ(limits.ptMaxTrackSize.y, 300);
    CloseFrame(frame);
}

TEST(Windows, EscapeReachesTheDefaultKeyHookThroughThePreMessageFilterAndClosesTheWindow)
{
    auto frame = OpenFrame(kSmallSkin);
    ASSERT_TRUE(frame);
    // Kept in a local because GetHWND returns null once the window is gone. The keys are posted,
    // not sent: a sent message goes straight to the window procedure, past the message loop.
    HWND hwnd = frame->GetHWND();
    ::PostMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
    PumpPending();
    EXPECT_TRUE(::IsWindow(hwnd)) << "Return does nothing by default";
    ::PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    CTestFrame* raw = frame.get();
    ASSERT_TRUE(PumpUntil([raw] { return raw->finalMessageSeen; }));
    EXPECT_EQ(frame->escapeHookCalls, 1);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(frame->GetHWND(), nullptr) << "the final message came after the window was gone";
    CloseFrame(frame);
}

TEST(Windows, AModalWindowDisablesItsOwnerUntilItClosesAndReturnsTheCloseCode)
{
    auto owner = OpenFrame(kSmallSkin);
    ASSERT_TRUE(owner);
    CTestFrame dialog(kSmallSkin);
    // Starts as true, so the test also fails if windowinit does not arrive.
    bool ownerEnabledInside = true;
    dialog.onNotify = [&](TNotifyUI& msg) {
        if (msg.sType != L"windowinit") return;
        ownerEnabledInside = ::IsWindowEnabled(owner->GetHWND()) != FALSE;
        // Closes the dialog from within its own notification; ShowModal must hand 42 back.
        dialog.Close(42);
    };
    ASSERT_NE(dialog.Create(owner->GetHWND(), L"dialog", WS_POPUP, 0, 300, 300, 200, 120), nullptr);
    EXPECT_EQ(dialog.ShowModal(), 42u);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(::IsWindowEnabled(owner->GetHWND()));
    EXPECT_TRUE(dialog.finalMessageSeen);
    CloseFrame(owner);
}

TEST(Windows, AQuitMessageInsideTheModalLoopEndsItAndIsPostedAgainForTheOuterLoop)
{
    auto owner = OpenFrame(kSmallSkin);
    ASSERT_TRUE(owner);
    auto dialog = std::make_unique<CTestFrame>(kSmallSkin);
    CTestFrame* raw = dialog.get();
    dialog->onNotify = [](TNotifyUI& msg) {
        if (msg.sType == L"windowinit") ::PostQuitMessage(7);
    };
    ASSERT_NE(dialog->Create(owner->GetHWND(), L"dialog", WS_POPUP, 0, 300, 300, 200, 120), nullptr);
    raw->ShowModal();
    EXPECT_TRUE(::IsWindowEnabled(owner->GetHWND()));
    MSG msg = {};
    // Looks for WM_QUIT alone and removes it, so that it cannot end the message loop of a later
    // test.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    // The dialog goes before its owner, since destroying an owner window takes its owned windows
    // with it.
    CloseFrame(dialog);
    CloseFrame(owner);
}
