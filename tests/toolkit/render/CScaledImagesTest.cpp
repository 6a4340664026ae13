// Skin images at a window's scale: the display-scale arithmetic, the 2× set
// chosen above 1.25× (a hard edge stays one pixel step wide), other scales
// resampled from the nearest set, and descriptions scaled with them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "ImageTestSupport.h"
#include "TestFolder.h"
#include "toolkit/base/CDpiScale.h"
#include "toolkit/base/CSkinResources.h"
#include "toolkit/render/CImageCache.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/render/CScaledImages.h"
#include "toolkit/render/ImageResample.h"

namespace {

constexpr DWORD kBlack = 0xFF000000;
constexpr DWORD kWhite = 0xFFFFFFFF;

// A square image, black on the left half and white on the right, with a hard edge.
std::vector<unsigned char> EdgePng(int side)
{
    std::vector<DWORD> pixels(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) pixels[static_cast<size_t>(y) * side + x] = x < side / 2 ? kBlack : kWhite;
    }
    return MakePng(side, side, pixels);
}

// Pixels along a row that are neither black nor white: how wide the edge is drawn.
int BlendedPixelsInRow(const TestCanvas& canvas, int y)
{
    int blended = 0;
    for (int x = 0; x < canvas.Width(); ++x) {
        const DWORD rgb = canvas.Rgb(x, y);
        if (rgb != (kBlack & 0xFFFFFF) && rgb != (kWhite & 0xFFFFFF)) ++blended;
    }
    return blended;
}

class ScaledImages : public ::testing::Test {
protected:
    void SetUp() override { CSkinResources::SetResourcePath(folder.PathOf(L"").c_str()); }
    void TearDown() override { CSkinResources::SetResourcePath(L""); }

    // Draws the whole image over a canvas of its size at the scale.
    int DrawnEdgeWidth(const CDpiScale& scale, int side1x)
    {
        images.SetScale(scale);
        const int side = scale.Scale(side1x);
        TestCanvas canvas(side, side, 0xFF808080);
        const RECT all = {0, 0, side, side};
        EXPECT_TRUE(CRenderEngine::DrawImageString(canvas.Hdc(), &images, all, all, L"edge.png"));
        return BlendedPixelsInRow(canvas, side / 2);
    }

    TestFolder folder;
    CImageCache decoded;
    CScaledImages images{decoded};
};

}  // namespace

TEST(DpiScale, ScalesSkinUnitsToDevicePixelsRoundingToTheNearest)
{
    struct Case {
        int dpi;
        double fit;
        int value;
        int scaled;
        int density;
    };
    const Case cases[] = {
        {96, 1.0, 33, 33, 1},    {120, 1.0, 33, 41, 1},  {144, 1.0, 33, 50, 2},   {192, 1.0, 33, 66, 2},
        {144, 1.0, -3, -5, 2},   {120, 1.0, 1, 1, 1},    {192, 0.5, 33, 33, 1},   {120, 1366.0 / 1550, 1240, 1366, 1},
        {96, 0.0, 10, 10, 1},    {96, 2.0, 10, 10, 1},   {9600, 1.0, 10, 80, 2},  {0, 1.0, 96, 24, 1},
    };
    for (const Case& c : cases) {
        const CDpiScale scale(c.dpi, c.fit);
        EXPECT_EQ(scale.Scale(c.value), c.scaled) << c.dpi << " dpi, fit " << c.fit << ", " << c.value;
        EXPECT_EQ(scale.GetImageDensity(), c.density) << c.dpi << " dpi, fit " << c.fit;
        EXPECT_EQ(scale.Unscale(scale.Scale(c.value)), c.value) << c.dpi << " dpi, fit " << c.fit;
    }
    const CDpiScale oneAndAHalf(144);
    const RECT inset = oneAndAHalf.Deflate({10, 20, 110, 120}, {2, 3, 4, 5});
    EXPECT_EQ(inset.left, 13);
    EXPECT_EQ(inset.top, 25);
    EXPECT_EQ(inset.right, 104);
    EXPECT_EQ(inset.bottom, 112);
}

TEST(DpiScale, NamesTheDenseImageBesideTheOneTimesImage)
{
    EXPECT_EQ(CScaledImages::DenseImageName(L"images/knob.png", 2), L"images/knob@2x.png");
    EXPECT_EQ(CScaledImages::DenseImageName(L"images\\knob.png", 1), L"images\\knob.png");
    EXPECT_EQ(CScaledImages::DenseImageName(L"128", 2), L"128@2x");
    EXPECT_EQ(CScaledImages::DenseImageName(L"v1.0/knob", 2), L"v1.0/knob@2x");
}

