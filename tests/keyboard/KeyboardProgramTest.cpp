// MixerControlPanel.exe used with the keyboard alone: real key presses from
// this process reach the panel, a process of its own; the simulated device's
// journal says what they sent and the screen shows where the focus ring is.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/ChannelNameTable.h"
#include "data/DataFolder.h"
#include "data/HardwareSettingsRecord.h"
#include "device/DspProperty.h"
#include "simulator/SimControl.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/PanelCapture.h"
#include "tests/app/PanelWindow.h"
#include "tests/keyboard/KeyInput.h"

using namespace std::chrono_literals;
using namespace keyboard_testing;
using testing_support::ChildProcess;
using testing_support::PanelCommandExit;
using testing_support::PanelMenuClass;
using testing_support::PanelWindowClass;
using testing_support::PanelWindowTitle;
using testing_support::WaitUntil;
using vqt7sim::CrosspointAddress;

namespace {

constexpr UINT TrayMessage = WM_USER + 10;
constexpr UINT TrayIconId = 104;
constexpr std::uint32_t Full = 0x1000000;

// Where the skin puts the controls, in client coordinates.
constexpr RECT ClearClipsSources = {362, 87, 406, 105};
constexpr RECT ClearClipsDestinations = {958, 87, 1002, 105};
constexpr RECT ChannelName0 = {110, 112, 232, 134};
constexpr RECT ChannelName1 = {110, 142, 232, 164};
constexpr RECT BoxDI1 = {426, 113, 452, 133};
constexpr RECT BoxDI2 = {426, 143, 452, 163};
constexpr RECT GainKnob = {34, 458, 78, 502};
constexpr RECT Phantom48V = {96, 456, 170, 482};
constexpr RECT VolumeOut12 = {850, 458, 894, 502};
constexpr RECT MuteOut12 = {912, 456, 986, 482};
constexpr RECT Add4dBu12 = {912, 490, 986, 516};
constexpr RECT VolumeOut34 = {1050, 458, 1094, 502};
constexpr RECT MuteOut34 = {1112, 456, 1186, 482};
constexpr RECT FileMenuButton = {8, 40, 68, 62};
constexpr RECT ViewMenuButton = {70, 40, 130, 62};
constexpr RECT StackButton = {1148, 40, 1188, 62};
constexpr RECT MatrixButton = {1188, 40, 1228, 62};
constexpr RECT SettingsMenuButton = {132, 40, 208, 62};

struct Write {
    std::uint16_t selector;
    std::uint16_t channel;
    std::uint8_t data;
    bool operator==(const Write&) const = default;
};

// Presses a key n times.
void PressTimes(WORD key, int n)
{
    for (int i = 0; i < n; ++i) Press(key);
}

void PrintTo(const Write& w, std::ostream* out)
{
    *out << "{" << w.selector << ", 0x" << std::hex << w.channel << std::dec << ", " << int(w.data) << "}";
}

struct Crosspoint {
    std::uint32_t address;
    std::uint32_t gain;
    bool operator==(const Crosspoint&) const = default;
};

void PrintTo(const Crosspoint& c, std::ostream* out)
{
    *out << std::hex << "{0x" << c.address << ", 0x" << c.gain << "}" << std::dec;
}

class KeyboardProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pointer out of the window: left by an earlier test over a menu, it would select the
        // item under it as soon as the menu shows, and the keys would start from there.
        ::SetCursorPos(0, 0);
        ASSERT_TRUE(sim.IsLoaded());
        ASSERT_TRUE(sim.ResetToFactory());
        // Front-panel settings stored by an earlier run would be sent at start.
        ::DeleteFileW(DataFilePath(HardwareSettingsFileName).c_str());
        ASSERT_TRUE(program.Start(testing_support::BinaryFolder() + L"MixerControlPanel.exe", L""));
        window = program.WaitForWindow(PanelWindowClass, PanelWindowTitle, 20s);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return MeterBlockRead(); }, 20s)) << "the panel refreshes";
        ASSERT_TRUE(program.WaitForInputIdle(20s));
        ASSERT_TRUE(BringToFront(window, 5s));
    }
    void TearDown() override
    {
        if (!program.Running()) return;
        ::PostMessageW(window, WM_COMMAND, PanelCommandExit, 0);
        DWORD code = 0;
        program.WaitForExit(20s, code);
    }

    std::vector<Write> FrontPanelWrites() const
    {
        std::vector<Write> writes;
        for (const auto& e : sim.Journal(vqt7sim::FnClassVendorRequestOut)) {
            writes.push_back({static_cast<std::uint16_t>(e.target), static_cast<std::uint16_t>(e.channel), e.data[0]});
        }
        return writes;
    }
    std::vector<Crosspoint> CrosspointWrites() const
    {
        std::vector<Crosspoint> writes;
        for (const auto& e : sim.Journal(vqt7sim::FnSetDspProperty)) {
            if (e.request != vqt7sim::PropCrosspointGain) continue;
            std::uint32_t gain = 0;
            std::memcpy(&gain, e.data + 12, sizeof gain);
            writes.push_back({e.target, gain});
        }
        return writes;
    }
    bool AwaitFrontPanelWrites(std::size_t count)
    {
        return WaitUntil([&] { return FrontPanelWrites().size() >= count; }, 5s);
    }
    bool AwaitCrosspointWrites(std::size_t count)
    {
        return WaitUntil([&] { return CrosspointWrites().size() >= count; }, 5s);
    }
    // Since the journal was last cleared; the refresh starts once the full panel is laid out.
    bool MeterBlockRead() const
    {
        const auto reads = sim.Journal(vqt7sim::FnGetDspProperty);
        return std::any_of(reads.begin(), reads.end(),
                           [](const vqt7sim::JournalEntry& e) { return e.request == vqt7sim::PropMeterBlock; });
    }
    bool MenuOpen() const { return !program.Windows(PanelMenuClass).empty(); }
    // A submenu that was closed stays as a hidden window until its menu goes.
    size_t VisibleMenus() const
    {
        size_t visible = 0;
        for (HWND menu : program.Windows(PanelMenuClass)) visible += ::IsWindowVisible(menu) ? 1 : 0;
        return visible;
    }

    vqt7sim::SimControl sim;
    ChildProcess program;
    HWND window = nullptr;
};

