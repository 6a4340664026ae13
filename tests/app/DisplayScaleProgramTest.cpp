// MixerControlPanel.exe at the display scale of the prefix it runs in (see
// tools/dpi_suite.sh): its size on the screen, its controls where the skin
// puts them at that scale, and real clicks and drags that send the device
// exactly what they send at 96 dpi. Where the controls are comes from the
// same skin built in a window of this process at the same dpi.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/HardwareSettingsRecord.h"
#include "simulator/SimControl.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/PanelCapture.h"
#include "tests/toolkit/render/ImageTestSupport.h"
#include "tests/panel/PanelTestSupport.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/skin/WindowImplBase.h"
#include "ui/controls/PanelControls.h"
#include "ui/main/MainFrame.h"

using namespace panel_testing;
using testing_support::ChildProcess;
using testing_support::WaitUntil;

namespace {

constexpr SIZE kSkinSize = {1240, 552};  // UI.xml's window size, at 96 dpi
constexpr wchar_t kDialogClassName[] = L"ZRB";  // the settings and loading windows

int EnvironmentInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// The scale the panel takes: its dpi's, less where the screen is too small.
double ExpectedFactor()
{
    const double dpi = EnvironmentInt("VQT7_TEST_DPI", 96) / 96.0;
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return std::min({dpi, static_cast<double>(work.right - work.left) / kSkinSize.cx,
                     static_cast<double>(work.bottom - work.top) / kSkinSize.cy});
}

// The main window's skin, built here the way the panel builds it.
class SkinProbe : public WindowImplBase {
public:
    CPaintManagerUI& Manager() { return m_pm; }
    RECT Rect(const wchar_t* name)
    {
        CControlUI* control = m_pm.FindControl(name);
        return control != nullptr ? control->GetPos() : RECT{};
    }

protected:
    LPCTSTR GetWindowClassName() const override { return L"VQT7SkinProbe"; }
    CStdString GetSkinFile() override { return L"UI.xml"; }
};

// The whole screen as a PNG file in the suite's folder for screenshots, to be
// looked at; nothing is written when the suite names none.
void SaveScreen(const char* name)
{
    const char* folder = std::getenv("VQT7_SHOT_FOLDER");
    if (folder == nullptr || *folder == '\0') return;
    const testing_support::WindowPicture picture = testing_support::PanelCapture(::GetDesktopWindow()).Take();
    std::vector<DWORD> pixels(picture.pixels.begin(), picture.pixels.end());
    for (DWORD& p : pixels) p |= 0xFF000000;
    const std::vector<unsigned char> png = MakePng(picture.width, picture.height, pixels);
    const std::string path =
        std::string(folder) + "\\" + std::to_string(EnvironmentInt("VQT7_TEST_DPI", 96)) + "_" + name + ".png";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// The first visible window of the process of that class.
HWND VisibleWindowOf(const ChildProcess& program, const wchar_t* className)
{
    for (HWND hwnd : program.Windows(className)) {
        if (::IsWindowVisible(hwnd)) return hwnd;
    }
    return nullptr;
}

POINT Centre(const RECT& rc)
{
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// A pointer event at a screen point: a move, or a button going down or up
// there (the place given with it, so that it cannot be taken from a stale
// idea of where the pointer is).
void SendPointer(POINT screen, DWORD flags)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(std::lround(screen.x * 65535.0 / (::GetSystemMetrics(SM_CXSCREEN) - 1)));
    input.mi.dy = static_cast<LONG>(std::lround(screen.y * 65535.0 / (::GetSystemMetrics(SM_CYSCREEN) - 1)));
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(input));
}

class DisplayScaleProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        controls::RegisterPanelControls();
        CPaintManagerUI::SetInstance(::GetModuleHandleW(nullptr));
        CPaintManagerUI::SetResourceZip(nullptr);
        CPaintManagerUI::SetResourcePath((testing_support::BinaryFolder() + L"res_s\\").c_str());
    }

    void SetUp() override
    {
        ASSERT_TRUE(sim.IsLoaded());
        ASSERT_TRUE(sim.ResetToFactory());
        RemoveDataFile(HardwareSettingsFileName);
        ASSERT_TRUE(program.Start(testing_support::BinaryFolder() + L"MixerControlPanel.exe", L""));
        window = program.WaitForWindow(MainWindowClassName, MainWindowTitle, 30s);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return !sim.Journal(vqt7sim::FnGetDspProperty).empty(); }, 30s));
        ASSERT_NE(probe.Create(nullptr, L"probe", WS_POPUP, WS_EX_TOOLWINDOW, -4000, -4000, 10, 10), nullptr);
        ASSERT_TRUE(WaitUntil([&] { return probe.Manager().GetRoot() != nullptr && probe.Rect(L"DOMute12").right > 0; },
                              10s));
        // Shown and centred once the skin is up.
        ASSERT_TRUE(WaitUntil([&] { return ::IsWindowVisible(window) != FALSE; }, 20s));
        ASSERT_TRUE(program.WaitForInputIdle(20s));
        ::GetWindowRect(window, &windowRect);
    }
    void TearDown() override
    {
        if (probe.GetHWND() != nullptr) ::DestroyWindow(probe.GetHWND());
        if (!program.Running()) return;
        ::PostMessageW(window, WM_COMMAND, CommandExit, 0);
        DWORD code = 0;
        program.WaitForExit(20s, code);
    }

    POINT OnScreen(POINT client) const { return {windowRect.left + client.x, windowRect.top + client.y}; }

    void Click(POINT client)
    {
        MoveAndSettle(client);
        SendPointer(OnScreen(client), MOUSEEVENTF_LEFTDOWN);
        SendPointer(OnScreen(client), MOUSEEVENTF_LEFTUP);
        Settle();
    }

    // arrived: what shows that the program has followed the pointer to the end.
    void Drag(POINT from, POINT to, const std::function<bool()>& arrived = [] { return true; })
    {
        MoveAndSettle(from);
        SendPointer(OnScreen(from), MOUSEEVENTF_LEFTDOWN);
        Settle();
        // Out of the control first, as a hand does, then onto the target.
        MoveAndSettle({(from.x + to.x) / 2, (from.y + to.y) / 2});
        MoveAndSettle(to);
        EXPECT_TRUE(WaitUntil(arrived, 5s));
        SendPointer(OnScreen(to), MOUSEEVENTF_LEFTUP);
        Settle();
    }

    // Until the program has taken the input: its message queue is empty again.
    void Settle() { ASSERT_TRUE(program.WaitForInputIdle(5s)); }

    // The pointer is there once the display has moved it; then the program's turn.
    void MoveAndSettle(POINT client)
    {
        const POINT target = OnScreen(client);
        SendPointer(target, 0);
        ASSERT_TRUE(WaitUntil(
            [&] {
                POINT now = {};
                return ::GetCursorPos(&now) && now.x == target.x && now.y == target.y;
            },
            5s));
        Settle();
    }

    vqt7sim::SimControl sim;
    ChildProcess program;
    HWND window = nullptr;
    RECT windowRect = {};
    SkinProbe probe;
};

}  // namespace

