// The mixer box and the mixer matrix driven in a real window: which cell a
// press or a wheel notch changes, hover reporting with its dead band, the
// notifications in order, and cell opacities and the cross-hair on pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/controls/ControlHost.h"
#include "ui/controls/CMixerBoxUI.h"
#include "ui/controls/CMixerMatrixUI.h"

namespace {

// The box: 100 x 96 at (0, 0), 12 x 12 cells of 8 x 8, 4 pixels left over on
// the right. The matrix: 200 x 160 at (150, 20), 10 x 16 cells of 20 x 10.
// The font is small enough for a line of text to fit a matrix cell.
const wchar_t* const kSkin = LR"(<Window size="400,240">
  <Font name="DejaVu Sans" size="8" default="true"/>
  <VerticalLayout name="root" bkcolor="#FF000000">
    <MixerBox name="box" float="true" pos="0,0,100,96" hardwarecount="2"
              hardwareimage="file='white.png'" virtualimage="file='blue.png'"/>
    <MixerMatrix name="matrix" float="true" pos="150,20,350,180" xcount="10" ycount="16"
                 image="file='white.png'"/>
  </VerticalLayout>
</Window>)";

// Solid images on a black background let a pixel's brightness be read directly as the cell's
// opacity.
std::uint32_t White(int, int) { return 0xFFFFFFFF; }
std::uint32_t Blue(int, int) { return 0xFF0000FF; }

// The cell is packed as column x 256 + row, so 0x0B02 is column 11, row 2. The level is in the
// last field.
Note Changed(const wchar_t* sender, WPARAM cell, LPARAM level) { return {L"mixerchanged", sender, cell, level}; }
Note Highlight(WPARAM cell) { return {L"highlight", L"matrix", cell, 0}; }

// The lowest byte is enough for white cells, whose channels are equal. It cannot tell the two
// images apart, since blue is also 0xFF there.
int Grey(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

class Mixer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WritePng(images.Path() + L"white.png", 8, 8, &White));
        ASSERT_TRUE(WritePng(images.Path() + L"blue.png", 8, 8, &Blue));
        CPaintManagerUI::SetResourcePath(images.Path().c_str());
        ASSERT_TRUE(host.Open(kSkin, 400, 240));
        box = host.Find<CMixerBoxUI>(L"box");
        matrix = host.Find<CMixerMatrixUI>(L"matrix");
        ASSERT_NE(box, nullptr);
        ASSERT_NE(matrix, nullptr);
    }

    // Declared before the host so that it is destroyed after it, and the images stay on disk while
    // the window exists.
    TempFolder images;
    ControlHost host;
    CMixerBoxUI* box = nullptr;
    CMixerMatrixUI* matrix = nullptr;
};

// 100 / 12 is cut to 8, so the cells end at x = 96. 97 lies in the strip and must not be taken for
// a thirteenth column; 95 / 8 is column 11 and 20 / 8 is row 2.
TEST_F(Mixer, APressInTheBoxsLeftOverStripHitsNoCell)
{
    host.Press(97, 20);
    EXPECT_TRUE(host.notes.empty());
    host.Press(95, 20);
    EXPECT_EQ(host.notes, (std::vector<Note>{Changed(L"box", 0x0B02, 100)}));
}

// A press turns any level above 0 to 0, and 0 to 100. The trimmed 37 is not remembered: the second
// press gives 100.
TEST_F(Mixer, PressesSwitchABoxCellFullyOffAndOn)
{
    box->SetCellLevel(3, 2, 37);
    host.Press(28, 20);
    host.Release(28, 20);
    host.Press(28, 20);
    EXPECT_EQ(host.notes,
              (std::vector<Note>{Changed(L"box", 0x0302, 0), {L"click", L"box", 0, 0}, Changed(L"box", 0x0302, 100)}));
    EXPECT_EQ(box->GetCellLevel(3, 2), 100u);
}

// The cell starts at 0, so the first notch is silent and the next two give 1 and 2. From 100 the
// upward notch is silent and the downward one gives 99. The two levels set in code add no notes.
TEST_F(Mixer, WheelNotchesTrimTheBoxCellUnderThePointerAndStopAtTheEnds)
{
    host.MoveTo(12, 4);  // cell (1, 0)
    host.Wheel(12, 4, true);
    host.Wheel(12, 4, false);
    host.Wheel(12, 4, false);
    box->SetCellLevel(1, 0, 100);
    host.Wheel(12, 4, false);
    host.Wheel(12, 4, true);
    EXPECT_EQ(host.notes,
              (std::vector<Note>{Changed(L"box", 0x0100, 1), Changed(L"box", 0x0100, 2), Changed(L"box", 0x0100, 99)}));
}

// An invalid count is dropped rather than limited to the nearest valid one: the box keeps its 12
// by 12 and the matrix its 10 by 16. 20 itself is still accepted.
TEST_F(Mixer, CountsOutsideOneToTwentyAreIgnored)
{
    box->SetAttribute(L"xcount", L"0");
    box->SetAttribute(L"ycount", L"21");
    EXPECT_EQ(box->GetXCount(), 12u);
    EXPECT_EQ(box->GetYCount(), 12u);
    box->SetAttribute(L"xcount", L"20");
    EXPECT_EQ(box->GetXCount(), 20u);
    matrix->SetXCount(21);
    matrix->SetYCount(0);
    EXPECT_EQ(matrix->GetXCount(), 10u);
    EXPECT_EQ(matrix->GetYCount(), 16u);
}

