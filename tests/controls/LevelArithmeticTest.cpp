// Wheel steps, cell opacities, value texts and decimal attribute values.
#include <gtest/gtest.h>

#include "ui/controls/LevelArithmetic.h"

using namespace controls;

namespace {

// StepLevel changes the level in place and returns whether it moved, so a row checks both. The
// callers rely on the result to stay silent at the ends.
struct StepCase {
    unsigned before;
    bool towardsUser;
    unsigned top;
    bool changed;
    unsigned after;
};

class WheelStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(WheelStep, MovesOneStepAndStopsAtTheEnds) {
    const StepCase& c = GetParam();
    unsigned level = c.before;
    EXPECT_EQ(StepLevel(level, c.towardsUser, c.top), c.changed);
    EXPECT_EQ(level, c.after);
}

// The level is unsigned, so a step down from 0 has to be refused: it would wrap to a huge value.
// With a top of 0 neither direction has room.
INSTANTIATE_TEST_SUITE_P(Table, WheelStep, ::testing::Values(
    StepCase{50, true, 100, true, 49}, StepCase{50, false, 100, true, 51},
    StepCase{1, true, 100, true, 0}, StepCase{0, true, 100, false, 0},
    StepCase{99, false, 100, true, 100}, StepCase{100, false, 100, false, 100},
    StepCase{7, false, 7, false, 7}, StepCase{0, false, 0, false, 0}));

struct FadeCase {
    unsigned level;
    unsigned fade;
};

class CellFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(CellFade, IsProportionalButNeverBelowThirty) {
    EXPECT_EQ(FadeForLevel(GetParam().level), GetParam().fade);
}

// The opacity is level x 255 / 100, truncated, with 30 as the floor. 12 gives 30.6 and so 30 by
// itself, 13 gives 33.15 and so 33, while 1 would give 2 and is raised to 30.
INSTANTIATE_TEST_SUITE_P(Table, CellFade, ::testing::Values(
    FadeCase{1, 30}, FadeCase{12, 30}, FadeCase{13, 33}, FadeCase{37, 94},
    FadeCase{50, 127}, FadeCase{99, 252}, FadeCase{100, 255}));

struct TextCase {
    unsigned level;
    const wchar_t* padded;
};

class ValueText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ValueText, PadsShortNumbersWithLeadingSpaces) {
    EXPECT_EQ(PaddedLevelText(GetParam().level), GetParam().padded);
}

// Three characters is a minimum width, not a limit: 4000 keeps all its digits.
INSTANTIATE_TEST_SUITE_P(Table, ValueText, ::testing::Values(
    TextCase{0, L"  0"}, TextCase{9, L"  9"}, TextCase{10, L" 10"}, TextCase{99, L" 99"},
    TextCase{100, L"100"}, TextCase{4000, L"4000"}));

TEST(ValueText, PlainTextHasNoPadding) {
    EXPECT_EQ(PlainLevelText(7), L"7");
    EXPECT_EQ(PlainLevelText(100), L"100");
}

}  // namespace