TEST_F(KeyboardProgram, F6StepsThroughThePanesTabThroughTheOutputsPaneAndBothWrap)
{
    const struct {
        WORD key;
        std::vector<WORD> modifiers;
        RECT ring;
        const char* what;
    } steps[] = {
        {VK_F6, {}, ClearClipsSources, "sources"},
        {VK_F6, {}, ClearClipsDestinations, "destinations"},
        {VK_F6, {}, BoxDI1, "routing"},
        {VK_F6, {}, GainKnob, "input 1"},
        {VK_F6, {}, VolumeOut12, "outputs, skipping the device pane without controls"},
        {VK_TAB, {}, MuteOut12, "tab 1"},
        {VK_TAB, {}, Add4dBu12, "tab 2"},
        {VK_TAB, {}, VolumeOut34, "tab 3"},
        {VK_TAB, {}, MuteOut34, "tab 4"},
        {VK_TAB, {VK_SHIFT}, VolumeOut34, "shift+tab"},
        {VK_TAB, {VK_CONTROL}, ClearClipsSources, "ctrl+tab wraps to the first pane"},
        {VK_F6, {VK_SHIFT}, VolumeOut12, "shift+F6 wraps back to the last"},
    };
    ASSERT_TRUE(sim.ClearJournal());
    for (const auto& step : steps) {
        Press(step.key, step.modifiers);
        EXPECT_TRUE(AwaitRing(window, step.ring, 5s)) << step.what;
    }
    // Past the last control Tab wraps to the first: the settings button,
    // whose menu Space opens.
    PressTimes(VK_TAB, 5);
    ASSERT_TRUE(WaitUntil([&] { return !RingAround(window, MuteOut34); }, 5s));
    Press(VK_SPACE);
    EXPECT_TRUE(WaitUntil([&] { return MenuOpen(); }, 5s)) << "the settings button has the focus";
    Press(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !MenuOpen(); }, 5s));
    EXPECT_TRUE(FrontPanelWrites().empty()) << "moving the focus sends nothing";
}

