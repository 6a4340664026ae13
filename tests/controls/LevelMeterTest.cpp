// The level meter on rendered pixels: the fore image is cropped to the value
// and stays in place, horizontally and vertically; the range is normalised
// as the progress bar does; an image that cannot be drawn is dropped; the
// highlight outline replaces the skin's border.
#include <gtest/gtest.h>

#include "tests/controls/ControlHost.h"
#include "ui/controls/CLevelMeterUI.h"

namespace {

// Each column (horizontal image) or row (vertical image) has its own colour,
// so a pixel tells which part of the image landed there.
std::uint32_t Horizontal(int x, int y) { return 0xFF000000u | (x + 40u) << 16 | 0x80u << 8 | y * 30u; }
// Adding 40 keeps row 0 from being black in this channel, and the last row, 166 + 40 = 206, still
// fits in a byte, so no two rows share a green value.
std::uint32_t Vertical(int x, int y) { return 0xFF000000u | x * 30u << 16 | (y + 40u) << 8 | 0x80u; }
// Pixels read from a rendered window are compared without alpha, so the image's alpha byte has to
// go first.
std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

const wchar_t* const kSkin = LR"(<Window size="400,200">
  <VerticalLayout name="root" bkcolor="#FF000000">
    <LevelMeter name="h" float="true" pos="0,10,167,17" foreimage="file='hbar.png'" max="6000" value="3000"/>
    <LevelMeter name="v" float="true" pos="200,10,207,177" hor="false" foreimage="file='vbar.png'"
                foreimagewidth="7" foreimageheight="167" max="6000" value="3000"/>
    <LevelMeter name="wide" float="true" pos="0,40,334,54" foreimage="file='hbar.png'"
                foreimagewidth="167" foreimageheight="7" max="6000" value="3000"/>
    <LevelMeter name="framed" float="true" pos="0,80,167,90" bordersize="1" bordercolor="#FFFF0000"
                foreimage="file='hbar.png'" value="100"/>
  </VerticalLayout>
</Window>)";

class LevelMeter : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The images are written and the resource path is set before the window opens, because the
        // skin names them by file name alone. The path is static in CPaintManagerUI, so it
        // outlasts a test and each SetUp points it at its own folder.
        ASSERT_TRUE(WritePng(images.Path() + L"hbar.png", 167, 7, &Horizontal));
        ASSERT_TRUE(WritePng(images.Path() + L"vbar.png", 7, 167, &Vertical));
        CPaintManagerUI::SetResourcePath(images.Path().c_str());
        ASSERT_TRUE(host.Open(kSkin, 400, 200));
        h = host.Find<CLevelMeterUI>(L"h");
        v = host.Find<CLevelMeterUI>(L"v");
        framed = host.Find<CLevelMeterUI>(L"framed");
        ASSERT_NE(h, nullptr);
        ASSERT_NE(v, nullptr);
        ASSERT_NE(framed, nullptr);
    }

    // Members are destroyed in reverse order, so the folder stays until the window that uses its
    // images is gone.
    TempFolder images;
    ControlHost host;
    CLevelMeterUI* h = nullptr;
    CLevelMeterUI* v = nullptr;
    CLevelMeterUI* framed = nullptr;
};

TEST_F(LevelMeter, HalfScaleRevealsTheLeftPartOfTheImageInPlace)
{
    // 167 x 3000 / 6000 = 83 columns, sized as 167 x 7 without the size attributes.
    const Pixels pixels = host.Render();
    // The meter starts at y = 10, so window row 13 is image row 3. Column 82 is the last of the 83
    // revealed and column 83 shows the background.
    EXPECT_EQ(pixels.At(0, 13), Rgb(Horizontal(0, 3)));
    EXPECT_EQ(pixels.At(82, 13), Rgb(Horizontal(82, 3)));
    EXPECT_EQ(pixels.At(83, 13), 0x000000u);
}

