// The settings window run modally as the main window runs it: the owner
// disabled and remembering the window meanwhile, "closebtn" and Escape ending
// the loop, Enter doing nothing; and screenshots of the window over a panel.
#include "SettingsFixture.h"

#include <functional>

#include "StdTestSupport.h"

namespace {

// Steps run from a timer inside the modal loop, one per tick.
std::vector<std::function<void()>> g_steps;
// Index of the step the next tick runs. It equals the number of steps once the last one has been
// started.
std::size_t g_next = 0;

void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, DWORD) {
    // The index moves on before the step's body runs, so a step that pumps messages itself lets
    // the next tick start the following step, not the same one again. With the list used up,
    // further ticks do nothing.
    if (g_next < g_steps.size()) g_steps[g_next++]();
}

// A timer procedure gets no pointer to its owner, so the steps and the index are globals and one
// object at a time may exist. It has to be built before RunModal, which does not return until its
// loop ends.
class ModalSteps {
public:
    explicit ModalSteps(std::vector<std::function<void()>> steps) {
        g_steps = std::move(steps);
        g_next = 0;
        // Without a window SetTimer ignores the id 0 and returns a new one, which the destructor
        // needs. The ticks come through the message loop of this thread, so nothing runs before
        // RunModal pumps.
        timer_ = ::SetTimer(nullptr, 0, 100, RunNextStep);
    }
    ~ModalSteps() { ::KillTimer(nullptr, timer_); }
    ModalSteps(const ModalSteps&) = delete;
    ModalSteps& operator=(const ModalSteps&) = delete;
    bool AllRan() const { return g_next == g_steps.size(); }

private:
    UINT_PTR timer_ = 0;
};

TEST_F(SettingsWindowTest, RunModallyTheOwnerKeepsTheWindowUntilCloseButtonEndsTheLoop) {
    bool ownerDisabled = false;
    HWND shown = nullptr;
    // Declared after the locals that the steps capture by reference, so the timer is killed before
    // those go out of scope.
    ModalSteps steps({[&] {
                          ASSERT_NE(panel.settings, nullptr);
                          // Kept for the check after the loop, when panel.settings is null again.
                          shown = panel.settings->GetHWND();
                          ownerDisabled = !::IsWindowEnabled(panel.GetHWND());
                          EXPECT_TRUE(::IsWindowVisible(shown));
                      },
                      [&] {
                          CControlUI* close = panel.settings->GetPaintManager().FindControl(L"closebtn");
                          ClickControl(shown, close);
                      }});
    SettingsFrame::RunModal(panel.GetHWND(), device, 0, &panel.settings);
    EXPECT_TRUE(steps.AllRan());
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(panel.settings, nullptr);
    EXPECT_FALSE(::IsWindow(shown));
    EXPECT_TRUE(::IsWindowEnabled(panel.GetHWND()));
}

TEST_F(SettingsWindowTest, EnterDoesNothingAndEscapePostsTheQuitMessage) {
    // RunModal does not set the fixture's window member, so TearDown would not destroy this
    // window; the test does so through this handle.
    HWND shown = nullptr;
    bool openAfterEnter = false;
    ModalSteps steps({[&] {
                          shown = panel.settings->GetHWND();
                          PostKey(shown, VK_RETURN);
                      },
                      [&] {
                          // Looked at one tick after Enter, which gives the loop about 100 ms to
                          // act on the key.
                          openAfterEnter = ::IsWindow(shown) && panel.settings != nullptr;
                          PostKey(shown, VK_ESCAPE);
                      }});
    SettingsFrame::RunModal(panel.GetHWND(), device, 0, &panel.settings);
    EXPECT_TRUE(steps.AllRan());
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(panel.settings, nullptr) << "the loop has ended: the owner no longer holds the window";
    // Starts at -1, so that the 0 expected below has to come from the quit message.
    int code = -1;
    EXPECT_TRUE(WaitForQuit(code, 1000)) << "the modal loop passes the quit message on";
    EXPECT_EQ(code, 0);
    // The program would now end and take its windows with it.
    ASSERT_TRUE(::IsWindow(shown));
    ::DestroyWindow(shown);
}

struct ShotCase {
    const char* file;
    int language;
    bool spdifLocked;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class SettingsScreenshotTest : public SettingsWindowTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(SettingsScreenshotTest, TheWindowOverThePanel) {
    const ShotCase& c = GetParam();
    if (c.spdifLocked) {
        ASSERT_TRUE(sim.SetSpdifLock(true, 44100));
    }
    // Clock and ASIO state are set before the window opens, so no later notification has to be
    // awaited before the picture.
    ASSERT_TRUE(sim.SetAsioState(true, false));
    ASSERT_TRUE(OpenSettings(c.language));
    ::RedrawWindow(panel.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_TRUE(RepaintNow(frame->GetPaintManager()));
    RECT area = {};
    ::GetWindowRect(panel.GetHWND(), &area);
    // A fixed 820 by 640 area from the panel's top left corner: a panel at (100, 50) gives 100 to
    // 920 across and 50 to 690 down.
    area.right = area.left + 820;
    area.bottom = area.top + 640;
    const std::string file = c.file;
    // Widening char by char is enough because the file names are plain ASCII.
    EXPECT_TRUE(SavePng(CaptureScreen(area), ShotPath(std::wstring(file.begin(), file.end()).c_str())));
    const bool chinese = c.language == 1;
    EXPECT_EQ(Text(L"labelSPDIFState"),
              c.spdifLocked ? (chinese ? L"稳定" : L"stable") : (chinese ? L"无效" : L"not valid"));
}

INSTANTIATE_TEST_SUITE_P(Shots, SettingsScreenshotTest,
                         ::testing::Values(ShotCase{"settings_en_spdif_unlocked.png", 0, false},
                                           ShotCase{"settings_en_spdif_locked.png", 0, true},
                                           ShotCase{"settings_zh_spdif_unlocked.png", 1, false},
                                           ShotCase{"settings_zh_spdif_locked.png", 1, true}));

}  // namespace

namespace {

TEST_F(SettingsWindowTest, ScreenshotWithTheBufferListOpen) {
    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(RepaintNow(frame->GetPaintManager()));
    ClickControl(window, Combo(L"comboPABS"));
    const HWND drop = Combo(L"comboPABS")->GetDropWindow();
    ASSERT_NE(drop, nullptr);
    RECT list = {};
    ::GetWindowRect(drop, &list);
    const TCapture under = CaptureScreen(list);
    // Shown once the display no longer has the window's own pixels there.
    ASSERT_TRUE(PumpUntil([&] { return CaptureScreen(list).pixels != under.pixels; }));
    // The list is a window of its own, so the picture takes the union of both rectangles and keeps
    // any part of the list that reaches past the settings window.
    RECT area = {};
    ::GetWindowRect(window, &area);
    ::UnionRect(&area, &area, &list);
    EXPECT_TRUE(SavePng(CaptureScreen(area), ShotPath(L"settings_buffer_list_open.png")));
}

}  // namespace
