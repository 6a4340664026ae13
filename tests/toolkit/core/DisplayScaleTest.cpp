// A window's display scale: every skin dimension at the window's dpi, and a
// change of dpi (WM_DPICHANGED) that scales the same tree again in place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "ToolkitTestSupport.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/core/CPaintManagerUI.h"

namespace {

const wchar_t kSkin[] = LR"(<Window size="300,200" caption="0,0,0,30" sizebox="4,4,4,4" mininfo="200,100">
  <Font name="Arial" size="12" default="true"/>
  <Font name="Arial" size="20" bold="true"/>
  <VerticalLayout name="root" inset="5,6,7,8" childpadding="4">
    <HorizontalLayout name="row" height="40" childpadding="3">
      <Label name="a" width="50" padding="2,1,0,0" text="A" textpadding="4,2,4,2"/>
      <Probe name="b" width="33"/>
      <Control name="c"/>
    </HorizontalLayout>
    <Control name="d" height="25" bordersize="1" bordercolor="#FFFF0000"/>
    <Control name="e" float="true" pos="100,50,150,90"/>
  </VerticalLayout>
</Window>)";

// The names kSkin gives its controls. SetUp reads a position through the result of Find for each
// of them, so a name listed here has to exist in the skin.
const wchar_t* const kNames[] = {L"root", L"row", L"a", L"b", L"c", L"d", L"e"};

// GetClientRect reports left and top as 0, so right and bottom are already the width and height.
SIZE ClientSize(HWND hwnd)
{
    RECT rc = {};
    ::GetClientRect(hwnd, &rc);
    return {rc.right, rc.bottom};
}

// As the system sends it: the new dpi and the window's rectangle at that dpi.
void SendDpiChanged(HWND hwnd, int dpi, SIZE size)
{
    // The top left corner stays where it is and the size is that of the whole window. The tests
    // compare the client area with the same numbers, so they count on a window whose client area
    // fills it.
    RECT window = {};
    ::GetWindowRect(hwnd, &window);
    // SendMessageW returns after the window has handled the message, so a rectangle on the stack
    // lives long enough for the pointer in lParam. Both halves of wParam carry the same dpi, one
    // for each axis.
    RECT suggested = {window.left, window.top, window.left + size.cx, window.top + size.cy};
    ::SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    PumpPending();
}

// A negative lfHeight asks for a character height rather than a cell height, hence the minus signs
// in the expectations: a size of 12 reads back as -12 at 96 dpi and -24 at 192.
LONG FontHeight(HFONT font)
{
    LOGFONTW logFont = {};
    ::GetObjectW(font, sizeof(logFont), &logFont);
    return logFont.lfHeight;
}

// Opens kSkin and keeps two records for each named control: its pointer, to prove later that the
// tree was not rebuilt, and its rectangle at 96 dpi, the base that the scale factors are applied
// to.
class DisplayScale : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenFrame(kSkin);
        ASSERT_NE(frame, nullptr);
        manager = frame->Find<CControlUI>(L"root")->GetManager();
        // The factors below are dpi / 96, so positions recorded at another dpi would make each
        // later expectation wrong.
        ASSERT_EQ(manager->GetScale().GetDpi(), 96) << "these tests start from the 96-dpi prefix";
        for (const wchar_t* name : kNames) {
            controls[name] = frame->Find<CControlUI>(name);
            at96[name] = controls[name]->GetPos();
        }
    }
    void TearDown() override { CloseFrame(frame); }

    std::unique_ptr<CTestFrame> frame;
    // This pointer and those in controls are borrowed from the open frame; the fixture does not
    // delete them.
    CPaintManagerUI* manager = nullptr;
    std::map<std::wstring, CControlUI*> controls;
    // Holds copies, so the values stay put while the controls move.
    std::map<std::wstring, RECT> at96;
};

}  // namespace