// The bar grows from the bottom. Row 83 of the control must show row 83 of the image: row 0 there
// would mean the image had been moved or squeezed into the visible part.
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
    // Destination column 100 falls on source column 100 x 83 / 167 = 49.7. The tolerance covers
    // the blending of neighbouring columns when the image is stretched.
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
    // 166 is the last of 167 columns, so a crop one column short would fail here.
    EXPECT_EQ(full.At(166, 13), Rgb(Horizontal(166, 3)));
}

// At the minimum the crop is empty and there is nothing to draw. That must not count as a failed
// draw, because a failed draw clears the image and the meter would then stay blank at every later
// value.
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
    // The stored value is read after painting, so it has to be limited by then. Unlimited, 9000 of
    // 6000 would ask for 250 of the image's 167 columns.
    EXPECT_EQ(h->GetValue(), 6000);
    EXPECT_EQ(pixels.At(166, 13), Rgb(Horizontal(166, 3)));
}

// The expected 1 is the minimum of 0 plus one. An empty range would leave a span of 0 to divide
// the value by.
TEST_F(LevelMeter, AMaximumNotAboveTheMinimumBecomesMinimumPlusOne)
{
    h->SetMaxValue(0);
    host.Render();
    EXPECT_EQ(h->GetMaxValue(), 1);
}

// Clearing the name keeps later paints from trying the missing file again. It does not disable the
// meter: a new name is drawn at the next paint.
TEST_F(LevelMeter, AForeImageThatCannotBeDrawnIsDroppedAfterTheFirstFailure)
{
    h->SetForeImage(L"file='missing.png'");
    host.Render();
    EXPECT_STREQ(h->GetForeImage(), L"");
    h->SetForeImage(L"file='hbar.png'");
    EXPECT_EQ(host.Render().At(10, 13), Rgb(Horizontal(10, 3)));
}

TEST_F(LevelMeter, TheHighlightOutlinesTheMeterAndSwitchingItOffRestoresTheSkinsBorder)
{
    framed->SetHighlight(true);
    const Pixels on = host.Render();
    // The meter covers rows 80 to 89, so these two pixels are its top and bottom edges, the same
    // rows the skin's one-pixel red border takes when the highlight is off.
    EXPECT_EQ(on.At(83, 80), 0xBBBBBBu);
    EXPECT_EQ(on.At(83, 89), 0xBBBBBBu);
    EXPECT_EQ(on.At(83, 85) >> 16, 83u + 40u) << "the inside is the bar";
    framed->SetHighlight(false);
    const Pixels off = host.Render();
    EXPECT_EQ(off.At(83, 80), 0xFF0000u);
}

// A meter can be set many times a second, so a repeated value must cost no paint and a new one no
// more than the meter's own rectangle.
TEST_F(LevelMeter, ANewValueOrHighlightInvalidatesOnlyTheMetersRectangleAndTheSameOneNothing)
{
    host.Render();
    host.Validate();
    h->SetValue(4000);
    const RECT afterValue = host.InvalidRect();
    EXPECT_TRUE(::EqualRect(&afterValue, &h->GetPos()));
    host.Validate();
    h->SetValue(4000);
    const RECT sameValue = host.InvalidRect();
    EXPECT_TRUE(::IsRectEmpty(&sameValue)) << "the same value again needs no repaint";

    // No Validate is needed before this: the check above has just shown that nothing is invalid,
    // so the rectangle read next comes from the highlight alone.
    framed->SetHighlight(true);
    const RECT afterHighlight = host.InvalidRect();
    EXPECT_TRUE(::EqualRect(&afterHighlight, &framed->GetPos()));
    host.Validate();
    framed->SetHighlight(true);
    const RECT sameHighlight = host.InvalidRect();
    EXPECT_TRUE(::IsRectEmpty(&sameHighlight)) << "the same highlight again needs no repaint";
}

// Code that asks for a progress bar or a label by name has to accept the meter too, while an
// unrelated name gives null.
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
