// MixerControlPanel.exe started as its own process under the virtual display,
// against the simulated device: one instance, "-exitall" and "-hide", the
// loader's messages and exit codes, plug and unplug, close, Escape and Exit.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "data/ChannelNameTable.h"
#include "data/DataFolder.h"
#include "simulator/SimControl.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/PanelCapture.h"
#include "tests/app/PanelWindow.h"
#include "tests/app/Sandbox.h"
#include "tests/app/ShellTray.h"

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::PanelCommandExit;
using testing_support::PanelWindowClass;
using testing_support::PanelWindowTitle;
using testing_support::Sandbox;
using testing_support::WaitUntil;

namespace {

// Runs the control panel as a separate process and judges it from outside, by its windows, exit
// codes, screen pictures, saved names file and the state of the simulated device. The fixture
// first puts the simulator back to factory state and refuses to go on while a panel window exists.
// A test then starts the program through Panel, ChildProcess or ProgramCopy, acts on it with
// posted messages or simulator calls, and polls for the result, since the other process answers in
// its own time. The simulator, the driver registration and the names file are shared between
// tests, so tests must not run side by side and a panel must be ended before the next test.
constexpr wchar_t Caption[] = L"Mixer Control Panel";
constexpr UINT CommandShow = 32770;
constexpr DWORD ExitCodeSkinFailed = 101;

std::wstring ProgramPath()
{
    return testing_support::BinaryFolder() + L"MixerControlPanel.exe";
}

// The panel started as a user starts it, up to its main window.
class Panel {
public:
    // False when the process did not start, its window did not appear or it did not become idle.
    // The two waits have 20 s each, so a failing start can take about 40 s.
    bool Start(const std::wstring& commandTail = {}, const std::wstring& program = ProgramPath()) {
        if (!process_.Start(program, commandTail)) return false;
        window_ = process_.WaitForWindow(PanelWindowClass, PanelWindowTitle, 20s);
        // The window exists from its creation on; the start is over once the
        // program waits in its message loop.
        return window_ != nullptr && process_.WaitForInputIdle(20s);
    }
    HWND Window() const { return window_; }
    ChildProcess& Process() { return process_; }
    bool Visible() const { return ::IsWindowVisible(window_) != FALSE; }

