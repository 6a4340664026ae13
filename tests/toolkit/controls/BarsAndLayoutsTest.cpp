// Progress bars and sliders, the tab and tile layouts.
#include <gtest/gtest.h>

#include "StdTestSupport.h"
#include "toolkit/skin/CControlFactory.h"
#include "toolkit/core/CContainerUI.h"
#include "toolkit/controls/CProgressUI.h"
#include "toolkit/core/CScrollBarUI.h"
#include "toolkit/controls/CSliderUI.h"
#include "toolkit/layout/CTabLayoutUI.h"
#include "toolkit/layout/CTileLayoutUI.h"

namespace {

// A progress bar that shows what a derived bar relies on.
class CProgressProbeUI : public CProgressUI {
public:
    // These read protected members of the base class, which a test could not reach from outside.
    const CStdString& Modifier() const { return m_foreImageModify; }
    int StoredMax() const { return m_max; }
    int StoredValue() const { return m_value; }
};

CControlUI* MakeProgressProbe()
{
    return new CProgressProbeUI;
}

// Runs during static initialisation, before any test starts, so the skins below can already name
// ProgressProbe as an element. The test asserts the result first, because without the registration
// no bar could be built.
const bool g_registered = CControlFactory::RegisterControl(L"ProgressProbe", MakeProgressProbe);

TEST(ProgressTest, TheFilledPartFollowsTheValueAndTheRangeIsNormalised)
{
    ASSERT_TRUE(g_registered);
    // On 200 pixels, 25 of 0..100 fills 50, so x 49 is filled and x 50 is not. The vertical bar
    // fills from the bottom: 75 rows stay empty, so y 75 is the first filled one. With min 20 and
    // max 10 the maximum becomes 21, and the value 50 is cut to 21, a full bar.
    struct TCase {
        const wchar_t* attributes;
        const wchar_t* modifier;
        int storedMax;
        int storedValue;
        POINT filledPixel;
        POINT emptyPixel;
    };
    // Bars of 200 x 10 (horizontal) or 10 x 100 (vertical) at the client's top-left corner.
    const TCase cases[] = {
        {L"width=\"200\" height=\"10\" value=\"25\"", L"dest='0,0,50,10'", 100, 25, {49, 5}, {50, 5}},
        {L"width=\"10\" height=\"100\" hor=\"false\" value=\"25\"", L"dest='0,75,10,100'", 100, 25, {5, 75}, {5, 74}},
        {L"width=\"200\" height=\"10\" min=\"20\" max=\"10\" value=\"50\"", L"dest='0,0,200,10'", 21, 21, {199, 5},
         {-1, -1}},
        {L"width=\"200\" height=\"10\" min=\"-100\" max=\"100\" value=\"-300\"", L"", 100, -100, {-1, -1}, {0, 5}},
        // No maximum above the largest minimum: the minimum gives way instead.
        {L"width=\"200\" height=\"10\" min=\"2147483647\" max=\"0\" value=\"5\"", L"", 2147483647, 2147483646,
         {-1, -1}, {0, 5}},
    };
    // The image file does not exist, so the pixels checked come from forecolor, while the modifier
    // still shows the rectangle worked out for the image.
    for (const TCase& c : cases) {
        const std::wstring skin = std::wstring(L"<Window size=\"220,120\"><VerticalLayout bkcolor=\"#FF000000\">"
                                               L"<ProgressProbe name=\"bar\" foreimage=\"file='missing.png'\" "
                                               L"forecolor=\"#FF00FF00\" ") +
                                  c.attributes + L"/></VerticalLayout></Window>";
        auto frame = OpenFrame(skin);
        ASSERT_NE(frame, nullptr);
        auto* bar = frame->Find<CProgressProbeUI>(L"bar");
        // The capture comes before the stored fields are read, because it is painting that
        // normalises the range.
        const TCapture capture = CaptureClient(frame->GetHWND());
        EXPECT_EQ(bar->Modifier(), c.modifier) << c.attributes;
        EXPECT_EQ(bar->StoredMax(), c.storedMax) << c.attributes;
        EXPECT_EQ(bar->StoredValue(), c.storedValue) << c.attributes;
        // A negative x means there is no such pixel: an empty bar has no filled one, a full bar no
        // empty one.
        if (c.filledPixel.x >= 0) {
            EXPECT_EQ(capture.At(c.filledPixel.x, c.filledPixel.y), 0x00FF00u) << c.attributes;
        }
        if (c.emptyPixel.x >= 0) {
            EXPECT_EQ(capture.At(c.emptyPixel.x, c.emptyPixel.y), 0x000000u) << c.attributes;
        }
        CloseFrame(frame);
    }
}

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 110 pixels wide with a 10-pixel thumb: 100 pixels of travel, one per value.
        frame = OpenFrame(LR"(<Window size="200,60"><VerticalLayout inset="10,10,10,10">
          <Slider name="slider" width="110" height="16" max="100" value="30" thumbsize="10,16"/>
        </VerticalLayout></Window>)");
        ASSERT_NE(frame, nullptr);
        slider = frame->Find<CSliderUI>(L"slider");
        // Drops what opening the window reported, so that the tests count only their own
        // notifications.
        frame->notifications.clear();
    }
    void TearDown() override { CloseFrame(frame); }

    std::unique_ptr<CTestFrame> frame;
    // Belongs to the frame's control tree, so it must not be used once the frame is closed.
    CSliderUI* slider = nullptr;
};

