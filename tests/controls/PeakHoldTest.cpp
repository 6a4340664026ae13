// The clip latch and the peak hold of a level meter, tick by tick with the
// time given, and the peak's text.
#include <gtest/gtest.h>

#include <vector>

#include "ui/controls/PeakHold.h"

using namespace controls;

namespace {

// The maximum handed to Update; a value that reaches it lights the clip.
constexpr int Top = 6000;

// One call of Update and what must hold after it.
struct Tick {
    std::uint64_t atMs;
    int value;
    int held;        // expected after the tick
    bool clipped;    // expected after the tick
    // True when the held value changed in this tick, and also on the very first tick, even at 0.
    bool moved;
    // True only in the tick that turns the clip on; clipped stays true afterwards.
    bool lit;
};

struct Sequence {
    const char* what;
    std::vector<Tick> ticks;
};

class PeakHoldSequences : public ::testing::TestWithParam<Sequence> {};

// One PeakHold runs through the whole sequence, so each row builds on the rows before it and their
// order matters.
TEST_P(PeakHoldSequences, HoldAndClipFollowTheTicks) {
    PeakHold hold;
    for (const Tick& t : GetParam().ticks) {
        const PeakChange change = hold.Update(t.value, Top, t.atMs);
        EXPECT_EQ(hold.Held(), t.held) << GetParam().what << " at " << t.atMs;
        EXPECT_EQ(hold.Clipped(), t.clipped) << GetParam().what << " at " << t.atMs;
        EXPECT_EQ(change.peakMoved, t.moved) << GetParam().what << " at " << t.atMs;
        EXPECT_EQ(change.clipLit, t.lit) << GetParam().what << " at " << t.atMs;
    }
}

// The hold lasts 1500 ms from the tick that set the peak: set at 0, it still stands at 1499 and
// gives way at 1500. A rise restarts it, so 4500 set at 1000 lasts until 2500. Once it has ended,
// the held value follows each fall at once, until a rise starts a new hold, as 2500 at 1550 does
// until 3050.
INSTANTIATE_TEST_SUITE_P(Table, PeakHoldSequences, ::testing::Values(
    Sequence{"the peak holds 1.5 s, then follows the level down",
             {{0, 4000, 4000, false, true, false},
              {50, 3000, 4000, false, false, false},
              {1499, 2000, 4000, false, false, false},
              {1500, 2000, 2000, false, true, false},
              {1550, 1500, 1500, false, true, false},
              {1600, 1500, 1500, false, false, false}}},
    Sequence{"a new peak during the hold starts the hold again",
             {{0, 3000, 3000, false, true, false},
              {1000, 4500, 4500, false, true, false},
              {2000, 1000, 4500, false, false, false},
              {2499, 1000, 4500, false, false, false},
              {2500, 1000, 1000, false, true, false}}},
    Sequence{"a rise while following holds there",
             {{0, 5000, 5000, false, true, false},
              {1500, 2000, 2000, false, true, false},
              {1550, 2500, 2500, false, true, false},
              {2000, 1000, 2500, false, false, false},
              {3050, 1000, 1000, false, true, false}}},
    Sequence{"the top lights the clip once and it stays as the level falls",
             {{0, 5999, 5999, false, true, false},
              {50, 6000, 6000, true, true, true},
              {100, 6000, 6000, true, false, false},
              {150, 0, 6000, true, false, false},
              {5000, 0, 0, true, true, false}}},
    Sequence{"a quiet signal never lights it",
             {{0, 0, 0, false, true, false}, {50, 5999, 5999, false, true, false}, {2000, 1, 1, false, true, false}}},
    Sequence{"a clock that went back ends the hold",
             {{1000, 4000, 4000, false, true, false}, {500, 3000, 3000, false, true, false}}}));

// ClearClip returns whether a clip was lit, which tells the caller if anything changed. The level
// need not fall first: a second tick at 6000 lights it again.
TEST(PeakHold, ClearingTheClipKeepsThePeakAndTheNextTopLightsItAgain) {
    PeakHold hold;
    hold.Update(6000, Top, 0);
    EXPECT_TRUE(hold.ClearClip());
    EXPECT_FALSE(hold.Clipped());
    EXPECT_FALSE(hold.ClearClip()) << "nothing was lit";
    EXPECT_EQ(hold.Held(), 6000);
    EXPECT_TRUE(hold.Update(6000, Top, 50).clipLit);
}

TEST(PeakHold, AResetForgetsClipAndPeak) {
    PeakHold hold;
    hold.Update(6000, Top, 0);
    hold.Reset();
    EXPECT_FALSE(hold.Clipped());
    EXPECT_FALSE(hold.Holding());
    // Only 10 ms after the peak of 6000, well inside its hold, so 100 is accepted only because the
    // reset ended that hold too.
    const PeakChange first = hold.Update(100, Top, 10);
    EXPECT_TRUE(first.peakMoved);
    EXPECT_EQ(hold.Held(), 100) << "a lower value is the new peak at once";
}

struct TextCase {
    int value;
    const wchar_t* text;
};

class PeakTexts : public ::testing::TestWithParam<TextCase> {};

// Rounds to the nearest tenth, halves away from zero: 4765 is -12.35 and shows -12.4. A value just
// below the top keeps its sign, so 5996 shows -0.0 and only 6000 shows 0.0. The minimum and
// anything below it show -inf.
TEST_P(PeakTexts, AreDbfsWithOneDecimal) {
    EXPECT_EQ(PeakLevelText(GetParam().value, 0, Top), GetParam().text) << GetParam().value;
}

// Values are level + 6000 in hundredths of a dB: -12.34 dB is 4766.
INSTANTIATE_TEST_SUITE_P(Table, PeakTexts, ::testing::Values(
    TextCase{4766, L"-12.3"}, TextCase{4765, L"-12.4"}, TextCase{5996, L"-0.0"}, TextCase{5995, L"-0.1"},
    TextCase{6000, L"0.0"}, TextCase{1, L"-60.0"}, TextCase{0, L"-inf"}, TextCase{-5, L"-inf"},
    TextCase{3000, L"-30.0"}, TextCase{5000, L"-10.0"}));

}  // namespace
