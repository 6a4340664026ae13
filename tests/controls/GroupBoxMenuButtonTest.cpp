// The group box's frame and title gap on rendered pixels, its attributes,
// and the menu button taking the focus from the pointer alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/controls/ControlHost.h"
#include "toolkit/controls/CButtonUI.h"
#include "ui/controls/CGroupBoxUI.h"
#include "ui/controls/CMenuButtonUI.h"

namespace {

// Runs group boxes and a menu button in a real host window. The fixture opens this skin anew for
// each test and looks up its four controls; the tests then read rendered pixels, set attributes or
// send mouse input. Positions in the tests are the ones in this text, so moving a control here
// means changing them too. The black page makes the red frames and the white title easy to tell
// apart.
const wchar_t* const kSkin = LR"(<Window size="400,200">
  <Font name="DejaVu Sans" size="12" default="true"/>
  <VerticalLayout name="root" bkcolor="#FF000000">
    <GroupBox name="plain" float="true" pos="10,10,210,110" bordersize="1" bordercolor="#FFFF0000"/>
    <GroupBox name="titled" float="true" pos="10,120,210,190" bordersize="1" bordercolor="#FFFF0000"
              borderround="4,4" text="Inputs" textcolor="#FFFFFFFF"/>
    <Button name="other" float="true" pos="250,100,330,130" text="Other"/>
    <MenuButton name="menu" float="true" pos="250,10,330,40" text="Menu"/>
  </VerticalLayout>
</Window>)";

// Accepts darker reds as well, since smoothed corners blend with the black page. Green and blue
// are compared as one number, which keeps green at 0x40 or less: white and black both fail.
bool IsRed(std::uint32_t rgb) { return (rgb >> 16) > 0x80 && (rgb & 0xFFFF) < 0x4040; }

class GroupBoxAndMenuButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies use the
        // pointers without checking them again.
        ASSERT_TRUE(host.Open(kSkin, 400, 200));
        plain = host.Find<CGroupBoxUI>(L"plain");
        titled = host.Find<CGroupBoxUI>(L"titled");
        menu = host.Find<CMenuButtonUI>(L"menu");
        other = host.Find<CButtonUI>(L"other");
        ASSERT_NE(plain, nullptr);
        ASSERT_NE(titled, nullptr);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(other, nullptr);
    }

    ControlHost host;
    // Borrowed from the host's tree. Find casts without a check of the class, so each type here
    // has to match the element in the skin.
    CGroupBoxUI* plain = nullptr;
    CGroupBoxUI* titled = nullptr;
    CMenuButtonUI* menu = nullptr;
    CButtonUI* other = nullptr;
};

TEST_F(GroupBoxAndMenuButton, AnEmptyTitleLeavesAFivePixelGapInTheTopEdge)
{
    const Pixels pixels = host.Render();
    // No rounding: the top edge is at 10 + 0 / 2 + 2 = 12, broken from 21 to 25.
    EXPECT_TRUE(IsRed(pixels.At(15, 12)));
    EXPECT_TRUE(IsRed(pixels.At(20, 12)));
    // The left part is drawn up to but not including its end at 10 + 13 - 2 = 21; the right part
    // includes its start at 10 + 13 + 3 = 26.
    for (int x = 21; x <= 25; ++x) EXPECT_EQ(pixels.At(x, 12), 0x000000u) << x;
    EXPECT_TRUE(IsRed(pixels.At(26, 12)));
    EXPECT_TRUE(IsRed(pixels.At(200, 12)));
}

TEST_F(GroupBoxAndMenuButton, WithoutRoundingTheEdgesMeetAtTheCorners)
{
    const Pixels pixels = host.Render();
    EXPECT_TRUE(IsRed(pixels.At(10, 12)));
    EXPECT_TRUE(IsRed(pixels.At(10, 60)));
    // Right and bottom are exclusive in the box's rectangle, so the edges are drawn at 209 and
    // 109.
    EXPECT_TRUE(IsRed(pixels.At(209, 60)));
    EXPECT_TRUE(IsRed(pixels.At(100, 109)));
    EXPECT_EQ(pixels.At(100, 60), 0x000000u);
}

TEST_F(GroupBoxAndMenuButton, TheTitleSitsInAGapOfTheTopEdgeThatRunsThroughItsMiddle)
{
    const Pixels pixels = host.Render();
    const SIZE title = titled->GetTitleSize();
    ASSERT_GT(title.cx, 10);
    ASSERT_GT(title.cy, 5);
    // The title's size depends on the font, so the expected positions are worked out from the
    // measured size. A height of 15 would put the edge at 120 + 7 + 2 = 129.
    const int y0 = 120 + title.cy / 2 + 2;
    const int titleLeft = 10 + 4 + 13;
    EXPECT_TRUE(IsRed(pixels.At(titleLeft - 3, y0)));
    EXPECT_FALSE(IsRed(pixels.At(titleLeft - 2, y0)));
    EXPECT_FALSE(IsRed(pixels.At(titleLeft + title.cx + 2, y0)));
    EXPECT_TRUE(IsRed(pixels.At(titleLeft + title.cx + 3, y0)));
    // The title's brush is white at alpha 254: its fully covered pixels over
    // black are 0xFEFEFE, never pure white.
    std::uint32_t brightest = 0;
    for (int x = titleLeft; x < titleLeft + title.cx; ++x)
        for (int y = 120; y < 120 + title.cy; ++y) brightest = std::max(brightest, pixels.At(x, y));
    EXPECT_EQ(brightest, 0xFEFEFEu);
}

