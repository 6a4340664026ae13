// The render engine on real pixels: fills, frames, text, and images placed,
// cropped, sliced, faded and clipped as their descriptions say.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/toolkit/render/ImageTestSupport.h"
#include "toolkit/render/CRenderEngine.h"

namespace {

// Expected colours are 0xRRGGBB with a zero top byte, as the tests read them back from a
// TestCanvas. Image pixels and colours handed to CRenderEngine carry alpha in that byte, so the
// same red is 0xFFFF0000 there.
constexpr DWORD kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;
constexpr DWORD kCyan = 0x00FFFF, kMagenta = 0xFF00FF, kGrey = 0x808080, kWhite = 0xFFFFFF, kBlack = 0;
// None of the image colours equals this one, so a pixel that still has it was not painted.
constexpr DWORD kBackground = 0x204060;

// Images by name for DrawImageString, decoded from PNGs made here.
class FakeImageProvider final : public IImageProvider {
public:
    // The key is the resource type, a bar and the name, with nothing before the bar for a plain
    // file; it must match the string GetImage builds. A failing ASSERT leaves only Add, and the
    // calling test runs on.
    void Add(const std::wstring& key, int width, int height, const std::vector<DWORD>& pixels)
    {
        const std::vector<unsigned char> png = MakePng(width, height, pixels);
        ASSERT_TRUE(DecodeImage(png.data(), png.size(), 0, &images_[key]));
    }
    // Logs the request before the lookup, so names that are not found are recorded too. The mask
    // is logged but is not part of the key: one image answers for every mask. Map entries stay put
    // when others are added, so the pointer returned is good as long as the provider lives.
    const TImageData* GetImage(const wchar_t* file, const wchar_t* resType, DWORD mask) override
    {
        requests.push_back(std::wstring(resType) + L"|" + file + L"|" + std::to_wstring(mask));
        const auto found = images_.find(std::wstring(resType) + L"|" + file);
        return found == images_.end() ? nullptr : &found->second.Get();
    }
    std::vector<std::wstring> requests;

private:
    std::map<std::wstring, CImageData> images_;
};

std::vector<DWORD> Opaque(std::vector<DWORD> rgb)
{
    // Without an alpha of 255 a PNG made from the plain constants would be fully transparent.
    for (DWORD& p : rgb) p |= 0xFF000000;
    return rgb;
}

// A 9 × 9 image of 3-pixel nine-slice cells, each in its own colour.
std::vector<DWORD> NineCells()
{
    const DWORD cells[3][3] = {{kRed, kCyan, kGreen}, {kGrey, kBlack, kWhite}, {kBlue, kMagenta, kYellow}};
    std::vector<DWORD> pixels;
    for (int y = 0; y < 9; ++y) {
        // Integer division picks the cell: pixel (7, 4) is cells[1][2], white.
        for (int x = 0; x < 9; ++x) pixels.push_back(0xFF000000 | cells[y / 3][x / 3]);
    }
    return pixels;
}

// 167 × 7, a horizontal scale from black to red, like a level meter's image.
std::vector<DWORD> MeterScale()
{
    std::vector<DWORD> pixels;
    for (int y = 0; y < 7; ++y) {
        // The red byte runs from 88 to 254 at x = 166, so it never spills into the alpha, and no
        // two columns share a colour.
        for (int x = 0; x < 167; ++x) pixels.push_back(0xFF000000 | (static_cast<DWORD>(x) + 88) << 16);
    }
    return pixels;
}

// Gives each test a fresh provider with four small images. A test draws a description, then reads
// single pixels with Rgb or an area with RgbIn, which lists each colour once: an area of one
// colour is compared with a list of one.
class CRenderEngineImages : public testing::Test {
protected:
    void SetUp() override
    {
        provider.Add(L"|cells.png", 9, 9, NineCells());
        provider.Add(L"|meter.png", 167, 7, MeterScale());
        provider.Add(L"PNG|125", 2, 1, Opaque({kRed, kBlue}));
        provider.Add(L"|half.png", 1, 1, {0x80FFFFFF});
    }
    // The paint rectangle is the whole canvas, so only the item, the description and a clip region
    // already on the DC limit the drawing. Tests that need a smaller paint rectangle call
    // DrawImageString themselves.
    bool Draw(TestCanvas& canvas, const RECT& item, const wchar_t* description, const wchar_t* modify = nullptr)
    {
        const RECT all{0, 0, canvas.Width(), canvas.Height()};
        return CRenderEngine::DrawImageString(canvas.Hdc(), &provider, item, all, description, modify);
    }
    FakeImageProvider provider;
};

TEST_F(CRenderEngineImages, StretchesTheWholeImageOverTheItemWithoutDest)
{
    TestCanvas canvas(40, 40, kBackground);
    // The image doubles to 18 × 18, so each cell covers 6 × 6 pixels. Pixel (11, 13) is 9 from the
    // item's left and top, the middle of the image.
    ASSERT_TRUE(Draw(canvas, RECT{2, 4, 20, 22}, L"cells.png"));
    EXPECT_EQ(canvas.Rgb(2, 4), kRed);
    EXPECT_EQ(canvas.Rgb(19, 4), kGreen);
    EXPECT_EQ(canvas.Rgb(2, 21), kBlue);
    EXPECT_EQ(canvas.Rgb(19, 21), kYellow);
    EXPECT_EQ(canvas.Rgb(11, 13), kBlack);
    EXPECT_EQ(canvas.Rgb(1, 4), kBackground);
    EXPECT_EQ(canvas.Rgb(20, 22), kBackground);
}

TEST_F(CRenderEngineImages, PlacesDestRelativeToTheItemAndCropsBySource)
{
    TestCanvas canvas(40, 40, kBackground);
    // The dest is moved by the item's corner to 12..18 across and 13..16 down. The source cuts out
    // the black and the white cell, 6 × 3 pixels like the dest, so they appear unscaled and meet
    // at x = 15.
    ASSERT_TRUE(Draw(canvas, RECT{10, 10, 30, 30}, L"file='cells.png' dest='2,3,8,6' source='3,3,9,6'"));
    EXPECT_EQ(canvas.RgbIn(RECT{12, 13, 15, 16}), std::vector<DWORD>{kBlack});
    EXPECT_EQ(canvas.RgbIn(RECT{15, 13, 18, 16}), std::vector<DWORD>{kWhite});
    EXPECT_EQ(canvas.Rgb(11, 13), kBackground);
    EXPECT_EQ(canvas.Rgb(18, 13), kBackground);
    EXPECT_EQ(canvas.Rgb(12, 16), kBackground);
}

TEST_F(CRenderEngineImages, ShowsAMeterImageUpToTheLevelAndNothingAtTheMinimum)
{
    TestCanvas canvas(167, 7, kBackground);
    const RECT item{0, 0, 167, 7};
    // Cutting dest and source to the same width keeps the scale at 1:1, so column x still has red
    // x + 88. A cut dest alone would squeeze the whole scale into 83 columns.
    ASSERT_TRUE(Draw(canvas, item, L"meter.png", L"dest='0,0,83,7' source='0,0,83,7'"));
    for (int x : {0, 40, 82}) EXPECT_EQ(canvas.Rgb(x, 3), (static_cast<DWORD>(x) + 88) << 16) << x;
    EXPECT_EQ(canvas.Rgb(83, 3), kBackground);
    EXPECT_EQ(canvas.Rgb(166, 6), kBackground);

    TestCanvas empty(167, 7, kBackground);
    EXPECT_TRUE(Draw(empty, item, L"meter.png", L"dest='0,0,0,7' source='0,0,0,7'"))
        << "an empty level is not a failure";
    EXPECT_EQ(empty.RgbIn(item), std::vector<DWORD>{kBackground});
}

TEST_F(CRenderEngineImages, DrawsOnlyInsideThePaintRectangle)
{
    TestCanvas canvas(20, 20, kBackground);
    const RECT item{0, 0, 18, 18};
    // The paint rectangle cuts the image off without changing its scale. Pixel (8, 8) comes from
    // image pixel (4, 4), black; an image squeezed into the 9 visible columns would show white
    // there.
    ASSERT_TRUE(CRenderEngine::DrawImageString(canvas.Hdc(), &provider, item, RECT{0, 0, 9, 20}, L"cells.png"));
    EXPECT_EQ(canvas.Rgb(0, 0), kRed);
    EXPECT_EQ(canvas.Rgb(8, 8), kBlack);
    EXPECT_EQ(canvas.RgbIn(RECT{9, 0, 20, 20}), std::vector<DWORD>{kBackground});

    TestCanvas untouched(20, 20, kBackground);
    // The item ends at 18, exclusive, where this paint rectangle begins. Sharing no pixel counts
    // as success with nothing to draw.
    EXPECT_TRUE(CRenderEngine::DrawImageString(untouched.Hdc(), &provider, item, RECT{18, 18, 20, 20}, L"cells.png"));
    EXPECT_EQ(untouched.RgbIn(RECT{0, 0, 20, 20}), std::vector<DWORD>{kBackground});
}

TEST_F(CRenderEngineImages, AnImageWithinThePaintRectangleStillKeepsToTheClipRegionOfTheDC)
{
    TestCanvas canvas(20, 20, kBackground);
    // Two pieces of the paint area, apart: only they may change.
    HRGN pieces = ::CreateRectRgn(0, 0, 6, 20);
    HRGN right = ::CreateRectRgn(12, 0, 20, 20);
    ::CombineRgn(pieces, pieces, right, RGN_OR);
    ::SelectClipRgn(canvas.Hdc(), pieces);
    // Draw passes the whole canvas as the paint rectangle, so only the clip region can keep
    // columns 6 to 11 unpainted. SelectClipRgn works with a copy, so the test still owns both
    // regions and deletes them.
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 18, 18}, L"cells.png"));
    ::SelectClipRgn(canvas.Hdc(), nullptr);
    ::DeleteObject(right);
    ::DeleteObject(pieces);
    EXPECT_EQ(canvas.Rgb(0, 0), kRed);
    EXPECT_EQ(canvas.Rgb(17, 17), kYellow);
    EXPECT_EQ(canvas.RgbIn(RECT{6, 0, 12, 20}), std::vector<DWORD>{kBackground});
}

