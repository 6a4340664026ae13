// The clip indicators of MixerControlPanel.exe started as its own process
// against the simulated device, as a user sees and clicks them: an input
// driven to 0 dB lights its indicator in alarm red and it stays lit after the
// level falls, a quiet input's stays dark, a real click on the indicator
// clears that meter and one on the card's clear control clears the rest.
// Pictures of both states are saved beside the test (shots\) to look at.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/HardwareSettingsRecord.h"
#include "simulator/SimControl.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/PanelCapture.h"
#include "tests/controls/ControlHost.h"
#include "tests/panel/PanelTestSupport.h"
#include "tests/skins/SkinLocation.h"
#include "ui/controls/CLevelMeterUI.h"

using namespace panel_testing;
using testing_support::ChildProcess;
using testing_support::PanelCapture;
using testing_support::WaitUntil;
using testing_support::WindowPicture;

namespace {

// Where the skin puts the parts the test looks at and clicks, taken from the
// skin itself laid out at the window's size (in a window closed again before
// the panel starts, so that it hides nothing).
struct SkinGeometry {
    bool Load()
    {
        if (!skins::UseSkinsBesideExecutable(skins::Source::Folder)) return false;
        ControlHost host;
        if (!host.Open(L"UI.xml", 1240, 552)) return false;
        for (const wchar_t* name : {L"levelmeterDI2", L"levelmeterDI3", L"levelmeterDI4"}) {
            auto* meter = host.Find<CLevelMeterUI>(name);
            if (meter == nullptr) return false;
            clips.push_back({name, Centre(meter->GetClipRect())});
        }
        CControlUI* clear = host.Manager().FindControl(L"clearClip1");
        if (clear == nullptr) return false;
        clearControl = Centre(clear->GetPos());
        return true;
    }
    POINT ClipOf(const wchar_t* meter) const
    {
        for (const auto& [name, at] : clips)
            if (name == meter) return at;
        return {-1, -1};
    }

    std::vector<std::pair<std::wstring, POINT>> clips;
    POINT clearControl = {};

private:
    static POINT Centre(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }
};

std::uint32_t PixelAt(const WindowPicture& picture, POINT pt)
{
    if (pt.x < 0 || pt.y < 0 || pt.x >= picture.width || pt.y >= picture.height) return 0;
    return picture.pixels[static_cast<std::size_t>(pt.y) * picture.width + pt.x] & 0xFFFFFF;
}

bool IsAlarmRed(std::uint32_t rgb)
{
    return (rgb >> 16 & 0xFF) > 200 && (rgb >> 8 & 0xFF) < 120 && (rgb & 0xFF) < 120;
}

bool SavePicture(const WindowPicture& picture, const wchar_t* name)
{
    const std::wstring folder = testing_support::BinaryFolder() + L"shots\\";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    Pixels pixels;
    pixels.width = picture.width;
    pixels.height = picture.height;
    pixels.data = picture.pixels;
    return pixels.SavePng(folder + name);
}

// A click of the real pointer at a point of the window's client area.
void ClickAt(HWND window, POINT client)
{
    POINT screen = client;
    ::ClientToScreen(window, &screen);
    ::SetCursorPos(screen.x, screen.y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

class ClipIndicatorProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(geometry.Load());
        ASSERT_TRUE(sim.IsLoaded());
        ASSERT_TRUE(sim.ResetToFactory());
        RemoveDataFile(HardwareSettingsFileName);
        // Inputs 2 and 4 will clip; input 3 stays quiet throughout.
        ASSERT_TRUE(sim.SetSourceSignal(1, 1, -2400));
        ASSERT_TRUE(sim.SetSourceSignal(1, 2, -3000));
        ASSERT_TRUE(sim.SetSourceSignal(1, 3, -1800));
        ASSERT_TRUE(program.Start(testing_support::BinaryFolder() + L"MixerControlPanel.exe", L""));
        window = program.WaitForWindow(MainWindowClassName, MainWindowTitle, 20s);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return DspReads(sim, vqt7sim::PropMeterBlock) > 0; }, 20s));
    }
    void TearDown() override
    {
        if (!program.Running()) return;
        ::PostMessageW(window, WM_COMMAND, CommandExit, 0);
        DWORD code = 0;
        program.WaitForExit(20s, code);
    }
    // Until the panel has read the meter block a few more times.
    bool AwaitTicks(std::size_t ticks)
    {
        const std::size_t from = DspReads(sim, vqt7sim::PropMeterBlock);
        return WaitUntil([&] { return DspReads(sim, vqt7sim::PropMeterBlock) >= from + ticks; }, 5s);
    }
    bool AwaitClip(const wchar_t* meter, bool lit)
    {
        const POINT at = geometry.ClipOf(meter);
        return WaitUntil([&] { return IsAlarmRed(PixelAt(capture().Take(), at)) == lit; }, 5s);
    }
    bool Lit(const wchar_t* meter) { return IsAlarmRed(PixelAt(capture().Take(), geometry.ClipOf(meter))); }
    PanelCapture capture() const { return PanelCapture(window); }

    SkinGeometry geometry;
    vqt7sim::SimControl sim;
    ChildProcess program;
    HWND window = nullptr;
};

}  // namespace

TEST_F(ClipIndicatorProgram, ClippedInputsStayLitUntilClickedAndAQuietOneNeverLights)
{
    EXPECT_FALSE(Lit(L"levelmeterDI2")) << "nothing has clipped yet";
    ASSERT_TRUE(sim.SetSourceSignal(1, 1, 0));
    ASSERT_TRUE(sim.SetSourceSignal(1, 3, 0));
    ASSERT_TRUE(AwaitClip(L"levelmeterDI2", true));
    ASSERT_TRUE(AwaitClip(L"levelmeterDI4", true));
    ASSERT_TRUE(sim.SetSourceSignal(1, 1, -2400));
    ASSERT_TRUE(sim.SetSourceSignal(1, 3, -1800));
    ASSERT_TRUE(AwaitTicks(10));
    EXPECT_TRUE(Lit(L"levelmeterDI2")) << "lit after the level fell";
    EXPECT_TRUE(Lit(L"levelmeterDI4"));
    EXPECT_FALSE(Lit(L"levelmeterDI3")) << "a quiet input";
    EXPECT_TRUE(SavePicture(capture().Take(), L"meters-clipped.png"));

    ::SetForegroundWindow(window);
    ClickAt(window, geometry.ClipOf(L"levelmeterDI2"));
    EXPECT_TRUE(AwaitClip(L"levelmeterDI2", false)) << "a click on the indicator clears it";
    ASSERT_TRUE(AwaitTicks(5));
    EXPECT_TRUE(Lit(L"levelmeterDI4")) << "and only that one";

    ClickAt(window, geometry.clearControl);
    EXPECT_TRUE(AwaitClip(L"levelmeterDI4", false)) << "the card's control clears the rest";
    EXPECT_TRUE(SavePicture(capture().Take(), L"meters-cleared.png"));
}
