// The rows of the fault matrix for the functions the panel calls every
// second, and ten simultaneous starts. Each row starts the real panel, so
// rows run one after another: the panel allows one instance per Wine prefix,
// and a prefix of each row's own would cost more than the row.
// tools/faults.sh runs the whole matrix.
#include <gtest/gtest.h>

#include "tests/faults/FaultScenario.h"

namespace {

class EverySecondCall : public ::testing::TestWithParam<faults::FaultRow> {
protected:
    vqt7sim::SimControl sim_;
};

TEST_P(EverySecondCall, LeavesThePanelAliveThroughItsLifeAndItsFilesWhole)
{
    ASSERT_TRUE(sim_.IsLoaded());
    faults::RunPanelUnderFault(sim_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fault, EverySecondCall, ::testing::ValuesIn(faults::EverySecondRows()),
                         [](const auto& info) { return info.param.name; });

TEST(Starts, TenAtTheSameMomentLeaveExactlyOnePanel)
{
    vqt7sim::SimControl sim;
    ASSERT_TRUE(sim.IsLoaded());
    faults::StartTenAtOnce(sim);
}

}  // namespace
