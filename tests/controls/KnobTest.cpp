// Both knobs driven in a real window: levels from presses and drags, wheel
// steps, the notifications and their order, attributes, and the pointer on
// rendered pixels.
#include <gtest/gtest.h>

#include "tests/controls/ControlHost.h"
#include "ui/controls/CVolumeCtrlEXUI.h"
#include "ui/controls/CVolumeCtrlUI.h"

namespace {

// Both faces are 40 pixels wide: half 20, pointer length 17. The volume knob's
// centre is (30, 30), the wide knob's (120, 30).
const wchar_t* const kSkin = LR"(<Window size="300,120">
  <HorizontalLayout name="root" bkcolor="#FF000000">
    <VolumeCtrl name="knob" float="true" pos="10,10,50,50" pointercolor="#FFFF0000" pointersize="3"/>
    <VolumeCtrlEX name="wide" float="true" pos="100,10,140,50"/>
  </HorizontalLayout>
</Window>)";

// Opens a fresh window for each test, so levels and recorded notes start anew. Tests compare the
// whole of host.notes, which makes an unexpected extra notification fail them just as a missing
// one does.
class Knob : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Open(kSkin, 300, 120));
        knob = host.Find<CVolumeCtrlUI>(L"knob");
        wide = host.Find<CVolumeCtrlEXUI>(L"wide");
        ASSERT_NE(knob, nullptr);
        ASSERT_NE(wide, nullptr);
    }

    // The new level travels in the note's last field; the field before it stays 0 for both knobs.
    // The mixer controls use that field for the cell.
    static Note Value(const wchar_t* sender, LPARAM level) { return {L"valuechanged", sender, 0, level}; }
    static Note Click(const wchar_t* sender) { return {L"click", sender, 0, 0}; }

    ControlHost host;
    CVolumeCtrlUI* knob = nullptr;
    CVolumeCtrlEXUI* wide = nullptr;
};

TEST_F(Knob, APressAboveTheCentreGivesHalfTheRangeAndTheReleaseClicks)
{
    host.Press(30, 15);
    host.Release(30, 15);
    host.Press(120, 15);
    host.Release(120, 15);
    EXPECT_EQ(host.notes, (std::vector<Note>{Value(L"knob", 50), Click(L"knob"), Value(L"wide", 50), Click(L"wide")}));
    EXPECT_EQ(knob->GetLevel(), 50u);
    EXPECT_EQ(wide->GetLevel(), 50u);
}

TEST_F(Knob, APressOnTheCentreLineAtOrBelowTheCentreGivesZero)
{
    host.Press(30, 30);
    host.Release(30, 30);
    // No release follows this press, so the expected notes end with its level and have no second
    // click.
    host.Press(30, 45);
    EXPECT_EQ(host.notes, (std::vector<Note>{Value(L"knob", 0), Click(L"knob"), Value(L"knob", 0)}));
}

TEST_F(Knob, ThePressAtTheLowerLeftEndGivesZeroOnOneKnobAndFourOnTheOther)
{
    // (-7, -10) from the centre: 235 degrees.
    host.Press(23, 40);
    // Releasing the first knob ends its capture before the other one is pressed at the same offset
    // from its own centre.
    host.Release(23, 40);
    host.Press(113, 40);
    EXPECT_EQ(knob->GetLevel(), 0u);
    EXPECT_EQ(wide->GetLevel(), 4u);
}

// Capture and pushed are separate: capture lasts from press to release and lets moves outside set
// the level, while pushed follows whether the pointer is over the knob. The level uses the angle
// alone, so distance does not matter.
TEST_F(Knob, DraggingOutsideKeepsChangingTheLevelAndClearsPushed)
{
    host.Press(30, 15);
    EXPECT_EQ(knob->GetButtonState() & (UISTATE_PUSHED | UISTATE_CAPTURED), UISTATE_PUSHED | UISTATE_CAPTURED);
    host.MoveTo(250, 30);  // level with the centre, far right: 0 degrees
    EXPECT_EQ(knob->GetLevel(), 81u);
    EXPECT_EQ(knob->GetButtonState() & (UISTATE_PUSHED | UISTATE_CAPTURED), UISTATE_CAPTURED);
    // x = 10 is the knob's left edge and counts as inside, so pushed comes back.
    host.MoveTo(10, 30);  // on the left edge: 180 degrees
    EXPECT_EQ(knob->GetLevel(), 18u);
    EXPECT_EQ(knob->GetButtonState() & UISTATE_PUSHED, UISTATE_PUSHED);
    // The release adds no level of its own: the notes end with the 18 from the last move, although
    // (250, 100) is at another angle.
    host.Release(250, 100);
    EXPECT_EQ(host.notes, (std::vector<Note>{Value(L"knob", 50), Value(L"knob", 81), Value(L"knob", 18)}))
        << "a release outside sends no click";
    EXPECT_EQ(knob->GetButtonState() & (UISTATE_PUSHED | UISTATE_CAPTURED), 0u);
}

