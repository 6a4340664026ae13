// The main window's life in the test process against the simulated device:
// skins for device and no device, plug and unplug, the error boxes, close,
// Escape, the window commands and the end of the program.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <cstring>
#include <string>

#include "tests/main/MainFrameHarness.h"
#include "toolkit/core/CControlUI.h"
#include "toolkit/core/CPaintManagerUI.h"

using namespace std::chrono_literals;
using testing_support::MainFrameHarness;
using testing_support::PumpFor;
using testing_support::PumpUntil;

namespace {

// Takes the main window through its life and checks what each event leaves behind: the skin on
// show, the recorded message boxes, the window's visibility and the device's state. A test builds
// its own harness, changes the simulated device or gives the window a message, and pumps where the
// effect arrives later. Skins are told apart by the controls found in the current tree. Where a
// modal loop keeps the test's own loop from running, a watching thread looks on instead. Helpers
// that use the harness are declared after it, so they are destroyed before it.
CControlUI* Control(MainFrame* frame, const wchar_t* name)
{
    return frame->GetPaintManager().FindControl(name);
}

// The full skin is recognised by the two controls only it has.
bool ShowsFullSkin(MainFrame* frame)
{
    return Control(frame, L"stackbtn") != nullptr && Control(frame, L"DI48V1") != nullptr;
}

// A window with no tree at all counts as neither skin, so a failed load is not taken for the
// no-device skin.
bool ShowsNoDeviceSkin(MainFrame* frame)
{
    return frame->GetPaintManager().GetRoot() != nullptr && !ShowsFullSkin(frame);
}

// A file of the test's own in the temporary folder, removed afterwards.
class TempSkinFile {
public:
    TempSkinFile(const wchar_t* name, const char* content) {
        wchar_t folder[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, folder);
        // GetTempPathW ends the folder with a backslash, so the name can follow directly.
        path_ = std::wstring(folder) + name;
        // CREATE_ALWAYS replaces a file of the same name that an earlier, interrupted run left
        // behind.
        const HANDLE file = ::CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        if (file != INVALID_HANDLE_VALUE) {
            ::WriteFile(file, content, static_cast<DWORD>(strlen(content)), &written, nullptr);
            ::CloseHandle(file);
        }
    }
    ~TempSkinFile() { ::DeleteFileW(path_.c_str()); }
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

TEST(MainFrameLifecycle, WithADeviceTheFullSkinIsShownWithoutAnyErrorBox)
{
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->Device().IsOpen());
    EXPECT_TRUE(frame->SkinLoadedAtStart());
    EXPECT_TRUE(ShowsFullSkin(frame));
    EXPECT_TRUE(harness.Shell().messages.empty());
}

TEST(MainFrameLifecycle, WithoutADeviceTheNoDeviceSkinIsShownWithoutAnyErrorBox)
{
    MainFrameHarness harness;
    // The device must be gone before Create: the checks below follow it without pumping, so the
    // skin has to be chosen while the window is being created.
    ASSERT_TRUE(harness.Sim().Unplug());
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->Device().IsOpen());
    EXPECT_TRUE(ShowsNoDeviceSkin(frame));
    EXPECT_TRUE(harness.Shell().messages.empty());
}

