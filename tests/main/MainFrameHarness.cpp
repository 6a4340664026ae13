// See MainFrameHarness.h.
#include "tests/main/MainFrameHarness.h"

#include <gtest/gtest.h>

#include "device/TUsbAudioApiDll.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "ui/controls/PanelControls.h"

namespace testing_support {

// Runs a real main window inside a test process. The harness binds the driver API to the simulated
// library, creates the frame, and takes window and frame down again in its destructor. The
// recording shell answers at once in place of message boxes, file dialogs and the browser, so none
// of them waits for a user, and tests read its vectors afterwards. Posted messages stay in the
// thread's queue until a loop such as the one in PumpUntil dispatches them.
int RecordingShell::ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags)
{
    messages.push_back({text != nullptr ? text : L"", caption != nullptr ? caption : L"", flags, owner});
    return IDOK;
}

bool RecordingShell::ChoosePresetFile(HWND /*owner*/, bool save, std::wstring& path)
{
    presetDialogsSave.push_back(save);
    // With answers {"a", ""} the first dialog returns true with path "a", the second clears path
    // and returns false, and a third returns false and leaves path as it was.
    if (presetAnswers.empty()) return false;
    path = presetAnswers.front();
    presetAnswers.pop_front();
    return !path.empty();
}

void RecordingShell::OpenWebPage(const wchar_t* url)
{
    webPages.emplace_back(url != nullptr ? url : L"");
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // zero timeout.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) continue;
            // As the program's loop: keys pass the windows' pre-message filters first.
            if (CPaintManagerUI::TranslateMessage(&msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

void PumpFor(std::chrono::milliseconds duration)
{
    PumpUntil([] { return false; }, duration);
}

MainFrameHarness::MainFrameHarness()
{
    // A static runs this once per process; a failed preparation is remembered and reported again
    // by every later harness.
    static const bool prepared = [] {
        CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
        controls::RegisterPanelControls();
        const std::wstring library = vqt7sim::SimControl::DefaultLibraryPath();
        return UsbAudioApi().IsLoaded() || UsbAudioApi().Load(library.c_str()) == 0;
    }();
    EXPECT_TRUE(prepared);
    EXPECT_TRUE(sim_.IsLoaded());
    EXPECT_TRUE(sim_.ResetToFactory());
}

MainFrameHarness::~MainFrameHarness()
{
    Destroy();
}

MainFrame* MainFrameHarness::Create(bool show, MainFrameShell* shell, HICON icon)
{
    frame_ = std::make_unique<MainFrame>(icon, shell != nullptr ? shell : &shell_);
    // Masking turns 0x10CF0000 into 0x00CF0000, so the window starts hidden and ShowWindow below
    // decides.
    window_ = frame_->Create(nullptr, MainWindowTitle, 0x10CF0000 & ~WS_VISIBLE, 0x00060000, 0, 0, 600, 800);
    if (window_ == nullptr) {
        frame_.reset();
        return nullptr;
    }
    frame_->CenterWindow();
    ::ShowWindow(window_, show ? SW_SHOW : SW_HIDE);
    return frame_.get();
}

void MainFrameHarness::Exit()
{
    if (!WindowAlive()) return;
    ::SendMessageW(window_, WM_COMMAND, CommandExit, 0);
    PumpUntil([this] { return !::IsWindow(window_); }, std::chrono::seconds(10));
    Destroy();
}

void MainFrameHarness::Destroy()
{
    // The window goes first, while the frame that serves its messages still exists.
    if (WindowAlive()) ::DestroyWindow(window_);
    frame_.reset();
    window_ = nullptr;
    // The frame posts the quit message when it goes; the test's loop does not want it.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

}  // namespace testing_support