TEST(DpiScale, ResamplingKeepsAUniformImageAndAveragesWhatItReduces)
{
    const std::vector<uint32_t> grey(16, 0xFF404040);
    for (const auto& [w, h] : {std::pair{2, 2}, std::pair{6, 5}, std::pair{1, 9}}) {
        const std::vector<uint32_t> out = ResamplePixels(grey.data(), 4, 4, w, h);
        ASSERT_EQ(out.size(), static_cast<size_t>(w) * h);
        for (uint32_t p : out) EXPECT_EQ(p, 0xFF404040u) << w << "x" << h;
    }
    // Black and white columns reduced to half: every pixel is their mean.
    const std::vector<uint32_t> stripes = {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF};
    for (uint32_t p : ResamplePixels(stripes.data(), 4, 1, 2, 1)) EXPECT_NEAR(static_cast<int>(p & 0xFF), 128, 2);
    // Premultiplied: no colour exceeds its alpha.
    const std::vector<uint32_t> edge = {0x00000000, 0xFFFFFFFF};
    for (uint32_t p : ResamplePixels(edge.data(), 2, 1, 5, 1)) EXPECT_LE(p & 0xFF, p >> 24);
    EXPECT_TRUE(ResamplePixels(grey.data(), 4, 4, 0, 3).empty());
}

TEST_F(ScaledImages, AboveOneAndAQuarterTheTwoTimesImageKeepsAHardEdgeOneStepWide)
{
    folder.Write(L"edge.png", EdgePng(16));
    folder.Write(L"edge@2x.png", EdgePng(32));
    EXPECT_EQ(DrawnEdgeWidth(CDpiScale(192), 16), 0);
    // Three quarters of the 2× image: the edge falls on a pixel boundary or
    // blends one pixel, never more.
    EXPECT_LE(DrawnEdgeWidth(CDpiScale(144), 16), 1);
    const TImageData* image = images.GetImage(L"edge.png", L"", 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 24);
    EXPECT_EQ(image->height, 24);
}

TEST_F(ScaledImages, WithoutATwoTimesImageTheOneTimesImageIsEnlargedSmoothly)
{
    folder.Write(L"edge.png", EdgePng(16));
    // The 1× edge made twice as large is a blend across more than one pixel:
    // what a screen shows when the 2× set is missing.
    EXPECT_GE(DrawnEdgeWidth(CDpiScale(192), 16), 2);
    const TImageData* image = images.GetImage(L"edge.png", L"", 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 32);
    // At 1× the decoded image itself is drawn.
    images.SetScale(CDpiScale());
    EXPECT_EQ(images.GetImage(L"edge.png", L"", 0), decoded.GetImage(L"edge.png", L"", 0));
}

TEST_F(ScaledImages, DescriptionsAreScaledWithTheirImage)
{
    folder.Write(L"edge.png", EdgePng(16));
    folder.Write(L"edge@2x.png", EdgePng(32));
    images.SetScale(CDpiScale(192));
    // The right half of the image (white), placed at 4,4 in skin units.
    TestCanvas canvas(60, 60, 0xFF808080);
    const RECT all = {0, 0, 60, 60};
    ASSERT_TRUE(CRenderEngine::DrawImageString(canvas.Hdc(), &images, all, all,
                                               L"file='edge.png' source='8,0,16,16' dest='4,4,12,20'"));
    EXPECT_EQ(canvas.Rgb(7, 7), 0x808080u);
    EXPECT_EQ(canvas.Rgb(8, 8), 0xFFFFFFu);
    EXPECT_EQ(canvas.Rgb(23, 39), 0xFFFFFFu);
    EXPECT_EQ(canvas.Rgb(24, 40), 0x808080u);
    // A modifier is in device pixels already: dest 0,0,8,8 covers 8 pixels.
    TestCanvas second(60, 60, 0xFF808080);
    ASSERT_TRUE(CRenderEngine::DrawImageString(second.Hdc(), &images, all, all, L"file='edge.png' source='8,0,16,16'",
                                               L"dest='0,0,8,8'"));
    EXPECT_EQ(second.Rgb(7, 7), 0xFFFFFFu);
    EXPECT_EQ(second.Rgb(8, 8), 0x808080u);
}
