// Scoped clipping and the window back buffer on real device contexts: a clip
// scope limits drawing and gives back exactly the clipping it found, nested or
// not, without leaking regions; the back buffer keeps one DC and its pixels
// while the size stays and is made anew when it changes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/toolkit/render/ImageTestSupport.h"
#include "toolkit/render/CBackBuffer.h"
#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CRenderClip.h"
#include "toolkit/render/CRenderEngine.h"

namespace {

// Draws through clip scopes and a back buffer, then compares pixels, clip regions and GDI object
// counts with what was there before. ClipOf takes a snapshot of a DC's clipping and SameClip
// compares two of them, which is how the tests see that leaving a scope restores the earlier
// state. The leak tests run their code once before counting, so that objects made only on first
// use do not count as leaks. Colours here are 0xRRGGBB, as TestCanvas::Rgb reports them.
constexpr DWORD kBlack = 0, kRed = 0xFF0000;

// The DC's clip region, or nullptr when it has none.
HRGN ClipOf(HDC dc)
{
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn copies into a region that must already exist and returns 1 only when the DC has a
    // clip region. The caller owns the copy, which later changes to the DC's clipping leave
    // untouched.
    if (GetClipRgn(dc, region) == 1) return region;
    DeleteObject(region);
    return nullptr;
}

bool SameClip(HRGN a, HRGN b)
{
    // No clipping equals only no clipping; it is not the same as an empty region, which lets
    // nothing through. Handles cannot be compared otherwise, since each snapshot is a region of
    // its own.
    if (a == nullptr || b == nullptr) return a == b;
    return EqualRgn(a, b) != FALSE;
}

struct ClipCase {
    const char* before;   // the clipping the DC has before the scope
    bool round;
};

class CRenderClipOn : public testing::TestWithParam<ClipCase> {
protected:
    // None, a rectangle, or two rectangles apart.
    static void ClipBefore(HDC dc, const char* kind)
    {
        if (std::string(kind) == "none") return;
        CGdiObject<HRGN> region(CreateRectRgn(2, 2, 38, 38));
        if (std::string(kind) == "two pieces") {
            CGdiObject<HRGN> second(CreateRectRgn(30, 30, 40, 40));
            // Replaces the rectangle made above, so the pieces are 0,0 to 20,20 and 30,30 to 40,40
            // with a gap between them.
            SetRectRgn(region.Get(), 0, 0, 20, 20);
            CombineRgn(region.Get(), region.Get(), second.Get(), RGN_OR);
        }
        // The DC takes a copy of the region, so the local one may go at the end of this function.
        SelectClipRgn(dc, region.Get());
    }
};

TEST_P(CRenderClipOn, DrawsOnlyInsideAndGivesBackTheClippingItFound)
{
    TestCanvas canvas(40, 40, kBlack);
    const HDC dc = canvas.Hdc();
    ClipBefore(dc, GetParam().before);
    CGdiObject<HRGN> before(ClipOf(dc));
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    {
        const RECT inside{4, 4, 16, 16};
        // The optional lets either constructor be chosen while the clip still lives until the
        // closing brace, where its destructor restores the DC.
        std::optional<CRenderClip> clip;
        if (GetParam().round) clip.emplace(dc, inside, 4, 4);
        else clip.emplace(dc, inside);
        CRenderEngine::DrawColor(dc, RECT{0, 0, 40, 40}, 0xFF000000 | kRed);
        EXPECT_EQ(canvas.Rgb(10, 10), kRed);
        EXPECT_EQ(canvas.Rgb(3, 10), kBlack) << "left of the clip";
        EXPECT_EQ(canvas.Rgb(10, 17), kBlack) << "below it";
        // This point could be drawn on before the scope in all the cases, even in the second of
        // the two pieces, so black here shows that the scope narrowed the clipping rather than
        // adding to it.
        EXPECT_EQ(canvas.Rgb(34, 34), kBlack) << "far outside it";
    }
    CGdiObject<HRGN> after(ClipOf(dc));
    EXPECT_TRUE(SameClip(before.Get(), after.Get()));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
}

INSTANTIATE_TEST_SUITE_P(Table, CRenderClipOn,
                         testing::Values(ClipCase{"none", false}, ClipCase{"none", true},
                                         ClipCase{"a rectangle", false}, ClipCase{"a rectangle", true},
                                         ClipCase{"two pieces", false}, ClipCase{"two pieces", true}));

TEST(CRenderClip, NestedScopesGiveBackEachLevelInTurn)
{
    TestCanvas canvas(40, 40, kBlack);
    const HDC dc = canvas.Hdc();
    CGdiObject<HRGN> none(ClipOf(dc));
    ASSERT_EQ(none.Get(), nullptr);
    {
        CRenderClip outer(dc, RECT{0, 0, 30, 30});
        CGdiObject<HRGN> outerClip(ClipOf(dc));
        ASSERT_NE(outerClip.Get(), nullptr);
        {
            CRenderClip inner(dc, RECT{10, 10, 40, 40});
            RECT box{};
            GetClipBox(dc, &box);
            EXPECT_EQ(box.left, 10);
            // The inner scope asks for 10 to 40, but the outer one ends at 30, so the box runs
            // from 10 to 30: scopes intersect.
            EXPECT_EQ(box.right, 30) << "the inner clip lies within the outer one";
        }
        CGdiObject<HRGN> back(ClipOf(dc));
        EXPECT_TRUE(SameClip(outerClip.Get(), back.Get()));
    }
    CGdiObject<HRGN> end(ClipOf(dc));
    EXPECT_EQ(end.Get(), nullptr) << "no clipping is left behind";
}

TEST(CRenderClip, ReleasesTheRegionsItMakes)
{
    TestCanvas canvas(40, 40, kBlack);
    const HDC dc = canvas.Hdc();
    // Both scopes end with the lambda, the round one first, so each call covers the plain and the
    // rounded constructor as well as nesting.
    auto clipBoth = [&] {
        CRenderClip plain(dc, RECT{1, 1, 30, 30});
        CRenderClip round(dc, RECT{2, 2, 20, 20}, 3, 3);
    };
    clipBoth();
    const size_t before = CountCreatableGdiObjects();
    for (int i = 0; i < 50; ++i) clipBoth();
    EXPECT_EQ(CountCreatableGdiObjects(), before);
}

TEST(CBackBuffer, KeepsItsDcAndPixelsWhileTheSizeStaysAndIsRemadeForANewSize)
{
    CBackBuffer buffer;
    EXPECT_EQ(buffer.Get(), nullptr);
    ASSERT_TRUE(buffer.Ensure(30, 20));
    const HDC dc = buffer.Get();
    ASSERT_NE(dc, nullptr);
    CRenderEngine::DrawColor(dc, RECT{0, 0, 30, 20}, 0xFF000000 | kRed);
    ASSERT_TRUE(buffer.Ensure(30, 20));
    // The same handle must come back, and the red pixel below shows that the contents were not
    // cleared either.
    EXPECT_EQ(buffer.Get(), dc);
    // GetPixel returns a COLORREF with red in the lowest byte, so red is 0x0000FF here and not
    // kRed.
    EXPECT_EQ(GetPixel(buffer.Get(), 29, 19) & 0xFFFFFF, static_cast<COLORREF>(RGB(255, 0, 0)));

    ASSERT_TRUE(buffer.Ensure(50, 40));
    BITMAP info{};
    // Asks the bitmap selected into the DC for its size, so that Size() is not the only witness of
    // the change.
    ASSERT_NE(GetObjectW(GetCurrentObject(buffer.Get(), OBJ_BITMAP), sizeof(info), &info), 0);
    EXPECT_EQ(info.bmWidth, 50);
    EXPECT_EQ(info.bmHeight, 40);
    EXPECT_EQ(buffer.Size().cx, 50);
    EXPECT_EQ(buffer.Size().cy, 40);

    // A size without area fails and also drops the existing buffer, so a DC fetched earlier must
    // not be used after this.
    EXPECT_FALSE(buffer.Ensure(0, 40)) << "no client area";
    EXPECT_EQ(buffer.Get(), nullptr);
}

TEST(CBackBuffer, ReleasesItsBitmapAndDc)
{
    // Two sizes make each round go through both releases: the one on resizing and the one in the
    // destructor.
    auto useOne = [] {
        CBackBuffer buffer;
        buffer.Ensure(64, 64);
        buffer.Ensure(32, 32);
    };
    useOne();
    const size_t before = CountCreatableGdiObjects();
    for (int i = 0; i < 20; ++i) useOne();
    EXPECT_EQ(CountCreatableGdiObjects(), before);
}

}  // namespace
