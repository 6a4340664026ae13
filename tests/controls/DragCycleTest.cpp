// The drag cycle shared by routing end points and nodes.
#include <gtest/gtest.h>

#include "toolkit/base/UIDefine.h"
#include "ui/controls/DragCycle.h"

namespace {

// Drives the press, leave, move and release steps directly, without a control or a window. A press
// captures, leaving while captured turns the press into a drag, and the release reports what it
// ended.
TEST(DragCycle, AReleaseWithoutLeavingEndsTheCycleWithoutADrag)
{
    DragCycle drag;
    drag.Press();
    EXPECT_EQ(drag.GetButtonState(), UISTATE_PUSHED | UISTATE_CAPTURED);
    EXPECT_FALSE(drag.Move(true));
    const DragCycle::Release release = drag.Up();
    EXPECT_TRUE(release.wasCaptured);
    EXPECT_FALSE(release.dragEnded);
    EXPECT_EQ(drag.GetButtonState(), 0u);
}

TEST(DragCycle, LeavingWhileCapturedStartsADragThatEveryMoveAndTheReleaseReport)
{
    DragCycle drag;
    drag.Press();
    EXPECT_TRUE(drag.Leave());
    EXPECT_TRUE(drag.IsDragging());
    // The flag says whether the pointer is inside. It changes only the pushed state; the drag goes
    // on either way, even back inside.
    EXPECT_TRUE(drag.Move(false));
    EXPECT_EQ(drag.GetButtonState(), UISTATE_CAPTURED) << "pushed follows the pointer";
    EXPECT_TRUE(drag.Move(true));
    EXPECT_EQ(drag.GetButtonState(), UISTATE_PUSHED | UISTATE_CAPTURED);
    const DragCycle::Release release = drag.Up();
    EXPECT_TRUE(release.dragEnded);
    EXPECT_FALSE(drag.IsDragging());
}

TEST(DragCycle, LeavingWithoutAPressStartsNothing)
{
    DragCycle drag;
    EXPECT_FALSE(drag.Leave());
    EXPECT_FALSE(drag.Move(false));
    EXPECT_FALSE(drag.Up().wasCaptured);
}

// No release comes between the two presses, as when the button-up message never arrived.
TEST(DragCycle, ANewPressForgetsAnUnfinishedDrag)
{
    DragCycle drag;
    drag.Press();
    drag.Leave();
    drag.Press();
    EXPECT_FALSE(drag.IsDragging());
}

}  // namespace