TEST_F(DisplayScaleProgram, TheWindowHasTheSkinsSizeAtTheScaleAndStaysOnTheScreen)
{
    const double factor = ExpectedFactor();
    RECT client = {};
    ::GetClientRect(window, &client);
    EXPECT_NEAR(client.right, kSkinSize.cx * factor, 1.0);
    EXPECT_NEAR(client.bottom, kSkinSize.cy * factor, 1.0);
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(windowRect.left, work.left);
    EXPECT_GE(windowRect.top, work.top);
    EXPECT_LE(windowRect.right, work.right);
    EXPECT_LE(windowRect.bottom, work.bottom);
    // Centred, as at 96 dpi.
    EXPECT_NEAR(windowRect.left - work.left, work.right - windowRect.right, 1.0);
    EXPECT_NEAR(windowRect.top - work.top, work.bottom - windowRect.bottom, 1.0);
}

TEST_F(DisplayScaleProgram, NamedControlsAndFontsAreAtTheirScaledPlacesAndSizes)
{
    const double factor = ExpectedFactor();
    const wchar_t* const names[] = {L"DOMute12", L"DOMute34", L"DIMute1", L"volumeCtrlDO1", L"volumeCtrlMI1",
                                    L"BoxDI1",   L"BoxSO6",   L"NB1",     L"NB4"};
    std::map<std::wstring, RECT> scaled;
    for (const wchar_t* name : names) scaled[name] = probe.Rect(name);
    const int fonts = probe.Manager().GetFontCount();
    std::vector<LONG> heights;
    for (int i = 0; i < fonts; ++i) {
        LOGFONTW font = {};
        ::GetObjectW(probe.Manager().GetFont(i), sizeof(font), &font);
        heights.push_back(font.lfHeight);
    }
    RECT suggested = {0, 0, kSkinSize.cx, kSkinSize.cy};
    ::SendMessageW(probe.GetHWND(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&suggested));
    probe.Manager().UpdateLayout();
    for (const wchar_t* name : names) {
        const RECT at96 = probe.Rect(name);
        const RECT& now = scaled[name];
        ASSERT_GT(at96.right, at96.left) << name;
        // Each floating control rounds its own place: within a pixel or two of the exact product.
        EXPECT_NEAR(now.left, at96.left * factor, 2.0) << testing::PrintToString(std::wstring(name));
        EXPECT_NEAR(now.top, at96.top * factor, 2.0) << testing::PrintToString(std::wstring(name));
        EXPECT_NEAR(now.right - now.left, (at96.right - at96.left) * factor, 1.0) << testing::PrintToString(std::wstring(name));
        EXPECT_NEAR(now.bottom - now.top, (at96.bottom - at96.top) * factor, 1.0) << testing::PrintToString(std::wstring(name));
    }
    for (int i = 0; i < fonts; ++i) {
        const TFontInfo* info = probe.Manager().GetFontInfo(i);
        if (info->size <= 0) continue;
        EXPECT_EQ(heights[static_cast<size_t>(i)], -std::max(1L, std::lround(info->size * factor))) << "font " << i;
    }
}