TEST_F(SliderTest, DraggingTheThumbMovesTheValueAndReportsItOnceOnRelease)
{
    // The centre of the thumb lies half a thumb plus the value from the slider's left edge: 5 + 30
    // = 35 pixels in.
    const RECT thumb = slider->GetThumbRect();
    const int x = (thumb.left + thumb.right) / 2;
    const int y = (thumb.top + thumb.bottom) / 2;
    SendMouseMove(frame->GetHWND(), x, y);
    SendLButtonDown(frame->GetHWND(), x, y);
    SendMouseMove(frame->GetHWND(), x + 20, y, MK_LBUTTON);
    SendMouseMove(frame->GetHWND(), x + 40, y, MK_LBUTTON);
    // Forty pixels at one value each: 30 + 40 = 70. The value follows the drag at once, but
    // nothing is reported until the button is released.
    EXPECT_EQ(slider->GetValue(), 70);
    EXPECT_TRUE(NotesOf(*frame, L"valuechanged").empty());
    SendLButtonUp(frame->GetHWND(), x + 40, y);
    EXPECT_EQ(NotesOf(*frame, L"valuechanged").size(), 1u);
    // Dragged past the end, the value stops at the maximum.
    SendLButtonDown(frame->GetHWND(), x + 40, y);
    // The thumb would end 360 pixels past 70, far beyond the travel.
    SendMouseMove(frame->GetHWND(), x + 400, y, MK_LBUTTON);
    SendLButtonUp(frame->GetHWND(), x + 400, y);
    EXPECT_EQ(slider->GetValue(), 100);
}

TEST_F(SliderTest, DraggingWithAReversedRangeKeepsTheValueInTheRangeAsItIsDrawn)
{
    // Set by the program between two paints: no paint has normalised it yet.
    slider->SetMinValue(50);
    // The maximum is taken as at least one above the minimum, so 50 and 10 act as 50..51, the
    // bounds checked below.
    slider->SetMaxValue(10);
    const RECT thumb = slider->GetThumbRect();
    const int x = (thumb.left + thumb.right) / 2;
    const int y = (thumb.top + thumb.bottom) / 2;
    SendMouseMove(frame->GetHWND(), x, y);
    SendLButtonDown(frame->GetHWND(), x, y);
    // The offsets go far past both ends and also include no movement at all.
    for (const int dx : {-400, -20, 0, 20, 400}) {
        SendMouseMove(frame->GetHWND(), x + dx, y, MK_LBUTTON);
        EXPECT_GE(slider->GetValue(), 50) << dx;
        EXPECT_LE(slider->GetValue(), 51) << dx;
    }
    SendLButtonUp(frame->GetHWND(), x, y);
}

