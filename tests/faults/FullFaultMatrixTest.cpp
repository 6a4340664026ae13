// Every row of the fault matrix: each function the panel calls, and the
// requests of the multi-purpose ones, failing and then answering late.
// Too slow for the test command (about ten seconds a row); tools/faults.sh
// runs it.
#include <gtest/gtest.h>

#include "tests/faults/FaultScenario.h"

namespace {

class EveryCall : public ::testing::TestWithParam<faults::FaultRow> {
protected:
    vqt7sim::SimControl sim_;
};

TEST_P(EveryCall, LeavesThePanelAliveThroughItsLifeAndItsFilesWhole)
{
    ASSERT_TRUE(sim_.IsLoaded());
    faults::RunPanelUnderFault(sim_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fault, EveryCall, ::testing::ValuesIn(faults::AllRows()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