TEST_F(CRenderEngineImages, AStretchedPartOfOneColourCoversJustWhatShowsOfAHugeDestination)
{
    TestCanvas canvas(30, 30, kBlack);
    // Three source pixels are spread over 8,000,000 each way, of which the paint rectangle shows
    // 10 × 10. The cells next to the source must not bleed in.
    const RECT item{-4000000, -4000000, 4000000, 4000000};
    const RECT paint{10, 10, 20, 20};
    // The cells image's centre cell is black, its right middle one white.
    ASSERT_TRUE(CRenderEngine::DrawImageString(canvas.Hdc(), &provider, item, paint,
                                               L"file='cells.png' source='6,3,9,6'"));
    EXPECT_EQ(canvas.RgbIn(paint), std::vector<DWORD>{kWhite});
    EXPECT_EQ(canvas.Rgb(9, 15), kBlack);
    EXPECT_EQ(canvas.Rgb(20, 15), kBlack);

    TestCanvas faded(30, 30, kBlack);
    ASSERT_TRUE(CRenderEngine::DrawImageString(faded.Hdc(), &provider, item, paint,
                                               L"file='cells.png' source='6,3,9,6' fade='128'"));
    // White faded by 128 over black gives about 255 * 128 / 255 = 128. The value read in the
    // middle must then fill the whole area, so no strip may be blended twice or left out.
    const DWORD grey = faded.Rgb(15, 15);
    EXPECT_NEAR(static_cast<int>(grey & 0xFF), 128, 2) << "faded, the colour is blended, not filled";
    EXPECT_EQ(faded.RgbIn(paint), std::vector<DWORD>{grey});
}

