// The main window created against the simulated device.
#include <gtest/gtest.h>

#include "tests/main/MainFrameHarness.h"

using testing_support::MainFrameHarness;

TEST(MainFrameCreation, WithADevicePresentTheWindowOpensTheDevice)
{
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->Device().IsOpen());
    harness.Destroy();
}
