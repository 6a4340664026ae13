// The settings window opened from the Settings menu and closed by its button,
// over and over against the running panel: after the first few its handle
// and thread counts stay where they are, so a leak per opening fails here.
#include <gtest/gtest.h>

#include <string>

#include "bench/support/PanelActions.h"
#include "bench/support/ProcessFigures.h"
#include "tests/soak/RunningPanelTest.h"

namespace {

using namespace bench;

// Handles that Wine's own services open and close on their own schedule.
constexpr std::uint32_t HandleNoise = 1;
constexpr int EarlyOpenings = 3, Openings = 12;

class SettingsWindowSoakTest : public soak_testing::RunningPanelTest {};

TEST_F(SettingsWindowSoakTest, HandlesAndThreadsStayFlatOverTwelveOpeningsAndClosings) {
    HWND window = panel_.FindWindowOfClass(PanelWindowClass);
    ASSERT_NE(window, nullptr);
    PanelActions actions(panel_, window);
    ProcessFigures early;
    std::string trail;
    for (int i = 1; i <= Openings; ++i) {
        ASSERT_TRUE(actions.OpenAndCloseSettingsWindow()) << "opening " << i << ": " << actions.Error();
        const ProcessFigures figures = ReadSettledFigures(panel_.Id());
        ASSERT_TRUE(figures.found);
        trail += std::to_string(figures.handles) + "/" + std::to_string(figures.threads) + " ";
        if (i == EarlyOpenings) early = figures;
    }
    const ProcessFigures last = ReadSettledFigures(panel_.Id());
    ASSERT_TRUE(last.found);
    EXPECT_LE(last.handles, early.handles + HandleNoise) << "handles/threads per opening: " << trail;
    EXPECT_LE(last.threads, early.threads) << "handles/threads per opening: " << trail;
}

}  // namespace
