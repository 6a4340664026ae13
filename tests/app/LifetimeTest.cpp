// MixerControlPanel.exe started as its own process, driven with real clicks
// where a user would click: Exit in every way while the settings or the
// loading window is shown, plug and play under the settings window, error
// boxes modal to the panel, preset export and import through the menus and
// the system's dialogs (also with the device removed while the save or the
// open dialog is open), messages of another process, and a start without a desktop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "data/DataFolder.h"
#include "data/MixerStateRecord.h"
#include "data/RecordFile.h"
#include "device/FrontPanel.h"
#include "simulator/SimControl.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/PanelCapture.h"
#include "tests/app/PanelInput.h"
#include "tests/app/PanelWindow.h"
#include "tests/app/Sandbox.h"
#include "tests/app/WindowSearch.h"

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::ChooseMenuItem;
using testing_support::FileMenuButton;
using testing_support::FindDescendant;
using testing_support::PanelCommandExit;
using testing_support::PanelWindowClass;
using testing_support::PanelWindowTitle;
using testing_support::SettingsMenuButton;
using testing_support::WaitUntil;

namespace {

constexpr wchar_t DialogClass[] = L"ZRB";   // the loading and the settings window
constexpr wchar_t BoxClass[] = L"#32770";
constexpr wchar_t Caption[] = L"Mixer Control Panel";
// WM_USER is 1024, so this is message 1044, the number in the name of the test that posts it.
constexpr UINT MessageMenuCommand = WM_USER + 20;
constexpr DWORD ExitCodeWindowFailed = 102;
constexpr int FileNameBox = 0x47C;   // the file dialog's name box
constexpr int BoxTextId = 0xFFFF;    // a message box's text

std::wstring ProgramPath()
{
    return testing_support::BinaryFolder() + L"MixerControlPanel.exe";
}

// Holds at most 511 characters and the terminator. The buffer starts zeroed, so a window without a
// title, or one already gone, gives an empty string.
std::wstring TextOf(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, 512);
    return text;
}

// The visible windows of the process of that class, or none.
std::vector<HWND> Shown(const ChildProcess& process, const wchar_t* className)
{
    std::vector<HWND> shown;
    for (HWND window : process.Windows(className))
        if (::IsWindowVisible(window)) shown.push_back(window);
    return shown;
}

// Polls until a visible window of the class turns up. A null title accepts any title, and with
// several matches the last one listed wins. On a timeout the result is nullptr, so callers have to
// check it before using the handle.
HWND WaitForShown(const ChildProcess& process, const wchar_t* className, const wchar_t* title = nullptr,
                  std::chrono::milliseconds timeout = 15s)
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : Shown(process, className))
                if (title == nullptr || TextOf(window) == title) found = window;
            return found != nullptr;
        },
        timeout);
    return found;
}

// Types the name into a file dialog and presses its OK button.
void ChooseFile(HWND dialog, const std::wstring& path)
{
    // WM_SETTEXT can be sent with a pointer from this process because the system copies the text
    // across. The OK press that follows is posted instead: the dialog may answer it with a nested
    // question box, and a sent message would not return until that box was closed.
    HWND edit = FindDescendant(dialog, FileNameBox, L"Edit");
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
}

// Asks the text control inside the box. TextOf on the box itself would give its caption instead.
std::wstring BoxText(HWND box)
{
    wchar_t text[512] = {};
    ::GetDlgItemTextW(box, BoxTextId, text, 512);
    return text;
}

// Needs both a running process and a window thread that still answers. WM_NULL has no effect, but
// it has to be handled by that thread; a hung or destroyed window makes the send return 0.
bool Alive(const ChildProcess& process, HWND window)
{
    DWORD_PTR result = 0;
    return process.Running() && ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &result) != 0;
}

// Looks at everything in the journal since it was last cleared, so a test that means "from now on"
// has to clear it first.
bool Journaled(const vqt7sim::SimControl& sim, std::uint32_t function)
{
    return !sim.Journal(function).empty();
}

