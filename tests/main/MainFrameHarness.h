// The main window in the test process, against the simulated device: the
// driver API bound to the simulated library beside the test, the panel's
// controls registered, the skins taken from beside the test executable, and a
// shell that records message boxes, answers file dialogs from a queue and
// records web pages instead of opening them.
#pragma once

#include <windows.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "simulator/SimControl.h"
#include "ui/main/MainFrame.h"
#include "ui/main/MainFrameShell.h"

namespace testing_support {

class RecordingShell : public MainFrameShell {
public:
    struct Message {
        std::wstring text;
        std::wstring caption;
        UINT flags = 0;
        HWND owner = nullptr;
    };

    int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) override;
    bool ChoosePresetFile(HWND owner, bool save, std::wstring& path) override;
    void OpenWebPage(const wchar_t* url) override;

    std::vector<Message> messages;
    // Each dialog takes the next answer; an empty answer (or none) cancels.
    std::deque<std::wstring> presetAnswers;
    std::vector<bool> presetDialogsSave;
    std::vector<std::wstring> webPages;
};

// Pumps the thread's messages until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
// Pumps messages for a while (for checking that something does not happen).
void PumpFor(std::chrono::milliseconds duration);

class MainFrameHarness {
public:
    // Binds the driver API once per process and resets the simulated device.
    MainFrameHarness();
    ~MainFrameHarness();

    // Creates the window as the process entry does (hidden unless show).
    // The harness deletes the frame once its window is gone. A test may give
    // a shell of its own (which must outlive the window) and the icon.
    MainFrame* Create(bool show = false, MainFrameShell* shell = nullptr, HICON icon = nullptr);
    // Ends the frame through Exit and waits for its window to go.
    void Exit();
    // Destroys the window directly (no Exit path).
    void Destroy();

    MainFrame* Frame() const { return frame_.get(); }
    HWND Window() const { return window_; }
    bool WindowAlive() const { return window_ != nullptr && ::IsWindow(window_); }
    RecordingShell& Shell() { return shell_; }
    vqt7sim::SimControl& Sim() { return sim_; }

private:
    vqt7sim::SimControl sim_;
    RecordingShell shell_;
    std::unique_ptr<MainFrame> frame_;
    HWND window_ = nullptr;
};

}  // namespace testing_support
