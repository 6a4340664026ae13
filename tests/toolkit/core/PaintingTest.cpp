// Painting: only the invalid area is redrawn, the passes run in their order,
// layout runs only when asked for, and the test skin draws its images,
// crops, fades and nine-slices onto real pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ToolkitTestSupport.h"
#include "toolkit/core/CPaintManagerUI.h"

namespace {

// Opens real windows from a skin, changes or invalidates something, forces the paint with
// UpdateWindow and then reads three kinds of evidence: the paint manager's counters and
// rectangles, the pass names the probes recorded, and captured pixels. Counters and pass lists
// grow from the first paint on, so tests take a baseline count or clear the lists before they act.
// SettledProbes does this for the tests about the invalid area, which need a window with nothing
// left to paint. The skin puts a, b and c side by side at x 0-100, 100-200 and 200-300 in a row 60
// high, so b is the gap between the other two.
constexpr const wchar_t* kPaintSkin = LR"(<Window size="300,200">
  <VerticalLayout name="root" bkcolor="#FF202020">
    <HorizontalLayout height="60">
      <Probe name="a" width="100" bkcolor="#FF336699" bordercolor="#FFFFFFFF" bordersize="1" text="a"/>
      <Probe name="b" width="100"/>
      <Probe name="c"/>
    </HorizontalLayout>
    <Probe name="bottom"/>
  </VerticalLayout>
</Window>)";

// Compares channel by channel, so the tolerance holds for red, green and blue separately and not
// for their sum. With the default of 3, a red of 0x33 (51) passes from 48 to 54.
bool Near(DWORD rgb, int r, int g, int b, int tolerance = 3)
{
    return std::abs(Red(rgb) - r) <= tolerance && std::abs(Green(rgb) - g) <= tolerance &&
           std::abs(Blue(rgb) - b) <= tolerance;
}

// The paint skin's probes, once the window has painted itself and with their
// passes cleared.
std::vector<CProbeUI*> SettledProbes(CTestFrame& frame)
{
    CPaintManagerUI& pm = frame.GetPaintManager();
    // Waits for the first paint through the message loop. The UpdateWindow after it flushes
    // whatever is still invalid, so the next paint a test sees comes from its own invalidation.
    EXPECT_TRUE(PumpUntil([&] { return pm.GetPaintCount() > 0; }));
    ::UpdateWindow(frame.GetHWND());
    std::vector<CProbeUI*> probes;
    // The order of the names is the order of the result: callers index 0 to 3 for a, b, c and
    // bottom.
    for (const wchar_t* name : {L"a", L"b", L"c", L"bottom"}) probes.push_back(frame.Find<CProbeUI>(name));
    // The lists are cleared last, after the flush, or the passes of the opening paints would count
    // as repaints in the tests.
    for (CProbeUI* p : probes) p->paintPasses.clear();
    return probes;
}

}  // namespace

// The middle control of the row is used because it has a neighbour on both sides: a redraw that
// spills over either edge shows up in a or c, and one that spills downwards in bottom.
TEST(Painting, InvalidatingOneSmallControlRepaintsOnlyThatArea)
{
    auto frame = OpenFrame(kPaintSkin);
    ASSERT_TRUE(frame);
    CPaintManagerUI& pm = frame->GetPaintManager();
    const std::vector<CProbeUI*> probes = SettledProbes(*frame);
    CProbeUI* a = probes[0];
    CProbeUI* b = probes[1];
    CProbeUI* c = probes[2];
    CProbeUI* bottom = probes[3];

    // Only the difference to this count matters, as opening the window may have taken more than
    // one paint.
    const int paints = pm.GetPaintCount();
    b->Invalidate();
    ::UpdateWindow(frame->GetHWND());
    EXPECT_EQ(pm.GetPaintCount(), paints + 1);
    // The manager's rectangle must equal b's position exactly, which is left 100 and right 200 in
    // this skin. A rectangle that is merely large enough fails.
    const RECT painted = pm.GetLastPaintRect();
    const RECT& expected = b->GetPos();
    EXPECT_TRUE(::EqualRect(&painted, &expected)) << painted.left << "," << painted.top << "," << painted.right << ","
                                                 << painted.bottom;
    // This guards the three checks below it: empty lists on the neighbours would prove nothing if
    // no probe had been painted at all.
    EXPECT_FALSE(b->paintPasses.empty());
    EXPECT_TRUE(a->paintPasses.empty());
    EXPECT_TRUE(c->paintPasses.empty());
    EXPECT_TRUE(bottom->paintPasses.empty());
    CloseFrame(frame);
}