// The process id keeps test processes running at the same time out of each other's files: stem
// "kept" in process 1234 gives kept1234.cfqt7. Within one process a stem gives the same path
// again.
std::wstring PresetPath(const wchar_t* stem)
{
    return GetDataFolder() + L"\\" + stem + std::to_wstring(::GetCurrentProcessId()) + L".cfqt7";
}

bool FileExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Each test gets a simulator at factory state and starts its own panel with Start(). TearDown ends
// a panel that a test left running, including after a failed ASSERT.
class Lifetime : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body but not TearDown, which then finds window_
        // still null and does nothing.
        ASSERT_TRUE(sim_.IsLoaded());
        ASSERT_TRUE(sim_.ResetToFactory());
        ASSERT_EQ(::FindWindowW(PanelWindowClass, PanelWindowTitle), nullptr) << "a panel of an earlier test still runs";
    }
    void TearDown() override {
        // A panel that has already ended, or whose window never appeared, is left alone. Open
        // boxes and file dialogs are cancelled before the exit command is posted, so that their
        // modal loops can end first. The exit code is not judged here.
        if (panel_.Running() && window_ != nullptr) {
            for (HWND box : panel_.Windows(BoxClass)) ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
            ::PostMessageW(window_, WM_COMMAND, PanelCommandExit, 0);
            DWORD code = 0;
            panel_.WaitForExit(20s, code);
        }
    }

    // Started and waiting in its message loop with the full panel.
    bool Start() {
        // The order matters: the window must exist before it can be captured, metering shows that
        // the panel has the device, and the still picture comes last so that clicks do not land on
        // a panel being redrawn. window_ stays set when a later step fails, so TearDown can still
        // end the panel.
        if (!panel_.Start(ProgramPath(), L"")) return false;
        window_ = panel_.WaitForWindow(PanelWindowClass, PanelWindowTitle, 20s);
        return window_ != nullptr && panel_.WaitForInputIdle(20s) &&
               WaitUntil([&] { return sim_.State().meteringEnabled == 1; }, 20s) &&
               testing_support::PanelCapture(window_).WaitForStill(10s);
    }
    // The settings window, opened from the Settings menu.
    HWND OpenSettings() {
        // The loading window has the same class, so this is only meaningful while no loading
        // window is up; otherwise either handle could come back.
        if (!ChooseMenuItem(panel_, window_, SettingsMenuButton, 0, 1)) return nullptr;
        return WaitForShown(panel_, DialogClass);
    }
    // Unplugged, and the panel has let go of the device.
    bool Unplug() {
        // The journal is cleared before the unplug. An older close would otherwise pass for this
        // one, and clearing afterwards could erase the very entry waited for. Callers lose their
        // earlier journal entries.
        if (!sim_.ClearJournal() || !sim_.Unplug()) return false;
        return WaitUntil([&] { return Journaled(sim_, vqt7sim::FnCloseDevice); }, 15s);
    }
    bool EndsWithZero() {
        // Starts at 99 so that a code that was never filled in cannot pass for a clean zero.
        DWORD code = 99;
        return panel_.WaitForExit(20s, code) && code == 0;
    }

    vqt7sim::SimControl sim_;
    ChildProcess panel_;
    HWND window_ = nullptr;
};

// The exit command posted to the panel's window, a second process started with -exitall, or the
// two messages Windows sends at the end of a session.
enum class ExitWay { TrayExit, ExitAll, Logoff };
enum class Over { Settings, Loading };

struct ExitCase {
    const char* name;
    ExitWay way;
    Over over;
};