TEST_F(Mixer, ABoxCellsOpacityFollowsItsLevelButNeverFallsBelowThirty)
{
    box->SetCellLevel(0, 3, 100);
    box->SetCellLevel(1, 3, 50);
    box->SetCellLevel(0, 4, 12);
    box->SetCellLevel(1, 4, 1);
    const Pixels pixels = host.Render();
    EXPECT_EQ(pixels.At(4, 28), 0xFFFFFFu);
    EXPECT_NEAR(Grey(pixels.At(12, 28)), 127, 2);
    // 12 x 255 / 100 gives 30 by itself; level 1 would give 2, almost invisible, and is raised to
    // the same 30.
    EXPECT_NEAR(Grey(pixels.At(4, 36)), 30, 2);
    EXPECT_NEAR(Grey(pixels.At(12, 36)), 30, 2);
    EXPECT_EQ(pixels.At(4, 44), 0x000000u) << "a cell at 0 is not drawn";
}

// With a count of 2, columns 0 and 1 take the hardware image and column 2 is the first virtual
// one. A count of 0 moves column 1 to the virtual image as well, with its level kept.
TEST_F(Mixer, ColumnsBelowTheHardwareCountUseTheHardwareImage)
{
    box->SetCellLevel(1, 5, 100);
    box->SetCellLevel(2, 5, 100);
    const Pixels hardware = host.Render();
    EXPECT_EQ(hardware.At(12, 44), 0xFFFFFFu);
    EXPECT_EQ(hardware.At(20, 44), 0x0000FFu);
    box->SetAttribute(L"hardwarecount", L"0");
    const Pixels allVirtual = host.Render();
    EXPECT_EQ(allVirtual.At(12, 44), 0x0000FFu);
}

TEST_F(Mixer, APressNextToAMatrixGridLineDoesNothingAndFurtherInTogglesTheCell)
{
    // Columns are 20 pixels wide, so a line lies at 40 and this press is one pixel past it, within
    // the dead band. The press at 45 is clear of it and lands in column 2.
    host.Press(150 + 41, 25);
    host.Release(150 + 41, 25);
    EXPECT_EQ(matrix->GetCellLevel(2, 0), 0u);
    host.notes.clear();
    host.Press(150 + 45, 25);
    EXPECT_EQ(host.notes, (std::vector<Note>{Changed(L"matrix", 0x0200, 100)}));
    EXPECT_EQ(matrix->GetCellLevel(2, 0), 100u);
}

// Moves at 39, 40 and 41 send nothing, not even a report that the old cell was left; the next cell
// is reported at 42. Rows behave alike: with a line at 10, offset 11 is silent and 12 reports row
// 1. This keeps a pointer trembling on a line from switching cells back and forth.
TEST_F(Mixer, HoverIsNotReportedOnAGridLineAndAgainTwoPixelsInside)
{
    host.MoveTo(150 + 35, 25);
    host.MoveTo(150 + 39, 25);
    host.MoveTo(150 + 40, 25);
    host.MoveTo(150 + 41, 25);
    host.MoveTo(150 + 42, 25);
    host.MoveTo(150 + 42, 20 + 11);
    host.MoveTo(150 + 42, 20 + 12);
    EXPECT_EQ(host.notes, (std::vector<Note>{Highlight(0x0100), Highlight(0x0200), Highlight(0x0201)}));
}

// 0xFFFF stands for no cell. It cannot clash with a real one, since counts stop at 20 and columns
// and rows stay below that.
TEST_F(Mixer, LeavingTheMatrixReportsNoCell)
{
    host.MoveTo(150 + 45, 25);
    host.MoveTo(380, 220);
    EXPECT_EQ(host.notes, (std::vector<Note>{Highlight(0x0200), Highlight(0xFFFF)}));
}

TEST_F(Mixer, MatrixLevelsSetByTheOwnerAreLimitedStayInTheGridAndNeverNotify)
{
    matrix->SetCellLevel(1, 1, 250);
    EXPECT_EQ(matrix->GetCellLevel(1, 1), 100u);
    // Cells outside the grid have to be rejected on each axis separately, because a combined index
    // such as 1 x 10 + 10 = 20 is still inside the table. Reading such a cell gives 0.
    matrix->SetCellLevel(10, 1, 50);
    matrix->SetCellLevel(1, 16, 50);
    EXPECT_EQ(matrix->GetCellLevel(10, 1), 0u);
    EXPECT_EQ(matrix->GetCellLevel(1, 16), 0u);
    EXPECT_EQ(matrix->GetCellLevel(0, 2), 0u) << "cell (10, 1) would be (0, 2) if it were stored";
    EXPECT_TRUE(host.notes.empty());
}

