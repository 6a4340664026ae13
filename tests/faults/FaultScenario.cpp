// See FaultScenario.h.
#include "tests/faults/FaultScenario.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "tests/app/ChildProcess.h"
#include "tests/app/PanelCapture.h"
#include "tests/app/PanelInput.h"
#include "tests/app/Sandbox.h"
#include "tests/faults/DataFiles.h"

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::WaitUntil;

namespace faults {

namespace {

// Class and title together pick out the main window, both in one panel's windows and in the
// FindWindowW searches over the whole desktop in StartTenAtOnce.
constexpr wchar_t WindowClass[] = L"ZRB_V-QT7";
constexpr wchar_t WindowTitle[] = L"Tessaly Audio Controller";
constexpr wchar_t DialogClass[] = L"ZRB";   // the loading and the settings window
constexpr UINT CommandExit = 32780;
constexpr wchar_t DumpPattern[] = L"TESSALYUsbAudioMixerControlPanel_*.dmp";

std::wstring ProgramPath() { return testing_support::BinaryFolder() + L"MixerControlPanel.exe"; }

std::wstring TempFolder()
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring folder = temp;
    // GetTempPathW ends its path with a backslash. It is dropped here because RemoveCrashDumps
    // puts its own between folder and file name.
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

// The names come without their folder, so a caller that opens or deletes a dump has to put
// TempFolder() in front.
std::vector<std::wstring> CrashDumps()
{
    const testing_support::Sandbox lister(L"faults-dumps");
    return lister.FilesIn(TempFolder(), DumpPattern);
}

// Each scenario calls this before it starts a panel. A dump found at the end then comes from that
// run and not from an earlier one.
void RemoveCrashDumps()
{
    for (const std::wstring& dump : CrashDumps()) ::DeleteFileW((TempFolder() + L"\\" + dump).c_str());
}

constexpr wchar_t BoxCaption[] = L"Mixer Control Panel";
constexpr int BoxTextId = 0xFFFF;   // the static text of a message box

// The panel's error boxes: each one seen is read and dismissed.
class ErrorBoxes {
public:
    // Only a reference is kept, so the ChildProcess must outlive this object; the scenarios
    // declare the panel first.
    explicit ErrorBoxes(const ChildProcess& panel) : panel_(panel) {}
    // Dismisses the boxes shown now; true when there were none.
    bool NoneShown() {
        // #32770 is the window class Windows gives its dialogs, message boxes included; the
        // caption narrows the search to the panel's own boxes.
        const std::vector<HWND> boxes = panel_.Windows(L"#32770", BoxCaption);
        for (HWND box : boxes) {
            // A box may still be there at the next poll, as IDOK is only posted. Its text is
            // recorded once, while the IDOK is posted again on each poll until the box is gone.
            if (std::find(dismissed_.begin(), dismissed_.end(), box) == dismissed_.end()) {
                wchar_t text[256] = {};
                ::GetDlgItemTextW(box, BoxTextId, text, 256);
                texts_.emplace_back(text);
                dismissed_.push_back(box);
            }
            ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        // This is the state before the dismissals above: a poll that finds a box returns false
        // even though it has just dismissed it, and only a later poll that finds none returns
        // true.
        return boxes.empty();
    }
    const std::vector<std::wstring>& Texts() const { return texts_; }

private:
    const ChildProcess& panel_;
    std::vector<HWND> dismissed_;
    std::vector<std::wstring> texts_;
};

// Running, and its window answers within the time; otherwise why not.
testing::AssertionResult Alive(ChildProcess& process, HWND window)
{
    DWORD code = 0;
    // A wait of 0 ms only asks whether the process has ended, and fetches its exit code if so.
    if (process.WaitForExit(0ms, code)) return testing::AssertionFailure() << "the panel ended with code " << code;
    DWORD_PTR result = 0;
    // WM_NULL has no effect, but the call succeeds only when the window's thread takes messages.
    // It gives up after 10 s, or sooner when Windows already regards the window as hung.
    if (::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) == 0) {
        return testing::AssertionFailure() << "the panel's window does not answer";
    }
    return testing::AssertionSuccess();
}

// The settings window's four choices as a user makes them, one after the
// other: the next sample rate, ASIO buffer size and input format (a wheel
// notch over each list) and the S/PDIF clock (a click on its option), each
// with the driver function it calls.
struct SettingChoice {
    POINT at;   // client point of the settings window
    bool wheel;
    std::uint32_t function;
};

constexpr SettingChoice SettingChoices[] = {
    {{311, 80}, true, vqt7sim::FnSetSampleRate},                 // "comboCSR"
    {{311, 158}, true, vqt7sim::FnSetASIOBufferPreferredSize},   // "comboPABS"
    {{311, 344}, true, vqt7sim::FnSetCurrentStreamFormat},       // "comboInput"
    {{38, 482}, false, vqt7sim::FnSetCurrentClockSource},        // "optionSPDIFClock"
};

void MakeChoice(HWND settings, const SettingChoice& choice)
{
    if (choice.wheel) testing_support::WheelTowardsUserAt(settings, choice.at);
    else testing_support::ClickClient(settings, choice.at);
}

// The driver functions whose answers fill the settings window's lists and options.
bool FillsTheSettingsWindow(std::uint32_t function)
{
    using namespace vqt7sim;
    // FnAny is in the list because a fault on every function also hits these. For a function
    // listed here the scenario still makes the choices, but does not expect them to reach the
    // driver.
    for (const std::uint32_t filling : {FnGetSupportedSampleRates, FnGetCurrentSampleRate, FnGetASIOInstanceInfo,
                                        FnGetSupportedStreamFormats, FnGetCurrentStreamFormat,
                                        FnGetSupportedClockSources, FnGetCurrentClockSource, FnAny}) {
        if (function == filling) return true;
    }
    return false;
}

// Until the main window shows with no error box and no loading window over
// it, its picture has settled and it answers at once: a still picture alone
// may be a panel still busy with its start.
bool Settled(const ChildProcess& panel, HWND window, ErrorBoxes& boxes, const testing_support::PanelCapture& capture,
             std::chrono::milliseconds within = UsualStartUp)
{
    const auto answers = [&] {
        DWORD_PTR result = 0;
        return ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &result) != 0;
    };
    const auto quiet = [&] {
        // NoneShown stands first so that every poll dismisses boxes, even while the loading window
        // is up or the main window is still hidden.
        return boxes.NoneShown() && panel.Windows(DialogClass).empty() && ::IsWindowVisible(window) && answers();
    };
    // The quiet state is checked again after the still picture, because a box or the loading
    // window may have come up during those two seconds. A panel that has ended also gives true,
    // which saves waiting out the time; callers therefore need Alive afterwards to tell the two
    // apart.
    return WaitUntil([&] { return !panel.Running() || (quiet() && capture.WaitForStill(2s) && quiet()); }, within);
}

}  // namespace

