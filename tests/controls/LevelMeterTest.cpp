// The level meter on rendered pixels: the fore image is cropped to the value
// and stays in place, horizontally and vertically; the range is normalised
// as the progress bar does; an image that cannot be drawn is dropped; the
// highlight outline replaces the skin's border.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/controls/ControlHost.h"
#include "ui/controls/CLevelMeterUI.h"

namespace {

// Each column (horizontal image) or row (vertical image) has its own colour,
// so a pixel tells which part of the image landed there.
std::uint32_t Horizontal(int x, int y) { return 0xFF000000u | (x + 40u) << 16 | 0x80u << 8 | y * 30u; }
// The row goes into green as y + 40, so row 166 gives 206 and stays within its channel. The
// constant 0x80 in blue keeps a drawn pixel apart from the black page.
std::uint32_t Vertical(int x, int y) { return 0xFF000000u | x * 30u << 16 | (y + 40u) << 8 | 0x80u; }
// Drops alpha, because rendered pixels are compared as plain RGB.
std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

// The root is black, so 0x000000 in a test means that no part of a meter was drawn there. Of the
// two meters with a clip indicator, ind reserves 30 pixels for the number and tip reserves none.
// Across the 164 columns of ind the bar takes 0 to 119, the indicator 124 to 129 and the number
// 134 to 163, with gaps of 4 between them.
const wchar_t* const kSkin = LR"(<Window size="400,200">
  <VerticalLayout name="root" bkcolor="#FF000000">
    <LevelMeter name="h" float="true" pos="0,10,167,17" foreimage="file='hbar.png'" max="6000" value="3000"/>
    <LevelMeter name="v" float="true" pos="200,10,207,177" hor="false" foreimage="file='vbar.png'"
                foreimagewidth="7" foreimageheight="167" max="6000" value="3000"/>
    <LevelMeter name="wide" float="true" pos="0,40,334,54" foreimage="file='hbar.png'"
                foreimagewidth="167" foreimageheight="7" max="6000" value="3000"/>
    <LevelMeter name="framed" float="true" pos="0,80,167,90" bordersize="1" bordercolor="#FFFF0000"
                foreimage="file='hbar.png'" value="100"/>
    <LevelMeter name="ind" float="true" pos="0,120,164,136" foreimage="file='hbar120.png'" foreimagewidth="120"
                foreimageheight="8" max="6000" barthickness="8" clipsize="6" indicatorgap="4" peaktextsize="30"
                textcolor="#FF00FF00" align="right" clipcolor="#FFFF4D4D" clipoffcolor="#FF202020" peakcolor="#FFFFFFFF"/>
    <LevelMeter name="tip" float="true" pos="200,120,334,128" foreimage="file='hbar120.png'" foreimagewidth="120"
                foreimageheight="8" max="6000" clipsize="6" indicatorgap="4"/>
  </VerticalLayout>
</Window>)";

// Gives each test its own window, opened afresh from the skin, so values, peaks and highlights set
// by one test do not reach the next.
class LevelMeter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The images are written and the resource path set before the window opens, since the skin
        // names the images by file name alone.
        ASSERT_TRUE(WritePng(images.Path() + L"hbar.png", 167, 7, &Horizontal));
        ASSERT_TRUE(WritePng(images.Path() + L"vbar.png", 7, 167, &Vertical));
        ASSERT_TRUE(WritePng(images.Path() + L"hbar120.png", 120, 8, &Horizontal));
        CPaintManagerUI::SetResourcePath(images.Path().c_str());
        ASSERT_TRUE(host.Open(kSkin, 400, 200));
        h = host.Find<CLevelMeterUI>(L"h");
        v = host.Find<CLevelMeterUI>(L"v");
        framed = host.Find<CLevelMeterUI>(L"framed");
        ind = host.Find<CLevelMeterUI>(L"ind");
        tip = host.Find<CLevelMeterUI>(L"tip");
        // A fatal failure in SetUp keeps the test body from running, so the tests use these five
        // pointers unchecked.
        ASSERT_NE(ind, nullptr);
        ASSERT_NE(tip, nullptr);
        ASSERT_NE(h, nullptr);
        ASSERT_NE(v, nullptr);
        ASSERT_NE(framed, nullptr);
    }

    // Declared before the host and so destroyed after it: the window and its controls are gone
    // before the folder with their images.
    TempFolder images;
    ControlHost host;
    // These point into the host's control tree, are not deleted here and are valid while the host
    // lives.
    CLevelMeterUI* h = nullptr;
    CLevelMeterUI* v = nullptr;
    CLevelMeterUI* framed = nullptr;
    CLevelMeterUI* ind = nullptr;
    CLevelMeterUI* tip = nullptr;
};

