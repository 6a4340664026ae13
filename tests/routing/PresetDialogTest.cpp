// The system's preset file dialogs, driven as a user would from a second
// thread while the dialog runs modally on the test's own: the title, the
// filter, the initial folder, the default extension and what the flags do.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/DataFolder.h"
#include "data/RecordFile.h"
#include "tests/app/WindowSearch.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "ui/main/MainFrameShell.h"
#include "ui/texts/PanelTextResolver.h"

using testing_support::FindDescendant;

namespace {

// Control ids of the system's Explorer-style file dialog.
constexpr int LookInCombo = 0x471;
// TypeFileName looks for a window of class Edit under this id, not for the combo box around it.
constexpr int FileNameBox = 0x47C;
constexpr int FileTypeCombo = 0x470;
constexpr int ReadOnlyCheck = 0x410;
constexpr int PlacesBar = 0x4A0;

using Clock = std::chrono::steady_clock;

// Returns at most 63 characters of the class name, and an empty string if the call fails, because
// the buffer starts zeroed.
std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

// For a window of the same process this sends WM_GETTEXT, so the driver thread gets its answer
// only while the dialog's own thread handles messages.
std::wstring TextOf(HWND window)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

// A visible dialog of the thread other than the one given.
HWND FindThreadDialog(DWORD thread, HWND other)
{
    // A lambda passed as a Windows callback can't capture, so the window to skip and the result
    // travel through the LPARAM in this struct.
    struct Search {
        HWND other;
        HWND found;
    } search = {other, nullptr};
    ::EnumThreadWindows(
        thread,
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            // "#32770" is the system's class for dialogs. TRUE goes on to the next window; FALSE
            // stops the search at the first match.
            if (window == s->other || ClassOf(window) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Looks every 10 ms for up to 20 seconds and returns null after that. Pass null to wait for the
// file dialog itself, or the file dialog to wait for a box on top of it.
HWND WaitForThreadDialog(DWORD thread, HWND other)
{
    // The steady clock keeps the deadline right even if the system time is changed meanwhile.
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        if (HWND found = FindThreadDialog(thread, other)) return found;
        ::Sleep(10);
    }
    return nullptr;
}

// A control that doesn't exist counts as not shown. IsWindowVisible also considers the parents, so
// the dialog itself must be visible.
bool Shown(HWND dialog, int id, const wchar_t* className)
{
    HWND control = FindDescendant(dialog, id, className);
    return control != nullptr && ::IsWindowVisible(control);
}

// Returns the entries in list order. An error count of -1 skips the loop and gives an empty list.
// CB_GETLBTEXT takes no buffer length, so an entry must fit in 255 characters.
std::vector<std::wstring> ComboItems(HWND combo)
{
    std::vector<std::wstring> items;
    const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT n = 0; n < count; ++n) {
        wchar_t text[256] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

// The text is sent, not posted: the call returns once the edit has taken it, so a Press that
// follows acts on the new name and the string may go away.
void TypeFileName(HWND dialog, const std::wstring& name)
{
    HWND edit = FindDescendant(dialog, FileNameBox, L"Edit");
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

// The click is posted, not sent. It can open a nested modal box, and a sent message would hold the
// driver thread until that box closed, though the driver is the one who has to answer it.
void Press(HWND dialog, int id)
{
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// Filled on the driver thread and read by the test after Choose has joined that thread, so it
// needs no lock. The defaults describe a dialog that never appeared; -1 differs from 0, the first
// file type.
struct Observed {
    bool found = false;
    HWND owner = nullptr;
    std::wstring title;
    std::wstring folder;
    std::vector<std::wstring> types;
    LRESULT typeSelected = -1;
    bool readOnlyShown = false;
    bool placesBarShown = false;
    // The scripts set these two fields; Observe leaves them alone.
    bool ownedBoxAppeared = false;
    bool stayedOpenAfterBox = false;
};

// Runs the dialog on this thread while a second thread looks at it and acts.
class DialogRun {
public:
    using Script = std::function<void(HWND dialog, DWORD uiThread, Observed& seen)>;

    // Returns the shell's answer and leaves the chosen file in path. The driver must be running
    // before the shell is called, because that call blocks until the dialog closes. The references
    // the driver captures stay valid because it is joined before the return.
    bool Choose(bool save, std::wstring& path, const Script& script)
    {
        const DWORD uiThread = ::GetCurrentThreadId();
        std::thread driver([&] {
            // If no dialog comes up in time the driver just ends, and seen.found stays false for
            // the test to report.
            HWND dialog = WaitForThreadDialog(uiThread, nullptr);
            if (dialog == nullptr) return;
            seen.owner = ::GetWindow(dialog, GW_OWNER);
            // Looks before the script runs, since the script may close the dialog.
            Observe(dialog);
            script(dialog, uiThread, seen);
            // Whatever the script did, the dialog must end: boxes it left
            // are answered and the dialog is cancelled after a while.
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            // For ten seconds this only waits for the dialog to go away by itself; after that it
            // answers and cancels every 10 ms until the window is gone.
            while (::IsWindow(dialog)) {
                if (Clock::now() >= deadline) {
                    // The box goes first: while a modal box is open the dialog beneath it is
                    // disabled.
                    if (HWND box = FindThreadDialog(uiThread, dialog)) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
                    Press(dialog, IDCANCEL);
                }
                ::Sleep(10);
            }
        });
        SystemShell shell;
        const bool chosen = shell.ChoosePresetFile(nullptr, save, path);
        driver.join();
        return chosen;
    }

    Observed seen;

private:
    void Observe(HWND dialog)
    {
        seen.found = true;
        seen.title = TextOf(dialog);
        // The combo box shows just the name of the current folder, not its whole path.
        seen.folder = TextOf(FindDescendant(dialog, LookInCombo, L"ComboBox"));
        HWND types = FindDescendant(dialog, FileTypeCombo, L"ComboBox");
        seen.types = ComboItems(types);
        seen.typeSelected = ::SendMessageW(types, CB_GETCURSEL, 0, 0);
        seen.readOnlyShown = Shown(dialog, ReadOnlyCheck, L"Button");
        seen.placesBarShown = Shown(dialog, PlacesBar, L"ToolbarWindow32");
    }
};

// The process id and the tick count keep names from different runs apart, and the stem tells two
// names made in the same tick apart: present in process 120 at tick 5000 becomes present120_5000.
std::wstring UniqueName(const wchar_t* stem)
{
    return stem + std::to_wstring(::GetCurrentProcessId()) + L"_" + std::to_wstring(::GetTickCount());
}

// A file of that many zero bytes in the data folder; its name without the
// folder and without the extension.
std::wstring MakePreset(const wchar_t* stem, std::size_t size)
{
    const std::wstring name = UniqueName(stem);
    const std::vector<std::uint8_t> bytes(size, 0);
    // EXPECT is used because ASSERT can't be used in a function that returns a value; a failed
    // write marks the test as failed but lets it go on.
    EXPECT_TRUE(WriteRecordFile(GetDataFolder() + L"\\" + name + L".cfqt7", bytes.data(), bytes.size()));
    return name;
}

const std::vector<std::wstring> ExpectedTypes = {L"Text Files(*.cfqt7)", L"All Files(*.*)"};

}  // namespace

TEST(PresetDialogs, TheOpenDialogStartsInTheDataFolderShowsOnlyPresetsFirstAndWantsAnExistingFile)
{
    const std::wstring folder = GetDataFolder();
    ASSERT_FALSE(folder.empty());
    const std::wstring present = MakePreset(L"present", 3384);

    DialogRun run;
    std::wstring path;
    const bool chosen = run.Choose(false, path, [&](HWND dialog, DWORD uiThread, Observed& seen) {
        // No file has this name, so the dialog should complain and stay open, which lets the same
        // run go on to a name that exists.
        TypeFileName(dialog, UniqueName(L"missing"));
        Press(dialog, IDOK);
        if (HWND complaint = WaitForThreadDialog(uiThread, dialog)) {
            seen.ownedBoxAppeared = true;
            ::PostMessageW(complaint, WM_COMMAND, IDOK, 0);
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            while (::IsWindow(complaint) && Clock::now() < deadline) ::Sleep(10);
            // Taken after the complaint is gone and before the next press, which closes the
            // dialog.
            seen.stayedOpenAfterBox = ::IsWindowVisible(dialog) != FALSE;
        }
        TypeFileName(dialog, present + L".cfqt7");
        Press(dialog, IDOK);
    });

    ASSERT_TRUE(run.seen.found);
    // Choose passes the shell no owner window.
    EXPECT_EQ(run.seen.owner, nullptr);
    EXPECT_EQ(run.seen.title, L"Open");
    EXPECT_EQ(run.seen.folder, L"Tessaly");
    EXPECT_EQ(run.seen.types, ExpectedTypes);
    EXPECT_EQ(run.seen.typeSelected, 0);
    EXPECT_TRUE(run.seen.readOnlyShown);
    EXPECT_TRUE(run.seen.ownedBoxAppeared);
    EXPECT_TRUE(run.seen.stayedOpenAfterBox);
    EXPECT_TRUE(chosen);
    // Only a bare file name was typed; the result is the full path.
    EXPECT_EQ(path, folder + L"\\" + present + L".cfqt7");
    ::DeleteFileW((folder + L"\\" + present + L".cfqt7").c_str());
}

TEST(PresetDialogs, TheSaveDialogIsTitledSaveToHasNoPlacesBarAndAsksBeforeReplacing)
{
    const std::wstring folder = GetDataFolder();
    ASSERT_FALSE(folder.empty());
    const std::wstring existing = MakePreset(L"existing", 10);

    DialogRun run;
    std::wstring path;
    const bool chosen = run.Choose(true, path, [&](HWND dialog, DWORD uiThread, Observed& seen) {
        TypeFileName(dialog, existing);  // the default extension completes it
        Press(dialog, IDOK);
        // The question about replacing the file is a second dialog; Yes replaces.
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (::IsWindow(dialog) && Clock::now() < deadline) {
            // The save dialog is excluded from the search, or it would be found as its own
            // question.
            if (HWND question = FindThreadDialog(uiThread, dialog)) {
                seen.ownedBoxAppeared = true;
                ::PostMessageW(question, WM_COMMAND, IDYES, 0);
                break;
            }
            ::Sleep(10);
        }
    });

    ASSERT_TRUE(run.seen.found);
    EXPECT_EQ(run.seen.title, L"Save To");
    EXPECT_EQ(run.seen.folder, L"Tessaly");
    EXPECT_EQ(run.seen.types, ExpectedTypes);
    EXPECT_EQ(run.seen.typeSelected, 0);
    EXPECT_FALSE(run.seen.readOnlyShown);
    EXPECT_FALSE(run.seen.placesBarShown);
    EXPECT_TRUE(run.seen.ownedBoxAppeared) << "asked before replacing";
    EXPECT_TRUE(chosen);
    // The name was typed without an extension, so its presence here shows that the default one was
    // added.
    EXPECT_EQ(path, folder + L"\\" + existing + L".cfqt7");
    ::DeleteFileW((folder + L"\\" + existing + L".cfqt7").c_str());
}

TEST(PresetDialogs, CancellingEitherDialogChoosesNothing)
{
    for (const bool save : {false, true}) {
        // A new run for each dialog, so that what the first one showed can't pass for the second.
        DialogRun run;
        // A non-empty start value shows that cancelling leaves the caller's path alone, rather
        // than clearing it.
        std::wstring path = L"untouched";
        const bool chosen =
            run.Choose(save, path, [](HWND dialog, DWORD, Observed&) { Press(dialog, IDCANCEL); });
        EXPECT_TRUE(run.seen.found) << "save " << save;
        EXPECT_FALSE(chosen) << "save " << save;
        EXPECT_EQ(path, L"untouched") << "save " << save;
    }
}

TEST(PresetDialogs, InChineseBothDialogsNameTheirFileTypesAndTheSaveDialogItsTitleInChinese)
{
    // The language the windows show, as the main window installs it.
    PanelTextResolver chinese(1);
    // This setting is static and outlives the test, while the resolver is a local object.
    CPaintManagerUI::SetTextResolver(&chinese);
    for (const bool save : {false, true}) {
        DialogRun run;
        std::wstring path;
        (void)run.Choose(save, path, [](HWND dialog, DWORD, Observed&) { Press(dialog, IDCANCEL); });
        ASSERT_TRUE(run.seen.found) << "save " << save;
        EXPECT_EQ(run.seen.types, (std::vector<std::wstring>{L"文本文件(*.cfqt7)", L"所有文件(*.*)"})) << "save " << save;
        if (save) {
            EXPECT_EQ(run.seen.title, L"保存到");
        }
    }
    // Takes the pointer back before the resolver is destroyed, so later tests don't reach a dead
    // object.
    CPaintManagerUI::SetTextResolver(nullptr);
}