// Takes one panel through start, unplugging, plugging, the settings window and Exit with the row's
// fault in force throughout. ASSERT guards what later steps build on and leaves the function at
// once; EXPECT records a failure and lets the run go on. Error boxes are collected all the way and
// judged only after Exit.
void RunPanelUnderFault(vqt7sim::SimControl& sim, const FaultRow& row)
{
    ASSERT_TRUE(sim.ResetToFactory());
    DataFiles files;
    ASSERT_TRUE(files.Seed());
    RemoveCrashDumps();
    // A swinging input keeps the meters busy; a locked S/PDIF input makes its clock a choice.
    ASSERT_TRUE(sim.SetSourceSignal(1, 0, -1200, 1200, 700));
    ASSERT_TRUE(sim.SetSpdifLock(true, 48000));
    // The fault is set before the panel starts, so that the calls of the start-up meet it too.
    ASSERT_TRUE(sim.AddFault(row.fault));
    const bool deviceOpens = row.device == Device::Opens;

    ChildProcess panel;
    ASSERT_TRUE(panel.Start(ProgramPath(), L""));
    const HWND window = panel.WaitForWindow(WindowClass, WindowTitle, 60s);
    ASSERT_NE(window, nullptr) << "no main window";
    ErrorBoxes boxes(panel);
    testing_support::PanelCapture capture(window);
    // The row sets the time: usually 40 s, but with late crosspoint answers 40 s + 100 x 600 ms =
    // 100 s.
    EXPECT_TRUE(Settled(panel, window, boxes, capture, row.startUp)) << "start-up";
    ASSERT_TRUE(Alive(panel, window)) << "after start-up";

    // The picture has to be taken before unplugging, as the removal is recognised by how far later
    // pictures differ from it.
    const auto full = capture.Take();
    ASSERT_TRUE(sim.Unplug());
    // When the device may not open there may be no full panel to lose. The wait is then only 3 s,
    // and its result is not checked.
    const bool removalShown = WaitUntil([&] { return capture.Take().DifferenceTo(full) > 0.2; }, deviceOpens ? 15s : 3s);
    if (deviceOpens) {
        EXPECT_TRUE(removalShown) << "the no-device screen after unplugging";
    }
    EXPECT_TRUE(Settled(panel, window, boxes, capture)) << "after unplugging";
    ASSERT_TRUE(Alive(panel, window)) << "after unplugging";

    const auto none = capture.Take();
    ASSERT_TRUE(sim.Plug());
    // The full panel shows once its start is done.
    const bool arrivalShown = WaitUntil([&] { return capture.Take().DifferenceTo(none) > 0.2; },
                                        deviceOpens ? row.startUp : std::chrono::milliseconds(3s));
    EXPECT_TRUE(Settled(panel, window, boxes, capture, row.startUp)) << "after plugging";
    if (deviceOpens) {
        EXPECT_TRUE(arrivalShown) << "the panel after plugging";
    }
    ASSERT_TRUE(Alive(panel, window)) << "after plugging";

    // The condition is never true, so this is a plain pause of one second.
    WaitUntil([] { return false; }, 1s);   // a second of meters
    ASSERT_TRUE(Alive(panel, window)) << "after a second of meters";

    ASSERT_TRUE(WaitUntil([&] { return boxes.NoneShown(); }, 10s));
    ASSERT_TRUE(testing_support::ChooseMenuItem(panel, window, testing_support::SettingsMenuButton, 0, 1));
    HWND settings = nullptr;
    WaitUntil([&] {
        // The loading window has the same class. Settled has already seen it gone, so a dialog
        // found now is taken to be the settings window.
        const std::vector<HWND> dialogs = panel.Windows(DialogClass);
        settings = dialogs.empty() ? nullptr : dialogs.front();
        return settings != nullptr && ::IsWindowVisible(settings);
    }, deviceOpens ? 15s : 3s);
    if (deviceOpens) {
        EXPECT_NE(settings, nullptr) << "the settings window";
    }
    if (settings != nullptr) {
        // With an empty journal, an entry for a choice's function can only come from a call made
        // after this point.
        ASSERT_TRUE(sim.ClearJournal());
        // Without the device, or with a list the driver did not give, there is nothing to choose from.
        const bool choosable = deviceOpens && !FillsTheSettingsWindow(row.fault.function);
        for (const SettingChoice& choice : SettingChoices) {
            MakeChoice(settings, choice);
            // The input is made even when no call can be expected, since the panel must survive it
            // all the same.
            if (!choosable) continue;
            // A busy panel may answer late: the user looks, and turns or clicks once more.
            bool called = false;
            // Up to four attempts of 3 s each, the first using the input made above, so a choice
            // gets at most 12 s. An ended panel also stops the wait and counts as called; Alive
            // after the loop reports that case.
            for (int attempt = 0; attempt < 4 && !called; ++attempt) {
                if (attempt > 0) MakeChoice(settings, choice);
                called = WaitUntil([&] { return !sim.Journal(choice.function).empty() || !panel.Running(); }, 3s);
            }
            EXPECT_TRUE(called) << "the settings window calls " << vqt7sim::FunctionName(choice.function);
        }
        ASSERT_TRUE(Alive(panel, window)) << "after the settings window's choices";
        ::PostMessageW(settings, WM_CLOSE, 0, 0);
        // IsWindowVisible is false for a hidden window and for a destroyed one, so either way of
        // closing passes.
        EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(settings); }, 15s)) << "the settings window closes";
    }
    ASSERT_TRUE(Alive(panel, window)) << "after the settings window";

    ::PostMessageW(window, WM_COMMAND, CommandExit, 0);
    // Starts at a value other than the expected 0, so that a code never filled in cannot pass for
    // a good ending.
    DWORD code = 99;
    // Closing may bring up boxes of its own, which would hold up the end of the process, so they
    // are dismissed while waiting.
    ASSERT_TRUE(WaitUntil([&] { return boxes.NoneShown() && !panel.Running(); }, 30s)) << "Exit";
    ASSERT_TRUE(panel.WaitForExit(0ms, code)) << "Exit";
    if (row.box.empty()) {
        EXPECT_TRUE(boxes.Texts().empty()) << "an error box: " << testing::PrintToString(boxes.Texts());
    } else {
        EXPECT_FALSE(boxes.Texts().empty()) << "no error box";
        for (const std::wstring& text : boxes.Texts()) EXPECT_EQ(text, row.box);
    }
    EXPECT_EQ(code, row.exitCode);
    EXPECT_TRUE(CrashDumps().empty()) << "a crash dump";
    // Compared only after the process has ended, when the panel can no longer write to the files
    // or change the front panel they are held against.
    EXPECT_EQ(files.CheckWhole(sim.State()), "");
}