// A tick as the main window makes it: the value, then the indicators.
void Tick(CLevelMeterUI* meter, int value, std::uint64_t atMs)
{
    // The value goes first, because TrackPeak is given only the time and works on the value the
    // meter holds. Passing the time in lets the tests step through hold periods without waiting.
    meter->SetValue(value);
    meter->TrackPeak(atMs);
}

POINT CentreOf(const RECT& rc)
{
    // For the indicator of ind, columns 124 to 130 and rows 124 to 132, this gives 127, 128, a
    // point well inside it.
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// What waits to be repainted, as a region; the caller owns it.
struct InvalidArea {
    // GetUpdateRgn fills a region that must already exist, hence the empty one made first. FALSE
    // asks for no background erasing, and the window's pending area stays as it is. The result is
    // a snapshot: a later Validate does not alter it.
    explicit InvalidArea(HWND window) : region(::CreateRectRgn(0, 0, 0, 0)) { ::GetUpdateRgn(window, region, FALSE); }
    // Each object deletes its own handle, so do not copy one: both copies would delete the same
    // region.
    ~InvalidArea() { ::DeleteObject(region); }
    bool Covers(POINT pt) const { return ::PtInRegion(region, pt.x, pt.y) != FALSE; }
    bool Empty() const
    {
        RECT box;
        return ::GetRgnBox(region, &box) == NULLREGION;
    }
    // GetRgnBox answers SIMPLEREGION for a single rectangle and COMPLEXREGION for several, so
    // separate patches fail here even if they share a bounding box. An empty region fails too.
    bool OneRectangle() const
    {
        RECT box;
        return ::GetRgnBox(region, &box) == SIMPLEREGION;
    }
    HRGN region;
};

// Row 13 is image row 3, as the meter starts at row 10. The 83.5 columns are cut to 83, so column
// 82 is the last one lit and 83 is still the page.
TEST_F(LevelMeter, HalfScaleRevealsTheLeftPartOfTheImageInPlace)
{
    // 167 x 3000 / 6000 = 83 columns, sized as 167 x 7 without the size attributes.
    const Pixels pixels = host.Render();
    EXPECT_EQ(pixels.At(0, 13), Rgb(Horizontal(0, 3)));
    EXPECT_EQ(pixels.At(82, 13), Rgb(Horizontal(82, 3)));
    EXPECT_EQ(pixels.At(83, 13), 0x000000u);
}

// The cut to whole pixels falls the other way here: rows 83 to 166 show, 84 of them, where the
// horizontal meter shows 83 columns.
TEST_F(LevelMeter, AVerticalMeterAtHalfScaleShowsTheLowerHalfOfTheImageInTheLowerHalf)
{
    // Destination and source both start at row 167 x 3000 / 6000 = 83.
    const Pixels pixels = host.Render();
    EXPECT_EQ(pixels.At(203, 10 + 82), 0x000000u);
    EXPECT_EQ(pixels.At(203, 10 + 83), Rgb(Vertical(3, 83)));
    EXPECT_EQ(pixels.At(203, 10 + 166), Rgb(Vertical(3, 166)));
}

TEST_F(LevelMeter, ACropIsScaledFromTheImagesOwnSizeIntoTheControl)
{
    // 334 pixels wide: destination 0..167 shows source 0..83, twice as wide.
    const Pixels pixels = host.Render();
    EXPECT_EQ(pixels.At(170, 47), 0x000000u);
    // Column 100 of the control comes from about image column 100 x 83 / 167 = 50, whose red is 40
    // + 50. Scaling blends neighbouring columns, hence the tolerance of 2.
    EXPECT_NEAR(static_cast<int>(pixels.At(100, 47) >> 16), 40 + 50, 2);
}

TEST_F(LevelMeter, AtTheMinimumNothingShowsAndAtTheMaximumTheWholeImage)
{
    h->SetValue(0);
    const Pixels empty = host.Render();
    EXPECT_EQ(empty.At(0, 13), 0x000000u);
    h->SetValue(6000);
    const Pixels full = host.Render();
    EXPECT_EQ(full.At(0, 13), Rgb(Horizontal(0, 3)));
    EXPECT_EQ(full.At(166, 13), Rgb(Horizontal(166, 3)));
}

// At 0 there is nothing to draw, and that must not count as a failed drawing: a failure clears the
// fore image, and the bar would stay away when the level returns.
TEST_F(LevelMeter, ASilentMeterKeepsItsImageForTheNextValue)
{
    h->SetValue(0);
    host.Render();
    EXPECT_STRNE(h->GetForeImage(), L"");
    h->SetValue(6000);
    EXPECT_EQ(host.Render().At(100, 13), Rgb(Horizontal(100, 3)));
}

TEST_F(LevelMeter, AValueAboveTheMaximumIsDrawnAndStoredAsTheMaximum)
{
    h->SetValue(9000);
    const Pixels pixels = host.Render();
    // Read after Render, so the test accepts the limit being applied either on setting the value
    // or on drawing it.
    EXPECT_EQ(h->GetValue(), 6000);
    EXPECT_EQ(pixels.At(166, 13), Rgb(Horizontal(166, 3)));
}

// With the minimum at 0, a maximum of 0 would leave a range of zero to divide by; 1 is the
// smallest maximum that gives a usable range.
TEST_F(LevelMeter, AMaximumNotAboveTheMinimumBecomesMinimumPlusOne)
{
    h->SetMaxValue(0);
    host.Render();
    EXPECT_EQ(h->GetMaxValue(), 1);
}

TEST_F(LevelMeter, AForeImageThatCannotBeDrawnIsDroppedAfterTheFirstFailure)
{
    h->SetForeImage(L"file='missing.png'");
    host.Render();
    EXPECT_STREQ(h->GetForeImage(), L"");
    // Setting an image after a failure makes the meter draw again, so the failure applies to the
    // image and not to the control. The value is still 3000, which lights column 10.
    h->SetForeImage(L"file='hbar.png'");
    EXPECT_EQ(host.Render().At(10, 13), Rgb(Horizontal(10, 3)));
}

TEST_F(LevelMeter, TheHighlightOutlinesTheMeterAndSwitchingItOffRestoresTheSkinsBorder)
{
    framed->SetHighlight(true);
    const Pixels on = host.Render();
    EXPECT_EQ(on.At(83, 80), 0xBBBBBBu);
    EXPECT_EQ(on.At(83, 89), 0xBBBBBBu);
    // Only red is compared, because it depends on the column alone while blue changes with the
    // row.
    EXPECT_EQ(on.At(83, 85) >> 16, 83u + 40u) << "the inside is the bar";
    framed->SetHighlight(false);
    const Pixels off = host.Render();
    EXPECT_EQ(off.At(83, 80), 0xFF0000u);
}

// Validate before each step clears what is pending, so InvalidRect reports just what the next
// setter adds. For the unscaled meter the edge moves from 167 x 3000 / 6000 = 83 to 167 x 4000 /
// 6000 = 111, which gives the band below.
TEST_F(LevelMeter, ANewValueOrHighlightInvalidatesOnlyTheMetersRectangleAndTheSameOneNothing)
{
    host.Render();
    host.Validate();
    h->SetValue(4000);
    // The image at its own size: only the columns between the old and the new edge change.
    const RECT afterValue = host.InvalidRect();
    const RECT band = {83, 10, 111, 17};
    EXPECT_TRUE(::EqualRect(&afterValue, &band))
        << afterValue.left << "," << afterValue.top << "," << afterValue.right << "," << afterValue.bottom;
    host.Validate();
    host.Find<CLevelMeterUI>(L"wide")->SetValue(4000);
    const RECT stretched = host.InvalidRect();
    EXPECT_TRUE(::EqualRect(&stretched, &host.Find<CLevelMeterUI>(L"wide")->GetPos())) << "a stretched image: all of it";
    host.Validate();
    h->SetValue(4000);
    const RECT sameValue = host.InvalidRect();
    EXPECT_TRUE(::IsRectEmpty(&sameValue)) << "the same value again needs no repaint";

    framed->SetHighlight(true);
    const RECT afterHighlight = host.InvalidRect();
    EXPECT_TRUE(::EqualRect(&afterHighlight, &framed->GetPos()));
    host.Validate();
    framed->SetHighlight(true);
    const RECT sameHighlight = host.InvalidRect();
    EXPECT_TRUE(::IsRectEmpty(&sameHighlight)) << "the same highlight again needs no repaint";
}

// One below the maximum is not yet a clip; the maximum itself is. The tick at 5000 ms comes long
// after the peak's hold of 1.5 s has ended, which shows that the indicator does not share that
// time limit and goes out only when cleared.
TEST_F(LevelMeter, TheTopLightsTheClipIndicatorInAlarmRedAndItStaysAsTheLevelFalls)
{
    const POINT clip = CentreOf(ind->GetClipRect());
    Tick(ind, 5999, 0);
    EXPECT_EQ(host.Render().At(clip.x, clip.y), 0x202020u) << "unlit below the top";
    Tick(ind, 6000, 50);
    Tick(ind, 1000, 100);
    Tick(ind, 0, 5000);
    EXPECT_TRUE(ind->IsClipLit());
    EXPECT_EQ(host.Render().At(clip.x, clip.y), 0xFF4D4Du);
    ind->ClearClip();
    EXPECT_EQ(host.Render().At(clip.x, clip.y), 0x202020u);
}

// The second tick comes 100 ms after the first, within the hold, so level and peak differ. The
// marker is 2 wide and ends at the peak's edge, 120 x 4500 / 6000 = 90, so it fills columns 88 and
// 89. The number is (4500 - 6000) / 100 = -15.0.
TEST_F(LevelMeter, ThePeakMarkerSitsAtTheHeldValueAboveTheBarAndTheNumberBesideIt)
{
    Tick(ind, 4500, 0);
    Tick(ind, 3000, 100);
    const Pixels pixels = host.Render();
    // The bar is 120 wide in rows 124..131: 3000 fills 60 columns, 4500 ends at 90.
    EXPECT_EQ(pixels.At(59, 128) >> 16, 59u + 40u) << "the bar";
    EXPECT_EQ(pixels.At(70, 128), 0x000000u) << "above the level";
    EXPECT_EQ(pixels.At(88, 128), 0xFFFFFFu) << "the marker";
    EXPECT_EQ(pixels.At(89, 128), 0xFFFFFFu) << "the marker";
    EXPECT_EQ(pixels.At(90, 128), 0x000000u);
    EXPECT_EQ(ind->GetPeakText(), L"-15.0");
    const RECT text = ind->GetPeakTextRect();
    // Counts greens of any strength, so softened glyph edges are included and the black page is
    // not. The threshold asks only that something was drawn, since the exact count depends on the
    // font.
    int green = 0;
    for (LONG y = text.top; y < text.bottom; ++y)
        for (LONG x = text.left; x < text.right; ++x) green += (pixels.At(x, y) & 0xFF00FFu) == 0 && pixels.At(x, y) != 0;
    EXPECT_GT(green, 10) << "the number is drawn in the meter's text colour";
}

// The meter tip sets no peaktextsize, so its text rectangle is empty and the peak goes to the
// tooltip with its unit added. 4766 is -12.34 dB, shown as -12.3.
TEST_F(LevelMeter, WithoutRoomForTheNumberThePeakIsTheTooltip)
{
    Tick(tip, 4766, 0);
    EXPECT_EQ(tip->GetPeakText(), L"-12.3");
    EXPECT_EQ(std::wstring(tip->GetToolTip().GetData()), L"-12.3 dBFS");
    const RECT noText = tip->GetPeakTextRect();
    EXPECT_TRUE(::IsRectEmpty(&noText));
    Tick(ind, 4766, 0);
    EXPECT_EQ(std::wstring(ind->GetToolTip().GetData()), L"") << "with room the number is drawn, not a tooltip";
}

// Both the press and the release must land on the indicator; the two mixed rows check that neither
// is enough alone.
TEST_F(LevelMeter, OnlyAClickOnTheLitIndicatorClearsIt)
{
    const POINT clip = CentreOf(ind->GetClipRect());
    const POINT bar = CentreOf(ind->GetBarRect());
    const POINT number = CentreOf(ind->GetPeakTextRect());
    const struct {
        const char* what;
        POINT press, release;
        bool litAfter;
    } clicks[] = {
        {"on the bar", bar, bar, true},
        {"on the number", number, number, true},
        {"pressed on the indicator, released on the bar", clip, bar, true},
        {"pressed on the bar, released on the indicator", bar, clip, true},
        {"on the indicator", clip, clip, false},
    };
    for (const auto& c : clicks) {
        // Lights the indicator for this row, whatever the row before left behind.
        Tick(ind, 6000, 0);
        ASSERT_TRUE(ind->IsClipLit());
        host.MoveTo(c.press.x, c.press.y);
        host.Press(c.press.x, c.press.y);
        host.MoveTo(c.release.x, c.release.y);
        host.Release(c.release.x, c.release.y);
        EXPECT_EQ(ind->IsClipLit(), c.litAfter) << c.what;
        // Lowers the level without putting out a lit indicator, so the next row's tick is a fresh
        // rise to the maximum.
        Tick(ind, 0, 0);
    }
    EXPECT_TRUE(host.notes.empty()) << "the meter sends no notifications";
}

TEST_F(LevelMeter, ATickInvalidatesOnlyWhatChangedAsOneRectangle)
{
    Tick(ind, 3000, 0);
    host.Render();
    host.Validate();
    const POINT clip = CentreOf(ind->GetClipRect());
    const POINT number = CentreOf(ind->GetPeakTextRect());
    // Taken while the peak is 3000, so this is the marker's old place, which has to be repainted
    // once the marker has moved away.
    const POINT marker = CentreOf(ind->GetPeakMarkerRect());

    Tick(ind, 3000, 300);
    EXPECT_TRUE(InvalidArea(host.GetHWND()).Empty()) << "a steady level";

    // The change reaches from the old marker at column 58 to the number's right end. It comes 600
    // ms after the number last changed, so the number may follow at once.
    Tick(ind, 6000, 600);
    {
        const InvalidArea area(host.GetHWND());
        EXPECT_TRUE(area.OneRectangle());
        EXPECT_TRUE(area.Covers(clip)) << "the indicator lights";
        EXPECT_TRUE(area.Covers(number)) << "-30.0 became 0.0";
        EXPECT_TRUE(area.Covers(marker)) << "the marker left 3000";
        EXPECT_FALSE(area.Covers(POINT{10, 128})) << "the bar below both values";
    }
    host.Validate();
    Tick(ind, 6000, 900);
    EXPECT_TRUE(InvalidArea(host.GetHWND()).Empty()) << "lit once, held once";

    // Below the held peak only the bar's band changes.
    Tick(ind, 5000, 1200);
    {
        const InvalidArea area(host.GetHWND());
        EXPECT_TRUE(area.OneRectangle());
        EXPECT_FALSE(area.Covers(clip));
        EXPECT_FALSE(area.Covers(number));
        EXPECT_TRUE(area.Covers(POINT{110, 128})) << "the band between 5000 and 6000";
        EXPECT_TRUE(area.Covers(POINT{110, 120})) << "across the whole row: a row of meters is one band of the window";
        EXPECT_FALSE(area.Covers(POINT{90, 128})) << "below the band";
    }
    host.Validate();
    // The hold ends: the marker moves and the number follows.
    Tick(ind, 5000, 2400);
    {
        const InvalidArea area(host.GetHWND());
        EXPECT_TRUE(area.OneRectangle());
        EXPECT_TRUE(area.Covers(CentreOf(ind->GetPeakMarkerRect())));
        EXPECT_TRUE(area.Covers(number));
        EXPECT_FALSE(area.Covers(POINT{90, 128})) << "below the marker";
    }
}

// The number may change again once 250 ms have passed. At 0, 250 and 500 ms the peak is 3000, 3250
// and 3500, which gives the three texts; the values between are skipped, not queued.
TEST_F(LevelMeter, TheNumberFollowsTheHeldPeakAtMostFourTimesASecond)
{
    // A rise of 50 values a tick: the held peak moves every tick, its number every fifth.
    std::vector<std::wstring> shown;
    for (int tick = 0; tick <= 10; ++tick) {
        Tick(ind, 3000 + 50 * tick, 50u * tick);
        if (shown.empty() || shown.back() != ind->GetPeakText()) shown.push_back(ind->GetPeakText());
    }
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"-30.0", L"-27.5", L"-25.0"}));
    EXPECT_EQ(ind->GetPeakValue(), 3500) << "the marker keeps up with every tick";
    Tick(ind, 3600, 550);
    EXPECT_EQ(ind->GetPeakText(), L"-25.0") << "too soon after the last change";
    // Exactly 250 ms after the change at 500 ms, which already counts as due. The value has not
    // changed since the last tick, so the text must be updated from the held peak and not only
    // when the peak moves.
    Tick(ind, 3600, 750);
    EXPECT_EQ(ind->GetPeakText(), L"-24.0") << "a steady peak the number has not shown yet shows once due";
}

