// The meter's crop rectangles and the modifier text handed to image drawing.
#include <gtest/gtest.h>

#include "ui/controls/MeterCrop.h"

using namespace controls;

namespace {

// The range lists minimum, maximum and value in that order. dest is in the control's pixels and
// source in the image's; both hold left, top, right and bottom edges, not widths and heights.
struct CropCase {
    const char* what;
    bool horizontal;
    MeterRange range;
    int width, height, imageWidth, imageHeight;
    IntRect dest, source;
};

class MeterCropTable : public ::testing::TestWithParam<CropCase> {};

TEST_P(MeterCropTable, RevealsTheImageInProportionToTheValue) {
    const CropCase& c = GetParam();
    const MeterCrop crop = ComputeMeterCrop(c.horizontal, c.range, c.width, c.height, c.imageWidth, c.imageHeight);
    EXPECT_EQ(crop.dest, c.dest) << c.what;
    EXPECT_EQ(crop.source, c.source) << c.what;
}

// Each rectangle is cut from its own size by the same fraction. 1500 of 6000 is a quarter: 200
// gives 50 and 167 gives 41.75, cut to 41. For a vertical meter the top edge moves and the bottom
// stays: value 1 of 3 on a height of 10 puts the top at 10 x 2 / 3 = 6.67, cut to 6. At the
// minimum top equals bottom and the rectangle is empty.
INSTANTIATE_TEST_SUITE_P(Table, MeterCropTable, ::testing::Values(
    CropCase{"half of 6000 on the default image", true, {0, 6000, 3000}, 167, 7, 167, 7,
             {0, 0, 83, 7}, {0, 0, 83, 7}},
    CropCase{"at the minimum nothing", true, {0, 6000, 0}, 167, 7, 167, 7, {0, 0, 0, 7}, {0, 0, 0, 7}},
    CropCase{"at the maximum the whole image", true, {0, 6000, 6000}, 167, 7, 167, 7,
             {0, 0, 167, 7}, {0, 0, 167, 7}},
    CropCase{"control and image of different sizes", true, {0, 6000, 1500}, 200, 10, 167, 7,
             {0, 0, 50, 10}, {0, 0, 41, 7}},
    CropCase{"a minimum above zero", true, {-100, 100, 0}, 100, 8, 50, 8, {0, 0, 50, 8}, {0, 0, 25, 8}},
    CropCase{"vertical at half scale: the lower half", false, {0, 100, 50}, 10, 100, 12, 200,
             {0, 50, 10, 100}, {0, 100, 12, 200}},
    CropCase{"vertical at the minimum", false, {0, 6000, 0}, 7, 167, 7, 167, {0, 167, 7, 167}, {0, 167, 7, 167}},
    CropCase{"vertical at the maximum", false, {0, 6000, 6000}, 7, 167, 7, 167, {0, 0, 7, 167}, {0, 0, 7, 167}},
    CropCase{"vertical truncates toward zero", false, {0, 3, 1}, 7, 10, 7, 10, {0, 6, 7, 10}, {0, 6, 7, 10}}));

// The text carries the four edges as they stand, so 83 is a right edge and not a width. Image
// drawing parses it, which makes the quotes, commas and order part of the contract.
TEST(MeterCropModifierText, NamesDestinationAndSourceInOrder) {
    const MeterCrop crop{{0, 12, 7, 167}, {0, 12, 7, 167}};
    EXPECT_EQ(MeterCropModifier(crop), L"dest='0,12,7,167' source='0,12,7,167'");
    EXPECT_EQ(MeterCropModifier({{0, 0, 83, 7}, {0, 0, 83, 7}}), L"dest='0,0,83,7' source='0,0,83,7'");
}

}  // namespace