TEST_F(DisplayScale, ADpiChangeScalesEverySkinDimensionOfTheSameTree)
{
    struct Case {
        int dpi;
        LONG tolerance;  // rounding of nested paddings and sizes adds up
    };
    // The window goes from 96 to 192, 144 and 120 without returning to 96 in between, so an
    // implementation that scaled from the previous dpi would carry its rounding errors along.
    for (const Case& c : {Case{192, 0}, Case{144, 2}, Case{120, 2}}) {
        const double factor = c.dpi / 96.0;
        SendDpiChanged(frame->GetHWND(), c.dpi, {std::lround(300 * factor), std::lround(200 * factor)});
        ASSERT_EQ(manager->GetScale().GetDpi(), c.dpi);
        const SIZE client = ClientSize(frame->GetHWND());
        EXPECT_EQ(client.cx, std::lround(300 * factor));
        EXPECT_EQ(client.cy, std::lround(200 * factor));
        for (const wchar_t* name : kNames) {
            // The same controls, not a rebuilt tree.
            ASSERT_EQ(frame->Find<CControlUI>(name), controls[name]) << c.dpi;
            const RECT& was = at96[name];
            const RECT& now = controls[name]->GetPos();
            // Positions are whole numbers, and so is was * 2, so at 192 the bound of 0.5 admits
            // just the exact value. At 144 and 120 it allows 2.5 pixels.
            EXPECT_NEAR(now.left, was.left * factor, c.tolerance + 0.5) << name << " at " << c.dpi;
            EXPECT_NEAR(now.top, was.top * factor, c.tolerance + 0.5) << name << " at " << c.dpi;
            EXPECT_NEAR(now.right, was.right * factor, c.tolerance + 0.5) << name << " at " << c.dpi;
            EXPECT_NEAR(now.bottom, was.bottom * factor, c.tolerance + 0.5) << name << " at " << c.dpi;
        }
        // Fonts are numbered in the order the skin lists them. At 120 dpi the two heights are -15
        // and -25.
        EXPECT_EQ(FontHeight(manager->GetFont(0)), -std::lround(12 * factor)) << c.dpi;
        EXPECT_EQ(FontHeight(manager->GetFont(1)), -std::lround(20 * factor)) << c.dpi;
        // lround takes halves away from zero: at 120 dpi 30 * 1.25 is 37.5, so 38 is expected.
        EXPECT_EQ(manager->GetCaptionRect().bottom, std::lround(30 * factor)) << c.dpi;
        EXPECT_EQ(manager->GetMinInfo().cx, std::lround(200 * factor)) << c.dpi;
        EXPECT_EQ(manager->GetInitSize().cy, std::lround(200 * factor)) << c.dpi;
    }
    // Back at 96 every control is where it was, pixel for pixel: the skin's
    // values were kept, not rounded over and over.
    SendDpiChanged(frame->GetHWND(), 96, {300, 200});
    for (const wchar_t* name : kNames) {
        const RECT& now = controls[name]->GetPos();
        EXPECT_TRUE(::EqualRect(&now, &at96[name])) << name;
    }
    EXPECT_EQ(FontHeight(manager->GetFont(1)), -20);
}

