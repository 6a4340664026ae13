// Five unplug/plug cycles against the running panel: after the second cycle
// its handle and thread counts stay where they are, so a leak per device
// arrival or removal fails here.
#include <gtest/gtest.h>

#include "bench/support/PlugSoak.h"

namespace {

using namespace bench;

// Handles that Wine's own services open and close on their own schedule.
constexpr std::uint32_t HandleNoise = 1;

class PlugSoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim_.IsLoaded());
        ASSERT_TRUE(sim_.ResetToFactory());
        const std::uint64_t sequence = probe_.LastSequence();
        ASSERT_TRUE(panel_.Start(PanelProbe::PanelPath()));
        ASSERT_TRUE(WaitUntil([&] { return probe_.Metering(panel_.Id(), sequence); }, 30000))
            << "the panel did not start metering";
    }
    void TearDown() override { PanelProbe::Exit(panel_); }

    vqt7sim::SimControl sim_;
    PanelProbe probe_{sim_};
    ChildProcess panel_;
};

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
