// The main window's tray icon in the real notification area, driven with real
// messages: the record the shell gets, the mouse messages of the icon, the
// native Show/Exit menu in both languages, and the icon coming back when the
// shell restarts or was not ready at start.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/tray/TrayTestSupport.h"

using namespace std::chrono_literals;
using testing_support::MainFrameHarness;
using testing_support::PumpFor;
using testing_support::PumpUntil;
using namespace tray_testing;

namespace {

// Drives one main window's tray icon against the real notification area. A test creates the frame
// with a TrayShell that logs its requests, then plays the shell by sending or posting messages to
// the window. The checks compare three views that can disagree: what the frame believes
// (TrayIconShown), what it asked for (shell.calls) and what the system holds (ShellHasIcon). Sent
// messages are handled before the call returns, while posted ones need the queue pumped before
// their effect can be checked.
constexpr UINT TrayIconId = 104;

class TrayIconTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded without LR_SHARED, so the fixture owns the handle and TearDown must destroy it.
        // The test executable itself has to carry icon resource 111.
        icon = static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(111), IMAGE_ICON,
                                               16, 16, 0));
        ASSERT_NE(icon, nullptr);
    }
    void TearDown() override
    {
        // The window goes first, because the frame was given this icon handle. GoogleTest runs
        // TearDown even after a failed SetUp, hence the null check below.
        harness.Destroy();
        if (icon != nullptr) ::DestroyIcon(icon);
    }
    MainFrame* Create(bool show = false)
    {
        MainFrame* frame = harness.Create(show, &shell, icon);
        // EXPECT rather than ASSERT: the fatal macro returns without a value and does not compile
        // in a function that returns one.
        EXPECT_NE(frame, nullptr);
        return frame;
    }
    // Plays the shell's callback, with the icon id in wParam and the mouse message in lParam. For
    // a right click that opens the menu the call returns only after the menu has closed, so
    // whatever answers the menu must already be running on another thread.
    void SendTray(UINT id, UINT mouseMessage)
    {
        ::SendMessageW(harness.Window(), MessageTrayIcon, id, mouseMessage);
    }
    // The shell's announcement of a new notification area, to every top-level window.
    static void BroadcastTaskbarCreated()
    {
        ::PostMessageW(HWND_BROADCAST, MainFrame::TaskbarCreatedMessage(), 0, 0);
    }
    int CountOf(DWORD message) const
    {
        int count = 0;
        for (const auto& call : shell.calls) count += call.message == message ? 1 : 0;
        return count;
    }

    // Members are destroyed in reverse order, so shell would go before harness. The explicit
    // Destroy in TearDown ends the window while the shell it reports to still exists.
    MainFrameHarness harness;
    TrayShell shell;
    HICON icon = nullptr;
};

