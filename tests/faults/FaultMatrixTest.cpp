// Rows of the fault matrix. The test command's build (faults_tests) takes the
// rows of the functions the panel calls every second and ten simultaneous
// starts; faults_matrix, built with VQT7_EVERY_FAULT_ROW and run by
// tools/faults.sh, takes every row (about ten seconds each). Each row starts
// the real panel, so rows run one after another: the panel allows one
// instance per Wine prefix, and a prefix of each row's own would cost more
// than the row.
#include <gtest/gtest.h>

#include "tests/faults/FaultScenario.h"

namespace {

std::vector<faults::FaultRow> Rows()
{
#ifdef VQT7_EVERY_FAULT_ROW
    return faults::AllRows();
#else
    return faults::EverySecondRows();
#endif
}

class PanelUnderFault : public ::testing::TestWithParam<faults::FaultRow> {
protected:
    vqt7sim::SimControl sim_;
};

TEST_P(PanelUnderFault, StaysAliveThroughItsLifeAndLeavesItsFilesWhole)
{
    ASSERT_TRUE(sim_.IsLoaded());
    faults::RunPanelUnderFault(sim_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Fault, PanelUnderFault, ::testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.param.name; });

class PanelWhileTheDeviceVanishes : public ::testing::TestWithParam<faults::Vanishing> {
protected:
    vqt7sim::SimControl sim_;
};

TEST_P(PanelWhileTheDeviceVanishes, ShowsTheNoDeviceScreenThenThePanelAgainAndEndsWithZero)
{
    ASSERT_TRUE(sim_.IsLoaded());
    faults::RunPanelWhileTheDeviceVanishes(sim_, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Unplugged, PanelWhileTheDeviceVanishes,
                         ::testing::Values(faults::Vanishing::DuringTheFirstSecond,
                                           faults::Vanishing::DuringTheLoadingWindow),
                         [](const auto& info) {
                             return std::string(info.param == faults::Vanishing::DuringTheFirstSecond
                                                    ? "DuringTheFirstSecond"
                                                    : "DuringTheLoadingWindow");
                         });

#ifndef VQT7_EVERY_FAULT_ROW
TEST(Starts, TenAtTheSameMomentLeaveExactlyOnePanel)
{
    vqt7sim::SimControl sim;
    ASSERT_TRUE(sim.IsLoaded());
    faults::StartTenAtOnce(sim);
}
#endif

}  // namespace
