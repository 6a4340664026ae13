// Knob angle and level arithmetic: the level a press gives, the pointer's
// angle and end point, and the wide knob's arcs.
#include <gtest/gtest.h>

#include "ui/controls/KnobGeometry.h"

using namespace controls;

namespace {

// A 40-pixel face: half 20, centre (20, 20), pointer length 17.
const IntRect kFace{0, 0, 40, 40};

// One press, given in the coordinates that rc is in rather than as an offset from it, with the
// level each scale must return. Both scales see the same angle, so a row shows where their sweeps
// differ.
struct PressCase {
    const char* where;
    IntRect rc;
    int x, y;
    unsigned volumeLevel;   // CVolumeCtrlUI
    unsigned wideLevel;     // CVolumeCtrlEXUI, max 100
};

class KnobPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(KnobPress, GivesTheLevelOfTheAngleUnderThePointer) {
    const PressCase& c = GetParam();
    EXPECT_EQ(LevelAtPoint(c.rc, c.x, c.y, VolumeKnobScale()), c.volumeLevel) << c.where;
    EXPECT_EQ(LevelAtPoint(c.rc, c.x, c.y, WideKnobScale(100)), c.wideLevel) << c.where;
}

// Levels are truncated. 0 degrees lies 235 of 290 degrees into the volume knob's sweep, 81.03, and
// 250 of 320 into the wide knob's, 78.1. The point (13, 30) is just past 235 degrees: the volume
// knob still gives 0, the wide knob is 15 of 320 degrees along, 4.7, and gives 4. The point (25,
// 35) lies near -72 degrees, beyond both ends, and gives the maximum; its mirror image (15, 35)
// lies before both starts and gives 0.
INSTANTIATE_TEST_SUITE_P(Table, KnobPress, ::testing::Values(
    PressCase{"vertical line above the centre", kFace, 20, 5, 50, 50},
    PressCase{"the centre itself", kFace, 20, 20, 0, 0},
    PressCase{"vertical line below the centre", kFace, 20, 35, 0, 0},
    PressCase{"lower left end, 235 degrees", kFace, 13, 30, 0, 4},
    PressCase{"right of the centre, 0 degrees", kFace, 40, 20, 81, 78},
    PressCase{"left of the centre, 180 degrees", kFace, 0, 20, 18, 21},
    PressCase{"gap below, right half", kFace, 25, 35, 100, 100},
    PressCase{"gap below, left half", kFace, 15, 35, 0, 0},
    PressCase{"far outside the control, upper right", kFace, 400, -380, 65, 63},
    PressCase{"offset control, above its centre", IntRect{100, 50, 140, 90}, 120, 55, 50, 50},
    PressCase{"non-square control uses its width for both axes", IntRect{0, 0, 40, 80}, 20, 5, 50, 50}));

// Half of 7 is 3.5 and has to come out as 3. The point has the centre's x, so the slope dy/dx has
// no value here.
TEST(KnobLevel, OnTheVerticalLineTheWideKnobGivesHalfItsMaximumTruncated) {
    EXPECT_EQ(LevelAtPoint(kFace, 20, 5, WideKnobScale(7)), 3u);
    EXPECT_EQ(LevelAtPoint(kFace, 20, 5, WideKnobScale(1000)), 500u);
}

TEST(KnobLevel, AWideKnobWithMaximumZeroAlwaysGivesZero) {
    EXPECT_EQ(LevelAtPoint(kFace, 20, 5, WideKnobScale(0)), 0u);
    // This point lies in the gap where other maxima give the full level, so a maximum of zero has
    // to hold there too.
    EXPECT_EQ(LevelAtPoint(kFace, 25, 35, WideKnobScale(0)), 0u);
}

// The angle a level must map to, counter-clockwise from the right with 90 straight up. max has no
// effect on the rows where wide is false, since VolumeKnobScale takes no maximum.
struct AngleCase {
    unsigned level;
    unsigned max;
    bool wide;
    float degrees;
};

class KnobAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(KnobAngle, SweepsClockwiseFromTheStart) {
    const AngleCase& c = GetParam();
    const KnobScale scale = c.wide ? WideKnobScale(c.max) : VolumeKnobScale();
    EXPECT_FLOAT_EQ(LevelAngle(c.level, scale), c.degrees);
}

// One level of the volume knob is 290 / 100 = 2.9 degrees, hence 235 - 2.9 = 232.1 for level 1.
// The last row has a maximum of 0, where level / max has no value, and still expects the start
// angle.
INSTANTIATE_TEST_SUITE_P(Table, KnobAngle, ::testing::Values(
    AngleCase{0, 100, false, 235.0f}, AngleCase{50, 100, false, 90.0f}, AngleCase{100, 100, false, -55.0f},
    AngleCase{1, 100, false, 232.1f},
    AngleCase{0, 100, true, 250.0f}, AngleCase{50, 100, true, 90.0f}, AngleCase{100, 100, true, -70.0f},
    AngleCase{0, 0, true, 250.0f}));

TEST(KnobPointer, EndsAtThePointerLengthInTheLevelsDirection) {
    const IntPoint top = PointerEnd(kFace, 50, VolumeKnobScale());
    EXPECT_EQ(top.x, 20);
    EXPECT_EQ(top.y, 3);
    // Level 0 is 235 degrees, cosine -0.574 and sine -0.819. x is 20 - 9.75 = 10.25 and y, which
    // grows downwards, is 20 + 13.93 = 33.93; both are cut, not rounded, so y is 33.
    const IntPoint low = PointerEnd(kFace, 0, VolumeKnobScale());
    EXPECT_EQ(low.x, 10);
    EXPECT_EQ(low.y, 33);
    const IntPoint high = PointerEnd(kFace, 100, VolumeKnobScale());
    EXPECT_EQ(high.x, 29);
    EXPECT_EQ(high.y, 33);
}

TEST(KnobPointer, TheWideKnobsEndIsOnePixelFurtherRightBeforeTruncation) {
    const IntPoint top = PointerEnd(kFace, 50, WideKnobScale(100));
    EXPECT_EQ(top.x, 21);
    EXPECT_EQ(top.y, 3);
    // 250 degrees: cos = -0.342, 20 - 5.81 + 1 = 15.19.
    const IntPoint start = PointerEnd(kFace, 0, WideKnobScale(100));
    EXPECT_EQ(start.x, 15);
    EXPECT_EQ(start.y, 35);
}

TEST(KnobPointer, AWideKnobWithMaximumZeroPointsAtItsStart) {
    const IntPoint p = PointerEnd(kFace, 0, WideKnobScale(0));
    const IntPoint start = PointerEnd(kFace, 0, WideKnobScale(100));
    EXPECT_EQ(p.x, start.x);
    EXPECT_EQ(p.y, start.y);
}

// These angles run clockwise from the right, as GDI+ takes them, so the start of 250 becomes 360 -
// 250 = 110. Level 25 takes a quarter of 320, 80 degrees; the remainder starts at 110 + 80 = 190
// and takes the other 240, so the arcs meet without gap or overlap. The box starts 2 pixels inside
// the face and is 5 smaller than its 40.
TEST(KnobArcs, TheValueArcAndTheRemainderShareTheSweep) {
    const KnobArcs arcs = ValueArcs(IntRect{10, 20, 50, 60}, 25, WideKnobScale(100));
    EXPECT_EQ(arcs.x, 12);
    EXPECT_EQ(arcs.y, 22);
    EXPECT_EQ(arcs.width, 35);
    EXPECT_EQ(arcs.height, 35);
    EXPECT_FLOAT_EQ(arcs.valueStart, 110.0f);
    EXPECT_FLOAT_EQ(arcs.valueSweep, 80.0f);
    EXPECT_FLOAT_EQ(arcs.restStart, 190.0f);
    EXPECT_FLOAT_EQ(arcs.restSweep, 240.0f);
}

// The empty value arc leaves the remainder starting at 110 itself and covering the full 320
// degrees.
TEST(KnobArcs, WithMaximumZeroOnlyTheRemainderIsLeft) {
    const KnobArcs arcs = ValueArcs(kFace, 0, WideKnobScale(0));
    EXPECT_FLOAT_EQ(arcs.valueSweep, 0.0f);
    EXPECT_FLOAT_EQ(arcs.restStart, 110.0f);
    EXPECT_FLOAT_EQ(arcs.restSweep, 320.0f);
}

// A pen wider than the knob only costs more to draw: a skin's pointer size
// of hundreds of millions drew for seconds and took a gigabyte.
TEST(PointerPenWidth, IsThePointerSizeLimitedToTheKnob) {
    EXPECT_EQ(PointerPenWidth(3, kFace), 3);
    EXPECT_EQ(PointerPenWidth(0, kFace), 0);
    EXPECT_EQ(PointerPenWidth(40, kFace), 40);
    EXPECT_EQ(PointerPenWidth(378108269, kFace), 40);
    // The shorter side is the limit: a knob of 60 by 25 allows 25. A negative size and an empty
    // rectangle both end at 0.
    EXPECT_EQ(PointerPenWidth(378108269, IntRect{0, 0, 60, 25}), 25);
    EXPECT_EQ(PointerPenWidth(-5, kFace), 0);
    EXPECT_EQ(PointerPenWidth(7, IntRect{10, 10, 10, 10}), 0);
}

}  // namespace