TEST_F(CRenderEngineImages, KeepsNineSliceCornersUnscaledAndStretchesTheRest)
{
    TestCanvas canvas(40, 30, kBackground);
    // Taking 3 pixels at each side of 30 × 21 leaves a centre of 24 × 15. The top and bottom edges
    // stretch only across and the side edges only down. Each part has its own colour, so a
    // boundary off by one pixel adds a second colour to a list below.
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 30, 21}, L"file='cells.png' corner='3,3,3,3'"));
    EXPECT_EQ(canvas.RgbIn(RECT{0, 0, 3, 3}), std::vector<DWORD>{kRed});
    EXPECT_EQ(canvas.RgbIn(RECT{27, 0, 30, 3}), std::vector<DWORD>{kGreen});
    EXPECT_EQ(canvas.RgbIn(RECT{0, 18, 3, 21}), std::vector<DWORD>{kBlue});
    EXPECT_EQ(canvas.RgbIn(RECT{27, 18, 30, 21}), std::vector<DWORD>{kYellow});
    EXPECT_EQ(canvas.RgbIn(RECT{3, 0, 27, 3}), std::vector<DWORD>{kCyan});
    EXPECT_EQ(canvas.RgbIn(RECT{3, 18, 27, 21}), std::vector<DWORD>{kMagenta});
    EXPECT_EQ(canvas.RgbIn(RECT{0, 3, 3, 18}), std::vector<DWORD>{kGrey});
    EXPECT_EQ(canvas.RgbIn(RECT{27, 3, 30, 18}), std::vector<DWORD>{kWhite});
    EXPECT_EQ(canvas.RgbIn(RECT{3, 3, 27, 18}), std::vector<DWORD>{kBlack});
    EXPECT_EQ(canvas.Rgb(30, 10), kBackground);
}