TEST_F(KeyboardProgram, AfterUnplugAndPlugTheFocusIsOnTheFirstControlOfEachNewScreen)
{
    PressTimes(VK_F6, 5);
    ASSERT_TRUE(AwaitRing(window, VolumeOut12, 5s));
    ASSERT_TRUE(sim.Unplug());
    ASSERT_TRUE(WaitUntil([&] { return !RingAround(window, VolumeOut12); }, 15s));
    // The first control of the no-device screen is the settings button: Space opens its menu.
    ASSERT_TRUE(BringToFront(window, 5s));
    Press(VK_SPACE);
    EXPECT_TRUE(WaitUntil([&] { return MenuOpen(); }, 5s));
    Press(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !MenuOpen(); }, 5s));
    ASSERT_TRUE(sim.ClearJournal());
    ASSERT_TRUE(sim.Plug());
    ASSERT_TRUE(WaitUntil([&] { return program.Windows(L"ZRB").empty() && MeterBlockRead(); }, 20s))
        << "the loading window goes and the full panel refreshes";
    ASSERT_TRUE(BringToFront(window, 5s));
    Press(VK_SPACE);
    EXPECT_TRUE(WaitUntil([&] { return MenuOpen(); }, 5s)) << "the full panel's first control has the focus";
    Press(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !MenuOpen(); }, 5s));
    Press(VK_TAB);
    EXPECT_TRUE(WaitUntil([&] { return !MenuOpen(); }, 1s));
    EXPECT_TRUE(program.Running());
}

TEST_F(KeyboardProgram, AChannelNameTypedIntoItsBoxAndLeftByTabIsWrittenAtExit)
{
    ::DeleteFileW(DataFilePath(ChannelNameFileName).c_str());
    Press(VK_F6);
    Press(VK_TAB);
    ASSERT_TRUE(AwaitRing(window, ChannelName0, 5s));
    // The whole text selected, then typed over.
    Press(VK_END);
    Press(VK_HOME, {VK_SHIFT});
    for (WORD letter : {'V', 'O', 'X'}) Press(letter);
    Press(VK_TAB);
    ASSERT_TRUE(AwaitRing(window, ChannelName1, 5s)) << "Tab leaves the box for the next one";
    ::PostMessageW(window, WM_COMMAND, PanelCommandExit, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(20s, code));
    ChannelNameTable names;
    ASSERT_TRUE(names.LoadChannelNames());
    EXPECT_EQ(names.GetChannelName(0), L"vox");
}

TEST_F(KeyboardProgram, KeysOfTheFrontPanelSendWhatTheMouseSends)
{
    // The output knobs at position 100 (byte 128), read back from the device.
    ASSERT_TRUE(sim.TurnOutputKnob(1, 100));
    ASSERT_TRUE(sim.ClearJournal());
    ASSERT_TRUE(WaitUntil([&] { return sim.Journal(vqt7sim::FnClassVendorRequestIn).size() >= 8; }, 5s));
    PressTimes(VK_F6, 5);
    ASSERT_TRUE(AwaitRing(window, VolumeOut12, 5s));
    ASSERT_TRUE(sim.ClearJournal());
    const struct {
        WORD key;
        std::uint8_t byte;
    } knobKeys[] = {{VK_RIGHT, 127}, {VK_PRIOR, 105}, {VK_END, 0}, {VK_LEFT, 1}, {VK_HOME, 228}, {VK_NEXT, 228}};
    std::vector<Write> expected;
    for (const auto& k : knobKeys) {
        Press(k.key);
        if (k.key != VK_NEXT) {
            expected.push_back({0, 0x0001, k.byte});
            expected.push_back({0, 0x0002, k.byte});
        }
    }
    // Page Down at 0 sends nothing; a later key's writes show it was handled.
    Press(VK_TAB);
    Press(VK_SPACE);
    expected.push_back({1, 0x0001, 1});
    expected.push_back({1, 0x0002, 1});
    Press(VK_SPACE);
    expected.push_back({1, 0x0001, 0});
    expected.push_back({1, 0x0002, 0});
    ASSERT_TRUE(AwaitFrontPanelWrites(expected.size()));
    EXPECT_EQ(FrontPanelWrites(), expected);

    // 48 V of input 1 by Enter, the gain knob by arrows.
    Press(VK_F6, {VK_SHIFT});
    ASSERT_TRUE(AwaitRing(window, GainKnob, 5s));
    ASSERT_TRUE(sim.ClearJournal());
    Press(VK_UP);
    Press(VK_TAB);
    ASSERT_TRUE(AwaitRing(window, Phantom48V, 5s));
    Press(VK_RETURN);
    ASSERT_TRUE(AwaitFrontPanelWrites(2));
    EXPECT_EQ(FrontPanelWrites(), (std::vector<Write>{{0, 0x0101, 254}, {2, 0x0001, 1}}));
}

