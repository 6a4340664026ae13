// The start of MixerControlPanel.exe as its own process against the simulated
// device: what reaches the device and in which order, at the start and on
// unplug and plug; the panel drawn before its meters are first read; and a
// removal or Exit while the device settles after metering was switched on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/HardwareSettingsRecord.h"
#include "simulator/SimControl.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/PanelCapture.h"
#include "tests/app/PanelWindow.h"
#include "tests/app/ShellTray.h"
#include "tests/panel/PanelTestSupport.h"

using namespace panel_testing;
using testing_support::ChildProcess;
using testing_support::PanelCapture;
using testing_support::WaitUntil;
using testing_support::WindowPicture;

namespace {

std::wstring ProgramPath()
{
    return testing_support::BinaryFolder() + L"MixerControlPanel.exe";
}

bool IsMeterBlockRead(const vqt7sim::JournalEntry& e)
{
    return e.function == vqt7sim::FnGetDspProperty && e.request == vqt7sim::PropMeterBlock;
}

bool IsMeteringSwitch(const vqt7sim::JournalEntry& e, std::uint32_t on)
{
    return e.function == vqt7sim::FnSetDspProperty && e.request == vqt7sim::PropMeteringEnable && e.target == on;
}

bool HasMeterBlockRead(const std::vector<vqt7sim::JournalEntry>& journal)
{
    return std::any_of(journal.begin(), journal.end(), IsMeterBlockRead);
}

// One kind of request, with how many came in a row.
struct Step {
    std::uint32_t function;
    std::uint32_t request;
    std::uint32_t times;
    bool operator==(const Step&) const = default;
};

void PrintTo(const Step& step, std::ostream* out)
{
    *out << "{" << vqt7sim::FunctionName(step.function) << ", " << step.request << ", x" << step.times << "}";
}

// The journal up to and with its first meter-block read, repeats in a row counted.
std::vector<Step> StepsToFirstMeterRead(const std::vector<vqt7sim::JournalEntry>& journal)
{
    std::vector<Step> steps;
    for (const vqt7sim::JournalEntry& e : journal) {
        if (!steps.empty() && steps.back().function == e.function && steps.back().request == e.request) {
            ++steps.back().times;
        } else {
            steps.push_back({e.function, e.request, 1});
        }
        if (IsMeterBlockRead(e)) break;
    }
    return steps;
}

class StartOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.IsLoaded());
        ASSERT_TRUE(sim.ResetToFactory());
        // Stored settings, so that the start sends them.
        HardwareSettingsRecord stored{};
        stored.volumeOutputs12 = 150;
        stored.muteInput1 = 1;
        ASSERT_TRUE(SaveHardwareSettings(stored));
        ASSERT_TRUE(sim.ClearJournal());
    }
    void TearDown() override
    {
        if (!program.Running() || window == nullptr) return;
        ::PostMessageW(window, WM_COMMAND, CommandExit, 0);
        DWORD code = 0;
        program.WaitForExit(20s, code);
    }

    bool Start(const std::wstring& tail = {})
    {
        if (!program.Start(ProgramPath(), tail)) return false;
        window = program.WaitForWindow(MainWindowClassName, MainWindowTitle, 20s);
        return window != nullptr;
    }
    // Until the panel shows more than the empty window.
    bool WaitUntilDrawn(WindowPicture& drawn)
    {
        const PanelCapture capture(window);
        return WaitUntil(
            [&] {
                drawn = capture.Take();
                return drawn.Drawn();
            },
            20s);
    }
    bool WaitForMeterRead()
    {
        return WaitUntil([&] { return HasMeterBlockRead(sim.Journal()); }, 20s);
    }

    vqt7sim::SimControl sim;
    ChildProcess program;
    HWND window = nullptr;
};

}  // namespace