TEST_F(CRenderEngineImages, LeavesTheCentreOutForAHole)
{
    TestCanvas canvas(30, 21, kBackground);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 30, 21}, L"file='cells.png' corner='3,3,3,3' hole='true'"));
    EXPECT_EQ(canvas.RgbIn(RECT{3, 3, 27, 18}), std::vector<DWORD>{kBackground});
    EXPECT_EQ(canvas.RgbIn(RECT{3, 0, 27, 3}), std::vector<DWORD>{kCyan});
    EXPECT_EQ(canvas.RgbIn(RECT{0, 3, 3, 18}), std::vector<DWORD>{kGrey});
}

TEST_F(CRenderEngineImages, ShrinksCornersInProportionWhenTheDestIsTooSmall)
{
    TestCanvas canvas(4, 9, kBackground);
    // The corners ask for 3 + 3 = 6 columns but have 4, so each gets 3 * 4 / 6 = 2 and nothing is
    // left between them. The height of 9 holds both corners, so the rows are not shrunk.
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 4, 9}, L"file='cells.png' corner='3,3,3,3'"));
    EXPECT_EQ(canvas.RgbIn(RECT{0, 0, 2, 3}), std::vector<DWORD>{kRed});
    EXPECT_EQ(canvas.RgbIn(RECT{2, 0, 4, 3}), std::vector<DWORD>{kGreen});
}

TEST_F(CRenderEngineImages, BlendsByFadeAndByTheImagesOwnAlpha)
{
    TestCanvas canvas(10, 10, kBlack);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 5, 5}, L"file='cells.png' source='0,0,3,3' fade='128'"));
    const DWORD faded = canvas.Rgb(2, 2);
    // Red sits above bit 16, so the shift isolates it; one step either way is allowed for
    // rounding.
    EXPECT_NEAR(static_cast<int>(faded >> 16), 128, 1);
    EXPECT_EQ(faded & 0xFFFF, 0u);

    TestCanvas white(4, 4, kBlack);
    ASSERT_TRUE(Draw(white, RECT{0, 0, 4, 4}, L"half.png"));
    EXPECT_NEAR(static_cast<int>(white.Rgb(1, 1) & 0xFF), 128, 1);

    TestCanvas invisible(4, 4, kBlack);
    EXPECT_TRUE(Draw(invisible, RECT{0, 0, 4, 4}, L"cells.png fade='0'"));
    EXPECT_EQ(invisible.RgbIn(RECT{0, 0, 4, 4}), std::vector<DWORD>{kBlack});
}

TEST_F(CRenderEngineImages, RepeatsATiledImageInsteadOfStretchingIt)
{
    TestCanvas canvas(7, 3, kBackground);
    ASSERT_TRUE(Draw(canvas, RECT{0, 0, 7, 3}, L"res='125' restype='PNG' xtiled='true'"));
    // Three full copies of the 2-pixel image fill x = 0 to 5, and the fourth is cut after its red
    // pixel.
    for (int x = 0; x < 7; ++x) EXPECT_EQ(canvas.Rgb(x, 0), x % 2 == 0 ? kRed : kBlue) << x;
    EXPECT_EQ(canvas.Rgb(6, 2), kRed) << "stretched vertically";

    TestCanvas both(4, 4, kBackground);
    ASSERT_TRUE(Draw(both, RECT{0, 0, 4, 4}, L"res='125' restype='PNG' xtiled='true' ytiled='true'"));
    EXPECT_EQ(both.Rgb(2, 3), kRed);
    EXPECT_EQ(both.Rgb(3, 3), kBlue);
}