TEST_F(DisplayScaleProgram, ClicksAndDragsSendTheDeviceWhatTheySendAt96Dpi)
{
    // A mute option.
    ASSERT_TRUE(sim.ClearJournal());
    Click(Centre(probe.Rect(L"DOMute12")));
    EXPECT_TRUE(WaitUntil([&] { return FrontPanelWrites(sim).size() >= 2; }, 5s));
    EXPECT_EQ(FrontPanelWrites(sim), (std::vector<VendorRequest>{{1, 0x0001, 1}, {1, 0x0002, 1}}));

    // A knob: pressed at the top of its face, dragged to the right of its centre.
    ASSERT_TRUE(sim.ClearJournal());
    const RECT knob = probe.Rect(L"volumeCtrlDO1");
    const int half = (knob.right - knob.left) / 2;
    Drag({knob.left + half, knob.top + 2}, {knob.left + 2 * half + half / 2, knob.top + half}, [&] {
        const std::vector<VendorRequest> writes = FrontPanelWrites(sim);
        return !writes.empty() && writes.back().data == 50;
    });
    EXPECT_TRUE(WaitUntil([&] { return FrontPanelWrites(sim).size() >= 4; }, 5s));
    const std::vector<VendorRequest> knobWrites = FrontPanelWrites(sim);
    ASSERT_GE(knobWrites.size(), 2u);
    // The device takes 228 less the level: the top of the face is level 114,
    // straight right of the centre level 178.
    EXPECT_EQ(knobWrites.front(), (VendorRequest{0, 0x0001, 114})) << testing::PrintToString(knobWrites);
    EXPECT_EQ(knobWrites.back(), (VendorRequest{0, 0x0002, 50})) << testing::PrintToString(knobWrites);

    // A routing drop: the first device input dropped on the row of the third output.
    ASSERT_TRUE(sim.ClearJournal());
    Drag(Centre(probe.Rect(L"BoxDI1")), Centre(probe.Rect(L"NB3")));
    EXPECT_TRUE(WaitUntil([&] { return !CrosspointWrites(sim).empty(); }, 5s));
    // Input 1 to output 3 at full gain.
    EXPECT_EQ(CrosspointWrites(sim), (std::vector<CrosspointWrite>{{0x02010001, 0x01000000}}));

    // The first click after the drop takes effect: the mute goes off again.
    ASSERT_TRUE(sim.ClearJournal());
    Click(Centre(probe.Rect(L"DOMute12")));
    EXPECT_TRUE(WaitUntil([&] { return FrontPanelWrites(sim).size() >= 2; }, 5s));
    EXPECT_EQ(FrontPanelWrites(sim), (std::vector<VendorRequest>{{1, 0x0001, 0}, {1, 0x0002, 0}}));
}