// Invalidates the two ends of the row. Their bounding box runs from 0 to 300 and covers b, so the
// test fails if painting goes by the box and not by the separate rectangles.
TEST(Painting, InvalidatingTwoControlsApartLeavesTheControlBetweenThemAlone)
{
    auto frame = OpenFrame(kPaintSkin);
    ASSERT_TRUE(frame);
    CPaintManagerUI& pm = frame->GetPaintManager();
    const std::vector<CProbeUI*> probes = SettledProbes(*frame);
    CProbeUI* a = probes[0];
    CProbeUI* b = probes[1];
    CProbeUI* c = probes[2];

    const int paints = pm.GetPaintCount();
    a->Invalidate();
    c->Invalidate();
    ::UpdateWindow(frame->GetHWND());
    // Both invalidations gather in the window's update region until UpdateWindow sends a single
    // WM_PAINT, so the count rises by one and not by two.
    EXPECT_EQ(pm.GetPaintCount(), paints + 1) << "one pass for both";
    EXPECT_FALSE(a->paintPasses.empty());
    EXPECT_FALSE(c->paintPasses.empty());
    EXPECT_TRUE(b->paintPasses.empty()) << "b lies inside the bounding box but was not invalid";
    // An ASSERT on the exact number: one rectangle would mean that the areas were merged into
    // their bounding box.
    ASSERT_EQ(pm.GetLastPaintRects().size(), 2u);

    const TCapture shot = CaptureClient(frame->GetHWND());
    // The point (50, 15) lies inside a, which spans 0-100 by 0-60, and away from its one-pixel
    // border, so it shows the bkcolor #336699.
    EXPECT_TRUE(Near(shot.At(50, 15), 0x33, 0x66, 0x99)) << "a is painted in full" << std::hex << shot.At(50, 15);
    CloseFrame(frame);
}

// Nests one batch in another and asks Windows itself, through GetUpdateRect, what has been
// invalidated. The window must stay valid until the outer batch is destroyed.
TEST(Painting, InvalidationsOfABatchReachTheWindowTogetherWhenItEnds)
{
    auto frame = OpenFrame(kPaintSkin);
    ASSERT_TRUE(frame);
    CPaintManagerUI& pm = frame->GetPaintManager();
    const std::vector<CProbeUI*> probes = SettledProbes(*frame);
    HWND hwnd = frame->GetHWND();
    RECT invalid = {};
    {
        // The braces set the lifetime of the batch, and its end is what releases the gathered
        // areas. Moving the check for an empty update region out of this block would make it fail.
        CPaintManagerUI::CInvalidationBatch batch(pm);
        probes[0]->Invalidate();
        {
            // The end of this inner batch must not release anything, because the outer one is
            // still alive when it goes.
            CPaintManagerUI::CInvalidationBatch inner(pm);
            probes[2]->Invalidate();
        }
        // GetUpdateRect returns zero when the window has no update region. The FALSE keeps it from
        // sending an erase message, so the query does not disturb what is measured.
        EXPECT_FALSE(::GetUpdateRect(hwnd, &invalid, FALSE)) << "nothing reaches the window before the batch ends";
    }
    // This has to come before UpdateWindow, as painting validates the window and empties the
    // region.
    ASSERT_TRUE(::GetUpdateRect(hwnd, &invalid, FALSE));
    // GetUpdateRect yields only the bounding box, here from a's left edge at 0 to c's right edge
    // at 300. That the region inside it still has two parts is checked below through
    // GetLastPaintRects.
    EXPECT_EQ(invalid.left, probes[0]->GetPos().left);
    EXPECT_EQ(invalid.right, probes[2]->GetPos().right);
    ::UpdateWindow(hwnd);
    EXPECT_EQ(pm.GetLastPaintRects().size(), 2u);
    EXPECT_FALSE(probes[0]->paintPasses.empty());
    EXPECT_TRUE(probes[1]->paintPasses.empty());
    EXPECT_FALSE(probes[2]->paintPasses.empty());

    // An empty batch asks for nothing.
    { CPaintManagerUI::CInvalidationBatch idle(pm); }
    EXPECT_FALSE(::GetUpdateRect(hwnd, &invalid, FALSE));
    CloseFrame(frame);
}