// A skin may give an image any destination: only what shows is drawn, and
// sums near the end of int neither wrap nor loop forever.
TEST_F(CRenderEngineImages, DrawsOnlyWhatShowsOfAHugeOrFarAwayDestination)
{
    // Two neighbouring pixels tell which tile pixel comes first. From a left edge of -2147483647
    // to x = 0 the distance is odd, so blue is expected before red.
    struct HugeCase {
        const wchar_t* description;
        DWORD first;   // at (0, 0)
        DWORD second;  // at (1, 0)
    };
    const HugeCase cases[] = {
        {L"res='125' restype='PNG' xtiled='true' ytiled='true' dest='0,0,1000000000,1000000000'", kRed, kBlue},
        {L"res='125' restype='PNG' xtiled='true' ytiled='true' dest='0,0,2147483647,2147483647'", kRed, kBlue},
        // The tiles are counted from the far-away left edge: an odd number of pixels.
        {L"res='125' restype='PNG' xtiled='true' dest='-2147483647,-2147483647,2147483647,2147483647'", kBlue, kRed},
        {L"file='cells.png' source='0,0,3,3' dest='0,0,2147483647,2147483647'", kRed, kRed},
        // Stretched across all of int, the item's corner is the middle of the image.
        {L"file='cells.png' source='0,0,9,3' dest='-2147483647,0,2147483647,9'", kCyan, kCyan},
        {L"file='cells.png' corner='3,3,3,3' xtiled='true' ytiled='true' dest='0,0,2147483647,2147483647'", kRed, kRed},
    };
    for (const HugeCase& c : cases) {
        TestCanvas canvas(7, 3, kBackground);
        ASSERT_TRUE(Draw(canvas, RECT{0, 0, 7, 3}, c.description)) << testing::PrintToString(std::wstring(c.description));
        EXPECT_EQ(canvas.Rgb(0, 0), c.first) << testing::PrintToString(std::wstring(c.description));
        EXPECT_EQ(canvas.Rgb(1, 0), c.second) << testing::PrintToString(std::wstring(c.description));
    }
    // An item near the end of int with a destination beyond it.
    TestCanvas canvas(4, 4, kBackground);
    // 2147483000 + 2147483647 is 4294966647, which does not fit in a 32-bit int. Item and paint
    // rectangle also lie far outside the canvas, so success is expected without a changed pixel.
    const RECT distant{2147483000, 2147483000, 2147483640, 2147483640};
    EXPECT_TRUE(CRenderEngine::DrawImageString(canvas.Hdc(), &provider, distant, distant,
                                               L"res='125' restype='PNG' xtiled='true' dest='0,0,2147483647,10'"));
    EXPECT_EQ(canvas.RgbIn(RECT{0, 0, 4, 4}), std::vector<DWORD>{kBackground});
}

TEST_F(CRenderEngineImages, AsksTheProviderForFileOrResourceWithTheMask)
{
    TestCanvas canvas(4, 4, kBackground);
    EXPECT_TRUE(Draw(canvas, RECT{0, 0, 4, 4}, L"file='cells.png' mask='#FFFF00FF'"));
    EXPECT_TRUE(Draw(canvas, RECT{0, 0, 4, 4}, L"res='125' restype='PNG'"));
    EXPECT_TRUE(Draw(canvas, RECT{0, 0, 4, 4}, L"cells.png"));
    // The masks are in decimal: 0xFFFF00FF is 4294902015, and 0 means none was given. Comparing
    // the whole list also catches a provider asked twice for one draw.
    EXPECT_EQ(provider.requests, (std::vector<std::wstring>{L"|cells.png|4294902015", L"PNG|125|0", L"|cells.png|0"}));
}