    // Exit as the tray menu sends it; true when the process ended with code 0.
    bool Exit() {
        ::PostMessageW(window_, WM_COMMAND, PanelCommandExit, 0);
        // Starts at a value that is not a success, so a code that was never filled in cannot pass
        // for 0.
        DWORD code = 99;
        return process_.WaitForExit(20s, code) && code == 0;
    }

private:
    ChildProcess process_;
    HWND window_ = nullptr;
};

// A message box of the process, with its text.
struct MessageBoxSeen {
    HWND window = nullptr;
    std::wstring text;
    bool hasIcon = false;
};

// Waits for a dialog window (class #32770) with the program's caption and reads its static
// controls. On a timeout the window is null and the text empty, so callers check the window before
// they use the rest.
MessageBoxSeen WaitForMessageBox(ChildProcess& process, std::chrono::milliseconds timeout)
{
    MessageBoxSeen seen;
    seen.window = process.WaitForWindow(L"#32770", Caption, timeout);
    if (seen.window == nullptr) return seen;
    ::EnumChildWindows(
        seen.window,
        [](HWND child, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<MessageBoxSeen*>(param);
            wchar_t className[64] = {};
            ::GetClassNameW(child, className, 64);
            if (_wcsicmp(className, L"Static") != 0) return TRUE;
            // The icon of a message box is a static control too. It is told apart by its style and
            // must not be read as text.
            if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
                s->hasIcon = ::SendMessageW(child, STM_GETICON, 0, 0) != 0;
                return TRUE;
            }
            wchar_t text[1024] = {};
            ::GetWindowTextW(child, text, 1024);
            // Empty statics are skipped so that they cannot wipe out a text already found; with
            // several texts the last one stays.
            if (text[0] != L'\0') s->text = text;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    return seen;
}

// Posts the OK command and returns without waiting for the box to close, so callers wait for the
// process or its window afterwards.
void Dismiss(const MessageBoxSeen& box)
{
    ::PostMessageW(box.window, WM_COMMAND, IDOK, 0);
}

// The driver class registration pointed elsewhere for one test, then put back.
class DriverRegistration {
public:
    // Opens the key for reading and writing and remembers the registered path. Valid() is false if
    // either step failed, and a test must check it before it calls PointTo.
    DriverRegistration() {
        ::RegOpenKeyExW(HKEY_CLASSES_ROOT, Key, 0, KEY_READ | KEY_WRITE, &key_);
        wchar_t value[MAX_PATH] = {};
        DWORD bytes = sizeof value;
        if (key_ != nullptr && ::RegQueryValueExW(key_, nullptr, nullptr, nullptr,
                                                  reinterpret_cast<BYTE*>(value), &bytes) == ERROR_SUCCESS) {
            original_ = value;
        }
    }
    // Restores the path in the destructor because a failed ASSERT leaves the test early; the
    // following tests still find the original library.
    ~DriverRegistration() {
        if (key_ == nullptr) return;
        PointTo(original_);
        ::RegCloseKey(key_);
    }
    bool Valid() const { return key_ != nullptr && !original_.empty(); }
    bool PointTo(const std::wstring& path) {
        // The size is in bytes and includes the terminating null: a path of 10 characters is
        // stored as 22 bytes.
        return ::RegSetValueExW(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }

private:
    static constexpr wchar_t Key[] = L"CLSID\\{EEBAC841-AAB2-4DB5-B6C3-181E288CC43B}\\InprocServer32";
    HKEY key_ = nullptr;
    std::wstring original_;
};

class Program : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running. A panel left over from before
    // would take the place of the first instance, and a new start would merely show that window
    // and end.
    void SetUp() override {
        ASSERT_TRUE(sim_.IsLoaded());
        ASSERT_TRUE(sim_.ResetToFactory());
        ASSERT_EQ(::FindWindowW(PanelWindowClass, PanelWindowTitle), nullptr) << "a panel of an earlier test still runs";
    }

    vqt7sim::SimControl sim_;
};

// The first window is hidden and seen to be hidden before the second start; otherwise its being
// visible at the end would prove nothing.
TEST_F(Program, ASecondStartShowsTheHiddenFirstInstanceAndEndsWithZero)
{
    Panel first;
    ASSERT_TRUE(first.Start());
    ::ShowWindow(first.Window(), SW_HIDE);
    ASSERT_TRUE(WaitUntil([&] { return !first.Visible(); }, 5s));

    ChildProcess second;
    ASSERT_TRUE(second.Start(ProgramPath(), L""));
    DWORD code = 99;
    ASSERT_TRUE(second.WaitForExit(20s, code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(WaitUntil([&] { return first.Visible(); }, 5s));
    EXPECT_TRUE(first.Process().Running());
    EXPECT_TRUE(first.Exit());
}

TEST_F(Program, ThreeStartsAtOnceLeaveOnePanel)
{
    ChildProcess starts[3];
    for (ChildProcess& start : starts) ASSERT_TRUE(start.Start(ProgramPath(), L""));
    ASSERT_TRUE(WaitUntil([&] { return ::FindWindowW(PanelWindowClass, PanelWindowTitle) != nullptr; }, 20s));
    int running = 0;
    for (ChildProcess& start : starts) {
        DWORD code = 99;
        // A start that ends within 3 s has given way to another instance and must return 0. One
        // that is still alive counts as the running panel, and exactly one may remain.
        if (start.WaitForExit(3s, code)) EXPECT_EQ(code, 0u);
        else ++running;
    }
    EXPECT_EQ(running, 1);
    ::PostMessageW(::FindWindowW(PanelWindowClass, PanelWindowTitle), WM_COMMAND, PanelCommandExit, 0);
    // Waits for all three again, including those that have already ended, so the surviving panel
    // is also checked for code 0 and none is left for the next test.
    for (ChildProcess& start : starts) {
        DWORD code = 99;
        EXPECT_TRUE(start.WaitForExit(20s, code));
        EXPECT_EQ(code, 0u);
    }
}

TEST_F(Program, ExitAllEndsTheRunningPanelAndThenItselfWithZero)
{
    Panel panel;
    ASSERT_TRUE(panel.Start());
    // The clock starts before the second process does, so the 9 s limit covers its start-up as
    // well as the exit of the panel.
    const auto started = std::chrono::steady_clock::now();
    ChildProcess exitAll;
    ASSERT_TRUE(exitAll.Start(ProgramPath(), L"-exitall"));
    DWORD code = 99;
    ASSERT_TRUE(exitAll.WaitForExit(20s, code));
    EXPECT_EQ(code, 0u);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 9s) << "one Exit, not one per command sent";
    DWORD panelCode = 99;
    EXPECT_TRUE(panel.Process().WaitForExit(5s, panelCode));
    EXPECT_EQ(panelCode, 0u);
}

TEST_F(Program, ExitAllWithoutARunningPanelEndsAtOnceWithZero)
{
    ChildProcess exitAll;
    ASSERT_TRUE(exitAll.Start(ProgramPath(), L"-exitall"));
    DWORD code = 99;
    ASSERT_TRUE(exitAll.WaitForExit(5s, code));
    EXPECT_EQ(code, 0u);
}

// A window of ours with the panel's class and title that ignores Exit.
class DeafPanelWindow {
public:
    DeafPanelWindow() {
        WNDCLASSW windowClass = {};
        // The procedure has no captures, as a window procedure must be a plain function, so it
        // reaches the counter through the window's user data. That is set after creation, and
        // messages during creation therefore must not touch it; only the Exit command does.
        windowClass.lpfnWndProc = [](HWND window, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (msg == WM_COMMAND && wParam == PanelCommandExit) {
                ++*reinterpret_cast<int*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
                return 0;
            }
            return ::DefWindowProcW(window, msg, wParam, lParam);
        };
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = PanelWindowClass;
        ::RegisterClassW(&windowClass);
        window_ = ::CreateWindowW(PanelWindowClass, PanelWindowTitle, WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
        ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&exitCommands_));
    }
    // The window goes before its class, because a class with living windows cannot be
    // unregistered. Both must be gone before the next test, whose SetUp searches for this class
    // and title.
    ~DeafPanelWindow() {
        ::DestroyWindow(window_);
        ::UnregisterClassW(PanelWindowClass, ::GetModuleHandleW(nullptr));
    }
    HWND Window() const { return window_; }
    int ExitCommands() const { return exitCommands_; }

private:
    HWND window_ = nullptr;
    int exitCommands_ = 0;
};

TEST_F(Program, ExitAllGivesUpWithOneHundredAfterTwentyOneExitCommandsToAWindowThatStays)
{
    DeafPanelWindow deaf;
    ASSERT_NE(deaf.Window(), nullptr);
    const auto started = std::chrono::steady_clock::now();
    ChildProcess exitAll;
    ASSERT_TRUE(exitAll.Start(ProgramPath(), L"-exitall"));
    // Starts at 0 because the expected code is 100.
    DWORD code = 0;
    ASSERT_TRUE(exitAll.WaitForExit(40s, code));
    const auto took = std::chrono::steady_clock::now() - started;
    // The deaf window belongs to the test's own thread, so posted commands are counted only when
    // that thread dispatches messages during its waits.
    testing_support::WaitUntil([] { return false; }, 100ms);   // the last post is delivered
    EXPECT_EQ(code, 100u);
    EXPECT_EQ(deaf.ExitCommands(), 21);
    // Spread over the 20 gaps between 21 commands, the two limits allow about half a second to one
    // second a gap, with the start-up time included.
    EXPECT_GE(took, 10s);
    EXPECT_LT(took, 20s);
}

TEST_F(Program, SwitchesThatAreNotExactStartThePanelNormally)
{
    // Other letter case, a trailing space, a second switch and quotes each make the command line
    // differ from the exact switch. The window must be visible in each case, so "-exitall -hide"
    // neither exits nor hides. Each panel is ended before the next pass, or the next start would
    // meet a running instance.
    for (const wchar_t* tail : {L"-EXITALL", L"-exitall ", L"-exitall -hide", L"-Hide", L"\"-exitall\""}) {
        Panel panel;
        ASSERT_TRUE(panel.Start(tail)) << tail;
        EXPECT_TRUE(WaitUntil([&] { return panel.Visible(); }, 5s)) << tail;
        EXPECT_TRUE(panel.Exit()) << tail;
    }
}

TEST_F(Program, HideStartsInTheTrayAndASecondStartShowsTheWindow)
{
    Panel panel;
    ASSERT_TRUE(panel.Start(L"-hide"));
    // There is no event to wait for when something should not happen, so the condition that is
    // never true gives the window half a second in which it could wrongly appear.
    testing_support::WaitUntil([] { return false; }, 500ms);
    EXPECT_FALSE(panel.Visible());
    ChildProcess second;
    ASSERT_TRUE(second.Start(ProgramPath(), L""));
    DWORD code = 99;
    ASSERT_TRUE(second.WaitForExit(20s, code));
    EXPECT_TRUE(WaitUntil([&] { return panel.Visible(); }, 5s));
    EXPECT_TRUE(panel.Exit());
}

TEST_F(Program, EachLoaderFailureIsShownInItsMessageBoxAndIsTheExitCode)
{
    DriverRegistration registration;
    ASSERT_TRUE(registration.Valid());
    Sandbox sandbox(L"loader");
    // A text file under the library's name: it exists, so the search for the file succeeds and the
    // loading itself has to fail.
    const std::wstring notALibrary = sandbox.Path() + L"\\tusbaudioapi.dll";
    ASSERT_TRUE(sandbox.Write(notALibrary, "this is no library"));

    const struct {
        const wchar_t* what;
        std::wstring registered;   // empty: the simulated library, which refuses the version
        const wchar_t* text;
    } cases[] = {
        {L"missing", sandbox.Path() + L"\\missing\\tusbaudioapi.dll", L"API DLL not found"},
        {L"incompatible", L"", L"API DLL version not compatible"},
        {L"not a library", notALibrary, L"Load API DLL failed."},
    };
    for (const auto& c : cases) {
        // Each case starts from factory state, because the incompatible case changes the version
        // the simulated library reports.
        ASSERT_TRUE(sim_.ResetToFactory());
        if (c.registered.empty()) {
            ASSERT_TRUE(registration.PointTo(testing_support::BinaryFolder() + L"tusbaudioapi.dll"));
            ASSERT_TRUE(sim_.SetApiVersion(vqt7sim::DefaultApiVersion, 0));
        } else {
            ASSERT_TRUE(registration.PointTo(c.registered));
        }
        ChildProcess panel;
        ASSERT_TRUE(panel.Start(ProgramPath(), L""));
        const MessageBoxSeen box = WaitForMessageBox(panel, 20s);
        ASSERT_NE(box.window, nullptr) << c.what;
        EXPECT_EQ(box.text, c.text) << c.what;
        EXPECT_TRUE(box.hasIcon) << c.what;
        // Checked while the message box is still open, which shows that the loader fails before
        // the main window is made.
        EXPECT_TRUE(panel.Windows(PanelWindowClass).empty()) << c.what << ": no window is created";
        Dismiss(box);
        DWORD code = 0;
        ASSERT_TRUE(panel.WaitForExit(10s, code)) << c.what;
        // The first two cases have fixed codes. For the file that is no library the test asks only
        // for a code that is neither 0 nor one of those two.
        if (std::wstring(c.what) == L"missing") EXPECT_EQ(code, 2u);
        else if (std::wstring(c.what) == L"incompatible") EXPECT_EQ(code, 0xEE000060u);
        else EXPECT_TRUE(code != 0 && code != 2 && code != 0xEE000060u) << code;
    }
}

TEST_F(Program, UnplugShowsTheNoDeviceScreenAndPlugBringsThePanelBackOverSeveralCycles)
{
    Panel panel;
    ASSERT_TRUE(panel.Start());
    testing_support::PanelCapture capture(panel.Window());
    // The reference picture is taken only once the window has settled; a half-drawn one would
    // spoil the comparisons of all three cycles.
    ASSERT_TRUE(capture.WaitForStill(10s));
    const auto full = capture.Take();
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(sim_.Unplug());
        // More than a fifth of the pixels must change for the screen to count as another skin. In
        // a picture of 1000 by 600 that is over 120000 pixels, while the return to the full panel
        // allows fewer than 30000 to differ.
        ASSERT_TRUE(WaitUntil([&] { return capture.Take().DifferenceTo(full) > 0.2; }, 15s))
            << "cycle " << cycle << ": the no-device screen differs by " << capture.Take().DifferenceTo(full);
        const auto none = capture.Take();
        ASSERT_TRUE(sim_.Plug());
        EXPECT_TRUE(WaitUntil([&] { return !panel.Process().Windows(L"ZRB").empty(); }, 10s))
            << "cycle " << cycle << ": the loading window greets the device";
        // Compares with the no-device picture first, so that WaitForStill does not take the
        // unchanged old screen for a settled new one.
        ASSERT_TRUE(WaitUntil([&] { return capture.Take().DifferenceTo(none) > 0.2; }, 15s)) << "cycle " << cycle;
        ASSERT_TRUE(capture.WaitForStill(10s));
        EXPECT_LT(capture.Take().DifferenceTo(full), 0.05) << "cycle " << cycle << ": the full panel is back";
        EXPECT_TRUE(panel.Process().Running());
    }
    EXPECT_TRUE(panel.Exit());
}

TEST_F(Program, CloseHidesAndEscapeDoesNothing)
{
    Panel panel;
    ASSERT_TRUE(panel.Start());
    ::SetForegroundWindow(panel.Window());
    ::PostMessageW(panel.Window(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    ::PostMessageW(panel.Window(), WM_KEYUP, VK_ESCAPE, 0xC0010001);
    testing_support::WaitUntil([] { return false; }, 500ms);
    EXPECT_TRUE(panel.Visible());

    ::PostMessageW(panel.Window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !panel.Visible(); }, 5s));
    // Closing the window must not end the process; the show command then brings the same window
    // back.
    EXPECT_TRUE(panel.Process().Running());
    ::PostMessageW(panel.Window(), WM_COMMAND, CommandShow, 0);
    EXPECT_TRUE(WaitUntil([&] { return panel.Visible(); }, 5s));
    EXPECT_TRUE(panel.Exit());
}

std::wstring NamesFile()
{
    return DataFilePath(ChannelNameFileName);
}

// The names file is deleted before the start, so a file that loads afterwards was written during
// this run.
TEST_F(Program, ExitEndsWithZeroAndSavesTheChannelNames)
{
    ::DeleteFileW(NamesFile().c_str());
    Panel panel;
    ASSERT_TRUE(panel.Start());
    EXPECT_TRUE(panel.Exit());
    ChannelNameTable names;
    EXPECT_TRUE(names.LoadChannelNames()) << "cn.chn of 2000 bytes";
    EXPECT_EQ(sim_.State().meteringEnabled, 0u);
}

TEST_F(Program, AQuitMessageWhileTheWindowExistsStillRunsExit)
{
    ::DeleteFileW(NamesFile().c_str());
    Panel panel;
    ASSERT_TRUE(panel.Start());
    // Metering must be seen switched on first; otherwise the 0 at the end could simply mean that
    // it never began.
    ASSERT_TRUE(WaitUntil([&] { return sim_.State().meteringEnabled == 1; }, 10s));
    const DWORD thread = ::GetWindowThreadProcessId(panel.Window(), nullptr);
    // WM_QUIT goes to the thread's queue and not to the window, so the message loop is told to end
    // although no Exit command came and the window still exists.
    ASSERT_TRUE(::PostThreadMessageW(thread, WM_QUIT, 0, 0));
    DWORD code = 99;
    ASSERT_TRUE(panel.Process().WaitForExit(20s, code));
    EXPECT_EQ(code, 0u);
    ChannelNameTable names;
    EXPECT_TRUE(names.LoadChannelNames()) << "the names are saved";
    EXPECT_EQ(sim_.State().meteringEnabled, 0u) << "the device's metering is switched off";
}

// A copy of the program in a folder of its own, with the skins the test gives it.
class ProgramCopy {
public:
    explicit ProgramCopy(const wchar_t* name) : sandbox_(name) {
        // Path() reads sandbox_, which is already constructed when this body runs. The result is
        // kept because a constructor cannot return it; tests check Copied() before they start the
        // copy.
        copied_ = sandbox_.Copy(ProgramPath(), Path());
    }
    bool Copied() const { return copied_; }
    std::wstring Path() const { return sandbox_.Path() + L"\\MixerControlPanel.exe"; }
    std::wstring Folder() const { return sandbox_.Path(); }
    Sandbox& Files() { return sandbox_; }
    // The skin folder of the build beside the copy.
    bool CopySkinFolder() {
        return sandbox_.CopyFolder(testing_support::BinaryFolder() + L"res_s", Folder() + L"\\res_s");
    }

private:
    Sandbox sandbox_;
    bool copied_ = false;
};

TEST_F(Program, WithoutItsSkinTheProgramNamesTheFileAndEndsWithItsExitCode)
{
    // Only the executable is copied, so the program finds no skin beside it.
    ProgramCopy copy(L"no-skins");
    ASSERT_TRUE(copy.Copied());
    ChildProcess panel;
    ASSERT_TRUE(panel.Start(copy.Path(), L""));
    const MessageBoxSeen box = WaitForMessageBox(panel, 20s);
    ASSERT_NE(box.window, nullptr);
    EXPECT_NE(box.text.find(L"UI.xml"), std::wstring::npos) << box.text;
    EXPECT_NE(box.text.find(L"Reason"), std::wstring::npos) << box.text;
    EXPECT_TRUE(box.hasIcon);
    // The window that is about to go put no icon into the notification area.
    const std::vector<HWND> windows = panel.Windows(PanelWindowClass);
    // Must stop the test when the list is empty, since the next line reads its first element.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_FALSE(testing_support::ShellHasIcon(windows[0], testing_support::PanelTrayIconId));
    Dismiss(box);
    DWORD code = 0;
    ASSERT_TRUE(panel.WaitForExit(10s, code));
    EXPECT_EQ(code, ExitCodeSkinFailed);
    EXPECT_EQ(::FindWindowW(PanelWindowClass, PanelWindowTitle), nullptr);
}

TEST_F(Program, ADamagedSkinArchiveFallsBackToTheSkinFolder)
{
    ProgramCopy copy(L"damaged-zip");
    ASSERT_TRUE(copy.Copied() && copy.CopySkinFolder());
    // The content begins as a zip archive does but has no valid archive behind it, so the file is
    // found and opening it as an archive has to fail.
    ASSERT_TRUE(copy.Files().Write(copy.Folder() + L"\\res_s.zip", "PK\x03\x04 damaged beyond repair"));
    Panel panel;
    ASSERT_TRUE(panel.Start(L"", copy.Path()));
    // Gives an error box a second to appear before its absence is checked.
    testing_support::WaitUntil([] { return false; }, 1s);
    EXPECT_TRUE(panel.Process().Windows(L"#32770").empty()) << "no error box";
    EXPECT_TRUE(panel.Visible());
    EXPECT_TRUE(panel.Exit());
}

TEST_F(Program, ANoDeviceSkinThatCannotBeBuiltOnRemovalIsReportedAndThePanelStays)
{
    ProgramCopy copy(L"broken-none");
    ASSERT_TRUE(copy.Copied() && copy.CopySkinFolder());
    // The attribute has no value, which is not well-formed XML. The panel starts with the device
    // present and is expected to start normally, so the damage must show only at the unplugging
    // below.
    ASSERT_TRUE(copy.Files().Write(copy.Folder() + L"\\res_s\\UI_None.xml", "<Window>\n  <Label text=/>\n</Window>\n"));
    Panel panel;
    ASSERT_TRUE(panel.Start(L"", copy.Path()));
    ASSERT_TRUE(sim_.Unplug());
    const MessageBoxSeen box = WaitForMessageBox(panel.Process(), 20s);
    ASSERT_NE(box.window, nullptr);
    EXPECT_NE(box.text.find(L"UI_None.xml"), std::wstring::npos) << box.text;
    EXPECT_NE(box.text.find(L"line"), std::wstring::npos) << box.text;
    Dismiss(box);
    // Leaves half a second after the box is dismissed, so a process that was about to end because
    // of the error would be noticed by the checks that follow.
    testing_support::WaitUntil([] { return false; }, 500ms);
    EXPECT_TRUE(panel.Process().Running());
    EXPECT_TRUE(::IsWindow(panel.Window()));
    EXPECT_TRUE(panel.Exit());
}

}  // namespace
