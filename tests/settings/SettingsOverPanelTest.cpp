// Screenshots of the settings window over the real main window, in both
// languages, with the S/PDIF clock locked and unlocked.
#include <gtest/gtest.h>

#include <string>

#include "DialogTestSupport.h"
#include "StdTestSupport.h"
#include "ToolkitTestSupport.h"
#include "tests/main/MainFrameHarness.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "ui/settings/SettingsFrame.h"

namespace {

// Each case builds a complete main window through the harness, opens the settings window on that
// window's device, and saves one picture of both. The simulated clock and ASIO states are set
// before the main window is created, so both windows read them from the start. The settings window
// is opened without a modal loop, which lets the test repaint and capture it directly. It is
// destroyed before the harness exits, while the device it was given still exists.
struct ShotCase {
    const wchar_t* file;
    int language;
    bool spdifLocked;
};

class SettingsOverThePanel : public ::testing::TestWithParam<ShotCase> {};

TEST_P(SettingsOverThePanel, Screenshot) {
    const ShotCase& c = GetParam();
    // The pointer away from where the windows open: left by an earlier test on
    // one of their controls, it would show a tooltip over the pictures.
    ::SetCursorPos(0, 0);
    testing_support::MainFrameHarness harness;
    if (c.spdifLocked) {
        ASSERT_TRUE(harness.Sim().SetSpdifLock(true, 44100));
    }
    ASSERT_TRUE(harness.Sim().SetAsioState(true, false));
    MainFrame* panel = harness.Create(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RepaintNow(panel->GetPaintManager()));

    SettingsFrame* settings = SettingsFrame::Open(harness.Window(), panel->Device(), c.language);
    ASSERT_NE(settings, nullptr);
    const HWND window = settings->GetHWND();
    ::ShowWindow(window, SW_SHOWNORMAL);
    ASSERT_TRUE(RepaintNow(settings->GetPaintManager()));

    RECT main = {}, dialog = {}, area = {};
    ::GetWindowRect(harness.Window(), &main);
    ::GetWindowRect(window, &dialog);
    ::UnionRect(&area, &main, &dialog);
    EXPECT_TRUE(SavePng(CaptureScreen(area), ShotPath(c.file)));
    const bool chinese = c.language == 1;
    EXPECT_EQ(settings->GetPaintManager().FindControl(L"labelSPDIFState")->GetText(),
              c.spdifLocked ? (chinese ? L"稳定" : L"stable") : (chinese ? L"无效" : L"not valid"));
    ::DestroyWindow(window);
    harness.Exit();
}

INSTANTIATE_TEST_SUITE_P(Shots, SettingsOverThePanel,
                         ::testing::Values(ShotCase{L"panel_settings_en_spdif_unlocked.png", 0, false},
                                           ShotCase{L"panel_settings_en_spdif_locked.png", 0, true},
                                           ShotCase{L"panel_settings_zh_spdif_unlocked.png", 1, false},
                                           ShotCase{L"panel_settings_zh_spdif_locked.png", 1, true}));

}  // namespace