struct FailureCase {
    const wchar_t* description;
    const wchar_t* modify;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class AnImageThatCannotBeDrawn : public CRenderEngineImages, public testing::WithParamInterface<FailureCase> {};

TEST_P(AnImageThatCannotBeDrawn, ReportsFailureAndDrawsNothing)
{
    TestCanvas canvas(20, 20, kBackground);
    EXPECT_FALSE(Draw(canvas, RECT{0, 0, 20, 20}, GetParam().description, GetParam().modify));
    EXPECT_EQ(canvas.RgbIn(RECT{0, 0, 20, 20}), std::vector<DWORD>{kBackground});
}

// A source from x = 9 starts just past the 9-pixel image, and corners of 5 + 5 need 10 pixels.
// 2147483647 twice would wrap to -2 in 32 bits and seem to fit. Reversed edges fail, unlike the
// zero-width dest of the meter test, which succeeds.
INSTANTIATE_TEST_SUITE_P(Table, AnImageThatCannotBeDrawn, testing::Values(
    FailureCase{L"missing.png", nullptr},
    FailureCase{L"", nullptr},
    FailureCase{L"file='cells.png' fade='999'", nullptr},
    FailureCase{L"cells.png", L"dest='0,0,5'"},
    FailureCase{L"cells.png", L"other.png"},
    FailureCase{L"file='cells.png' source='9,0,12,5'", nullptr},
    FailureCase{L"file='cells.png' source='0,20,5,25'", nullptr},
    FailureCase{L"file='cells.png' source='5,0,2,5'", nullptr},
    FailureCase{L"file='cells.png' dest='10,0,5,5'", nullptr},
    FailureCase{L"file='cells.png' corner='5,0,5,0'", nullptr},
    FailureCase{L"file='cells.png' corner='2147483647,0,2147483647,0'", nullptr},
    FailureCase{L"file='cells.png' corner='0,2147483647,0,2147483647'", nullptr}));

TEST(CRenderEngine, CannotDrawWithoutAnImageOrAProvider)
{
    TestCanvas canvas(4, 4, kBackground);
    const RECT all{0, 0, 4, 4};
    EXPECT_FALSE(CRenderEngine::DrawImage(canvas.Hdc(), TImageData{}, all, all, TImageDescription{}));
    EXPECT_FALSE(CRenderEngine::DrawImageString(canvas.Hdc(), nullptr, all, all, L"cells.png"));
}

TEST(CRenderEngine, FillsOpaqueColoursExactlyAndBlendsTranslucentOnes)
{
    TestCanvas canvas(10, 10, kBlack);
    // Right and bottom edges are exclusive, so the fill covers 2 to 4 each way and (5, 4) stays
    // black.
    CRenderEngine::DrawColor(canvas.Hdc(), RECT{2, 2, 5, 5}, 0xFF00FF00);
    EXPECT_EQ(canvas.RgbIn(RECT{2, 2, 5, 5}), std::vector<DWORD>{kGreen});
    EXPECT_EQ(canvas.Rgb(1, 2), kBlack);
    EXPECT_EQ(canvas.Rgb(5, 4), kBlack);

    CRenderEngine::DrawColor(canvas.Hdc(), RECT{6, 6, 9, 9}, 0x80FFFFFF);
    EXPECT_NEAR(static_cast<int>(canvas.Rgb(7, 7) & 0xFF), 128, 1);
    CRenderEngine::DrawColor(canvas.Hdc(), RECT{0, 0, 10, 10}, 0x00FFFFFF);
    EXPECT_EQ(canvas.Rgb(0, 0), kBlack);
}

TEST(CRenderEngine, DrawsGradientsSmoothOrInBands)
{
    TestCanvas canvas(30, 11, kBackground);
    // The true makes the colour run downwards, and the final 0 asks for a smooth run. Row y of 11
    // gets 255 * y / 10, so the first and last rows hit the end colours exactly and row 5 gets
    // 127.5, cut to 0x7F.
    CRenderEngine::DrawGradient(canvas.Hdc(), RECT{0, 0, 10, 11}, 0xFF000000, 0xFFFFFFFF, true, 0);
    EXPECT_EQ(canvas.Rgb(5, 0), kBlack);
    EXPECT_EQ(canvas.Rgb(5, 10), kWhite);
    EXPECT_EQ(canvas.Rgb(5, 5) & 0xFF, 0x7Fu);

    CRenderEngine::DrawGradient(canvas.Hdc(), RECT{10, 0, 20, 11}, 0xFFFF0000, 0xFF0000FF, false, 0);
    EXPECT_EQ(canvas.Rgb(10, 4), kRed);
    EXPECT_EQ(canvas.Rgb(19, 4), kBlue);

    // Two bands show just the two end colours, with no mixture between them.
    CRenderEngine::DrawGradient(canvas.Hdc(), RECT{20, 0, 30, 11}, 0xFF000000, 0xFFFFFFFF, true, 2);
    EXPECT_EQ(canvas.RgbIn(RECT{20, 0, 30, 11}), (std::vector<DWORD>{kBlack, kWhite}));
}

TEST(CRenderEngine, DrawsFramesInsideTheRectangle)
{
    TestCanvas canvas(20, 20, kBlack);
    // The left side takes columns 2 and 3 and the right side 10 and 11; column 4 is already
    // interior and must stay untouched.
    CRenderEngine::DrawRect(canvas.Hdc(), RECT{2, 2, 12, 12}, 2, 0xFFFF0000);
    EXPECT_EQ(canvas.Rgb(2, 6), kRed);
    EXPECT_EQ(canvas.Rgb(3, 6), kRed);
    EXPECT_EQ(canvas.Rgb(4, 6), kBlack);
    EXPECT_EQ(canvas.Rgb(11, 11), kRed);
    EXPECT_EQ(canvas.Rgb(12, 11), kBlack);
    EXPECT_EQ(canvas.Rgb(1, 2), kBlack);

    CRenderEngine::DrawRoundRect(canvas.Hdc(), RECT{0, 12, 20, 20}, 1, 6, 6, 0xFF00FF00);
    EXPECT_EQ(canvas.Rgb(10, 12), kGreen);
    EXPECT_EQ(canvas.Rgb(0, 12), kBlack) << "the corner is rounded off";

    // A thickness of 0 and an alpha of 0 each draw nothing. The frames above do not reach this
    // area, so it must still be all black.
    CRenderEngine::DrawRect(canvas.Hdc(), RECT{14, 0, 20, 6}, 0, 0xFFFFFFFF);
    CRenderEngine::DrawRect(canvas.Hdc(), RECT{14, 0, 20, 6}, 1, 0x00FFFFFF);
    EXPECT_EQ(canvas.RgbIn(RECT{14, 0, 20, 6}), std::vector<DWORD>{kBlack});
}

TEST(CRenderEngine, DrawsLinesWithoutTheirEndPoint)
{
    TestCanvas canvas(12, 8, kBlack);
    // The rectangle is read as two points, (2, 5) and (8, 5); as an area it would be empty. Pixels
    // 2 to 7 are drawn and the end point is left out, as with LineTo in GDI.
    CRenderEngine::DrawLine(canvas.Hdc(), RECT{2, 5, 8, 5}, 1, 0xFF0000FF);
    EXPECT_EQ(canvas.RgbIn(RECT{2, 5, 8, 6}), std::vector<DWORD>{kBlue});
    EXPECT_EQ(canvas.Rgb(8, 5), kBlack);
    EXPECT_EQ(canvas.Rgb(1, 5), kBlack);
    EXPECT_EQ(canvas.Rgb(4, 4), kBlack);
}

TEST(CRenderEngine, DrawsTextInItsColourAndMeasuresItWithoutDrawing)
{
    TestCanvas canvas(120, 30, kBlack);
    // Without antialiasing the glyph pixels take the exact text colour, which the search for pure
    // yellow below depends on.
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, L"DejaVu Sans");
    const RECT area{0, 0, 120, 30};
    RECT needed{};
    CRenderEngine::DrawText(canvas.Hdc(), area, L"Mixer", 0xFFFFFFFF, font, DT_SINGLELINE | DT_CALCRECT, &needed);
    EXPECT_EQ(canvas.RgbIn(area), std::vector<DWORD>{kBlack});
    EXPECT_GT(needed.right - needed.left, 20);
    EXPECT_LT(needed.right - needed.left, 100);
    EXPECT_GE(needed.bottom - needed.top, 14);

