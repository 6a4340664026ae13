// Where a level meter's bar, clip indicator, peak number and peak marker sit,
// and the band of the bar that a new value repaints.
#include <gtest/gtest.h>

#include "ui/controls/MeterLayout.h"

using namespace controls;

namespace {

// One row of the table: a control size with its indicator sizes, and the rectangles they must
// give, measured from the control's own corner.
struct LayoutCase {
    const char* what;
    bool horizontal;
    int width, height;
    // In order: the indicator's length, the number's length, the gap and the bar's thickness. A
    // length of 0 leaves that part out together with its gap; a thickness of 0 takes the full
    // height or width.
    MeterIndicatorSizes sizes;
    MeterLayout expected;
};

class MeterLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MeterLayouts, PlaceTheIndicatorsBesideTheBarsTopEnd) {
    const LayoutCase& c = GetParam();
    const MeterLayout layout = ComputeMeterLayout(c.horizontal, c.width, c.height, c.sizes);
    EXPECT_EQ(layout.bar, c.expected.bar) << c.what;
    EXPECT_EQ(layout.clip, c.expected.clip) << c.what;
    EXPECT_EQ(layout.text, c.expected.text) << c.what;
}

// Space is taken from the top end inwards. In the main skin's row, 164 - 30 puts the number at
// 134, the gap and the indicator lead to 124, and one more gap ends the bar at 120; its thickness
// of 8 is centred in 16, rows 4 to 12.
INSTANTIATE_TEST_SUITE_P(Table, MeterLayouts, ::testing::Values(
    LayoutCase{"without indicators the bar is the control", true, 150, 8, {}, {{0, 0, 150, 8}, {}, {}}},
    LayoutCase{"the main skin's row", true, 164, 16, {6, 30, 4, 8},
               {{0, 4, 120, 12}, {124, 4, 130, 12}, {134, 0, 164, 16}}},
    LayoutCase{"an indicator without a number", true, 100, 8, {6, 0, 3, 0}, {{0, 0, 91, 8}, {94, 0, 100, 8}, {}}},
    LayoutCase{"a number without an indicator", true, 100, 8, {0, 20, 2, 0}, {{0, 0, 78, 8}, {}, {80, 0, 100, 8}}},
    LayoutCase{"vertical: the indicators above the bar", false, 16, 200, {6, 12, 4, 8},
               {{4, 26, 12, 200}, {4, 16, 12, 22}, {0, 0, 16, 12}}},
    LayoutCase{"indicators larger than the control leave no bar", true, 20, 8, {6, 30, 4, 0},
               {{0, 0, 0, 8}, {0, 0, 0, 8}, {0, 0, 20, 8}}}));

// The triple is minimum, maximum and value. 50 of 6000 ends at column 1, too near the start for a
// marker 2 wide, so it is shifted to 0 to 2 instead of leaving the bar.
TEST(PeakMarker, IsThinAndEndsAtTheHeldValuesEdgeWithinTheBar) {
    const IntRect bar{0, 4, 120, 12};
    EXPECT_EQ(PeakMarkerRect(true, {0, 6000, 3000}, bar, 2), (IntRect{58, 4, 60, 12}));
    EXPECT_EQ(PeakMarkerRect(true, {0, 6000, 6000}, bar, 2), (IntRect{118, 4, 120, 12}));
    EXPECT_EQ(PeakMarkerRect(true, {0, 6000, 50}, bar, 2), (IntRect{0, 4, 2, 12})) << "kept in the bar";
    const IntRect column{4, 26, 12, 200};
    EXPECT_EQ(PeakMarkerRect(false, {0, 100, 50}, column, 2), (IntRect{4, 113, 12, 115}));
    EXPECT_EQ(PeakMarkerRect(false, {0, 100, 1}, column, 2), (IntRect{4, 198, 12, 200})) << "kept in the bar";
}

// The triple carries the new value and the next argument the old one. 3010 still ends at column
// 60, so the band is empty. Vertically the top is the maximum: 75 lies at row 25 and 50 at row 50.
TEST(ChangedBand, LiesBetweenTheOldAndTheNewEdgeEitherWay) {
    const IntRect bar{0, 4, 120, 12};
    EXPECT_EQ(ChangedBarBand(true, {0, 6000, 4000}, 3000, bar), (IntRect{60, 4, 80, 12}));
    EXPECT_EQ(ChangedBarBand(true, {0, 6000, 3000}, 4000, bar), (IntRect{60, 4, 80, 12}));
    EXPECT_EQ(ChangedBarBand(true, {0, 6000, 3010}, 3000, bar).Width(), 0) << "the same pixel";
    EXPECT_EQ(ChangedBarBand(false, {0, 100, 75}, 50, IntRect{4, 0, 12, 100}), (IntRect{4, 25, 12, 50}));
}

}  // namespace