// Combines the fixture with a parameter, so the one test body below runs for each pairing of exit
// way and open window.
class ExitOverWindow : public Lifetime, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitOverWindow, EndsThePanelWithZeroWithoutAFault)
{
    ASSERT_TRUE(Start());
    if (GetParam().over == Over::Settings) {
        ASSERT_NE(OpenSettings(), nullptr);
    } else {
        // Plugging the device in again is what brings up the loading window, so the panel must
        // first have closed the old connection.
        ASSERT_TRUE(Unplug());
        ASSERT_TRUE(sim_.Plug());
        ASSERT_NE(WaitForShown(panel_, DialogClass), nullptr) << "the loading window";
    }
    switch (GetParam().way) {
    case ExitWay::TrayExit:
        ::PostMessageW(window_, WM_COMMAND, PanelCommandExit, 0);
        break;
    case ExitWay::ExitAll: {
        ChildProcess exitAll;
        // Two processes are judged: this helper must end with 0 by itself, and the panel is
        // checked separately after the switch.
        ASSERT_TRUE(exitAll.Start(ProgramPath(), L"-exitall"));
        DWORD code = 99;
        EXPECT_TRUE(exitAll.WaitForExit(20s, code));
        EXPECT_EQ(code, 0u);
        break;
    }
    case ExitWay::Logoff: {
        // Same order as a real logoff: the question first, then the end. Each send gives up after
        // 10 seconds, so a stuck panel shows up as a failed exit below and does not hang the test.
        // The results are not checked, as the panel may end while answering.
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(window_, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &result);
        ::SendMessageTimeoutW(window_, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000, &result);
        break;
    }
    }
    EXPECT_TRUE(EndsWithZero());
    // A zero exit code is not enough: the panel must also have left the device with its meters
    // switched off.
    EXPECT_EQ(sim_.State().meteringEnabled, 0u);
}

// The last argument names each case by its struct field, as in
// Ways/ExitOverWindow.EndsThePanelWithZeroWithoutAFault/LogoffOverLoading. The names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, ExitOverWindow,
    ::testing::Values(ExitCase{"TrayExitOverSettings", ExitWay::TrayExit, Over::Settings},
                      ExitCase{"ExitAllOverSettings", ExitWay::ExitAll, Over::Settings},
                      ExitCase{"LogoffOverSettings", ExitWay::Logoff, Over::Settings},
                      ExitCase{"TrayExitOverLoading", ExitWay::TrayExit, Over::Loading},
                      ExitCase{"ExitAllOverLoading", ExitWay::ExitAll, Over::Loading},
                      ExitCase{"LogoffOverLoading", ExitWay::Logoff, Over::Loading}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifetime, UnplugAndPlugUnderTheSettingsWindowLeaveThePanelDisabledAndOneSettingsWindow)
{
    ASSERT_TRUE(Start());
    const HWND settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Unplug());
    ASSERT_TRUE(sim_.Plug());
    // The loading window comes and goes inside the settings window's loop.
    ASSERT_TRUE(WaitUntil([&] { return Shown(panel_, DialogClass).size() == 2; }, 15s)) << "the loading window";
    // The count goes from 1 to 2 and back to 1. Waiting for 1 alone would succeed at once, before
    // the loading window had even appeared.
    ASSERT_TRUE(WaitUntil([&] { return Shown(panel_, DialogClass).size() == 1; }, 15s));
    ASSERT_TRUE(WaitUntil([&] { return sim_.State().meteringEnabled == 1; }, 15s)) << "the full panel is back";
    EXPECT_TRUE(::IsWindowVisible(settings));
    EXPECT_FALSE(::IsWindowEnabled(window_)) << "the settings window is still modal";

    // The Settings menu of the panel under it cannot open a second one.
    testing_support::ClickClient(window_, {170, 51});
    // A condition that is never true makes this a plain one-second pause. There is no event to
    // wait for when the expected result is that nothing happens.
    testing_support::WaitUntil([] { return false; }, 1s);
    // Normally there is no menu and the loop does nothing. If one did open, the click tries its
    // entry, so that a second settings window would show up in the comparison below.
    for (HWND menu : Shown(panel_, L"VQT7MenuWnd")) testing_support::ClickClient(menu, {20, 10});
    testing_support::WaitUntil([] { return false; }, 1s);
    // Compares handles, not just the count: the one window left must be the one opened at the
    // start.
    EXPECT_EQ(Shown(panel_, DialogClass), std::vector<HWND>{settings});

    ::PostMessageW(settings, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(settings); }, 10s));
    // Checked without waiting, so the panel has to be enabled again by the time the settings
    // window is destroyed.
    EXPECT_TRUE(::IsWindowEnabled(window_));
    EXPECT_TRUE(Alive(panel_, window_));
}