// Runs without any fault. The two cases differ only in when the device goes; both then need a
// settled panel without a device, a full one after plugging, and a clean Exit with no error box.
void RunPanelWhileTheDeviceVanishes(vqt7sim::SimControl& sim, Vanishing when)
{
    ASSERT_TRUE(sim.ResetToFactory());
    DataFiles files;
    ASSERT_TRUE(files.Seed());
    RemoveCrashDumps();
    // The wait below looks for a notification registration in the journal, so entries from before
    // this panel must be gone.
    ASSERT_TRUE(sim.ClearJournal());

    ChildProcess panel;
    ASSERT_TRUE(panel.Start(ProgramPath(), L""));
    if (when == Vanishing::DuringTheFirstSecond) {
        // Opened, and the window waits its second before the skin.
        ASSERT_TRUE(WaitUntil([&] { return !sim.Journal(vqt7sim::FnRegisterDeviceNotification).empty(); }, 30s));
        ASSERT_TRUE(sim.Unplug());
    }
    const HWND window = panel.WaitForWindow(WindowClass, WindowTitle, 60s);
    ASSERT_NE(window, nullptr) << "no main window";
    ErrorBoxes boxes(panel);
    testing_support::PanelCapture capture(window);
    if (when == Vanishing::DuringTheLoadingWindow) {
        EXPECT_TRUE(Settled(panel, window, boxes, capture)) << "start-up";
        ASSERT_TRUE(sim.Unplug());
        // Plugging waits until metering reads 0, so that removal and arrival reach the panel as
        // two separate events.
        ASSERT_TRUE(WaitUntil([&] { return sim.State().meteringEnabled == 0; }, 15s)) << "the removal";
        ASSERT_TRUE(sim.Plug());
        // The device goes again as soon as the loading window is seen, without waiting for
        // anything to settle. A panel that has ended stops the wait as well, and Alive below
        // reports it.
        ASSERT_TRUE(WaitUntil([&] { return !panel.Windows(DialogClass).empty() || !panel.Running(); }, 15s))
            << "the loading window";
        ASSERT_TRUE(sim.Unplug());
    }
    EXPECT_TRUE(Settled(panel, window, boxes, capture)) << "after the device vanished";
    ASSERT_TRUE(Alive(panel, window)) << "after the device vanished";
    const auto none = capture.Take();
    ASSERT_TRUE(sim.Plug());
    EXPECT_TRUE(WaitUntil([&] { return capture.Take().DifferenceTo(none) > 0.2; }, 15s)) << "the panel after plugging";
    EXPECT_TRUE(Settled(panel, window, boxes, capture)) << "after plugging";
    // The picture alone would not show that the panel drives the device again; the device's own
    // metering flag does.
    EXPECT_TRUE(WaitUntil([&] { return sim.State().meteringEnabled == 1; }, 15s)) << "the meters run again";
    ASSERT_TRUE(Alive(panel, window)) << "after plugging";

    ::PostMessageW(window, WM_COMMAND, CommandExit, 0);
    DWORD code = 99;
    ASSERT_TRUE(WaitUntil([&] { return boxes.NoneShown() && !panel.Running(); }, 30s)) << "Exit";
    ASSERT_TRUE(panel.WaitForExit(0ms, code)) << "Exit";
    EXPECT_TRUE(boxes.Texts().empty()) << "an error box: " << testing::PrintToString(boxes.Texts());
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(CrashDumps().empty()) << "a crash dump";
    EXPECT_EQ(files.CheckWhole(sim.State()), "");
}