TEST_F(KeyboardProgram, AMixerCellByArrowsPlusMinusPagesAndDelete)
{
    // The view options move with the arrows: Right from the routing view's selects the matrix view.
    // From the menu bar past the other menus to the routing view's option.
    Press(VK_F10);
    PressTimes(VK_TAB, 4);
    ASSERT_TRUE(AwaitRing(window, StackButton, 5s));
    Press(VK_RIGHT);
    ASSERT_TRUE(AwaitRing(window, MatrixButton, 5s));
    PressTimes(VK_F6, 3);
    // mixer1's first cell, then two right and one down: input 3 to output 2.
    const RECT firstCell = {432, 108, 468, 138};
    ASSERT_TRUE(AwaitRing(window, firstCell, 5s));
    ASSERT_TRUE(sim.ClearJournal());
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    Press(VK_DOWN);
    ASSERT_TRUE(AwaitRing(window, {504, 138, 540, 168}, 5s));
    const std::uint32_t cell = CrosspointAddress(1, 2, 1, 1);
    Press(VK_END);
    Press(VK_SUBTRACT);
    Press(VK_NEXT);
    Press(VK_ADD);
    Press(VK_DELETE);
    Press(VK_DELETE);
    Press(VK_PRIOR);
    const std::vector<Crosspoint> expected = {{cell, Full},
                                              {cell, GainFromPercent(99)},
                                              {cell, GainFromPercent(89)},
                                              {cell, GainFromPercent(90)},
                                              {cell, 0},
                                              {cell, GainFromPercent(10)}};
    ASSERT_TRUE(AwaitCrosspointWrites(expected.size()));
    EXPECT_EQ(CrosspointWrites(), expected) << "the second Delete finds 0 and sends nothing";
}

TEST_F(KeyboardProgram, RoutesDroppedByKeyboardSendWhatMouseDropsSend)
{
    PressTimes(VK_F6, 3);
    Press(VK_TAB);
    ASSERT_TRUE(AwaitRing(window, BoxDI2, 5s));
    ASSERT_TRUE(sim.ClearJournal());
    // Input 2 as one route to output 3 (row 3): Enter, Down twice, Enter.
    Press(VK_RETURN);
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
    ASSERT_TRUE(AwaitCrosspointWrites(1));
    // Escape puts a carried source back; a stereo pair of the right channel on
    // a left output is refused; on output 4 it routes inputs 1/2 to outputs 3/4.
    Press(VK_SPACE);
    Press(VK_DOWN);
    Press(VK_ESCAPE);
    Press(VK_RETURN);
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN, {VK_SHIFT});
    Press(VK_RETURN);
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN, {VK_SHIFT});
    ASSERT_TRUE(AwaitCrosspointWrites(3));
    // Past the sources and links and the factory's routes of playback 1, 2 and
    // 3 to outputs 1, 2 and 3, to input 2 on output 3: Delete, then the next node trimmed.
    PressTimes(VK_TAB, 17);
    Press(VK_DELETE);
    Press(VK_SUBTRACT);
    const std::vector<Crosspoint> expected = {{CrosspointAddress(1, 1, 1, 2), Full},
                                              {CrosspointAddress(1, 1, 1, 3), Full},
                                              {CrosspointAddress(1, 0, 1, 2), Full},
                                              {CrosspointAddress(1, 1, 1, 2), 0},
                                              {CrosspointAddress(1, 0, 1, 2), GainFromPercent(99)}};
    ASSERT_TRUE(AwaitCrosspointWrites(expected.size()));
    EXPECT_EQ(CrosspointWrites(), expected);
}