TEST_F(Lifetime, AnErrorBoxIsModalToThePanel)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Unplug());
    ASSERT_TRUE(ChooseMenuItem(panel_, window_, FileMenuButton, 1, 2)) << "File, Export";
    // The caption matters because file dialogs share the class #32770; here it must be the message
    // box.
    const HWND box = WaitForShown(panel_, BoxClass, Caption);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BoxText(box), L"Connect the V-QT7 to import or export presets.");
    EXPECT_EQ(::GetWindow(box, GW_OWNER), window_);
    EXPECT_FALSE(::IsWindowEnabled(window_));
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, 10s));
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(window_) != FALSE; }, 5s));
}

TEST_F(Lifetime, AnExportWhoseDeviceWentWhileTheDialogWasOpenWritesNothingAndSaysSo)
{
    // A file left by an earlier run would make the final FileExists check fail, so it is deleted
    // before the start.
    const std::wstring path = PresetPath(L"removed");
    ::DeleteFileW(path.c_str());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ChooseMenuItem(panel_, window_, FileMenuButton, 1, 2)) << "File, Export";
    const HWND dialog = WaitForShown(panel_, BoxClass, L"Save To");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Unplug());
    // The removal's new skin is in place once the meters stop.
    ASSERT_TRUE(WaitUntil([&] { return sim_.State().meteringEnabled == 0; }, 10s));
    ChooseFile(dialog, path);
    // The save dialog may still be closing and has the same class; only the caption tells the
    // message box from it.
    const HWND box = WaitForShown(panel_, BoxClass, Caption);
    ASSERT_NE(box, nullptr) << "the panel says what happened";
    EXPECT_EQ(BoxText(box), L"The V-QT7 was disconnected while the file was being chosen: nothing was saved.");
    EXPECT_FALSE(FileExists(path)) << "no preset of zeros";
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, 10s));
    EXPECT_TRUE(Alive(panel_, window_));
    ::DeleteFileW(path.c_str());
}

TEST_F(Lifetime, AnImportWhoseDeviceWentWhileTheDialogWasOpenSendsNothingAndSaysSo)
{
    const std::wstring path = PresetPath(L"import-removed");
    MixerStateRecord record;
    ResetMixerStateRecord(record);
    // Distinct non-zero settings, so that an import that went ahead would have something to send
    // and leave traces in the journal.
    for (std::int32_t& cell : record.mixer1) cell = 100;
    for (std::int32_t& knob : record.knobs) knob = 10;
    record.phantomInput1 = 1;
    ASSERT_TRUE(WritePresetFile(path, record));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ChooseMenuItem(panel_, window_, FileMenuButton, 0, 2)) << "File, Import";
    const HWND dialog = WaitForShown(panel_, BoxClass);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Unplug());
    // The removal's new skin is in place once the meters stop.
    ASSERT_TRUE(WaitUntil([&] { return sim_.State().meteringEnabled == 0; }, 10s));
    // Cleared only after the meters have stopped, so that what the panel sent while losing the
    // device is not taken for the import.
    ASSERT_TRUE(sim_.ClearJournal());
    ChooseFile(dialog, path);
    const HWND box = WaitForShown(panel_, BoxClass, Caption);
    ASSERT_NE(box, nullptr) << "the panel says what happened";
    EXPECT_EQ(BoxText(box), L"The V-QT7 was disconnected while the file was being chosen: nothing was loaded.");
    EXPECT_FALSE(Journaled(sim_, vqt7sim::FnSetDspProperty)) << "a crosspoint from the file";
    EXPECT_FALSE(Journaled(sim_, vqt7sim::FnClassVendorRequestOut)) << "a front-panel setting from the file";
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }, 10s));
    EXPECT_TRUE(Alive(panel_, window_));
    ::DeleteFileW(path.c_str());
}