TEST_F(DisplayScaleProgram, TheTitleShowsTheMakerAndTheProductWithASpaceBetweenThem)
{
    const testing_support::PanelCapture capture(window);
    ASSERT_TRUE(capture.WaitForStill(10s));
    const testing_support::WindowPicture picture = capture.Take();
    const double factor = ExpectedFactor();
    // The title's row of text, between the logo and the settings button.
    const int top = static_cast<int>(std::lround(6 * factor));
    const int bottom = static_cast<int>(std::lround(30 * factor));
    const int left = static_cast<int>(std::lround(38 * factor));
    const int right = std::min(picture.width, static_cast<int>(std::lround(400 * factor)));
    ASSERT_GT(picture.height, bottom);
    auto channels = [](std::uint32_t rgb) {
        return std::array<int, 3>{static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                                  static_cast<int>(rgb & 0xFF)};
    };
    // Columns with the maker's light text, and columns with any text at all
    // (clearly brighter than the bar's background, which is even across a row).
    std::vector<bool> light(static_cast<size_t>(right)), inked(static_cast<size_t>(right));
    for (int y = top; y < bottom; ++y) {
        const auto background = channels(picture.pixels[static_cast<size_t>(y) * picture.width + left]);
        for (int x = left; x < right; ++x) {
            const auto c = channels(picture.pixels[static_cast<size_t>(y) * picture.width + x]);
            if (c[0] > 170 && c[1] > 170 && c[2] > 170) light[static_cast<size_t>(x)] = true;
            if (c[0] + c[1] + c[2] > background[0] + background[1] + background[2] + 60) inked[static_cast<size_t>(x)] = true;
        }
    }
    const auto lastLight = std::find(light.rbegin(), light.rend(), true);
    ASSERT_NE(lastLight, light.rend()) << "the maker's name shows";
    int x = static_cast<int>(light.rend() - lastLight);
    while (x < right && inked[static_cast<size_t>(x)]) ++x;  // the maker's last glyph fading out
    const int gapStart = x;
    while (x < right && !inked[static_cast<size_t>(x)]) ++x;
    ASSERT_LT(x, right) << "the product's name shows";
    SaveScreen("title");
    // A space of the title's font: some 3 pixels at 96 dpi.
    EXPECT_GE(x - gapStart, std::lround(3 * factor)) << "between x " << gapStart << " and " << x;
}

