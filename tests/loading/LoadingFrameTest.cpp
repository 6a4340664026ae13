// The loading window over a stand-in main window: its progress and its
// two-second life, the close button, the keys, the frameless window, and a
// skin without a progress bar.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "StdTestSupport.h"
#include "ToolkitTestSupport.h"
#include "device/MixerCtrl.h"
#include "toolkit/controls/CProgressUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "ui/loading/LoadingFrame.h"

namespace {

struct Sample {
    ULONGLONG atMs;
    int value;
    bool ownerEnabled;
};

// Globals, because a timer callback without a window gets no pointer of the caller's.
std::vector<Sample> g_samples;
ULONGLONG g_start = 0;
HWND g_owner = nullptr;

// The window's user data holds a CWindowWnd pointer, so it is cast to that type first and then
// down to LoadingFrame. Null when the window has no frame yet or its skin has no progress bar.
CProgressUI* ProgressOf(HWND window) {
    // The loading window is the only "ZRB" window of the test.
    auto* frame = static_cast<LoadingFrame*>(reinterpret_cast<CWindowWnd*>(::GetWindowLongPtrW(window, GWLP_USERDATA)));
    if (frame == nullptr) return nullptr;
    CControlUI* control = frame->GetPaintManager().FindControl(L"Load");
    return control != nullptr ? static_cast<CProgressUI*>(control->GetInterface(L"Progress")) : nullptr;
}

// Called from the message loop that RunModal runs. A tick before the window exists, or after it
// has gone, adds no sample.
void CALLBACK SampleProgress(HWND, UINT, UINT_PTR, DWORD) {
    const HWND window = ::FindWindowW(L"ZRB", nullptr);
    CProgressUI* load = window != nullptr ? ProgressOf(window) : nullptr;
    if (load != nullptr)
        g_samples.push_back({::GetTickCount64() - g_start, load->GetValue(), ::IsWindowEnabled(g_owner) != FALSE});
}

class LoadingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseDialogSkins();
        ASSERT_TRUE(panel.Open());
    }
    // Only for tests that leave the window open; a handle whose window has closed fails IsWindow.
    void TearDown() override {
        if (::IsWindow(window)) ::DestroyWindow(window);
    }

    bool Open() {
        LoadingFrame* frame = LoadingFrame::Open(panel.GetHWND());
        if (frame == nullptr) return false;
        window = frame->GetHWND();
        // The root has a width only after the first layout. Until then the controls have no
        // positions to click or hit-test.
        return PumpUntil([frame] { return frame->GetPaintManager().GetRoot()->GetPos().right > 0; });
    }
    // Valid only while the window exists, as the pointer is read from it at each call.
    LoadingFrame* Frame() const {
        return static_cast<LoadingFrame*>(reinterpret_cast<CWindowWnd*>(::GetWindowLongPtrW(window, GWLP_USERDATA)));
    }
    CControlUI* Control(const wchar_t* name) const { return Frame()->GetPaintManager().FindControl(name); }

    MixerCtrl device;   // never opened: the loading window does not talk to the device
    // Declared after device, which it is built on, so that it is also destroyed first.
    PanelStandIn panel{device};
    HWND window = nullptr;
};

TEST_F(LoadingWindowTest, RunModallyItShowsZeroThenEightyAndClosesAfterTwoSeconds) {
    g_samples.clear();
    g_owner = panel.GetHWND();
    g_start = ::GetTickCount64();
    // Without a window, SetTimer chooses the identifier itself; KillTimer needs the returned one.
    // At 50 ms a tick, two seconds give about 40 samples.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, SampleProgress);
    LoadingFrame::RunModal(panel.GetHWND());
    const ULONGLONG elapsed = ::GetTickCount64() - g_start;
    ::KillTimer(nullptr, timer);

    // Two seconds with some room: 100 ms less for timer precision, a second more for a busy
    // machine.
    EXPECT_GE(elapsed, 1900u);
    EXPECT_LE(elapsed, 3000u);
    EXPECT_EQ(::FindWindowW(L"ZRB", nullptr), nullptr);
    EXPECT_TRUE(::IsWindowEnabled(panel.GetHWND()));
    ASSERT_FALSE(g_samples.empty());
    EXPECT_EQ(g_samples.front().value, 0);
    for (const Sample& s : g_samples) {
        EXPECT_FALSE(s.ownerEnabled) << "at " << s.atMs << " ms";
        EXPECT_TRUE(s.value == 0 || s.value == 80) << s.value;
        // The step is due at about one second, and from 900 to 1150 ms either value passes. A
        // sample at 850 ms must be 0, one at 1000 ms may be 0 or 80, one at 1200 ms must be 80.
        if (s.atMs < 900) {
            EXPECT_EQ(s.value, 0) << "at " << s.atMs << " ms";
        }
        if (s.atMs > 1150) {
            EXPECT_EQ(s.value, 80) << "at " << s.atMs << " ms";
        }
    }
    EXPECT_EQ(g_samples.back().value, 80);
}