TEST_F(Mixer, MatrixWheelNotchesStopAtTheEnds)
{
    matrix->SetCellLevel(2, 0, 100);
    host.MoveTo(150 + 45, 25);
    // The hover note from the move is dropped here so that the expected list starts with the first
    // notch.
    host.notes.clear();
    host.Wheel(150 + 45, 25, false);
    matrix->SetCellLevel(2, 0, 0);
    host.Wheel(150 + 45, 25, true);
    matrix->SetCellLevel(2, 0, 50);
    // The one notch that has room reports its change first and the hover note after it; the two at
    // the ends leave just their hover notes.
    host.Wheel(150 + 45, 25, true);
    // Each notch is followed by the toolkit's mouse move, which reports hover.
    EXPECT_EQ(host.notes, (std::vector<Note>{Highlight(0x0200), Highlight(0x0200), Changed(L"matrix", 0x0200, 49),
                                             Highlight(0x0200)}));
}

TEST_F(Mixer, TheCrossHairMarksTheRowToTheRightAndTheColumnAboveTheHoveredCell)
{
    host.MoveTo(150 + 45, 20 + 35);  // cell (2, 3)
    const Pixels pixels = host.Render();
    // 47 x 128 / 255 is 23 in whole numbers, a faint grey on the black background. The tolerance
    // allows for rounding in the blend.
    const int band = 0x2F * 0x80 / 0xFF;
    EXPECT_NEAR(Grey(pixels.At(300, 55)), band, 2) << "row band";
    EXPECT_NEAR(Grey(pixels.At(200, 30)), band, 2) << "column band";
    EXPECT_EQ(pixels.At(170, 55), 0x000000u) << "left of the hovered cell";
    EXPECT_EQ(pixels.At(300, 30), 0x000000u);
    EXPECT_EQ(pixels.At(200, 70), 0x000000u) << "below the hovered cell";
}

// 200 / 14 is cut to 14, so the pointer is over column 12 and x = 340 lies in column 13, to the
// right of it. The row band would normally cover that pixel, but past column nine it has nothing
// left to draw, while the column band above the cell is still there.
TEST_F(Mixer, TheRowBandStopsAtColumnNineWhateverTheColumnCount)
{
    matrix->SetXCount(14);  // cells of 14 x 10
    host.MoveTo(150 + 12 * 14 + 7, 20 + 35);
    const Pixels pixels = host.Render();
    EXPECT_EQ(pixels.At(340, 55), 0x000000u);
    EXPECT_NEAR(Grey(pixels.At(150 + 12 * 14 + 7, 30)), 0x2F * 0x80 / 0xFF, 2);
}

// Whether anything but the white cell image shows inside the cell's rectangle.
bool HasText(const Pixels& pixels, int left, int top, int width, int height)
{
    // Any pixel that is not pure white counts as text, so the cell must be at level 100: a lower
    // level dims the image and would count as text everywhere.
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            if (pixels.At(x, y) != 0xFFFFFFu) return true;
    return false;
}

TEST_F(Mixer, TheValueOfTheHoveredMatrixCellGoesWhenThePointerLeaves)
{
    // Black text on a fully white cell gives HasText the contrast it looks for.
    matrix->SetAttribute(L"textcolor", L"#FF000000");
    matrix->SetCellLevel(2, 3, 100);
    host.MoveTo(150 + 45, 20 + 35);
    host.Render().SavePng(L"Z:\\tmp\\matrix.png");
    EXPECT_TRUE(HasText(host.Render(), 150 + 40, 20 + 30, 20, 10));
    host.MoveTo(380, 220);
    EXPECT_FALSE(HasText(host.Render(), 150 + 40, 20 + 30, 20, 10));
}

// The box differs from the matrix here: it keeps showing the value of the cell last hovered, where
// the matrix removes it when the pointer leaves.
TEST_F(Mixer, TheValueOfTheLastBoxCellUnderThePointerStaysAfterItLeaves)
{
    box->SetAttribute(L"textcolor", L"#FF000000");
    box->SetYCount(4);  // cells of 8 x 24, room for a line of text
    box->SetCellLevel(1, 1, 100);
    // With cells of 8 by 24 this point is in column 1, row 1, whose rectangle starts at (8, 24).
    host.MoveTo(12, 30);
    EXPECT_TRUE(HasText(host.Render(), 8, 24, 8, 24));
    host.MoveTo(380, 220);
    EXPECT_TRUE(HasText(host.Render(), 8, 24, 8, 24));
}

TEST_F(Mixer, AMatrixCellsOpacityFollowsItsLevel)
{
    matrix->SetCellLevel(5, 8, 50);
    matrix->SetCellLevel(6, 8, 100);
    const Pixels pixels = host.Render();
    // The sample is taken at the middle of the cell, away from its edges; level 50 gives 50 x 255
    // / 100 = 127.
    EXPECT_NEAR(Grey(pixels.At(150 + 5 * 20 + 10, 20 + 8 * 10 + 5)), 127, 2);
    EXPECT_EQ(pixels.At(150 + 6 * 20 + 10, 20 + 8 * 10 + 5), 0xFFFFFFu);
}

}  // namespace
