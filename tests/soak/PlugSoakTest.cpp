// Five unplug/plug cycles against the running panel: after the second cycle
// its handle and thread counts stay where they are, so a leak per device
// arrival or removal fails here.
#include <gtest/gtest.h>

#include "bench/support/PlugSoak.h"
#include "tests/soak/RunningPanelTest.h"

namespace {

using namespace bench;

// Handles that Wine's own services open and close on their own schedule.
constexpr std::uint32_t HandleNoise = 1;

class PlugSoakTest : public soak_testing::RunningPanelTest {};

TEST_F(PlugSoakTest, HandlesAndThreadsStayFlatOverFiveUnplugAndPlugCycles) {
    PlugSoak soak(sim_, panel_);
    ASSERT_TRUE(soak.Run(5)) << soak.Error();
    const std::vector<ProcessFigures>& figures = soak.Figures();
    ASSERT_EQ(figures.size(), 6u);
    for (const ProcessFigures& f : figures) ASSERT_TRUE(f.found);
    std::string trail;
    for (const ProcessFigures& f : figures)
        trail += std::to_string(f.handles) + "/" + std::to_string(f.threads) + " ";
    EXPECT_LE(figures[5].handles, figures[2].handles + HandleNoise) << "handles/threads per cycle: " << trail;
    EXPECT_LE(figures[5].threads, figures[2].threads) << "handles/threads per cycle: " << trail;
}

}  // namespace