TEST_F(DisplayScale, HitTestingAndTimersFollowTheNewScale)
{
    auto* probe = frame->Find<CProbeUI>(L"b");
    ASSERT_TRUE(manager->SetTimer(probe, 7, 10));
    SendDpiChanged(frame->GetHWND(), 192, {600, 400});
    // The caption is 60 pixels high now and the size box 8 wide.
    RECT window = {};
    ::GetWindowRect(frame->GetHWND(), &window);
    // WM_NCHITTEST takes screen coordinates, so the window's corner, read after the dpi change, is
    // added to the offsets.
    const auto hitTest = [&](int x, int y) {
        return ::SendMessageW(frame->GetHWND(), WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
    };
    // Each point tells the two scales apart or bounds the new one: y 50 lies below the old caption
    // of 30 but inside the new one of 60, and x 6 lies outside the old size box of 4 but inside
    // the new one of 8.
    EXPECT_EQ(hitTest(300, 50), HTCAPTION);
    EXPECT_EQ(hitTest(300, 70), HTCLIENT);
    EXPECT_EQ(hitTest(6, 100), HTLEFT);
    EXPECT_EQ(hitTest(10, 100), HTCLIENT);
    EXPECT_EQ(manager->FindControl({probe->GetPos().left + 1, probe->GetPos().top + 1}), probe);
    const RECT& b = probe->GetPos();
    EXPECT_EQ(b.right - b.left, 66);
    // The timer set before the change keeps running.
    const int before = probe->CountOf(UIEVENT_TIMER);
    // The count starts after the change, so ticks from before it cannot satisfy the condition.
    EXPECT_TRUE(PumpUntil([&] { return probe->CountOf(UIEVENT_TIMER) >= before + 3; }));
}

TEST(DisplayScaleLabels, LabelsAsWideAsTheirTextKeepTheirGapAtEveryScaleAndAfterANewText)
{
    // The gap between the labels comes from childpadding alone. Only the second label has a
    // textpadding, so its width is its text plus 2 and 3 scaled.
    auto frame = OpenFrame(LR"(<Window size="400,40">
  <Font name="Arial" size="12" default="true"/>
  <Font name="Arial" size="15" bold="true"/>
  <HorizontalLayout name="row" childpadding="5">
    <Label name="maker" text="Tessaly" font="1" autowidth="true"/>
    <Label name="product" text="Audio Controller" autowidth="true" textpadding="2,0,3,0"/>
    <Control name="rest"/>
  </HorizontalLayout>
</Window>)");
    ASSERT_NE(frame, nullptr);
    auto* maker = frame->Find<CLabelUI>(L"maker");
    auto* product = frame->Find<CLabelUI>(L"product");
    ASSERT_NE(maker, nullptr);
    ASSERT_NE(product, nullptr);
    CPaintManagerUI* manager = maker->GetManager();
    // What the text needs in the label's font at the window's scale now.
    const auto textWidth = [&](const CLabelUI* label) {
        HDC screen = ::GetDC(nullptr);
        // The font is looked up on each call, because its height differs from one dpi to the next.
        // The old font goes back into the DC before the DC is released.
        const HGDIOBJ old = ::SelectObject(screen, manager->GetFont(label->GetFont()));
        RECT rc = {};
        ::DrawTextW(screen, label->GetText(), -1, &rc, DT_CALCRECT | DT_SINGLELINE);
        ::SelectObject(screen, old);
        ::ReleaseDC(nullptr, screen);
        return rc.right - rc.left;
    };
    // 96 comes first as the base case and last to show that the widths return after the other
    // scales.
    for (int dpi : {96, 120, 144, 192, 96}) {
        const double factor = dpi / 96.0;
        SendDpiChanged(frame->GetHWND(), dpi, {std::lround(400 * factor), std::lround(40 * factor)});
        manager->UpdateLayout();
        const RECT& m = maker->GetPos();
        const RECT& p = product->GetPos();
        EXPECT_EQ(m.right - m.left, textWidth(maker)) << dpi;
        const CDpiScale& scale = manager->GetScale();
        // The two paddings are scaled one by one, because rounding the sum can differ: at 120 dpi
        // 2.5 and 3.75 round to 3 + 4 = 7, while 5 * 1.25 = 6.25 rounds to 6.
        EXPECT_EQ(p.right - p.left, textWidth(product) + scale.Scale(2) + scale.Scale(3)) << dpi;
        EXPECT_EQ(p.left - m.right, std::lround(5 * factor)) << "the gap at " << dpi;
    }
    // Another language's text: the row is laid out again to its width.
    const LONG before = product->GetPos().right - product->GetPos().left;
    product->SetText(L"Audio");
    manager->UpdateLayout();
    EXPECT_LT(product->GetPos().right - product->GetPos().left, before);
    // The loop ended at 96 dpi, so the paddings are their plain 2 + 3.
    EXPECT_EQ(product->GetPos().right - product->GetPos().left, textWidth(product) + 5);
    CloseFrame(frame);
}
