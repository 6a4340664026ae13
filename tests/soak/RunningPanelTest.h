// A fixture for soaks against the real panel: it starts the program against
// the simulated device reset to factory state, waits until it meters, and
// asks it to exit at the end, with no fault swallowed by Wine on the way.
#pragma once

#include <gtest/gtest.h>

#include "bench/support/PanelProbe.h"
#include "tests/app/WineFaultWatch.h"

namespace soak_testing {

class RunningPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim_.IsLoaded());
        ASSERT_TRUE(sim_.ResetToFactory());
        const std::uint64_t sequence = probe_.LastSequence();
        const testing_support::ChildWineDebugScope debug;
        ASSERT_TRUE(panel_.Start(bench::PanelProbe::PanelPath()));
        ASSERT_TRUE(bench::WaitUntil([&] { return probe_.Metering(panel_.Id(), sequence); }, 30000))
            << "the panel did not start metering";
    }
    void TearDown() override {
        bench::PanelProbe::Exit(panel_);
        watch_.ExpectNone("MixerControlPanel.exe");
    }

    const testing_support::WineFaultWatch watch_;
    vqt7sim::SimControl sim_;
    bench::PanelProbe probe_{sim_};
    bench::ChildProcess panel_;
};

}  // namespace soak_testing