// Checks the order twice: by the names the probe recorded, and by pixels, where a later pass has
// to cover an earlier one.
TEST(Painting, AControlPaintsBackgroundColourImageStatusImageTextAndBorderInThatOrder)
{
    auto frame = OpenFrame(kPaintSkin);
    ASSERT_TRUE(frame);
    auto* a = frame->Find<CProbeUI>(L"a");
    // The opening paints have already recorded passes. Without this the list would hold the
    // sequence more than once and the comparison with exactly five names would fail.
    a->paintPasses.clear();
    a->Invalidate();
    ::UpdateWindow(frame->GetHWND());
    // All five passes are expected although a has no image in this skin: the list records that a
    // pass was called, not that it drew something.
    EXPECT_EQ(a->paintPasses, (std::vector<std::wstring>{L"bkcolor", L"bkimage", L"statusimage", L"text", L"border"}));

    const TCapture shot = CaptureClient(frame->GetHWND());
    EXPECT_TRUE(Near(shot.At(50, 15), 0x33, 0x66, 0x99)) << std::hex << shot.At(50, 15);
    // Column 0 belongs to the one-pixel white border. If the background were painted after the
    // border, this pixel would be #336699.
    EXPECT_TRUE(Near(shot.At(0, 30), 0xFF, 0xFF, 0xFF)) << "the border is drawn over the background";
    CloseFrame(frame);
}

TEST(Painting, LayoutRunsOnlyWhenSomethingAskedForIt)
{
    auto frame = OpenFrame(kPaintSkin);
    ASSERT_TRUE(frame);
    CPaintManagerUI& pm = frame->GetPaintManager();
    ::UpdateWindow(frame->GetHWND());
    // Taken after the flush, so a layout still pending from opening the window is not charged to
    // the repaint that follows.
    const int layouts = pm.GetLayoutCount();
    ::InvalidateRect(frame->GetHWND(), nullptr, FALSE);
    ::UpdateWindow(frame->GetHWND());
    EXPECT_EQ(pm.GetLayoutCount(), layouts) << "a repaint alone lays nothing out";

    auto* a = frame->Find<CProbeUI>(L"a");
    // A changed width is a reason for a layout. The count is read after the next UpdateWindow and
    // must have risen by exactly one.
    a->SetFixedWidth(120);
    ::UpdateWindow(frame->GetHWND());
    EXPECT_EQ(pm.GetLayoutCount(), layouts + 1);
    EXPECT_EQ(a->GetWidth(), 120);
    // The neighbour shows that the row was really laid out again: a starts at 0 and is now 120
    // wide, so b moves from 100 to 120.
    EXPECT_EQ(frame->Find<CProbeUI>(L"b")->GetPos().left, 120);
    CloseFrame(frame);
}

TEST(Painting, TheTestSkinShowsCropsFadesNineSlicesAndFloatingControls)
{
    // The position 80, 80 is only where the window opens. Its size has to come from the skin,
    // which the width of 440 checks on the window and again on the capture.
    auto frame = OpenFrame(L"ShowSkin.xml", 80, 80);
    ASSERT_TRUE(frame);
    HWND hwnd = frame->GetHWND();
    RECT window = {};
    ::GetWindowRect(hwnd, &window);
    EXPECT_EQ(window.right - window.left, 440) << "the skin's size";
    ::UpdateWindow(hwnd);
    const TCapture shot = CaptureClient(hwnd);
    ASSERT_EQ(shot.width, 440);
    // Writes the capture to the instance path so that it can be looked at, and fails the test if
    // the file cannot be written.
    EXPECT_TRUE(SavePng(shot, CPaintManagerUI::GetInstancePath().Str() + L"toolkit_showskin.png"));

    // Turns a point relative to a control's top left corner into a pixel of the capture, so the
    // checks keep working if the skin moves a control. The name must exist in the skin, as the
    // result of Find is used unchecked.
    auto at = [&](const wchar_t* name, int dx, int dy) {
        const RECT& rc = frame->Find<CControlUI>(name)->GetPos();
        return shot.At(rc.left + dx, rc.top + dy);
    };
    // The crop took the right (blue) half of the image.
    EXPECT_TRUE(Near(at(L"crop", 2, 2), 0, 0, 255)) << std::hex << at(L"crop", 2, 2);
    // A second point near the opposite corner, so that a crop showing blue in just one part does
    // not pass.
    EXPECT_TRUE(Near(at(L"crop", 17, 17), 0, 0, 255));
    // White at fade 128 over black.
    EXPECT_TRUE(Near(at(L"fade", 20, 10), 128, 128, 128, 4)) << std::hex << at(L"fade", 20, 10);
    // Nine-slice: 4-pixel green corners and edges at their size, yellow centre stretched.
    EXPECT_TRUE(Near(at(L"nine", 1, 1), 0, 160, 0));
    // Sixty pixels along the top edge but only 2 down, so still inside the 4-pixel frame: the edge
    // is stretched lengthwise and keeps its thickness.
    EXPECT_TRUE(Near(at(L"nine", 60, 2), 0, 160, 0));
    EXPECT_TRUE(Near(at(L"nine", 60, 20), 255, 220, 0));
    // Five pixels in is just past the 4-pixel left edge. A frame scaled up with the control would
    // still be green here.
    EXPECT_TRUE(Near(at(L"nine", 5, 20), 255, 220, 0));
    // The floating label lies on top of the layout at its own position.
    EXPECT_EQ(frame->GetPaintManager().FindControl(POINT{350, 50}), frame->Find<CControlUI>(L"floater"));
    CloseFrame(frame);
}