    CRenderEngine::DrawText(canvas.Hdc(), area, L"Mixer", 0xFFFFFF00, font, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    const std::vector<DWORD> inText = canvas.RgbIn(RECT{0, 0, needed.right, 30});
    EXPECT_NE(std::find(inText.begin(), inText.end(), kYellow), inText.end());
    // Two pixels past the measured width leave room for a glyph that overhangs.
    EXPECT_EQ(canvas.RgbIn(RECT{needed.right + 2, 0, 120, 30}), std::vector<DWORD>{kBlack});
    DeleteObject(font);
}

// Everything a call selects or sets on the DC is put back.
TEST_F(CRenderEngineImages, LeavesTheDeviceContextAsItFoundIt)
{
    TestCanvas canvas(40, 40, kBlack);
    const HDC dc = canvas.Hdc();
    HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"DejaVu Sans");
    // Text colour, background colour and position differ from the defaults of a new DC, so a call
    // that resets them instead of restoring them is caught too.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(4, 5, 6));
    MoveToEx(dc, 7, 8, nullptr);
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ currentFont = GetCurrentObject(dc, OBJ_FONT);
    const HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
    const RECT all{0, 0, 40, 40};

    CRenderEngine::DrawColor(dc, RECT{0, 0, 5, 5}, 0xFF123456);
    CRenderEngine::DrawColor(dc, RECT{0, 0, 5, 5}, 0x80123456);
    CRenderEngine::DrawGradient(dc, all, 0x80000000, 0xFFFFFFFF, false, 0);
    CRenderEngine::DrawLine(dc, all, 2, 0xFFFFFFFF, PS_DOT);
    CRenderEngine::DrawRect(dc, all, 1, 0xFFFFFFFF);
    CRenderEngine::DrawRoundRect(dc, all, 2, 4, 4, 0xFFFFFFFF);
    CRenderEngine::DrawText(dc, all, L"text", 0xFFFFFFFF, font, DT_WORDBREAK);
    // The paint rectangle is smaller than the canvas, so the image has to be cut off at 20. A clip
    // left on the DC would show as a right edge of 20 instead of 40 below.
    EXPECT_TRUE(CRenderEngine::DrawImageString(dc, &provider, all, RECT{0, 0, 20, 20}, L"file='cells.png' corner='3,3,3,3'"));

    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
    POINT position{};
    GetCurrentPositionEx(dc, &position);
    EXPECT_EQ(position.x, 7);
    EXPECT_EQ(position.y, 8);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), currentFont);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
    RECT clip{};
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, 40) << "no clipping is left behind";
    DeleteObject(font);
}