// No tick follows the reset, so the text must change at once, without the 250 ms wait. The peak
// value returns to the minimum, and without a peak there is no marker to place.
TEST_F(LevelMeter, AResetForgetsClipPeakAndNumber)
{
    Tick(ind, 6000, 0);
    ind->ResetPeak();
    EXPECT_FALSE(ind->IsClipLit());
    EXPECT_EQ(ind->GetPeakText(), L"-inf");
    EXPECT_EQ(ind->GetPeakValue(), 0);
    const RECT noMarker = ind->GetPeakMarkerRect();
    EXPECT_TRUE(::IsRectEmpty(&noMarker));
}

// The meter answers to its own interface name and to those of its bases, so code that looks for a
// progress bar or a label can use it. Its class name carries the suffix UI, its interface name
// does not.
TEST_F(LevelMeter, AnswersAsALevelMeterAndAsAProgressBar)
{
    EXPECT_STREQ(h->GetClass(), L"LevelMeterUI");
    EXPECT_EQ(h->GetInterface(L"LevelMeter"), h);
    EXPECT_NE(h->GetInterface(L"Progress"), nullptr);
    EXPECT_NE(h->GetInterface(L"Label"), nullptr);
    EXPECT_EQ(h->GetInterface(L"Button"), nullptr);
    EXPECT_TRUE(host.notes.empty());
}

}  // namespace