TEST_F(Lifetime, ExportingOverASavedPresetAsksFirstAndNoKeepsTheFile)
{
    const std::wstring path = PresetPath(L"kept");
    // A file of the record's size filled with sevens, so that any preset written over it would be
    // noticed in the byte comparison at the end.
    const std::vector<std::uint8_t> saved(sizeof(MixerStateRecord), 7);
    ASSERT_TRUE(WriteRecordFile(path, saved.data(), saved.size()));
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ChooseMenuItem(panel_, window_, FileMenuButton, 1, 2)) << "File, Export";
    const HWND dialog = WaitForShown(panel_, BoxClass, L"Save To");
    ASSERT_NE(dialog, nullptr);
    ChooseFile(dialog, path);
    HWND question = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        // The question is recognised by its owner, the save dialog, so its title does not matter.
        // The dialog itself is of the same class and has to be left out.
        for (HWND box : Shown(panel_, BoxClass))
            if (box != dialog && ::GetWindow(box, GW_OWNER) == dialog) question = box;
        return question != nullptr;
    }, 10s)) << "the dialog asks before replacing the file";
    ::PostMessageW(question, WM_COMMAND, IDNO, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(question); }, 10s));
    EXPECT_TRUE(::IsWindowVisible(dialog)) << "No goes back to the dialog";
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, 10s));
    // Starts as zeros, unlike the saved sevens, so equality can only come from what was read back.
    std::vector<std::uint8_t> now(saved.size(), 0);
    ASSERT_TRUE(ReadRecordFile(path, now.data(), now.size()));
    EXPECT_EQ(now, saved);
    ::DeleteFileW(path.c_str());
}

// The panel has read the front panel since now (its one-second read-back).
bool AwaitReadBack(vqt7sim::SimControl& sim)
{
    // Clearing first means that only a read made after this call counts, so the panel has seen
    // changes made to the device before it.
    if (!sim.ClearJournal()) return false;
    return WaitUntil(
        [&] {
            for (const auto& e : sim.Journal(vqt7sim::FnClassVendorRequestIn))
                if (e.target == 0 && e.channel == 0x0003) return true;
            return false;
        },
        5s);
}

TEST_F(Lifetime, APresetRoundTripsThroughTheFileMenuAndTheSystemDialogs)
{
    const std::wstring path = PresetPath(L"roundtrip");
    ::DeleteFileW(path.c_str());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(sim_.TurnOutputKnob(1, 100));
    ASSERT_TRUE(AwaitReadBack(sim_));
    // The journal shows that the device was read, not that the panel has used the answer. A second
    // round gives it time to take in the knob's new position before the export.
    ASSERT_TRUE(AwaitReadBack(sim_));

    ASSERT_TRUE(ChooseMenuItem(panel_, window_, FileMenuButton, 1, 2)) << "File, Export";
    HWND dialog = WaitForShown(panel_, BoxClass, L"Save To");
    ASSERT_NE(dialog, nullptr);
    ChooseFile(dialog, path);
    // Whole once it has the record's size.
    MixerStateRecord record = {};
    // The dialog can be gone before the file is complete, so the read is repeated until it
    // succeeds.
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog) && ReadRecordFile(path, &record, sizeof record); }, 10s));
    // Knobs are numbered from 1 in the simulator and from 0 in the record, so output knob 1 is
    // knobs[0].
    EXPECT_EQ(record.knobs[0], 100);

    // Moves the knob from 100 to 10, so that the device no longer holds the exported value. The
    // journal is cleared after this, and a volume of 100 in it must then come from the import.
    ASSERT_TRUE(sim_.TurnOutputKnob(1, 10));
    ASSERT_TRUE(AwaitReadBack(sim_));
    ASSERT_TRUE(sim_.ClearJournal());
    ASSERT_TRUE(ChooseMenuItem(panel_, window_, FileMenuButton, 0, 2)) << "File, Import";
    dialog = WaitForShown(panel_, BoxClass);
    ASSERT_NE(dialog, nullptr);
    ChooseFile(dialog, path);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, 10s));
    const auto volumeSent = [&] {
        for (const auto& e : sim_.Journal(vqt7sim::FnClassVendorRequestOut))
            if (e.target == 0 && e.channel == Output1 && e.data[0] == OutputVolumeByte(100)) return true;
        return false;
    };
    EXPECT_TRUE(WaitUntil(volumeSent, 10s)) << "the exported volume goes back to the device";
    EXPECT_TRUE(Shown(panel_, BoxClass).empty()) << "no error box";
    ::DeleteFileW(path.c_str());
}

