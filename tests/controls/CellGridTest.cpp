// The mixer grid shared by the mixer box and the mixer matrix: cell sizes,
// spread of left-over pixels, both hit tests and the cross-hair bands.
#include <gtest/gtest.h>

#include "ui/controls/CellGrid.h"

using namespace controls;

namespace {

// Checks the grid arithmetic with plain numbers and no window. A grid is built from a control
// rectangle and its column and row counts, then asked for cell rectangles, for the cell under a
// point and for the cross-hair bands. Tables of cases feed the rectangle test and the two hit
// tests, while single tests cover uneven sizes, the limits of the bands, the packing of a cell
// into a number and the valid counts. Most grids start at (10, 20) or at the origin, so that a
// forgotten offset shows up.
TEST(CellGrid, CellSizesAreWholeDivisionsOfTheControl) {
    const CellGrid grid({0, 0, 100, 50}, 12, 12);
    EXPECT_EQ(grid.CellWidth(), 8u);
    EXPECT_EQ(grid.CellHeight(), 4u);
    EXPECT_FALSE(grid.IsEmpty());
}

// One axis is enough to empty the grid: 11 / 12 gives a width of 0, although 50 / 12 still gives a
// height of 4. Both queries must then answer with nothing.
TEST(CellGrid, AControlSmallerThanItsCountsHasNoCells) {
    const CellGrid grid({0, 0, 11, 50}, 12, 12);
    EXPECT_TRUE(grid.IsEmpty());
    EXPECT_FALSE(grid.CellAt(5, 5).has_value());
    EXPECT_FALSE(grid.CrossHairAt(5, 5).rowBand.has_value());
}

// One row of the table: the control, its counts, the cell asked for and the rectangle expected,
// whose right and bottom are exclusive.
struct RectCase {
    IntRect control;
    unsigned xcount, ycount, column, row;
    IntRect cell;
};

class CellRectTable : public ::testing::TestWithParam<RectCase> {};

// The left-over is multiplied by the index before it is divided. For 100 pixels and 12 columns,
// column 2 starts at 16 + 2 * 4 / 12 = 16, column 3 at 24 + 1 = 25 and column 11 at 88 + 44 / 12 =
// 91. The cells keep their width of 8, so the extra pixels appear as gaps between them.
TEST_P(CellRectTable, SpreadsTheLeftOverPixelsOverTheCells) {
    const RectCase& c = GetParam();
    EXPECT_EQ(CellGrid(c.control, c.xcount, c.ycount).CellRect(c.column, c.row), c.cell);
}

// 100 / 12: cells of 8 with 4 pixels over, a third of a pixel per column.
// 35 / 12: cells of 2, 35 mod 2 = 1 spread as 1/12 per column.
INSTANTIATE_TEST_SUITE_P(Table, CellRectTable, ::testing::Values(
    RectCase{{0, 0, 100, 100}, 12, 12, 0, 0, {0, 0, 8, 8}},
    RectCase{{0, 0, 100, 100}, 12, 12, 2, 0, {16, 0, 24, 8}},
    RectCase{{0, 0, 100, 100}, 12, 12, 3, 0, {25, 0, 33, 8}},
    RectCase{{0, 0, 100, 100}, 12, 12, 11, 11, {91, 91, 99, 99}},
    RectCase{{10, 20, 210, 180}, 10, 16, 2, 3, {50, 50, 70, 60}},
    RectCase{{0, 0, 35, 35}, 12, 12, 11, 11, {22, 22, 24, 24}}));

// Shared by both hit tests. The column and row count only when hit is true; rows that miss fill
// them with zeros.
struct HitCase {
    const char* what;
    int x, y;
    bool hit;
    unsigned column, row;
};

class WholeCellHit : public ::testing::TestWithParam<HitCase> {};

// A box 100 pixels wide and 48 high at (10, 20) with 12 x 12 cells of 8 x 4.
TEST_P(WholeCellHit, FindsTheCellByWholeCells) {
    const HitCase& c = GetParam();
    const auto cell = CellGrid({10, 20, 110, 68}, 12, 12).CellAt(c.x, c.y);
    // This has to be an ASSERT: it ends the test before an empty result could be dereferenced
    // below.
    ASSERT_EQ(cell.has_value(), c.hit) << c.what;
    if (c.hit) {
        EXPECT_EQ(*cell, (Cell{c.column, c.row})) << c.what;
    }
}

// Here the left-over pixels are not spread: 95 / 8 = 11 is the last column, but 97 / 8 = 12 is
// past it and hits nothing.
INSTANTIATE_TEST_SUITE_P(Table, WholeCellHit, ::testing::Values(
    HitCase{"first cell", 10, 20, true, 0, 0},
    HitCase{"on a grid line it is the next cell", 18, 24, true, 1, 1},
    HitCase{"last whole column", 10 + 95, 21, true, 11, 0},
    HitCase{"97 pixels in: the left-over strip", 10 + 97, 21, false, 0, 0},
    HitCase{"last row", 11, 20 + 47, true, 0, 11}));

class MatrixHit : public ::testing::TestWithParam<HitCase> {};

// A 200 x 160 matrix at (10, 20) with 10 x 16 cells of 20 x 10.
TEST_P(MatrixHit, IgnoresTwoPixelsOnBothSidesOfEveryGridLine) {
    const HitCase& c = GetParam();
    const auto cell = CellGrid({10, 20, 210, 180}, 10, 16).CellAwayFromLines(c.x, c.y);
    ASSERT_EQ(cell.has_value(), c.hit) << c.what;
    if (c.hit) {
        EXPECT_EQ(*cell, (Cell{c.column, c.row})) << c.what;
    }
}

// The control's own edge counts as a line too. A distance of exactly 2 already hits: 42 and 38 lie
// 2 from the line at 40, while 41 and 39 lie only 1 away.
INSTANTIATE_TEST_SUITE_P(Table, MatrixHit, ::testing::Values(
    HitCase{"1 pixel right of a line", 10 + 41, 25, false, 0, 0},
    HitCase{"5 pixels right of a line", 10 + 45, 25, true, 2, 0},
    HitCase{"2 pixels right of a line", 10 + 42, 25, true, 2, 0},
    HitCase{"2 pixels left of a line", 10 + 38, 25, true, 1, 0},
    HitCase{"1 pixel left of a line", 10 + 39, 25, false, 0, 0},
    HitCase{"on a line", 10 + 40, 25, false, 0, 0},
    HitCase{"at the left edge", 10, 25, false, 0, 0},
    HitCase{"1 pixel below a row line", 10 + 45, 20 + 11, false, 0, 0},
    HitCase{"2 pixels below a row line", 10 + 45, 20 + 12, true, 2, 1},
    HitCase{"last cell", 10 + 195, 20 + 155, true, 9, 15}));

TEST(MatrixHit, UnevenCellSizesAreTakenExactly) {
    // 100 / 3 = 33.33: the line before column 2 lies at 66.67.
    const CellGrid grid({0, 0, 100, 30}, 3, 1);
    // The distances to 66.67 are 1.33 for 68 and 2.33 for 69, and on the other side 1.67 for 65
    // and 2.67 for 64. A line rounded to 67 would wrongly let 65 hit.
    EXPECT_FALSE(grid.CellAwayFromLines(68, 15).has_value());
    ASSERT_TRUE(grid.CellAwayFromLines(69, 15).has_value());
    EXPECT_EQ(grid.CellAwayFromLines(69, 15)->column, 2u);
    EXPECT_FALSE(grid.CellAwayFromLines(65, 15).has_value());
    EXPECT_EQ(grid.CellAwayFromLines(64, 15)->column, 1u);
}

TEST(CrossHair, MarksTheRowToTheRightAndTheColumnAboveTheHoveredCell) {
    const CellGrid grid({10, 20, 210, 180}, 10, 16);
    const auto bands = grid.CrossHairAt(10 + 45, 20 + 35);
    ASSERT_TRUE(bands.rowBand.has_value());
    ASSERT_TRUE(bands.columnBand.has_value());
    // The point lies in cell (2, 3), which is {50, 50, 70, 60}. The row band includes that cell
    // and runs to the control's right edge; the column band starts at the control's top and stops
    // above the cell.
    EXPECT_EQ(*bands.rowBand, (IntRect{50, 50, 210, 60}));
    EXPECT_EQ(*bands.columnBand, (IntRect{50, 20, 70, 50}));
}

TEST(CrossHair, TheFirstRowHasNoColumnBand) {
    const auto bands = CellGrid({0, 0, 200, 160}, 10, 16).CrossHairAt(45, 5);
    EXPECT_TRUE(bands.rowBand.has_value());
    EXPECT_FALSE(bands.columnBand.has_value());
}

TEST(CrossHair, TheBandsStopAtColumnNineAndRowFifteenWhateverTheCounts) {
    // 14 columns, 20 rows of 10 x 10.
    const CellGrid grid({0, 0, 140, 200}, 14, 20);
    // Each axis has its own limit: column 12 loses only the row band, and row 16 below loses only
    // the column band. Columns 9 and 15 rows down are the last that still have one.
    const auto column12 = grid.CrossHairAt(125, 55);
    EXPECT_FALSE(column12.rowBand.has_value());
    EXPECT_TRUE(column12.columnBand.has_value());
    const auto column9 = grid.CrossHairAt(95, 55);
    EXPECT_TRUE(column9.rowBand.has_value());
    const auto row16 = grid.CrossHairAt(45, 165);
    EXPECT_TRUE(row16.rowBand.has_value());
    EXPECT_FALSE(row16.columnBand.has_value());
    const auto row15 = grid.CrossHairAt(45, 155);
    EXPECT_TRUE(row15.columnBand.has_value());
}

TEST(CrossHair, APointLeftOfOrAboveTheGridMarksNothingOnThatAxis) {
    const CellGrid grid({10, 20, 210, 180}, 10, 16);
    const auto origin = grid.CrossHairAt(0, 0);
    EXPECT_FALSE(origin.rowBand.has_value());
    EXPECT_FALSE(origin.columnBand.has_value());
}

TEST(CellPacking, ColumnInTheHighByteRowInTheLow) {
    EXPECT_EQ(PackCell({3, 5}), 0x0305u);
    EXPECT_EQ(PackCell({0, 15}), 0x000Fu);
}

TEST(CellCount, OnlyOneToTwentyIsACount) {
    EXPECT_FALSE(IsValidCellCount(0));
    EXPECT_TRUE(IsValidCellCount(1));
    EXPECT_TRUE(IsValidCellCount(20));
    EXPECT_FALSE(IsValidCellCount(21));
}

}  // namespace