TEST_F(LoadingWindowTest, IsAFramelessZrbPopupAtItsPlaceOverTheOwner) {
    ASSERT_TRUE(Open());
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    EXPECT_STREQ(className, L"ZRB");
    EXPECT_EQ(::GetClassLongW(window, GCL_STYLE), 0x80Bu);
    const auto style = static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE));
    // WS_CAPTION is 0x00C00000, so the expected style is 0x96080000; the two clipping bits are
    // already in it.
    EXPECT_EQ(style, (0x96C80000u & ~static_cast<DWORD>(WS_CAPTION)) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    EXPECT_EQ(::GetWindow(window, GW_OWNER), panel.GetHWND());
    EXPECT_TRUE(::IsWindowVisible(window));

    RECT owner = {}, rc = {};
    ::GetWindowRect(panel.GetHWND(), &owner);
    ::GetWindowRect(window, &rc);
    // Both rectangles are in screen coordinates, so the offsets count from the owner's outer
    // corner, not from its client area.
    EXPECT_EQ(rc.left, owner.left + 275);
    EXPECT_EQ(rc.top, owner.top + 330);
    EXPECT_EQ(rc.right - rc.left, 360);
    EXPECT_EQ(rc.bottom - rc.top, 112);

    // The whole window drags it, but for the close button.
    EXPECT_EQ(HitTestAt(window, {40, 24}), HTCAPTION);
    EXPECT_EQ(HitTestAt(window, CentreOf(Control(L"Load"))), HTCAPTION);
    // HTCAPTION would make Windows start a move; HTCLIENT lets the click reach the button.
    EXPECT_EQ(HitTestAt(window, CentreOf(Control(L"closebtn"))), HTCLIENT);
}

TEST_F(LoadingWindowTest, TheCloseButtonClosesItAtOnce) {
    ASSERT_TRUE(Open());
    const ULONGLONG start = ::GetTickCount64();
    ClickControl(window, Control(L"closebtn"));
    ASSERT_TRUE(WaitUntilGone(window, 1000));
    // Far below two seconds, so the window's own timer cannot be what closed it.
    EXPECT_LT(::GetTickCount64() - start, 500u);
}

TEST_F(LoadingWindowTest, EnterDoesNothingAndEscapePostsTheQuitMessage) {
    ASSERT_TRUE(Open());
    PostKey(window, VK_RETURN);
    int code = -1;
    EXPECT_FALSE(WaitForQuit(code, 300));
    EXPECT_TRUE(::IsWindow(window));
    // The 300 ms waited above end well before the step to 80, so Enter must have left the progress
    // at 0.
    EXPECT_EQ(Frame()->Progress(), 0);
    PostKey(window, VK_ESCAPE);
    ASSERT_TRUE(WaitForQuit(code, 1000));
    EXPECT_EQ(code, 0);
}

TEST_F(LoadingWindowTest, ASkinWithoutAProgressBarStillClosesAfterTwoSeconds) {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"vqt7_loading_without_bar\\";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring skin = folder + L"Loading.xml";
    {
        // The inner block closes the stream, so the file is complete before the window reads it.
        std::ofstream out(skin.c_str(), std::ios::binary);
        out << R"(<?xml version="1.0" encoding="utf-8"?><Window size="200,60"><VerticalLayout bkcolor="#FF15171B"/></Window>)";
    }
    // The archive is unset so that Loading.xml comes from the folder just written.
    CPaintManagerUI::SetResourceZip(nullptr);
    CPaintManagerUI::SetResourcePath(folder.c_str());
    const ULONGLONG start = ::GetTickCount64();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Control(L"Load"), nullptr);
    EXPECT_TRUE(WaitUntilGone(window, 3000));
    // The lower limit shows that the window lived its usual time and did not close early for want
    // of a bar.
    EXPECT_GE(::GetTickCount64() - start, 1900u);
    ::DeleteFileW(skin.c_str());
    ::RemoveDirectoryW(folder.c_str());
}

TEST_F(LoadingWindowTest, Screenshot) {
    ASSERT_TRUE(Open());
    // The 1500 ms cover the step at about one second and end before the window closes itself.
    ASSERT_TRUE(PumpUntil([this] { return Frame()->Progress() == 80; }, 1500));
    ::RedrawWindow(panel.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ASSERT_TRUE(RepaintNow(Frame()->GetPaintManager()));
    RECT area = {};
    ::GetWindowRect(panel.GetHWND(), &area);
    // The loading window lies at 275,330 and measures 360 by 112, so it ends at 635,442, inside
    // these 820 by 640 pixels.
    area.right = area.left + 820;
    area.bottom = area.top + 640;
    EXPECT_TRUE(SavePng(CaptureScreen(area), ShotPath(L"loading.png")));
}

}  // namespace