// Starts ten panels without waiting in between. One must stay with a single main window, and the
// other nine must end by themselves with code 0.
void StartTenAtOnce(vqt7sim::SimControl& sim)
{
    ASSERT_TRUE(sim.ResetToFactory());
    RemoveCrashDumps();
    ChildProcess starts[10];
    for (ChildProcess& start : starts) ASSERT_TRUE(start.Start(ProgramPath(), L""));
    ASSERT_TRUE(WaitUntil([] { return ::FindWindowW(WindowClass, WindowTitle) != nullptr; }, 60s));
    const auto ended = [&] {
        int count = 0;
        for (const ChildProcess& start : starts) count += start.Running() ? 0 : 1;
        return count;
    };
    // Waits for exactly nine. If all ten ended, the count would pass nine and the wait would fail,
    // as it would with two panels left running.
    EXPECT_TRUE(WaitUntil([&] { return ended() == 9; }, 30s)) << ended() << " of ten ended";
    int panels = 0;
    for (ChildProcess& start : starts) {
        if (start.Running()) {
            ++panels;
            EXPECT_EQ(start.Windows(WindowClass, WindowTitle).size(), 1u);
            continue;
        }
        DWORD code = 99;
        EXPECT_TRUE(start.WaitForExit(0ms, code));
        EXPECT_EQ(code, 0u);
    }
    EXPECT_EQ(panels, 1);
    ::PostMessageW(::FindWindowW(WindowClass, WindowTitle), WM_COMMAND, CommandExit, 0);
    // The nine that ended earlier give their code again at once; the 30 s are for the one that has
    // just been told to exit.
    for (ChildProcess& start : starts) {
        DWORD code = 99;
        EXPECT_TRUE(start.WaitForExit(30s, code));
        EXPECT_EQ(code, 0u);
    }
    EXPECT_TRUE(CrashDumps().empty()) << "a crash dump";
}

}  // namespace faults
