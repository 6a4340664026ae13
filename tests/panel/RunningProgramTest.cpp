// The live panel in MixerControlPanel.exe started as its own process against
// the simulated device: what reaches the device while it runs, and in which
// order the refresh lets go of it at Exit.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/HardwareSettingsRecord.h"
#include "simulator/SimControl.h"
#include "tests/app/ChildProcess.h"
#include "tests/panel/PanelTestSupport.h"

using namespace panel_testing;
using testing_support::ChildProcess;

namespace {

// Starts the real program as a child process and judges it from outside, by its exit code and by
// the simulator's journal and state. SetUp resets the device before the start, waits for the
// window and then for the first meter block read, so each test begins with the refresh under way.
// A test then clears the journal to look at its own stretch of time only. TearDown asks a program
// that still runs to exit and waits for it.
bool IsMeterBlockRead(const vqt7sim::JournalEntry& e)
{
    return e.function == vqt7sim::FnGetDspProperty && e.request == vqt7sim::PropMeterBlock;
}

class RunningProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.IsLoaded());
        ASSERT_TRUE(sim.ResetToFactory());
        // Reset and removal both come before the start, so the program meets a factory device and
        // no stored settings, which the comparison with FactoryReadBack relies on.
        RemoveDataFile(HardwareSettingsFileName);
        ASSERT_TRUE(program.Start(testing_support::BinaryFolder() + L"MixerControlPanel.exe", L""));
        window = program.WaitForWindow(MainWindowClassName, MainWindowTitle, 20s);
        ASSERT_NE(window, nullptr);
        // The refresh runs once the first meter block has been read.
        ASSERT_TRUE(testing_support::WaitUntil(
            [&] {
                const auto journal = sim.Journal(vqt7sim::FnGetDspProperty);
                return std::any_of(journal.begin(), journal.end(), IsMeterBlockRead);
            },
            20s));
    }
    void TearDown() override
    {
        // The exit test has already ended the program by itself, and nothing is left to ask.
        if (!program.Running()) return;
        ::PostMessageW(window, WM_COMMAND, CommandExit, 0);
        DWORD code = 0;
        program.WaitForExit(20s, code);
    }

    vqt7sim::SimControl sim;
    ChildProcess program;
    HWND window = nullptr;
};

}  // namespace

TEST_F(RunningProgram, ReadsTheMeterBlockTwentyTimesASecondAndTheFrontPanelOnceInItsOrder)
{
    ASSERT_TRUE(sim.ClearJournal());
    // Two read-backs: everything between their ends is one second of refresh.
    auto readBackEnds = [&] {
        // The volume of outputs 3/4 is the last of the eight reads, so its sequence number marks
        // where a read-back ends.
        std::vector<std::uint64_t> ends;
        for (const auto& e : sim.Journal(vqt7sim::FnClassVendorRequestIn)) {
            if (e.target == 0 && e.channel == 0x0003) ends.push_back(e.sequence);
        }
        return ends;
    };
    // Three ends are awaited because the journal may have been cleared in the middle of a
    // read-back. The stretch from the second end to the third is whole in any case.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return readBackEnds().size() >= 3; }, 5s));
    const std::vector<std::uint64_t> ends = readBackEnds();
    std::size_t blocks = 0, otherDsp = 0, writes = 0;
    std::vector<VendorRequest> reads;
    for (const auto& e : sim.Journal()) {
        // The second end is left out and the third kept, which gives exactly one read-back of
        // eight reads, its closing one included.
        if (e.sequence <= ends[1] || e.sequence > ends[2]) continue;
        if (IsMeterBlockRead(e)) ++blocks;
        else if (e.function == vqt7sim::FnGetDspProperty || e.function == vqt7sim::FnSetDspProperty) ++otherDsp;
        else if (e.function == vqt7sim::FnClassVendorRequestOut) ++writes;
        else if (e.function == vqt7sim::FnClassVendorRequestIn) {
            reads.push_back({static_cast<std::uint16_t>(e.target), static_cast<std::uint16_t>(e.channel), e.data[0]});
        }
    }
    // Twenty ticks are nominal for one second; the bounds leave room for late ticks and for some
    // jitter in the read-back itself.
    EXPECT_GE(blocks, 15u);
    EXPECT_LE(blocks, 22u);
    EXPECT_EQ(otherDsp, 0u) << "one block read a tick and nothing else";
    EXPECT_EQ(writes, 0u) << "the read-back sends nothing";
    EXPECT_EQ(reads, FactoryReadBack());
}

TEST_F(RunningProgram, ExitStopsTheTicksThenSwitchesMeteringOffAndThenClosesTheDevice)
{
    ASSERT_TRUE(sim.ClearJournal());
    // Taken before the request is posted, so the measured time covers the whole shutdown.
    const auto asked = std::chrono::steady_clock::now();
    ::PostMessageW(window, WM_COMMAND, CommandExit, 0);
    // Starts at a value other than 0, so an exit code that was never filled in cannot pass for
    // success.
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(20s, code));
    EXPECT_EQ(code, 0u);
    EXPECT_GE(std::chrono::steady_clock::now() - asked, 2s) << "the device is given two seconds";

    const std::vector<vqt7sim::JournalEntry> journal = sim.Journal();
    // Gives the position of the first match, or the journal's size when there is none. That is why
    // both results are checked against the size before they are compared with each other.
    auto find = [&](auto&& match) {
        return std::find_if(journal.begin(), journal.end(), match) - journal.begin();
    };
    // The target of 0 tells switching metering off from switching it on, which uses the same
    // property.
    const auto meteringOff = find([](const vqt7sim::JournalEntry& e) {
        return e.function == vqt7sim::FnSetDspProperty && e.request == vqt7sim::PropMeteringEnable && e.target == 0;
    });
    const auto closed = find([](const vqt7sim::JournalEntry& e) { return e.function == vqt7sim::FnCloseDevice; });
    ASSERT_LT(meteringOff, static_cast<long long>(journal.size())) << "metering is switched off";
    ASSERT_LT(closed, static_cast<long long>(journal.size())) << "the device is closed";
    EXPECT_LT(meteringOff, closed);
    // Runs on to the journal's end, so it covers the time between switching off and closing as
    // well as anything after the close.
    for (long long i = meteringOff; i < static_cast<long long>(journal.size()); ++i) {
        EXPECT_FALSE(IsMeterBlockRead(journal[static_cast<std::size_t>(i)])) << "no tick after metering is off";
    }
    EXPECT_EQ(sim.State().meteringEnabled, 0u);
}