// A notch that leaves the level as it was is silent. From 100 the upward notch sends nothing and
// the two downward ones send 99 and 98; from 0 the downward one sends nothing and the upward one
// sends 1.
TEST_F(Knob, WheelStepsMoveOneStepAndStopAtTheEndsWithoutNotifying)
{
    // The pointer has to be over the knob first, because the wheel is ignored while it is outside.
    host.MoveTo(30, 30);
    host.Wheel(30, 30, false);  // already at 100
    host.Wheel(30, 30, true);
    host.Wheel(30, 30, true);
    EXPECT_EQ(host.notes, (std::vector<Note>{Value(L"knob", 99), Value(L"knob", 98)}));

    host.notes.clear();
    knob->SetLevel(0);
    host.Wheel(30, 30, true);
    host.Wheel(30, 30, false);
    EXPECT_EQ(host.notes, (std::vector<Note>{Value(L"knob", 1)}));
}

TEST_F(Knob, TheWideKnobsWheelStopsAtItsMaximum)
{
    // The maximum is set before the level, as SetLevel limits to the maximum in force at that
    // moment. From 6 the first notch gives 7 and the second finds the end.
    wide->SetAttribute(L"max", L"7");
    wide->SetLevel(6);
    host.MoveTo(120, 30);
    host.Wheel(120, 30, false);
    host.Wheel(120, 30, false);
    EXPECT_EQ(host.notes, (std::vector<Note>{Value(L"wide", 7)}));
}

TEST_F(Knob, TheWheelDoesNothingWhileThePointerIsOutside)
{
    host.MoveTo(30, 30);
    host.MoveTo(200, 100);
    // A notch in this direction would take a knob at 100 down to 99, so the unchanged level shows
    // that it was ignored.
    host.Wheel(200, 100, true);
    EXPECT_TRUE(host.notes.empty());
    EXPECT_EQ(knob->GetLevel(), 100u);
}

TEST_F(Knob, LevelsSetByTheOwnerAreLimitedAndNeverNotify)
{
    knob->SetLevel(30);
    EXPECT_EQ(knob->GetLevel(), 30u);
    knob->SetLevel(150);
    EXPECT_EQ(knob->GetLevel(), 100u);
    wide->SetAttribute(L"max", L"40");
    wide->SetLevel(150);
    EXPECT_EQ(wide->GetLevel(), 40u);
    EXPECT_TRUE(host.notes.empty());
}

TEST_F(Knob, ALevelSetByTheOwnerRepaintsOnlyWhenItChanges)
{
    // Painting and then validating leaves nothing invalid, so InvalidRect afterwards reports what
    // the next call alone caused.
    host.Render();
    host.Validate();
    wide->SetLevel(60);
    const RECT changed = host.InvalidRect();
    EXPECT_TRUE(::EqualRect(&changed, &wide->GetPos()));
    host.Validate();
    wide->SetLevel(60);
    const RECT again = host.InvalidRect();
    EXPECT_TRUE(::IsRectEmpty(&again)) << "the same level again needs no repaint";
    // The comparison has to use the limited value: 150 is stored as 100, so asking for 100
    // afterwards changes nothing.
    wide->SetLevel(150);   // limited to the maximum, 100
    host.Validate();
    wide->SetLevel(100);
    const RECT same = host.InvalidRect();
    EXPECT_TRUE(::IsRectEmpty(&same)) << "nor does a level that limits to the one shown";
}