TEST_F(SliderTest, PressingTheTrackAndTheWheelChangeTheValueAndSetValueIsQuiet)
{
    const RECT& pos = slider->GetPos();
    // Half the thumb (5) plus 80 pixels of travel centres the thumb on the value 80.
    ClickAt(frame->GetHWND(), {pos.left + 5 + 80, (pos.top + pos.bottom) / 2});
    EXPECT_EQ(slider->GetValue(), 80);
    SendWheel(frame->GetHWND(), pos.left + 5, pos.top + 4, -1);
    EXPECT_EQ(slider->GetValue(), 79);
    // One report from the click and one from the wheel; SetValue below must leave the count at
    // two.
    EXPECT_EQ(NotesOf(*frame, L"valuechanged").size(), 2u);
    slider->SetValue(10);
    EXPECT_EQ(NotesOf(*frame, L"valuechanged").size(), 2u);
}

TEST(TabLayoutTest, OnlyTheSelectedPageIsShown)
{
    auto frame = OpenFrame(LR"(<Window size="200,100"><TabLayout name="tabs" selectedid="1">
      <Label name="p0" text="zero"/><Label name="p1" text="one"/><Label name="p2" text="two"/>
    </TabLayout></Window>)");
    ASSERT_NE(frame, nullptr);
    auto* tabs = frame->Find<CTabLayoutUI>(L"tabs");
    EXPECT_EQ(tabs->GetCurSel(), 1);
    EXPECT_TRUE(tabs->SelectItem(2));
    // Three pages have the indexes 0 to 2, so 3 is refused and page 2 stays selected.
    EXPECT_FALSE(tabs->SelectItem(3));
    EXPECT_EQ(tabs->GetCurSel(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs->GetItemAt(i)->IsVisible(), i == 2) << i;
    // Page 2 was hidden until now; the pending messages must run before its position can be
    // checked.
    PumpPending();
    EXPECT_EQ(tabs->GetItemAt(2)->GetPos().right - tabs->GetItemAt(2)->GetPos().left, 200);
    // The new index comes before the old one. The refused selection adds no entry.
    EXPECT_EQ(NotesOf(*frame, L"tabselect"), std::vector<std::wstring>{L"tabs:2:1"});
    CloseFrame(frame);
}

TEST(TileLayoutTest, ChildrenFillRowsOfTheGivenColumns)
{
    auto frame = OpenFrame(LR"(<Window size="200,100"><TileLayout name="tiles" columns="2" itemsize="40,20"
      childpadding="4" inset="3,3,3,3"><Label/><Label/><Label/><Label/><Label/></TileLayout></Window>)");
    ASSERT_NE(frame, nullptr);
    auto* tiles = frame->Find<CTileLayoutUI>(L"tiles");
    ASSERT_EQ(tiles->GetCount(), 5);
    // Columns start at 3 and 3 + 40 + 4 = 47, rows at 3, 27 and 51, each 20 high plus 4 of
    // padding. The fifth tile opens a third row alone.
    const RECT expected[] = {{3, 3, 43, 23}, {47, 3, 87, 23}, {3, 27, 43, 47}, {47, 27, 87, 47}, {3, 51, 43, 71}};
    for (int i = 0; i < 5; ++i) {
        const RECT& rc = tiles->GetItemAt(i)->GetPos();
        EXPECT_TRUE(::EqualRect(&rc, &expected[i])) << i << ": " << rc.left << "," << rc.top;
    }
    CloseFrame(frame);
}

}  // namespace