namespace {

// Takes every GDI object the process may still make, while it lives.
class CGdiExhaustion {
public:
    CGdiExhaustion()
    {
        // A bound for the loop, should creation never fail. Windows limits a process to 65536 GDI
        // handles at most, so a null region normally ends the loop long before.
        constexpr size_t kFarBeyondTheLimit = 200000;
        while (m_regions.size() < kFarBeyondTheLimit) {
            HRGN region = ::CreateRectRgn(0, 0, 1, 1);
            if (region == nullptr) break;
            m_regions.push_back(region);
        }
    }
    ~CGdiExhaustion()
    {
        // Gives all the objects back, so the shortage lasts exactly as long as the instance and
        // later drawing works again.
        for (HRGN region : m_regions) ::DeleteObject(region);
    }
    // A copy would hold the same handles and delete them a second time.
    CGdiExhaustion(const CGdiExhaustion&) = delete;
    CGdiExhaustion& operator=(const CGdiExhaustion&) = delete;

    bool Exhausted() const { return ::CreateRectRgn(0, 0, 1, 1) == nullptr; }

private:
    std::vector<HRGN> m_regions;
};

}  // namespace

TEST(Painting, APaintWithoutGdiObjectsLeftStillValidatesTheWindow)
{
    // Shown but not yet painted: its manager has no update region of its own yet.
    auto frame = std::make_unique<CTestFrame>(kPaintSkin);
    // Created by hand and not through OpenFrame, which pumps messages until the window is
    // initialised and could let it paint before the shortage begins.
    ASSERT_NE(frame->Create(nullptr, L"toolkit test", WS_POPUP, 0, 60, 60, 300, 200), nullptr);
    HWND hwnd = frame->GetHWND();
    CPaintManagerUI& pm = frame->GetPaintManager();
    ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    // A precondition for the case: a window that had painted before might already own the objects
    // it needs, and the shortage would then test nothing.
    ASSERT_EQ(pm.GetPaintCount(), 0);
    RECT invalid = {};
    ASSERT_TRUE(::GetUpdateRect(hwnd, &invalid, FALSE));
    {
        // Lives only around the one UpdateWindow call. The checks after the block run with objects
        // available again.
        CGdiExhaustion exhaustion;
        ASSERT_TRUE(exhaustion.Exhausted());
        ::UpdateWindow(hwnd);
    }
    // Windows keeps generating WM_PAINT while the update region is not empty, so the region must
    // be validated even when nothing could be drawn.
    EXPECT_FALSE(::GetUpdateRect(hwnd, &invalid, FALSE)) << "WM_PAINT would come again and again";
    // With objects to spare again, the window paints as before.
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
    // Greater than zero and not an exact number, which leaves open whether the paint during the
    // shortage was counted.
    EXPECT_GT(pm.GetPaintCount(), 0);
    EXPECT_FALSE(::GetUpdateRect(hwnd, &invalid, FALSE));
    CloseFrame(frame);
}
