// The group box's title position and its frame with the gap for the title.
#include <gtest/gtest.h>

#include "ui/controls/GroupBoxFrame.h"

using namespace controls;

namespace {

const IntRect kBox{0, 0, 200, 100};
// Pen width, horizontal and vertical corner rounding, and the title's offset behind the corner.
const GroupBoxStyle kStyle{1, 4, 4, 13};

TEST(GroupBoxFrame, TheTitleStartsAfterTheCornerAndTheOffset) {
    const TitleBox title = GroupBoxTitleBox({10, 20, 210, 120}, kStyle);
    // 10 + 4 + 13 = 27; the width is what remains up to the right edge, 210 - 27 = 183.
    EXPECT_EQ(title.x, 27);
    EXPECT_EQ(title.y, 20);
    EXPECT_EQ(title.width, 183);
    EXPECT_EQ(title.height, 100);
}

TEST(GroupBoxFrame, AnEmptyTitleLeavesAFivePixelGap) {
    const GroupBoxFrameShape f = GroupBoxFrame(kBox, kStyle, 0, 0);
    EXPECT_EQ(f.top, 2);
    EXPECT_EQ(f.lines[1].x1, 4);
    EXPECT_EQ(f.lines[1].x2, 4 + 13 - 2);
    EXPECT_EQ(f.lines[2].x1, 4 + 13 + 3);
    EXPECT_EQ(f.lines[2].x1 - f.lines[1].x2, 5);
    EXPECT_EQ(f.lines[2].x2, 196);
}

TEST(GroupBoxFrame, TheTopEdgeRunsThroughTheMiddleOfTheTitleAroundItsGap) {
    const GroupBoxFrameShape f = GroupBoxFrame({10, 20, 210, 120}, kStyle, 40, 15);
    // Half the title's height, 15 / 2 = 7, plus a fixed 2 pixels below the box's top.
    EXPECT_EQ(f.top, 20 + 7 + 2);
    EXPECT_EQ(f.lines[1].y1, f.top);
    EXPECT_EQ(f.lines[2].x1, 10 + 4 + 13 + 40 + 3);
    EXPECT_EQ(f.arcs[0].y, f.top);
    EXPECT_EQ(f.lines[0].y1, f.top + 4);
    EXPECT_EQ(f.lines[0].y2, 120 - 4);
}

TEST(GroupBoxFrame, TheCornersAreQuarterArcs) {
    const GroupBoxFrameShape f = GroupBoxFrame(kBox, {1, 5, 6, 13}, 0, 0);
    const FrameArc tl = f.arcs[0], tr = f.arcs[1], bl = f.arcs[2], br = f.arcs[3];
    // An arc's box is twice the rounding, 2 * 5 by 2 * 6; the bottom right one is a pixel smaller
    // each way. Angles run clockwise from the right, as in GDI+.
    EXPECT_EQ(tl.x, 0); EXPECT_EQ(tl.y, 2); EXPECT_EQ(tl.width, 10); EXPECT_EQ(tl.height, 12);
    EXPECT_FLOAT_EQ(tl.start, 180.0f);
    EXPECT_EQ(tr.x, 190); EXPECT_FLOAT_EQ(tr.start, 270.0f);
    EXPECT_EQ(bl.y, 88); EXPECT_FLOAT_EQ(bl.start, 90.0f);
    EXPECT_EQ(br.x, 190); EXPECT_EQ(br.y, 88); EXPECT_EQ(br.width, 9); EXPECT_EQ(br.height, 11);
    EXPECT_FLOAT_EQ(br.start, 0.0f);
    for (const FrameArc& a : f.arcs) EXPECT_FLOAT_EQ(a.sweep, 90.0f);
}

TEST(GroupBoxFrame, WithoutRoundingTheEdgesMeetAtTheCorners) {
    const GroupBoxFrameShape f = GroupBoxFrame(kBox, {1, 0, 0, 13}, 0, 0);
    EXPECT_EQ(f.arcs[0].width, 0);
    EXPECT_EQ(f.lines[0].x1, 0);
    EXPECT_EQ(f.lines[0].y1, f.top);
    EXPECT_EQ(f.lines[0].y2, 100);
    EXPECT_EQ(f.lines[1].x1, 0);
    EXPECT_EQ(f.lines[2].x2, 200);
    EXPECT_EQ(f.lines[4].x1, 0);
    EXPECT_EQ(f.lines[4].x2, 200);
}

TEST(GroupBoxFrame, WidePensAreCentredInsideTheRectangle) {
    const GroupBoxFrameShape f = GroupBoxFrame(kBox, {3, 4, 4, 13}, 0, 0);
    // A 3 pixel pen centred on 1 covers 0 to 2, and one centred on 198 covers 197 to 199, so
    // nothing falls outside the box.
    EXPECT_EQ(f.lines[0].x1, 1);
    EXPECT_EQ(f.lines[1].y1, f.top + 1);
    EXPECT_EQ(f.lines[3].x1, 198);
    EXPECT_EQ(f.lines[4].y1, 98);
}

}  // namespace