TEST_F(Knob, LevelAttributesAreLimitedAndANegativeOneCountsAsHuge)
{
    knob->SetAttribute(L"level", L"150");
    EXPECT_EQ(knob->GetLevel(), 100u);
    knob->SetAttribute(L"level", L"42");
    EXPECT_EQ(knob->GetLevel(), 42u);
    // Levels are unsigned, so -5 ends up far above the maximum and is limited to it instead of
    // becoming 0.
    knob->SetAttribute(L"level", L"-5");
    EXPECT_EQ(knob->GetLevel(), 100u);
    wide->SetAttribute(L"max", L"60");
    wide->SetAttribute(L"level", L"-5");
    EXPECT_EQ(wide->GetLevel(), 60u);
    // Lowering the maximum leaves the level at 60, above the new limit of 30, until a level is set
    // again. The order of the two attributes in a skin therefore matters.
    wide->SetAttribute(L"max", L"30");
    EXPECT_EQ(wide->GetLevel(), 60u) << "a new maximum does not limit the level again";
}

// The attribute is read as a number and any value but zero tested here switches the text on. The
// word true has no digits and counts as 0, so it switches the text off.
TEST_F(Knob, ShowTextTakesANumberAndTrueIsNotOne)
{
    wide->SetAttribute(L"showtext", L"0");
    EXPECT_FALSE(wide->IsShowText());
    wide->SetAttribute(L"showtext", L"2");
    EXPECT_TRUE(wide->IsShowText());
    wide->SetAttribute(L"showtext", L"true");
    EXPECT_FALSE(wide->IsShowText());
}

TEST_F(Knob, ADisabledKnobTakesNoPressAndLosesItsState)
{
    host.MoveTo(30, 30);
    host.Press(30, 15);
    // Disabling in the middle of a press drops pushed, captured and hover state at once. The
    // release then finds no press to finish and sends no click, which leaves the level of the
    // first press as the one note.
    knob->SetEnabled(false);
    EXPECT_EQ(knob->GetButtonState(), 0u);
    host.Release(30, 15);
    host.Press(30, 15);
    host.Wheel(30, 30, true);
    EXPECT_EQ(host.notes, (std::vector<Note>{Value(L"knob", 50)}));
}

// The return value tells whether the click was sent: the refused call returns false and adds no
// note.
TEST_F(Knob, ActivateClicksOnlyWhenVisibleAndEnabled)
{
    EXPECT_TRUE(knob->Activate());
    knob->SetEnabled(false);
    EXPECT_FALSE(knob->Activate());
    EXPECT_EQ(host.notes, (std::vector<Note>{Click(L"knob")}));
}

TEST_F(Knob, ThePointerIsDrawnFromTheCentreTowardsTheLevel)
{
    knob->SetLevel(50);  // straight up
    Pixels up = host.Render();
    // Ten pixels above the centre lies on the 17-pixel pointer when it stands upright; the point
    // ten pixels to the left has to stay background.
    EXPECT_EQ(up.At(30, 20), 0xFF0000u);
    EXPECT_EQ(up.At(20, 30), 0x000000u);
    // 25 of 100 is 72.5 of the 290 degrees, and 235 - 72.5 = 162.5. About 8 pixels out along that
    // angle is (22, 28).
    knob->SetLevel(25);  // 162.5 degrees: left, a little up
    Pixels left = host.Render();
    EXPECT_EQ(left.At(30, 20), 0x000000u);
    EXPECT_EQ(left.At(22, 28), 0xFF0000u);
}

TEST_F(Knob, AWideKnobWithMaximumZeroRestsAtItsStart)
{
    wide->SetAttribute(L"pointercolor", L"#FF00FF00");
    wide->SetAttribute(L"pointersize", L"3");
    // The text is switched off so that it cannot colour the pixels being tested.
    wide->SetAttribute(L"showtext", L"0");
    wide->SetAttribute(L"max", L"0");
    // With a maximum of 0 every level is limited to 0, so 50 must be stored as 0 and the pointer
    // drawn at the start angle.
    wide->SetLevel(50);
    EXPECT_EQ(wide->GetLevel(), 0u);
    const Pixels pixels = host.Render();
    // 250 degrees from (120, 30), 10 pixels out: (116.6, 39.4).
    EXPECT_EQ(pixels.At(117, 39) & 0x00FF00, 0x00FF00u);
    // Nothing of the value arc: its start at 110 GDI+ degrees is black.
    EXPECT_EQ(pixels.At(120, 12) & 0x00FF00, 0u);
}

}  // namespace
