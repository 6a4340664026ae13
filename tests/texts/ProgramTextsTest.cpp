// MixerControlPanel.exe started as its own process against the simulated
// device, in a Chinese locale (the test runs with LC_ALL set to Chinese, which
// the panel inherits): English chosen from the View menu with real clicks
// changes the window's captions, and Chinese chosen again gives back exactly
// the window of the Chinese start. The pictures are left in the test's
// working folder (texts_program_*.bmp) to be looked at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "simulator/SimControl.h"
#include "tests/app/ChildProcess.h"
#include "tests/app/PanelCapture.h"
#include "tests/app/PanelWindow.h"

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::PanelCommandExit;
using testing_support::PanelMenuClass;
using testing_support::PanelWindowClass;
using testing_support::PanelWindowTitle;
using testing_support::WaitUntil;
using testing_support::WindowPicture;

namespace {

// Client points of the skin: the View menu button and an empty stretch of the menu bar.
constexpr POINT ViewMenuButton = {80, 50};
constexpr POINT EmptyMenuBar = {600, 50};

void Click(HWND window, POINT at)
{
    const LPARAM where = MAKELPARAM(at.x, at.y);
    ::SendMessageW(window, WM_MOUSEMOVE, 0, where);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
    ::SendMessageW(window, WM_LBUTTONUP, 0, where);
}

// The share of pixels inside the rectangle that differ clearly between two pictures of one size.
double RegionDifference(const WindowPicture& a, const WindowPicture& b, const RECT& region)
{
    if (a.width != b.width || a.height != b.height || a.pixels.empty()) return 0;
    size_t differing = 0, all = 0;
    for (LONG y = region.top; y < region.bottom && y < a.height; ++y) {
        for (LONG x = region.left; x < region.right && x < a.width; ++x, ++all) {
            const std::uint32_t pa = a.pixels[static_cast<size_t>(y) * a.width + x];
            const std::uint32_t pb = b.pixels[static_cast<size_t>(y) * b.width + x];
            for (int shift = 0; shift < 24; shift += 8) {
                if (std::abs(static_cast<int>((pa >> shift) & 0xFF) - static_cast<int>((pb >> shift) & 0xFF)) > 6) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return all > 0 ? static_cast<double>(differing) / static_cast<double>(all) : 0;
}

// Captions that only the skin's text ids translate (the program's code sets none of them), in window pixels.
struct CaptionPlace {
    const char* what;
    RECT place;
};
const CaptionPlace SkinOnlyCaptions[] = {
    {"INPUT 1", {26, 434, 110, 450}},
    {"GAIN", {16, 506, 96, 522}},
    {"MUTE of input 1", {96, 490, 170, 516}},
    {"DEVICE", {434, 434, 520, 450}},
    {"OUTPUTS", {842, 434, 930, 450}},
    {"OUT 1/2", {832, 506, 912, 522}},
    {"Audio Controller", {108, 1, 300, 36}},
};

// The picture as a 32-bit bottom-up BMP file.
bool SaveBmp(const WindowPicture& picture, const std::wstring& file)
{
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = picture.width;
    info.biHeight = -picture.height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    const DWORD bytes = static_cast<DWORD>(picture.pixels.size() * 4);
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + bytes;
    FILE* out = _wfopen(file.c_str(), L"wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(&header, sizeof header, 1, out) == 1 && std::fwrite(&info, sizeof info, 1, out) == 1 &&
                         std::fwrite(picture.pixels.data(), 1, bytes, out) == bytes;
    return std::fclose(out) == 0 && written;
}

class Panel {
public:
    bool Start()
    {
        // The pointer out of the window: an earlier test on this display may have left it over a
        // control, whose hover and tooltip would then show in the pictures.
        ::SetCursorPos(0, 0);
        if (!process_.Start(testing_support::BinaryFolder() + L"MixerControlPanel.exe", L"")) return false;
        window_ = process_.WaitForWindow(PanelWindowClass, PanelWindowTitle, 20s);
        return window_ != nullptr && process_.WaitForInputIdle(20s);
    }
    bool Exit()
    {
        ::PostMessageW(window_, WM_COMMAND, PanelCommandExit, 0);
        DWORD code = 99;
        return process_.WaitForExit(20s, code) && code == 0;
    }

    // The window once it has been drawn and stopped changing.
    WindowPicture StillPicture()
    {
        testing_support::PanelCapture capture(window_);
        WindowPicture picture;
        const bool drawn = WaitUntil(
            [&] {
                if (!capture.WaitForStill(10s)) return false;
                picture = capture.Take();
                size_t black = 0;
                for (std::uint32_t pixel : picture.pixels) black += pixel == 0 ? 1 : 0;
                return !picture.pixels.empty() && black < picture.pixels.size() / 2;
            },
            20s);
        return drawn ? picture : WindowPicture{};
    }

    // View, then the language item, then one of its two subitems, clicked as a user clicks them.
    bool ChooseLanguage(bool chinese)
    {
        Click(window_, ViewMenuButton);
        HWND menu = nullptr;
        if (!WaitUntil([&] { return Menus().size() == 1; }, 5s)) return false;
        menu = Menus().front();
        RECT client = {};
        ::GetClientRect(menu, &client);
        ::SendMessageW(menu, WM_MOUSEMOVE, 0, MAKELPARAM(client.right / 2, client.bottom / 2));
        if (!WaitUntil([&] { return Menus().size() == 2; }, 5s)) return false;
        HWND submenu = Menus().front() == menu ? Menus().back() : Menus().front();
        ::GetClientRect(submenu, &client);
        // Two items of equal height inside a one-pixel inset: "menu_cn", then "menu_en".
        const LONG item = (client.bottom - 2) / 2;
        Click(submenu, {client.right / 2, 1 + item / 2 + (chinese ? 0 : item)});
        if (!WaitUntil([&] { return Menus().empty(); }, 5s)) return false;
        // Away from the menu button, so that it is not drawn hot.
        ::SendMessageW(window_, WM_MOUSEMOVE, 0, MAKELPARAM(EmptyMenuBar.x, EmptyMenuBar.y));
        return true;
    }

private:
    std::vector<HWND> Menus() const
    {
        std::vector<HWND> visible;
        for (HWND menu : process_.Windows(PanelMenuClass)) {
            if (::IsWindowVisible(menu)) visible.push_back(menu);
        }
        return visible;
    }

    ChildProcess process_;
    HWND window_ = nullptr;
};

}  // namespace

TEST(ProgramTexts, ChoosingEnglishAndThenChineseFromTheMenuGivesBackExactlyTheWindowOfTheChineseStart)
{
    vqt7sim::SimControl sim;
    ASSERT_TRUE(sim.IsLoaded());
    ASSERT_TRUE(sim.ResetToFactory());
    // Still meters: the pictures then differ only where the texts do.
    for (std::uint32_t index = 0; index < 4; ++index) {
        ASSERT_TRUE(sim.SilenceSource(1, index));
        ASSERT_TRUE(sim.SilenceSource(0, index));
    }
    ASSERT_TRUE(sim.SilenceSource(2, 0));
    ASSERT_TRUE(sim.SilenceSource(2, 1));

    Panel panel;
    ASSERT_TRUE(panel.Start());
    // The serial number read by the information bar and then by the first
    // front-panel read-back, which ends with it: the window shows the device's state.
    ASSERT_TRUE(WaitUntil(
        [&] {
            int serialReads = 0;
            for (const auto& e : sim.Journal(vqt7sim::FnClassVendorRequestIn)) {
                if (e.target == 0 && e.channel == 0x0003) ++serialReads;
            }
            return serialReads >= 2;
        },
        10s));
    const WindowPicture chinese = panel.StillPicture();
    ASSERT_FALSE(chinese.pixels.empty());
    ASSERT_TRUE(panel.ChooseLanguage(false));
    const WindowPicture english = panel.StillPicture();
    ASSERT_TRUE(panel.ChooseLanguage(true));
    const WindowPicture again = panel.StillPicture();
    EXPECT_TRUE(panel.Exit());

    EXPECT_TRUE(SaveBmp(chinese, L"texts_program_zh.bmp"));
    EXPECT_TRUE(SaveBmp(english, L"texts_program_en.bmp"));
    EXPECT_TRUE(SaveBmp(again, L"texts_program_again.bmp"));
    EXPECT_GT(english.DifferenceTo(chinese), 0.004) << "English changes the captions";
    for (const CaptionPlace& caption : SkinOnlyCaptions) {
        EXPECT_GT(RegionDifference(english, chinese, caption.place), 0.02) << caption.what;
    }
    EXPECT_LT(again.DifferenceTo(chinese), 0.0005) << "and Chinese gives every one back";
}