TEST_F(GroupBoxAndMenuButton, RoundedCornersLeaveTheCornerPixelOut)
{
    const Pixels pixels = host.Render();
    const int y0 = 120 + titled->GetTitleSize().cy / 2 + 2;
    EXPECT_FALSE(IsRed(pixels.At(10, y0)));
    // 20 pixels down is well past the rounding of 4, so the straight left edge is there again.
    EXPECT_TRUE(IsRed(pixels.At(10, y0 + 20)));
    EXPECT_FALSE(IsRed(pixels.At(10, 189)));
}

TEST_F(GroupBoxAndMenuButton, ShowHtmlIsOnOnlyForTheExactWordTrue)
{
    plain->SetAttribute(L"showhtml", L"true");
    EXPECT_TRUE(plain->IsShowHtml());
    // It is on at this point, so the check shows that another spelling switches it off and is not
    // merely ignored.
    plain->SetAttribute(L"showhtml", L"True");
    EXPECT_FALSE(plain->IsShowHtml());
}

TEST_F(GroupBoxAndMenuButton, GroupBoxAttributesAndTheirDefaults)
{
    EXPECT_EQ(plain->GetFont(), -1);
    EXPECT_EQ(plain->GetTextOffset(), 13);
    plain->SetAttribute(L"textoffset", L"20");
    plain->SetAttribute(L"font", L"2");
    plain->SetAttribute(L"textcolor", L"#FF102030");
    EXPECT_EQ(plain->GetTextOffset(), 20);
    EXPECT_EQ(plain->GetFont(), 2);
    EXPECT_EQ(plain->GetTextColor(), 0xFF102030u);
    // Container attributes are not the group box's.
    plain->SetAttribute(L"inset", L"5,5,5,5");
    // The attribute is dropped without an error and the inset keeps its initial value.
    EXPECT_EQ(plain->GetInset().left, 0);
}

TEST_F(GroupBoxAndMenuButton, ATextColourOfZeroBecomesTheSkinsDefaultAtTheFirstPaint)
{
    // The skin gives this box no text colour. Painting replaces the stored value itself, so the
    // getter shows the default only after a render.
    host.Render();
    EXPECT_EQ(plain->GetTextColor(), host.Manager().GetDefaultFontColor());
}

TEST_F(GroupBoxAndMenuButton, MovingThePointerOverAMenuButtonGivesItTheFocus)
{
    // The middle of the other button: clicking it first puts the focus elsewhere, so that the
    // hover below has something to change.
    host.Press(290, 115);
    host.Release(290, 115);
    ASSERT_EQ(host.Manager().GetFocus(), other);
    host.MoveTo(290, 25);
    EXPECT_EQ(host.Manager().GetFocus(), menu);
    EXPECT_NE(menu->GetButtonState() & UISTATE_HOT, 0u);
    // An empty part of the page, outside all four controls.
    host.MoveTo(380, 180);
    EXPECT_EQ(menu->GetButtonState() & UISTATE_HOT, 0u);
    EXPECT_EQ(host.Manager().GetFocus(), menu) << "leaving does not give the focus back";
}

TEST_F(GroupBoxAndMenuButton, AMenuButtonStillClicksAsAButton)
{
    host.MoveTo(290, 25);
    host.Press(290, 25);
    host.Release(290, 25);
    ASSERT_FALSE(host.notes.empty());
    // Only the last note is compared, so notifications sent before the click don't matter.
    EXPECT_EQ(host.notes.back(), (Note{L"click", L"menu", 0, 0}));
    // The interface comes back as void*, which loses the type. The expected pointer is therefore
    // cast to the base class first, as the address of a base part can differ from that of the
    // whole object.
    EXPECT_EQ(menu->GetInterface(L"Button"), static_cast<void*>(static_cast<CButtonUI*>(menu)));
    EXPECT_EQ(menu->GetInterface(L"MenuButton"), static_cast<void*>(menu));
}

TEST_F(GroupBoxAndMenuButton, ADisabledMenuButtonDoesNotTakeTheFocus)
{
    host.Press(290, 115);
    host.Release(290, 115);
    // Disabled only after the other button has the focus, so the hover is the one thing that could
    // move it.
    menu->SetEnabled(false);
    host.MoveTo(290, 25);
    EXPECT_EQ(host.Manager().GetFocus(), other);
}

}  // namespace