TEST_F(CRenderEngineImages, ReleasesEveryGdiObjectItCreates)
{
    TestCanvas canvas(40, 40, kBlack);
    const HDC dc = canvas.Hdc();
    const RECT all{0, 0, 40, 40};
    // Covers opaque and translucent fills, a null font and an image that is not found, so the
    // failure path is checked for leaks along with the normal ones. The results are ignored on
    // purpose, as only the object count matters.
    auto drawEverything = [&] {
        CRenderEngine::DrawColor(dc, all, 0xFF123456);
        CRenderEngine::DrawColor(dc, all, 0x80123456);
        CRenderEngine::DrawGradient(dc, all, 0x80000000, 0xFFFFFFFF, true, 4);
        CRenderEngine::DrawLine(dc, all, 1, 0xFFFFFFFF);
        CRenderEngine::DrawRect(dc, all, 1, 0xFFFFFFFF);
        CRenderEngine::DrawRoundRect(dc, all, 1, 4, 4, 0xFFFFFFFF);
        CRenderEngine::DrawText(dc, all, L"text", 0xFFFFFFFF, nullptr, 0);
        Draw(canvas, all, L"file='cells.png' corner='3,3,3,3' xtiled='true'");
        Draw(canvas, all, L"missing.png");
    };
    drawEverything(); // anything created once and kept on purpose is made now
    const size_t before = CountCreatableGdiObjects();
    // Repeating the round adds up even a leak of one object each time, and the count must come out
    // equal, not just close.
    for (int i = 0; i < 20; ++i) drawEverything();
    EXPECT_EQ(CountCreatableGdiObjects(), before);
}

} // namespace