TEST_F(Lifetime, MessageTenFortyFourFromAnotherProcessIsIgnoredAndMenusStillWork)
{
    ASSERT_TRUE(Start());
    const std::wstring here(L"menu_setting");
    // Small numbers, values that are no usable pointer, and two addresses valid only in this
    // process. A panel that followed any of them as a pointer would read unrelated memory of its
    // own or fault.
    for (const WPARAM value : {WPARAM{0}, WPARAM{1}, WPARAM{0xDEADBEEF}, static_cast<WPARAM>(-1),
                               reinterpret_cast<WPARAM>(here.c_str()), reinterpret_cast<WPARAM>(&here)}) {
        ASSERT_TRUE(::PostMessageW(window_, MessageMenuCommand, value, 0));
    }
    EXPECT_TRUE(Alive(panel_, window_));
    EXPECT_TRUE(Shown(panel_, DialogClass).empty()) << "nothing was chosen";
    EXPECT_NE(OpenSettings(), nullptr) << "the panel's own menu still works";
    EXPECT_TRUE(Alive(panel_, window_));
}

// Uses a function that only Wine's kernel32 exports. Elsewhere the lookup gives null and the
// result is empty, as it is for a failed conversion. The returned text belongs to the caller and
// is freed from the process heap.
std::wstring UnixPathOf(const std::wstring& path)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* unixPath = toUnix != nullptr ? toUnix(path.c_str()) : nullptr;
    if (unixPath == nullptr) return {};
    std::wstring result(unixPath, unixPath + std::strlen(unixPath));
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return result;
}

TEST_F(Lifetime, WithoutADesktopTheProgramEndsWithItsOwnExitCode)
{
    // A unix shell starts the program with no display at all (inside Wine a
    // process always finds the desktop's) and writes down its exit code.
    testing_support::Sandbox sandbox(L"no-desktop");
    const std::wstring result = sandbox.Path() + L"\\exit-code";
    const std::wstring program = UnixPathOf(ProgramPath());
    const std::wstring written = UnixPathOf(result);
    ASSERT_FALSE(program.empty() || written.empty());
    // The exit code goes to a .part file that is then renamed, so the final name appears only with
    // its content complete. CreateProcessW may write to the command line, so the string must not
    // be const.
    std::wstring command = L"/bin/sh -c \"unset DISPLAY; WINEDEBUG=err+seh wine '" + program + L"'; echo $? > '" +
                           written + L".part' && mv '" + written + L".part' '" + written + L"'\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const testing_support::WineFaultWatch watch;
    ASSERT_TRUE(::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process));
    // Either handle may be null here, so the end of the program is awaited through the result file
    // and not through the process.
    if (process.hThread != nullptr) ::CloseHandle(process.hThread);
    if (process.hProcess != nullptr) ::CloseHandle(process.hProcess);
    ASSERT_TRUE(WaitUntil([&] { return FileExists(result); }, 30s)) << "the program ended";
    const std::vector<char> code = sandbox.Read(result);
    // The newline comes from echo. 102 fits the 0 to 255 that a shell can report, so it arrives
    // unchanged.
    EXPECT_EQ(std::string(code.begin(), code.end()), "102\n");
    watch.ExpectNone("MixerControlPanel.exe without a desktop");
}

}  // namespace