TEST_F(DisplayScaleProgram, TheMainWindowAPopupMenuAndTheSettingsWindowOpenAtTheScale)
{
    SaveScreen("main");
    Click(Centre(probe.Rect(L"SettingMenu")));
    HWND menu = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (menu = VisibleWindowOf(program, L"VQT7MenuWnd")) != nullptr; }, 5s));
    RECT menuRect = {};
    ::GetWindowRect(menu, &menuRect);
    // One item of 26 skin pixels and the menu's 1-pixel inset above and below,
    // at the dpi's own scale: a menu fits where the panel had to shrink.
    const double menuFactor = EnvironmentInt("VQT7_TEST_DPI", 96) / 96.0;
    EXPECT_NEAR(menuRect.bottom - menuRect.top, std::lround(26 * menuFactor) + 2 * std::lround(menuFactor), 1.0);
    ASSERT_TRUE(program.WaitForInputIdle(5s));
    SaveScreen("menu");

    Click({(menuRect.left + menuRect.right) / 2 - windowRect.left, (menuRect.top + menuRect.bottom) / 2 - windowRect.top});
    HWND settings = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (settings = VisibleWindowOf(program, kDialogClassName)) != nullptr; }, 10s));
    ASSERT_TRUE(testing_support::PanelCapture(settings).WaitForStill(10s));
    SaveScreen("settings");
    ::PostMessageW(settings, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(DisplayScaleProgram, ADpiChangeLaysTheRunningPanelOutAgainAndKeepsItsStateAndMeters)
{
    Click(Centre(probe.Rect(L"DOMute12")));
    ASSERT_TRUE(WaitUntil([&] { return FrontPanelWrites(sim).size() >= 2; }, 5s));

    // To twice the dpi, as a move to another monitor would. The rectangle the
    // system would suggest cannot cross into another process here (Wine does
    // not carry it), so the window keeps its place and scales its size, on
    // the work area.
    const int dpi = 2 * EnvironmentInt("VQT7_TEST_DPI", 96);
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const double factor = std::min({dpi / 96.0, static_cast<double>(work.right - work.left) / kSkinSize.cx,
                                    static_cast<double>(work.bottom - work.top) / kSkinSize.cy});
    const RECT before = windowRect;
    ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
    ASSERT_TRUE(program.WaitForInputIdle(5s));
    ::GetWindowRect(window, &windowRect);
    RECT client = {};
    ::GetClientRect(window, &client);
    EXPECT_NEAR(client.right, kSkinSize.cx * factor, 1.0);
    EXPECT_NEAR(client.bottom, kSkinSize.cy * factor, 1.0);
    EXPECT_EQ(windowRect.left, std::min(before.left, work.right - (windowRect.right - windowRect.left)));
    EXPECT_EQ(windowRect.top, std::min(before.top, work.bottom - (windowRect.bottom - windowRect.top)));
    EXPECT_GE(windowRect.left, work.left);
    EXPECT_LE(windowRect.right, work.right);
    EXPECT_LE(windowRect.bottom, work.bottom);
    SaveScreen("changed");

    // The meters keep moving: the refresh still reads the device, and the
    // picture of the first input's meter changes.
    ASSERT_TRUE(sim.ClearJournal());
    EXPECT_TRUE(WaitUntil([&] { return DspReads(sim, vqt7sim::PropMeterBlock) >= 10; }, 5s));
    const testing_support::PanelCapture capture(window);
    const testing_support::WindowPicture first = capture.Take();
    EXPECT_TRUE(WaitUntil([&] { return capture.Take().DifferenceTo(first) > 0.0; }, 5s));

    // Where the mute now is, a click turns it off again: the same option, at the new scale.
    ::SendMessageW(probe.GetHWND(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
    probe.Manager().UpdateLayout();
    ASSERT_TRUE(sim.ClearJournal());
    Click(Centre(probe.Rect(L"DOMute12")));
    EXPECT_TRUE(WaitUntil([&] { return FrontPanelWrites(sim).size() >= 2; }, 5s));
    EXPECT_EQ(FrontPanelWrites(sim), (std::vector<VendorRequest>{{1, 0x0001, 0}, {1, 0x0002, 0}}));
}

TEST_F(DisplayScaleProgram, AClickInAMixerCellSendsTheDeviceWhatItSendsAt96Dpi)
{
    // The matrix view; then the cell of column 1 and row 3 of the inputs' mixer.
    Click(Centre(probe.Rect(L"matrixbtn")));
    probe.Manager().FindControl(L"Middle1")->SetVisible(true);
    probe.Manager().UpdateLayout();
    const RECT mixer = probe.Rect(L"mixer1");
    SaveScreen("matrix");
    const LONG cellWidth = (mixer.right - mixer.left) / 4;
    const LONG cellHeight = (mixer.bottom - mixer.top) / 10;
    ASSERT_TRUE(sim.ClearJournal());
    Click({mixer.left + cellWidth + cellWidth / 2, mixer.top + 3 * cellHeight + cellHeight / 2});
    EXPECT_TRUE(WaitUntil([&] { return !CrosspointWrites(sim).empty(); }, 5s));
    // An empty cell turns full: input 2 to output 4 at full gain.
    EXPECT_EQ(CrosspointWrites(sim), (std::vector<CrosspointWrite>{{0x03010101, 0x01000000}}));
}