TEST(MainFrameLifecycle, FailingEnumerationOrOpeningShowsItsErrorBoxAndTheNoDeviceSkin)
{
    const struct {
        std::uint32_t function;
        const wchar_t* text;
    } cases[] = {
        {vqt7sim::FnEnumerateDevices, L"Enumerate devices failed."},
        {vqt7sim::FnOpenDeviceByIndex, L"Open device failed."},
    };
    // Each case gets a new harness, whose constructor resets the simulated device, so the failure
    // injected for enumeration does not reach the case for opening.
    for (const auto& c : cases) {
        MainFrameHarness harness;
        ASSERT_TRUE(harness.Sim().FailFunction(c.function, vqt7sim::StatusInjectedFailure));
        MainFrame* frame = harness.Create();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(ShowsNoDeviceSkin(frame)) << c.text;
        // An assertion, because the lines below index the first message. The count also catches a
        // second box for the same failure.
        ASSERT_EQ(harness.Shell().messages.size(), 1u) << c.text;
        EXPECT_EQ(harness.Shell().messages[0].text, c.text);
        EXPECT_EQ(harness.Shell().messages[0].caption, L"Mixer Control Panel");
        // The mask keeps only the icon bits: flags of 0x40010 give 0x10, which is MB_ICONERROR, so
        // other style bits do not matter here.
        EXPECT_EQ(harness.Shell().messages[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
}

TEST(MainFrameLifecycle, UnplugShowsTheNoDeviceSkinAndPlugBringsTheFullSkinBackOverSeveralCycles)
{
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    // Later cycles start from a window that has already swapped skins and reopened the device,
    // which a single cycle would not cover.
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_TRUE(harness.Sim().Unplug());
        // The removal reaches the window through its message queue, so the new skin appears only
        // while the test pumps.
        ASSERT_TRUE(PumpUntil([&] { return ShowsNoDeviceSkin(frame); }, 10s)) << "cycle " << cycle;
        EXPECT_FALSE(frame->RefreshRunning());
        ASSERT_TRUE(harness.Sim().Plug());
        ASSERT_TRUE(PumpUntil([&] { return ShowsFullSkin(frame); }, 10s)) << "cycle " << cycle;
        EXPECT_TRUE(frame->Device().IsOpen());
        // Create left the window hidden, so in the first cycle only the arrival can have made it
        // visible.
        EXPECT_TRUE(::IsWindowVisible(harness.Window())) << "an arrival shows the window";
    }
    // Gives late messages time to arrive, so that a delayed error box or the loss of the window
    // would still be noticed.
    PumpFor(200ms);
    EXPECT_TRUE(harness.WindowAlive());
    EXPECT_TRUE(harness.Shell().messages.empty());
}

// The loading window runs in a modal loop inside the arrival, where the
// test's own loop does not run: a thread watches for it instead.
class LoadingWindowWatch {
public:
    // onSeen runs on the watching thread once the window is there.
    explicit LoadingWindowWatch(std::function<void()> onSeen = {})
        : thread_([this, onSeen = std::move(onSeen)] {
              // Looks for the window by its class name about every 5 ms and ends after the first
              // sighting, so onSeen runs at most once.
              while (!stop_) {
                  if (::FindWindowW(L"ZRB", nullptr) != nullptr) {
                      seen_ = true;
                      if (onSeen) onSeen();
                      return;
                  }
                  ::Sleep(5);
              }
          }) {}
    ~LoadingWindowWatch() {
        // The flag comes before the join: if the loading window never appeared, the thread would
        // otherwise loop for ever and the join would not return.
        stop_ = true;
        thread_.join();
    }
    bool Seen() const { return seen_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> seen_{false};
    // Declared last on purpose. Members are initialised in this order, and the thread reads both
    // flags as soon as it starts.
    std::thread thread_;
};

TEST(MainFrameLifecycle, AnArrivalShowsTheHiddenWindowAndRunsTheLoadingWindowBeforeTheFullSkin)
{
    MainFrameHarness harness;
    ASSERT_TRUE(harness.Sim().Unplug());
    MainFrame* frame = harness.Create(false);
    ASSERT_NE(frame, nullptr);
    // Both flags start with the value that fails the checks below, so a callback that never ran
    // cannot pass for a good result. They are atomic because the watching thread writes them.
    std::atomic<bool> fullSkinDuringLoading{true};
    std::atomic<bool> visibleDuringLoading{false};
    // The watch has to be running before the plug, or a short-lived loading window could be
    // missed.
    LoadingWindowWatch watch([&] {
        visibleDuringLoading = ::IsWindowVisible(harness.Window()) != FALSE;
        fullSkinDuringLoading = ShowsFullSkin(frame);
    });
    ASSERT_TRUE(harness.Sim().Plug());
    // The loading window's loop runs inside one dispatch of this pump, so the condition is not
    // tested again until that loop ends, and the 10 s cannot cut it short.
    ASSERT_TRUE(PumpUntil([&] { return ShowsFullSkin(frame); }, 10s));
    EXPECT_TRUE(watch.Seen());
    EXPECT_TRUE(visibleDuringLoading);
    EXPECT_FALSE(fullSkinDuringLoading) << "the full skin comes after the loading window";
    EXPECT_EQ(::FindWindowW(L"ZRB", nullptr), nullptr);
}

TEST(MainFrameLifecycle, ARemovalDuringTheLoadingWindowWaitsAndThenLeavesTheNoDeviceSkin)
{
    MainFrameHarness harness;
    ASSERT_TRUE(harness.Sim().Unplug());
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    // The unplug comes from the watching thread, while the arrival is still inside the loading
    // window's loop on the test's thread.
    LoadingWindowWatch watch([&] { EXPECT_TRUE(harness.Sim().Unplug()); });
    ASSERT_TRUE(harness.Sim().Plug());
    // Both parts are needed: before the loading window appears, FindWindowW returns null as well.
    ASSERT_TRUE(PumpUntil([&] { return watch.Seen() && ::FindWindowW(L"ZRB", nullptr) == nullptr; }, 10s));
    ASSERT_TRUE(PumpUntil([&] { return ShowsNoDeviceSkin(frame); }, 10s));
    // Leaves the interrupted arrival time to put the full skin back, which the second check would
    // then catch.
    PumpFor(500ms);
    EXPECT_TRUE(ShowsNoDeviceSkin(frame)) << "the removal is not undone by the arrival it interrupted";
    EXPECT_FALSE(frame->RefreshRunning());
}

TEST(MainFrameLifecycle, ASecondArrivalWithoutARemovalReplacesTheFullSkinAndTheWindowGoesOn)
{
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    PumpFor(300ms);
    for (int i = 0; i < 2; ++i) {
        // Old and new trees both pass ShowsFullSkin, so the root pointer is what shows that the
        // skin was really replaced.
        CControlUI* before = frame->GetPaintManager().GetRoot();
        ::PostMessageW(harness.Window(), MessageDeviceArrivalOrRemoval, 1, 0);
        ASSERT_TRUE(PumpUntil([&] { return frame->GetPaintManager().GetRoot() != before; }, 10s));
        PumpFor(300ms);
        EXPECT_TRUE(ShowsFullSkin(frame));
        EXPECT_TRUE(frame->Device().IsOpen());
    }
    EXPECT_TRUE(harness.WindowAlive());
}

TEST(MainFrameLifecycle, PlugAndPlayWordsOtherThanArrivalAndRemovalChangeNothing)
{
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    CControlUI* root = frame->GetPaintManager().GetRoot();
    for (WPARAM kind : {0, 3, 0xFFFF}) ::SendMessageW(harness.Window(), MessageDeviceArrivalOrRemoval, kind, 0);
    // SendMessageW returns only after the window has handled the message, so the root can be
    // compared without pumping.
    EXPECT_EQ(frame->GetPaintManager().GetRoot(), root);
    EXPECT_TRUE(frame->Device().IsOpen());
}

// Covers both ways to close: WM_CLOSE itself and the system menu's SC_CLOSE. The window is shown
// again in between, since otherwise the second check would pass on a window that was already
// hidden.
TEST(MainFrameLifecycle, ClosingTheWindowOnlyHidesIt)
{
    MainFrameHarness harness;
    ASSERT_NE(harness.Create(true), nullptr);
    ::SendMessageW(harness.Window(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(harness.WindowAlive());
    EXPECT_FALSE(::IsWindowVisible(harness.Window()));

    ::ShowWindow(harness.Window(), SW_SHOW);
    ::SendMessageW(harness.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(harness.WindowAlive());
    EXPECT_FALSE(::IsWindowVisible(harness.Window()));
}

TEST(MainFrameLifecycle, TheShowCommandBringsAHiddenWindowBack)
{
    MainFrameHarness harness;
    ASSERT_NE(harness.Create(false), nullptr);
    ASSERT_FALSE(::IsWindowVisible(harness.Window()));
    ::SendMessageW(harness.Window(), WM_COMMAND, CommandShow, 0);
    EXPECT_TRUE(::IsWindowVisible(harness.Window()));
}

TEST(MainFrameLifecycle, EscapeNeitherClosesNorHidesTheMainWindow)
{
    MainFrameHarness harness;
    ASSERT_NE(harness.Create(true), nullptr);
    ::SetForegroundWindow(harness.Window());
    ::PostMessageW(harness.Window(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    ::PostMessageW(harness.Window(), WM_KEYUP, VK_ESCAPE, 0xC0010001);
    // The keys are posted, not sent, so they pass the pre-message filters in PumpUntil as they
    // would in the program. There is no event to wait for, hence a fixed time.
    PumpFor(300ms);
    EXPECT_TRUE(harness.WindowAlive());
    EXPECT_TRUE(::IsWindowVisible(harness.Window()));
}

TEST(MainFrameLifecycle, ExitClosesTheDeviceAndDestroysTheWindow)
{
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    ::PostMessageW(harness.Window(), WM_COMMAND, CommandExit, 0);
    ASSERT_TRUE(PumpUntil([&] { return !harness.WindowAlive(); }, 15s));
    // Exactly one close: none would leave the device open, and two would mean the exit path ran
    // its close again.
    EXPECT_EQ(harness.Sim().Journal(vqt7sim::FnCloseDevice).size(), 1u);
}

// WM_ENDSESSION carries FALSE when the end of the session was called off. That case goes first,
// because once an exit has been requested the flag could no longer show that FALSE did nothing.
TEST(MainFrameLifecycle, TheEndOfTheSessionRunsExitAndAnEndThatWasCancelledDoesNot)
{
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    ::SendMessageW(harness.Window(), WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(frame->ExitRequested());
    ::SendMessageW(harness.Window(), WM_ENDSESSION, TRUE, 0);
    // Checked straight after the send: the request is noted before the message returns, while the
    // window may go later, during the pumping.
    EXPECT_TRUE(frame->ExitRequested());
    EXPECT_TRUE(PumpUntil([&] { return !harness.WindowAlive(); }, 15s));
}

TEST(MainFrameLifecycle, MaximizingBySystemCommandSwapsTheMaximizeAndRestoreButtons)
{
    MainFrameHarness harness;
    MainFrame* frame = harness.Create(true);
    ASSERT_NE(frame, nullptr);
    CControlUI* maximize = Control(frame, L"maxbtn");
    CControlUI* restore = Control(frame, L"restorebtn");
    // These pointers stay good for the whole test because no skin is loaded after this point. A
    // skin without the buttons skips the test instead of failing it.
    if (maximize == nullptr || restore == nullptr) GTEST_SKIP() << "the skin has no maximize and restore buttons";
    ::SendMessageW(harness.Window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ASSERT_TRUE(::IsZoomed(harness.Window()));
    EXPECT_FALSE(maximize->IsVisible());
    EXPECT_TRUE(restore->IsVisible());
    ::SendMessageW(harness.Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_FALSE(::IsZoomed(harness.Window()));
    EXPECT_TRUE(maximize->IsVisible());
    EXPECT_FALSE(restore->IsVisible());
}

TEST(MainFrameLifecycle, ASkinThatCannotBeBuiltIsNamedInAnErrorBoxAndThePreviousTreeStays)
{
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    CControlUI* root = frame->GetPaintManager().GetRoot();

    // The attribute has no value, so the file is found but its XML cannot be parsed. The second
    // load below fails earlier, at finding the file.
    TempSkinFile broken(L"vqt7-broken-skin.xml", "<?xml version=\"1.0\"?>\n<Window>\n  <Button name=\"a\" text=/>\n</Window>\n");
    EXPECT_FALSE(frame->LoadSkin(broken.Path().c_str()));
    EXPECT_FALSE(frame->LoadSkin(L"NoSuchSkin.xml"));
    // The same root pointer shows that the old tree was neither replaced nor rebuilt.
    EXPECT_EQ(frame->GetPaintManager().GetRoot(), root);

    ASSERT_EQ(harness.Shell().messages.size(), 2u);
    for (const auto& message : harness.Shell().messages) {
        EXPECT_EQ(message.caption, L"Mixer Control Panel");
        EXPECT_EQ(message.flags & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
    // Messages are kept in the order they were shown, so index 0 belongs to the broken file and
    // index 1 to the missing one. The XML error has to name the file and mention a line.
    const std::wstring& xmlError = harness.Shell().messages[0].text;
    EXPECT_NE(xmlError.find(L"vqt7-broken-skin.xml"), std::wstring::npos) << xmlError;
    EXPECT_NE(xmlError.find(L"line"), std::wstring::npos) << xmlError;
    EXPECT_NE(harness.Shell().messages[1].text.find(L"NoSuchSkin.xml"), std::wstring::npos);
}

// A skin that cannot be built leaves the toolkit reading from where the
// skin still shown came from: here a folder of the test's own, holding an
// image only it has, as if the shown skin had come from there.
TEST(MainFrameLifecycle, ASkinThatCannotBeBuiltLeavesTheShownSkinsImagesWhereTheyWere)
{
    MainFrameHarness harness;
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"vqt7-shown-skin\\";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring image = CPaintManagerUI::GetInstancePath().GetData() + std::wstring(L"res_s\\images\\cell_input.png");
    TempSkinFile broken(L"vqt7-broken-skin.xml", "<?xml version=\"1.0\"?>\n<Window>\n  <Button text=/>\n</Window>\n");
    const std::wstring failing[] = {broken.Path(), L"NoSuchSkin.xml"};
    int round = 0;
    for (const std::wstring& skin : failing) {
        SCOPED_TRACE(testing::Message() << "skin " << std::string(skin.begin(), skin.end()));
        // Gives survivor0.png, then survivor1.png. With a new name each round, the image cannot
        // come from one loaded in the round before and has to be read from the folder.
        const std::wstring survivor = L"survivor" + std::to_wstring(round++) + L".png";
        ASSERT_TRUE(::CopyFileW(image.c_str(), (folder + survivor).c_str(), FALSE));
        // With no zip set, the toolkit reads resources as loose files from the resource path, here
        // the test's folder.
        CPaintManagerUI::SetResourceZip(nullptr);
        CPaintManagerUI::SetResourcePath(folder.c_str());

        EXPECT_FALSE(frame->LoadSkin(skin.c_str()));
        // Path and zip are both checked, as a failed load that restored only one of them would
        // still look for images in the wrong place.
        EXPECT_EQ(std::wstring(CPaintManagerUI::GetResourcePath().GetData()), folder);
        EXPECT_EQ(std::wstring(CPaintManagerUI::GetResourceZip().GetData()), L"");
        EXPECT_NE(frame->GetPaintManager().GetImage(survivor.c_str()), nullptr) << "an image of the shown skin";
        ::DeleteFileW((folder + survivor).c_str());
    }
    ::RemoveDirectoryW(folder.c_str());
    // A skin that builds is read from beside the executable again.
    EXPECT_TRUE(frame->LoadSkin(L"UI_None.xml"));
    // A successful load moves the path back to the program's folder and sets the zip again, so the
    // test's folder does not stay in these process-wide settings for later tests.
    EXPECT_EQ(std::wstring(CPaintManagerUI::GetResourcePath().GetData()),
              std::wstring(CPaintManagerUI::GetInstancePath().GetData()));
    EXPECT_EQ(std::wstring(CPaintManagerUI::GetResourceZip().GetData()), L"res_s.zip");
}

}  // namespace
