// Which nodes of a routing row narrow when it is crowded, and by how much.
#include <gtest/gtest.h>

#include "ui/controls/NodeRowWidth.h"

using namespace controls;

namespace {

// Eight children are the first crowded count; seven, like an empty row, is not crowded.
TEST(NodeRowWidth, ARowIsCrowdedFromEightChildren) {
    EXPECT_FALSE(IsCrowdedRow(0));
    EXPECT_FALSE(IsCrowdedRow(7));
    EXPECT_TRUE(IsCrowdedRow(8));
    EXPECT_TRUE(IsCrowdedRow(10));
}

// Rounding goes towards minus infinity: 21 gives 15.75 and so 15, but -21 gives -15.75 and so -16,
// where plain integer division in C++ would give -15.
TEST(NodeRowWidth, ANarrowedNodeHasThreeQuartersOfItsWidthRoundedDown) {
    EXPECT_EQ(NarrowedWidth(20), 15);
    EXPECT_EQ(NarrowedWidth(21), 15);
    EXPECT_EQ(NarrowedWidth(22), 16);
    EXPECT_EQ(NarrowedWidth(1), 0);
    EXPECT_EQ(NarrowedWidth(-20), -15);
    EXPECT_EQ(NarrowedWidth(-21), -16);
}

// The second argument is the input counted from zero, so 8 is the last that narrows.
TEST(NodeRowWidth, NodesOfInputNineAndAboveAndNodesWithoutWidthKeepTheirWidth) {
    EXPECT_TRUE(NarrowsInCrowdedRow(20, 0));
    EXPECT_TRUE(NarrowsInCrowdedRow(20, 8));
    EXPECT_FALSE(NarrowsInCrowdedRow(20, 9));
    EXPECT_FALSE(NarrowsInCrowdedRow(0, 3));
    EXPECT_TRUE(NarrowsInCrowdedRow(-4, 3));
}

// A negative width can be narrowed, as -4 was above, yet is not restored.
TEST(NodeRowWidth, OnlyPositiveNominalWidthsAreRestored) {
    EXPECT_TRUE(RestoresInRow(20));
    EXPECT_FALSE(RestoresInRow(0));
    EXPECT_FALSE(RestoresInRow(-4));
}

}  // namespace