TEST_F(TrayIconTest, TheIconIsAddedAtCreationWithTheRecordSizeOfThisProgram)
{
    MainFrame* frame = Create();
    ASSERT_FALSE(shell.calls.empty());
    const TrayShell::Call& add = shell.calls.front();
    EXPECT_EQ(add.message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(add.data.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(add.data.hWnd, harness.Window());
    EXPECT_EQ(add.data.uID, TrayIconId);
    EXPECT_EQ(add.data.uFlags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(add.data.uCallbackMessage, 1034u);
    EXPECT_EQ(add.data.hIcon, icon);
    EXPECT_STREQ(add.data.szTip, L"Tessaly V-QT7 Audio Control Panel");
    EXPECT_TRUE(add.result);
    EXPECT_TRUE(frame->TrayIconShown());
    EXPECT_TRUE(ShellHasIcon(harness.Window(), TrayIconId));
}

TEST_F(TrayIconTest, ADoubleClickShowsTheHiddenWindowAndOtherMessagesOrIconsDoNothing)
{
    Create(false);
    const HWND window = harness.Window();
    ASSERT_FALSE(::IsWindowVisible(window));
    SendTray(TrayIconId, WM_LBUTTONDOWN);
    SendTray(TrayIconId, WM_LBUTTONUP);
    SendTray(TrayIconId, WM_RBUTTONDOWN);
    // Same callback message but id 105, so the window has to compare the id and not just the mouse
    // message.
    SendTray(TrayIconId + 1, WM_LBUTTONDBLCLK);
    SendTray(TrayIconId + 1, WM_RBUTTONUP);
    PumpFor(50ms);
    EXPECT_FALSE(::IsWindowVisible(window));
    SendTray(TrayIconId, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(::IsWindowVisible(window));
}

struct TrayMenuCase {
    int language;
    const wchar_t* show;
    const wchar_t* exit;
};

class TrayMenuTest : public TrayIconTest, public ::testing::WithParamInterface<TrayMenuCase> {};

TEST_P(TrayMenuTest, TheRightButtonOpensTheNativeMenuOfTheLanguageRightAlignedToTheCursor)
{
    MainFrame* frame = Create();
    frame->SetLanguage(GetParam().language);
    ASSERT_TRUE(::SetCursorPos(700, 500));
    NativeMenuWatcher watcher(-1);
    SendTray(TrayIconId, WM_RBUTTONUP);
    ASSERT_TRUE(watcher.Join());
    ASSERT_EQ(watcher.items.size(), 2u);
    EXPECT_EQ(watcher.items[0].command, CommandShow);
    EXPECT_EQ(watcher.items[0].text, GetParam().show);
    EXPECT_EQ(watcher.items[1].command, CommandExit);
    EXPECT_EQ(watcher.items[1].text, GetParam().exit);
    EXPECT_EQ(watcher.rect.right, 700);
    // Allows the menu to open below or above the cursor: with a height of 50 the top may be 500 or
    // 450, but a top of 449 would end the menu above the cursor.
    EXPECT_GE(watcher.rect.top, 500 - (watcher.rect.bottom - watcher.rect.top));
}

TEST_P(TrayMenuTest, ShowShowsTheHiddenWindowAndExitEndsItAsTheExitCommandDoes)
{
    Create(false);
    harness.Frame()->SetLanguage(GetParam().language);
    const HWND window = harness.Window();
    {
        // The inner scope ends this recorder before the next one starts: they share one static
        // pointer, which the destructor clears.
        CommandRecorder recorder(window);
        NativeMenuWatcher watcher(0);
        SendTray(TrayIconId, WM_RBUTTONUP);
        ASSERT_TRUE(watcher.Join());
        // The command waits in the queue after the menu closes, and the recorder sees it only once
        // pumping retrieves it.
        ASSERT_TRUE(PumpUntil([&recorder] { return !recorder.commands.empty(); }, 5s));
        EXPECT_EQ(recorder.commands, std::vector<UINT>{CommandShow});
        EXPECT_TRUE(::IsWindowVisible(window));
    }
    CommandRecorder recorder(window);
    NativeMenuWatcher watcher(1);
    SendTray(TrayIconId, WM_RBUTTONUP);
    ASSERT_TRUE(watcher.Join());
    EXPECT_TRUE(PumpUntil([window] { return !::IsWindow(window); }, 10s));
    EXPECT_EQ(recorder.commands, std::vector<UINT>{CommandExit});
    EXPECT_FALSE(ShellHasIcon(window, TrayIconId));
    // Exactly one removal: leaving by Exit and the destruction that follows must not both delete
    // the icon.
    EXPECT_EQ(CountOf(NIM_DELETE), 1);
}

TEST_P(TrayMenuTest, EscapeClosesTheNativeMenuWithoutACommand)
{
    Create();
    harness.Frame()->SetLanguage(GetParam().language);
    CommandRecorder recorder(harness.Window());
    NativeMenuWatcher watcher(-1);
    SendTray(TrayIconId, WM_RBUTTONUP);
    ASSERT_TRUE(watcher.Join());
    // The recorder sees only retrieved messages, so without pumping an unwanted command would
    // still sit in the queue and the list would be empty anyway.
    PumpFor(50ms);
    EXPECT_TRUE(recorder.commands.empty());
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TrayMenuTest,
                         ::testing::Values(TrayMenuCase{LanguageEnglish, L"Show", L"Exit"},
                                           TrayMenuCase{LanguageChinese, L"显示", L"退出"}),
                         [](const ::testing::TestParamInfo<TrayMenuCase>& info) {
                             return std::string(info.param.language == LanguageChinese ? "Chinese" : "English");
                         });

TEST_F(TrayIconTest, WhenTheShellRestartsItsTaskbarCreatedBringsTheIconBack)
{
    MainFrame* frame = Create();
    const HWND window = harness.Window();
    ASSERT_TRUE(ShellHasIcon(window, TrayIconId));
    // Goes past the frame, which is not told that its icon is gone; TrayIconShown alone would
    // therefore prove nothing below.
    ShellForgetIcon(window, TrayIconId);
    ASSERT_FALSE(ShellHasIcon(window, TrayIconId));

    BroadcastTaskbarCreated();
    EXPECT_TRUE(PumpUntil([window] { return ShellHasIcon(window, TrayIconId); }, 5s));
    EXPECT_TRUE(frame->TrayIconShown());
    EXPECT_GE(CountOf(NIM_ADD), 2);
    EXPECT_EQ(shell.calls.back().data.cbSize, sizeof(NOTIFYICONDATAW));
}

TEST_F(TrayIconTest, ADisplayScaleChangeGivesTheShellTheIconAtTheSmallIconSizeOfTheNewDpi)
{
    Create();
    const HWND window = harness.Window();
    auto iconWidth = [](HICON shown) {
        ICONINFO info = {};
        if (!::GetIconInfo(shown, &info)) return LONG{0};
        BITMAP bitmap = {};
        ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
        if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
        return bitmap.bmWidth;
    };
    // The system's small icon at each scale: 16 pixels at 96 dpi.
    const struct {
        int dpi;
        LONG width;
    } scales[] = {{144, 24}, {192, 32}, {120, 20}, {96, 16}, {192, 32}};
    DWORD userObjects = 0;
    for (const auto& scale : scales) {
        const size_t before = shell.calls.size();
        RECT suggested = {0, 0, 600 * scale.dpi / 96, 800 * scale.dpi / 96};
        ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(scale.dpi, scale.dpi), reinterpret_cast<LPARAM>(&suggested));
        ASSERT_GT(shell.calls.size(), before) << scale.dpi;
        const TrayShell::Call& modify = shell.calls.back();
        EXPECT_EQ(modify.message, static_cast<DWORD>(NIM_MODIFY)) << scale.dpi;
        EXPECT_NE(modify.data.hIcon, icon) << scale.dpi;
        EXPECT_EQ(iconWidth(modify.data.hIcon), scale.width) << scale.dpi;
        EXPECT_TRUE(ShellHasIcon(window, TrayIconId)) << scale.dpi;
        // Each new icon replaces the last: nothing piles up.
        const DWORD now = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
        if (userObjects != 0) {
            EXPECT_LE(now, userObjects) << scale.dpi;
        }
        userObjects = now;
    }
}

TEST_F(TrayIconTest, TaskbarCreatedWhileTheIconIsStillThereKeepsItShown)
{
    MainFrame* frame = Create();
    const HWND window = harness.Window();
    for (int i = 0; i < 2; ++i) {
        const size_t before = shell.calls.size();
        ::SendMessageW(window, MainFrame::TaskbarCreatedMessage(), 0, 0);
        // Proves that the window reacted at all; otherwise the two checks below would pass for an
        // ignored message.
        ASSERT_GT(shell.calls.size(), before);
        EXPECT_TRUE(frame->TrayIconShown()) << i;
        EXPECT_TRUE(ShellHasIcon(window, TrayIconId)) << i;
    }
}

TEST_F(TrayIconTest, AnIconTheShellRefusedAtStartIsAddedWhenTheShellIsReadyAndUntilThenCloseOnlyMinimizes)
{
    shell.ready = false;
    MainFrame* frame = Create(true);
    const HWND window = harness.Window();
    EXPECT_FALSE(frame->TrayIconShown());
    EXPECT_FALSE(ShellHasIcon(window, TrayIconId));

    // Hiding now would leave the user no way back: the window is minimized.
    ::SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindowVisible(window));
    // A minimized window still counts as visible to Windows, so both checks are needed to tell
    // minimized from hidden.
    EXPECT_TRUE(::IsIconic(window));
    EXPECT_TRUE(harness.WindowAlive());

    shell.ready = true;
    BroadcastTaskbarCreated();
    EXPECT_TRUE(PumpUntil([window] { return ShellHasIcon(window, TrayIconId); }, 5s));
    EXPECT_TRUE(frame->TrayIconShown());
    ::SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(window));
}

TEST_F(TrayIconTest, ClosingAWindowWhoseIconIsMissingTriesTheShellAgainFirst)
{
    shell.ready = false;
    Create(true);
    const HWND window = harness.Window();
    // No TaskbarCreated is sent here, so only the close itself can cause the new add.
    shell.ready = true;
    ::SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(ShellHasIcon(window, TrayIconId));
    EXPECT_FALSE(::IsWindowVisible(window));
}

TEST_F(TrayIconTest, AfterTheIconWasRemovedTaskbarCreatedDoesNotBringItBack)
{
    MainFrame* frame = Create();
    const HWND window = harness.Window();
    frame->DeleteTrayIcon();
    EXPECT_FALSE(ShellHasIcon(window, TrayIconId));
    EXPECT_FALSE(frame->TrayIconShown());
    const size_t calls = shell.calls.size();
    BroadcastTaskbarCreated();
    PumpFor(100ms);
    // An equal count rules out even a failed attempt to add.
    EXPECT_EQ(shell.calls.size(), calls);
    EXPECT_FALSE(ShellHasIcon(window, TrayIconId));
}

TEST_F(TrayIconTest, AWindowDestroyedWithoutExitTakesItsIconAlong)
{
    Create();
    const HWND window = harness.Window();
    ASSERT_TRUE(ShellHasIcon(window, TrayIconId));
    harness.Destroy();
    EXPECT_EQ(CountOf(NIM_DELETE), 1);
    EXPECT_FALSE(ShellHasIcon(window, TrayIconId));
}

TEST_F(TrayIconTest, TheTooltipChangeOfALanguageSwitchAddsTheIconAgainWhenTheShellLostIt)
{
    MainFrame* frame = Create();
    const HWND window = harness.Window();
    ShellForgetIcon(window, TrayIconId);
    const size_t before = shell.calls.size();
    frame->SetLanguage(LanguageChinese);
    frame->ModifyTrayIcon();
    EXPECT_TRUE(ShellHasIcon(window, TrayIconId));
    bool readded = false;
    for (size_t i = before; i < shell.calls.size(); ++i) {
        // The search starts after the creation calls and asks for a successful add that already
        // carries the new tooltip; an add with the old text followed by a modify would not do.
        readded |= shell.calls[i].message == NIM_ADD && shell.calls[i].result &&
                   std::wstring(shell.calls[i].data.szTip) == L"Tessaly V-QT7音频控制面板";
    }
    EXPECT_TRUE(readded);
}

TEST_F(TrayIconTest, ALanguageTheIconAlreadyShowsSendsTheShellNothingAndANewOneItsTooltip)
{
    MainFrame* frame = Create();
    EXPECT_EQ(CountOf(NIM_MODIFY), 0) << "the texts applied at start are the ones the icon was added with";
    frame->SetLanguage(LanguageEnglish);
    EXPECT_EQ(CountOf(NIM_MODIFY), 0);
    frame->SetLanguage(LanguageChinese);
    ASSERT_EQ(CountOf(NIM_MODIFY), 1);
    EXPECT_STREQ(shell.calls.back().data.szTip, L"Tessaly V-QT7音频控制面板");
}

}  // namespace