// What the device hears from its opening to the first meter-block read: the
// stored settings only after its second of rest, metering switched on before
// the mixer cells are read, and only then the meters.
const std::vector<Step> OpeningSteps = {
    {vqt7sim::FnOpenDeviceByIndex, 0, 1},
    {vqt7sim::FnGetDspProperty, vqt7sim::PropDspVersion, 1},
    {vqt7sim::FnGetDspProperty, vqt7sim::PropCountOutputs, 1},
    {vqt7sim::FnGetDspProperty, vqt7sim::PropCountInputs, 1},
    {vqt7sim::FnGetDspProperty, vqt7sim::PropCountPlayback, 1},
    {vqt7sim::FnGetDspProperty, vqt7sim::PropCountDirect, 1},
    {vqt7sim::FnGetDspProperty, vqt7sim::PropCountPlayback2, 1},
    {vqt7sim::FnGetDspProperty, vqt7sim::PropCountRecord, 1},
    {vqt7sim::FnGetDeviceProperties, 0, 1},
    {vqt7sim::FnRegisterDeviceNotification, 0, 1},
    {vqt7sim::FnClassVendorRequestOut, 3, 12},
    {vqt7sim::FnGetCurrentSampleRate, 0, 1},
    {vqt7sim::FnGetASIOInstanceInfo, 0, 1},
    {vqt7sim::FnClassVendorRequestIn, 0, 1},
    {vqt7sim::FnSetDspProperty, vqt7sim::PropMeteringEnable, 1},
    {vqt7sim::FnGetDspProperty, vqt7sim::PropCrosspointGain, 100},
    {vqt7sim::FnGetDspProperty, vqt7sim::PropMeterBlock, 1},
};

TEST_F(StartOrder, TheDeviceHearsTheSameRequestsInTheSameOrderAtStartAndAfterUnplugAndPlug)
{
    // The removal reaches the device as its closing only: the requests on the
    // gone device are refused before they reach it.
    std::vector<Step> replug = {{vqt7sim::FnCloseDevice, 0, 1}};
    replug.insert(replug.end(), OpeningSteps.begin(), OpeningSteps.end());
    const struct {
        const char* what;
        std::function<bool()> act;
        std::vector<Step> steps;
    } phases[] = {
        {"start", [&] { return Start(); }, OpeningSteps},
        {"unplug and plug",
         [&] {
             return sim.Unplug() &&
                    WaitUntil([&] { return !sim.Journal(vqt7sim::FnCloseDevice).empty(); }, 20s) && sim.Plug();
         },
         replug},
    };
    for (const auto& phase : phases) {
        ASSERT_TRUE(sim.ClearJournal());
        ASSERT_TRUE(phase.act()) << phase.what;
        ASSERT_TRUE(WaitForMeterRead()) << phase.what;
        EXPECT_EQ(StepsToFirstMeterRead(sim.Journal()), phase.steps) << phase.what;
    }
}

TEST_F(StartOrder, ThePanelIsDrawnWithItsTrayIconBeforeItsMetersAreFirstRead)
{
    ASSERT_TRUE(Start());
    WindowPicture drawn;
    ASSERT_TRUE(WaitUntilDrawn(drawn));
    const std::vector<vqt7sim::JournalEntry> journal = sim.Journal();
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const auto& e) { return IsMeteringSwitch(e, 1); }))
        << "metering is on";
    EXPECT_FALSE(HasMeterBlockRead(journal)) << "the meters wait for the device to settle";
    EXPECT_TRUE(testing_support::ShellHasIcon(window, testing_support::PanelTrayIconId));
    ASSERT_TRUE(WaitForMeterRead());
}

TEST_F(StartOrder, AnUnplugWhileTheDeviceSettlesReadsNoMetersAndShowsTheNoDeviceScreen)
{
    ASSERT_TRUE(Start());
    WindowPicture drawn;
    ASSERT_TRUE(WaitUntilDrawn(drawn));
    ASSERT_TRUE(sim.Unplug());
    const PanelCapture capture(window);
    ASSERT_TRUE(WaitUntil([&] { return capture.Take().DifferenceTo(drawn) > 0.2; }, 20s)) << "the no-device screen";
    ASSERT_TRUE(capture.WaitForStill(10s));
    EXPECT_GT(capture.Take().DifferenceTo(drawn), 0.2) << "the panel does not come back";
    EXPECT_FALSE(HasMeterBlockRead(sim.Journal()));
    EXPECT_TRUE(program.Running());
    // The program's faults are checked when it ends.
    ::PostMessageW(window, WM_COMMAND, CommandExit, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(20s, code));
    EXPECT_EQ(code, 0u);
}

TEST_F(StartOrder, ExitAllWhileTheDeviceSettlesEndsBothWithZero)
{
    ASSERT_TRUE(Start());
    WindowPicture drawn;
    ASSERT_TRUE(WaitUntilDrawn(drawn));
    ChildProcess exitAll;
    ASSERT_TRUE(exitAll.Start(ProgramPath(), L"-exitall"));
    DWORD code = 99;
    ASSERT_TRUE(exitAll.WaitForExit(30s, code));
    EXPECT_EQ(code, 0u) << "-exitall";
    code = 99;
    ASSERT_TRUE(program.WaitForExit(20s, code));
    EXPECT_EQ(code, 0u) << "the panel";
    EXPECT_EQ(sim.State().meteringEnabled, 0u);
}