namespace {

class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ten 30-pixel rows in a 100-pixel view: 200 pixels to scroll.
        std::wstring skin = L"<Window size=\"200,120\"><VerticalLayout inset=\"0,10,0,10\">"
                            L"<VerticalLayout name=\"view\" height=\"100\" vscrollbar=\"true\">";
        for (int i = 0; i < 10; ++i) skin += L"<Label name=\"row" + std::to_wstring(i) + L"\" height=\"30\"/>";
        skin += L"</VerticalLayout></VerticalLayout></Window>";
        frame = OpenFrame(skin);
        ASSERT_NE(frame, nullptr);
        view = frame->Find<CContainerUI>(L"view");
        // The bar appears on the first layout; the children make room for it on the next.
        PumpUntil([this] {
            return view->GetVerticalScrollBar()->IsVisible() &&
                   frame->Find<CControlUI>(L"row0")->GetPos().right < view->GetPos().right;
        });
    }
    void TearDown() override { CloseFrame(frame); }
    // Tops are in the window's client coordinates, so row 0 starts at 10, below the outer inset.
    // The row must still exist.
    int RowTop(int i) { return frame->Find<CControlUI>((L"row" + std::to_wstring(i)).c_str())->GetPos().top; }

    std::unique_ptr<CTestFrame> frame;
    CContainerUI* view = nullptr;
};

TEST_F(ScrollTest, AContainerThatAsksForAScrollBarGetsOneAsLongAsItsChildrenDoNotFit)
{
    CScrollBarUI* bar = view->GetVerticalScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(view->GetScrollRange().cy, 200);
    EXPECT_EQ(bar->GetPos().right, view->GetPos().right);
    // The children are narrower by the bar.
    EXPECT_EQ(frame->Find<CControlUI>(L"row0")->GetPos().right, view->GetPos().right - bar->GetThickness());
    // Removing from the back keeps the lower indexes valid. Two rows of 30 remain, 60 pixels in a
    // view of 100, so the bar is no longer needed.
    for (int i = 9; i >= 2; --i) view->RemoveAt(i);
    // The bar goes away with a later layout, not with the removal itself.
    PumpUntil([this] { return !view->GetVerticalScrollBar()->IsVisible(); });
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(view->GetScrollRange().cy, 0);
}

TEST_F(ScrollTest, TheWheelOverAChildScrollsTheContainerByLinesWithinTheRange)
{
    const POINT over = CentreOf(frame->Find<CControlUI>(L"row1"));
    SendWheel(frame->GetHWND(), over.x, over.y, -1);
    EXPECT_EQ(view->GetScrollPos().cy, 16);
    // The row's top moves above the view, to -6.
    EXPECT_EQ(RowTop(0), 10 - 16);
    // One notch per message, as wheels send them.
    for (int i = 0; i < 20; ++i) SendWheel(frame->GetHWND(), over.x, over.y, -WHEEL_DELTA);
    EXPECT_EQ(view->GetScrollPos().cy, 200);
    // At the end, the last row's bottom meets the bottom of the view: 110 - 30 = 80.
    EXPECT_EQ(RowTop(9), 10 + 100 - 30);
    for (int i = 0; i < 30; ++i) SendWheel(frame->GetHWND(), over.x, over.y, WHEEL_DELTA);
    EXPECT_EQ(view->GetScrollPos().cy, 0);
    EXPECT_EQ(RowTop(0), 10);
}

TEST_F(ScrollTest, DraggingTheThumbAndPressingTheTrackScroll)
{
    CScrollBarUI* bar = view->GetVerticalScrollBar();
    const RECT thumb = bar->GetThumbRect();
    // A third of the view's content is in view: the thumb is a third of the track.
    EXPECT_EQ(thumb.bottom - thumb.top, 100 / 3);
    const int x = (thumb.left + thumb.right) / 2;
    SendMouseMove(frame->GetHWND(), x, thumb.top + 5);
    SendLButtonDown(frame->GetHWND(), x, thumb.top + 5);
    // The track of 100 less the thumb of 33 leaves 67 pixels of travel, which cover the whole 200
    // of scrolling.
    SendMouseMove(frame->GetHWND(), x, thumb.top + 5 + 67, MK_LBUTTON);
    SendLButtonUp(frame->GetHWND(), x, thumb.top + 5 + 67);
    EXPECT_EQ(view->GetScrollPos().cy, 200);
    // The thumb is now at the bottom, so this point lies on the track above it. The press goes
    // back by one view height, from 200 to 100.
    ClickAt(frame->GetHWND(), {x, view->GetPos().top + 2});
    EXPECT_EQ(view->GetScrollPos().cy, 100);
}

}  // namespace