TEST_F(KeyboardProgram, MenusByKeyboardSwitchTheLanguageBothWays)
{
    testing_support::PanelCapture capture(window);
    ASSERT_TRUE(capture.WaitForStill(10s));
    auto fileCaption = [&] {
        const auto picture = capture.Take();
        std::vector<std::uint32_t> part;
        for (int y = FileMenuButton.top; y < FileMenuButton.bottom; ++y) {
            for (int x = FileMenuButton.left + 4; x < FileMenuButton.right - 4; ++x) {
                part.push_back(picture.pixels[static_cast<size_t>(y) * picture.width + x]);
            }
        }
        return part;
    };
    const auto english = fileCaption();
    // View, its menu, the language item, its submenu, then Chinese or English.
    // The language's new tray tooltip can bring Wine's tray window forward;
    // the panel is brought back as a user would click it.
    auto chooseLanguage = [&](int downs) {
        ASSERT_TRUE(BringToFront(window, 5s));
        Press(VK_F10);
        ASSERT_TRUE(AwaitRing(window, FileMenuButton, 5s));
        Press(VK_RIGHT);
        ASSERT_TRUE(AwaitRing(window, ViewMenuButton, 5s));
        Press(VK_DOWN);
        ASSERT_TRUE(WaitUntil([&] { return MenuOpen(); }, 5s));
        // The menu's only item, selected as it opened: Down stays on it.
        Press(VK_DOWN);
        Press(VK_RIGHT);
        ASSERT_TRUE(WaitUntil([&] { return VisibleMenus() == 2; }, 5s)) << "the submenu opens";
        Press(VK_ESCAPE);
        ASSERT_TRUE(WaitUntil([&] { return VisibleMenus() == 1; }, 5s)) << "Escape closes only the submenu";
        Press(VK_RIGHT);
        ASSERT_TRUE(WaitUntil([&] { return VisibleMenus() == 2; }, 5s)) << "the submenu opens again";
        PressTimes(VK_DOWN, downs);
        Press(VK_RETURN);
        ASSERT_TRUE(WaitUntil([&] { return !MenuOpen(); }, 5s));
    };
    // A submenu opened by keys starts at its first item, Chinese.
    chooseLanguage(0);
    ASSERT_TRUE(WaitUntil([&] { return fileCaption() != english; }, 5s)) << "the captions are Chinese";
    chooseLanguage(1);
    EXPECT_TRUE(WaitUntil([&] { return fileCaption() == english; }, 5s)) << "English again";

    // Shift+F10 and the Application key open the settings button's menu; Escape closes only it.
    ASSERT_TRUE(BringToFront(window, 5s));
    Press(VK_F10, {VK_SHIFT});
    EXPECT_TRUE(WaitUntil([&] { return MenuOpen(); }, 5s));
    Press(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !MenuOpen(); }, 5s));
    Press(VK_APPS);
    EXPECT_TRUE(WaitUntil([&] { return MenuOpen(); }, 5s));
    Press(VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !MenuOpen(); }, 5s));
    EXPECT_TRUE(::IsWindowVisible(window)) << "Escape left the window alone";
}

TEST_F(KeyboardProgram, MenusOpenedByKeysStartAtTheirFirstItemAndLeftAndRightMoveAlongTheMenuBar)
{
    // The View menu's first item and the title menu's third hold the language
    // submenu, which Enter or Right opens only when the item is selected.
    const struct {
        const char* what;
        std::vector<std::vector<WORD>> keys;  // a key, then the modifiers held around it
        RECT under;                           // the menu bar item whose menu is open at the end
        size_t menus;                         // open menu windows at the end
    } ways[] = {
        {"F10 to View, Down opens it, Enter", {{VK_F10}, {VK_RIGHT}, {VK_DOWN}, {VK_RETURN}}, ViewMenuButton, 2},
        {"Alt to View, Enter opens it, Enter", {{VK_MENU}, {VK_RIGHT}, {VK_RETURN}, {VK_RETURN}}, ViewMenuButton, 2},
        {"Right from the open File menu to View", {{VK_F10}, {VK_DOWN}, {VK_RIGHT}}, ViewMenuButton, 1},
        {"Left from the open File menu round past About and Settings, Enter",
         {{VK_F10}, {VK_DOWN}, {VK_LEFT}, {VK_LEFT}, {VK_LEFT}, {VK_RETURN}}, ViewMenuButton, 2},
        {"Right in the language submenu on to Settings",
         {{VK_F10}, {VK_RIGHT}, {VK_DOWN}, {VK_RIGHT}, {VK_DOWN}, {VK_RIGHT}}, SettingsMenuButton, 1},
        {"Left in the submenu closes only it", {{VK_F10}, {VK_RIGHT}, {VK_DOWN}, {VK_RIGHT}, {VK_LEFT}}, ViewMenuButton, 1},
        {"Shift+F10, two down to Language, Right", {{VK_F10, VK_SHIFT}, {VK_DOWN}, {VK_DOWN}, {VK_RIGHT}}, {}, 2},
        {"the Application key likewise", {{VK_APPS}, {VK_DOWN}, {VK_DOWN}, {VK_RIGHT}}, {}, 2},
    };
    auto topMenuLeft = [&] {
        // The first menu window made is the top one; submenus come after it.
        const std::vector<HWND> menus = program.Windows(PanelMenuClass);
        RECT rc = {};
        POINT origin = {};
        ::ClientToScreen(window, &origin);
        if (menus.empty() || !::GetWindowRect(menus.back(), &rc)) return LONG{-1};
        for (HWND menu : menus) {
            RECT other = {};
            if (::IsWindowVisible(menu) && ::GetWindowRect(menu, &other) && other.left < rc.left) rc = other;
        }
        return rc.left - origin.x;
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ASSERT_TRUE(BringToFront(window, 5s));
        for (const auto& key : way.keys) {
            if (key.front() == VK_MENU) PressAltAlone();
            else Press(key.front(), std::vector<WORD>(key.begin() + 1, key.end()));
        }
        EXPECT_TRUE(WaitUntil([&] { return VisibleMenus() == way.menus; }, 5s)) << VisibleMenus() << " menus open";
        if (way.under.right > 0) {
            EXPECT_TRUE(WaitUntil([&] { return topMenuLeft() == way.under.left; }, 5s))
                << "the open menu's left edge is at " << topMenuLeft();
        }
        for (int i = 0; i < 3 && MenuOpen(); ++i) {
            Press(VK_ESCAPE);
            WaitUntil([&] { return VisibleMenus() < 2; }, 2s);
        }
        ASSERT_TRUE(WaitUntil([&] { return !MenuOpen(); }, 5s));
    }
}

TEST_F(KeyboardProgram, TheTrayIconByKeyboardShowsThePanelAndItsMenuExitsByKeys)
{
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindowVisible(window); }, 5s));
    // What the shell sends for Enter on the icon (version 4: event and id in lParam).
    ::PostMessageW(window, TrayMessage, MAKEWPARAM(600, 500), MAKELPARAM(NIN_KEYSELECT, TrayIconId));
    ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(window) != FALSE; }, 5s));
    ASSERT_TRUE(BringToFront(window, 5s));
    // And for Shift+F10 on it: the menu, where Down, Down and Enter choose Exit.
    ::PostMessageW(window, TrayMessage, MAKEWPARAM(600, 500), MAKELPARAM(WM_CONTEXTMENU, TrayIconId));
    ASSERT_TRUE(WaitUntil([&] { return !program.Windows(L"#32768").empty(); }, 5s));
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_RETURN);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(20s, code));
    EXPECT_EQ(code, 0u);
}

TEST_F(KeyboardProgram, TheSettingsWindowsSampleRateByKeyboard)
{
    // Settings menu, its one item, the window.
    Press(VK_F10);
    Press(VK_RIGHT);
    Press(VK_RIGHT);
    Press(VK_DOWN);
    ASSERT_TRUE(WaitUntil([&] { return MenuOpen(); }, 5s));
    Press(VK_DOWN);
    Press(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !program.Windows(L"ZRB").empty(); }, 10s));
    const HWND settings = program.Windows(L"ZRB").front();
    ASSERT_TRUE(BringToFront(settings, 5s));
    ASSERT_TRUE(sim.ClearJournal());
    // Close button, then the sample rate box: Alt+Down opens its list, Down and Enter choose 88200.
    Press(VK_TAB);
    Press(VK_TAB);
    Press(VK_DOWN, {VK_MENU});
    Press(VK_DOWN);
    Press(VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return !sim.Journal(vqt7sim::FnSetSampleRate).empty(); }, 5s));
    EXPECT_EQ(sim.Journal(vqt7sim::FnSetSampleRate).front().target, 88200u);
    EXPECT_TRUE(::IsWindow(settings)) << "Enter closed only the list";
    Press(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(settings); }, 5s)) << "Escape closes the settings window";
}

}  // namespace
