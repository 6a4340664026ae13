// The main window and the settings window in process against the simulated
// device: a table of captions and tooltips in English and in Chinese, one
// language switch changing every one of them at once in both windows, and in
// Chinese no control of the panel, the settings window, the loading window
// or the screen without a device showing an English word except the names
// that stay as they are. Screenshots of both languages are left in
// the test's folder of pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "StdTestSupport.h"
#include "ToolkitTestSupport.h"
#include "simulator/SimControl.h"
#include "tests/main/MainFrameHarness.h"
#include "toolkit/controls/CComboUI.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/core/CContainerUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "ui/loading/LoadingFrame.h"
#include "ui/settings/SettingsFrame.h"

using testing_support::MainFrameHarness;

namespace {

constexpr int English = 0;
constexpr int Chinese = 1;

enum class Shown { Text, ToolTip };

// A control named in the skin, or found by the entry its skin names for the text.
struct Caption {
    const wchar_t* control;   // a skin name, or a text id starting with '#'
    Shown shown;
    const wchar_t* english;
    const wchar_t* chinese;
};

const Caption MainCaptions[] = {
    {L"FileMenu", Shown::Text, L"File", L"文件"},
    {L"AboutMenu", Shown::Text, L"About", L"关于"},
    {L"minbtn", Shown::ToolTip, L"Minimize", L"最小化"},
    {L"settingbtn", Shown::ToolTip, L"Menu", L"菜单"},
    {L"stackbtn", Shown::ToolTip, L"Routing view", L"路由视图"},
    {L"matrixbtn", Shown::ToolTip, L"Mixer matrix view", L"矩阵混音视图"},
    {L"clearClip1", Shown::Text, L"CLIP", L"削波"},
    {L"clearClip2", Shown::ToolTip, L"Clear clip indicators", L"清除削波指示"},
    {L"#title.product", Shown::Text, L"Audio Controller", L"音频控制器"},
    {L"LabelAP", Shown::Text, L"Application Playback", L"软件播放"},
    {L"stereo2_1", Shown::ToolTip, L"Stereo pair", L"立体声对"},
    {L"#front.input1", Shown::Text, L"INPUT 1", L"输入 1"},
    {L"#front.gain", Shown::Text, L"GAIN", L"增益"},
    {L"DI48V1", Shown::Text, L"48V", L"48V"},
    {L"DI48V1", Shown::ToolTip, L"Phantom power", L"幻象电源"},
    {L"DIMute1", Shown::Text, L"MUTE", L"静音"},
    {L"DOMute34", Shown::Text, L"MUTE", L"静音"},
    {L"DOAdd4dBu12", Shown::ToolTip, L"+4 dBu output level", L"+4dBu 输出电平"},
    {L"#front.outputs", Shown::Text, L"OUTPUTS", L"输出"},
    {L"#front.outputs12", Shown::Text, L"OUT 1/2", L"输出 1/2"},
    {L"#info.device", Shown::Text, L"DEVICE", L"设备"},
    {L"Mic1", Shown::Text, L"Mic 1: 18dB", L"话筒 1: 18dB"},
    {L"labelSerialno", Shown::Text, L"SN: 1234AB0C", L"序列号: 1234AB0C"},
};

const Caption SettingsCaptions[] = {
    {L"labelTitle", Shown::Text, L"Hardware Configuration", L"硬件配置"},
    {L"labelAsiobfsz", Shown::Text, L"ASIO buffer size:", L"ASIO缓冲区大小:"},
    {L"closebtn", Shown::ToolTip, L"Close", L"关闭"},
    {L"labelInternalClock", Shown::Text, L"V-QT7 Inner Clock", L"V-QT7 内部时钟"},
    {L"labelASIOState", Shown::Text, L"ASIO not active", L"ASIO 未启用"},
    {L"labelInternalState", Shown::Text, L"stable", L"稳定"},
    {L"labelSPDIFState", Shown::Text, L"not valid", L"无效"},
};

CControlUI* CALLBACK ByTextId(CControlUI* control, LPVOID id)
{
    return control->GetTextIds().Get(UITextRole::Text) == static_cast<const wchar_t*>(id) ? control : nullptr;
}

CControlUI* Find(CPaintManagerUI& manager, const wchar_t* control)
{
    if (control[0] != L'#') return manager.FindControl(control);
    CControlUI* root = manager.GetRoot();
    return root != nullptr ? root->FindControl(ByTextId, const_cast<wchar_t*>(control + 1), UIFIND_ALL) : nullptr;
}

std::wstring Shows(CPaintManagerUI& manager, const Caption& caption)
{
    CControlUI* control = Find(manager, caption.control);
    if (control == nullptr) return L"(missing)";
    return (caption.shown == Shown::Text ? control->GetText() : control->GetToolTip()).Str();
}

void ExpectCaptions(CPaintManagerUI& manager, std::span<const Caption> captions, int language)
{
    for (const Caption& caption : captions) {
        EXPECT_EQ(Shows(manager, caption), language == Chinese ? caption.chinese : caption.english)
            << testing::PrintToString(std::wstring(caption.control))
            << (caption.shown == Shown::Text ? " text" : " tooltip");
    }
}

// The names that stay as they are in Chinese, and what the system's own
// Chinese texts hold of the Latin alphabet; the user's channel names and
// the device's product name are data, not captions.
const wchar_t* const KeptNames[] = {L"V-QT7", L"S/PDIF", L"+4dBu", L"ASIO", L"48V", L"dB", L"Hz", L"DSD", L"PCM",
                                    L"USB", L"Tessaly", L"samples", L"ms", L"English"};

bool IsLatin(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// A number the device reports, such as the serial number 1234AB0C.
bool IsHexNumber(const std::wstring& word)
{
    bool digit = false;
    for (wchar_t c : word) {
        if (c >= L'0' && c <= L'9') digit = true;
        else if (!(c >= L'A' && c <= L'F')) return false;
    }
    return digit;
}

// The Latin letters of a text that are neither in kept names nor in numbers.
std::wstring EnglishLeftIn(std::wstring text)
{
    for (const wchar_t* name : KeptNames) {
        for (size_t at = text.find(name); at != std::wstring::npos; at = text.find(name)) {
            text.replace(at, std::wcslen(name), L" ");
        }
    }
    std::wstring left;
    std::wstring word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const wchar_t c = i < text.size() ? text[i] : L' ';
        if (IsLatin(c) || (c >= L'0' && c <= L'9')) {
            word += c;
            continue;
        }
        if (!IsHexNumber(word)) {
            for (wchar_t w : word) {
                if (IsLatin(w)) left += w;
            }
        }
        word.clear();
    }
    return left;
}

CControlUI* CALLBACK Collect(CControlUI* control, LPVOID data)
{
    static_cast<std::vector<CControlUI*>*>(data)->push_back(control);
    return nullptr;
}

// "name: text" of every control whose text or tooltip holds an English word.
std::vector<std::wstring> EnglishCaptions(CPaintManagerUI& manager, const std::vector<std::wstring>& dataControls)
{
    std::vector<CControlUI*> all;
    manager.GetRoot()->FindControl(Collect, &all, UIFIND_ALL);
    std::vector<std::wstring> found;
    for (CControlUI* control : all) {
        const std::wstring name = control->GetName().Str();
        if (std::find(dataControls.begin(), dataControls.end(), name) != dataControls.end()) continue;
        for (const CStdString& shown : {control->GetText(), control->GetToolTip()}) {
            if (!EnglishLeftIn(shown.Str()).empty()) found.push_back(name + L": " + shown.Str());
        }
    }
    return found;
}

// The channel-name boxes show the user's names and the model label the device's product name.
std::vector<std::wstring> DataControls()
{
    std::vector<std::wstring> names = {L"labelModel"};
    for (int n = 0; n < 20; ++n) names.push_back(L"ChannelName" + std::to_wstring(n));
    return names;
}

// Whether the font has a glyph for every character of the text.
bool DrawsChinese(HFONT font, const std::wstring& text)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = ::SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    const bool measured = ::GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                             GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR;
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return measured && std::find(glyphs.begin(), glyphs.end(), 0xFFFF) == glyphs.end();
}

class PanelTextsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness.Sim().SetSerialNumber({0x12, 0x34, 0xAB, 0x0C}));
        // Device input 2 routed to output 1: one node in the routing graph.
        ASSERT_TRUE(harness.Sim().SetCrosspointGain(vqt7sim::CrosspointAddress(1, 1, 1, 0), 1u << 24));
        panel = harness.Create(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->Language(), English);
        // The knob turned on the device, after the stored settings went out; the read-back shows it.
        ASSERT_TRUE(harness.Sim().TurnGainKnob(4));
        ASSERT_TRUE(testing_support::PumpUntil(
            [&] { return panel->GetPaintManager().FindControl(L"Mic1")->GetText() == L"Mic 1: 18dB"; },
            std::chrono::seconds(5)));
        settings = SettingsFrame::Open(harness.Window(), panel->Device(), panel->Language(), &shownSettings);
        ASSERT_NE(settings, nullptr);
        ::ShowWindow(settings->GetHWND(), SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        if (shownSettings != nullptr) {
            const HWND window = shownSettings->GetHWND();
            ::DestroyWindow(window);
            WaitUntilGone(window);
        }
        harness.Exit();
    }

    std::wstring NodeToolTip()
    {
        auto* box = static_cast<CContainerUI*>(panel->GetPaintManager().FindControl(L"NB1")->GetInterface(L"Container"));
        return box != nullptr && box->GetCount() > 0 ? box->GetItemAt(0)->GetToolTip().Str() : L"(no node)";
    }

    void Screenshot(const wchar_t* file)
    {
        // The panel's meters move with the simulated signals, so only the
        // settings window is compared with what the screen shows.
        const int paintsBefore = panel->GetPaintManager().GetPaintCount();
        ::InvalidateRect(harness.Window(), nullptr, FALSE);
        ASSERT_TRUE(testing_support::PumpUntil(
            [&] { return panel->GetPaintManager().GetPaintCount() > paintsBefore; }, std::chrono::seconds(5)));
        ASSERT_TRUE(RepaintNow(settings->GetPaintManager()));
        RECT main = {}, dialog = {}, area = {};
        ::GetWindowRect(harness.Window(), &main);
        ::GetWindowRect(settings->GetHWND(), &dialog);
        ::UnionRect(&area, &main, &dialog);
        EXPECT_TRUE(SavePng(CaptureScreen(area), ShotPath(file)));
    }

    MainFrameHarness harness;
    MainFrame* panel = nullptr;
    SettingsFrame* settings = nullptr;
    SettingsFrame* shownSettings = nullptr;
};

}  // namespace

TEST_F(PanelTextsWindow, ALanguageSwitchChangesEveryCaptionOfBothWindowsAtOnceAndBack)
{
    auto* title = static_cast<CLabelUI*>(settings->GetPaintManager().FindControl(L"labelTitle")->GetInterface(L"Label"));
    const int titleFont = title->GetFont();
    ExpectCaptions(panel->GetPaintManager(), MainCaptions, English);
    ExpectCaptions(settings->GetPaintManager(), SettingsCaptions, English);
    EXPECT_EQ(NodeToolTip(), L"Mic In 2");

    // One switch, as the language menu makes it; the settings window is
    // passed the language as the main window passes it to the one it shows.
    panel->OnMenuCommand(L"menu_cn");
    settings->ApplyLanguage(panel->Language());
    ExpectCaptions(panel->GetPaintManager(), MainCaptions, Chinese);
    ExpectCaptions(settings->GetPaintManager(), SettingsCaptions, Chinese);
    EXPECT_EQ(NodeToolTip(), L"话筒输入 2");
    Screenshot(L"texts_panel_zh.png");

    panel->OnMenuCommand(L"menu_en");
    settings->ApplyLanguage(panel->Language());
    ExpectCaptions(panel->GetPaintManager(), MainCaptions, English);
    ExpectCaptions(settings->GetPaintManager(), SettingsCaptions, English);
    EXPECT_EQ(NodeToolTip(), L"Mic In 2");
    EXPECT_EQ(title->GetFont(), titleFont) << "the skin's font, given back";
    Screenshot(L"texts_panel_en.png");
}

TEST_F(PanelTextsWindow, InChineseNoControlOfEitherWindowShowsAnEnglishWordButTheKeptNames)
{
    panel->OnMenuCommand(L"menu_cn");
    settings->ApplyLanguage(panel->Language());
    const std::vector<std::wstring> data = DataControls();
    EXPECT_EQ(EnglishCaptions(panel->GetPaintManager(), data), std::vector<std::wstring>{});
    EXPECT_EQ(EnglishCaptions(settings->GetPaintManager(), data), std::vector<std::wstring>{});
    // The lists' items are drawn in the skin's item font, in a face with Chinese glyphs.
    for (const wchar_t* name : {L"comboCSR", L"comboPABS", L"comboInput", L"comboOutput"}) {
        auto* combo = static_cast<CComboUI*>(settings->GetPaintManager().FindControl(name));
        ASSERT_NE(combo, nullptr);
        EXPECT_TRUE(DrawsChinese(settings->GetPaintManager().GetFont(combo->GetListInfo().font), L"采样通道位"))
            << testing::PrintToString(std::wstring(name));
    }

    LoadingFrame* loading = LoadingFrame::Open(harness.Window());
    ASSERT_NE(loading, nullptr);
    const HWND loadingWindow = loading->GetHWND();
    EXPECT_EQ(EnglishCaptions(loading->GetPaintManager(), data), std::vector<std::wstring>{});
    EXPECT_EQ(loading->GetPaintManager().FindControl(L"closebtn")->GetToolTip(), L"关闭");
    if (RepaintNow(loading->GetPaintManager())) {
        RECT area = {};
        ::GetWindowRect(loadingWindow, &area);
        EXPECT_TRUE(SavePng(CaptureScreen(area), ShotPath(L"texts_loading_zh.png")));
    }
    ::DestroyWindow(loadingWindow);
    ASSERT_TRUE(WaitUntilGone(loadingWindow));

    // The screen without a device, which replaces the panel when it is unplugged.
    ASSERT_TRUE(harness.Sim().Unplug());
    ASSERT_TRUE(testing_support::PumpUntil([&] { return panel->GetPaintManager().FindControl(L"stackbtn") == nullptr; },
                                           std::chrono::seconds(10)));
    EXPECT_EQ(EnglishCaptions(panel->GetPaintManager(), data), std::vector<std::wstring>{});

    // The check itself sees English: in English every window has plenty.
    panel->OnMenuCommand(L"menu_en");
    settings->ApplyLanguage(panel->Language());
    EXPECT_GT(EnglishCaptions(panel->GetPaintManager(), data).size(), 8u);
    EXPECT_GT(EnglishCaptions(settings->GetPaintManager(), data).size(), 10u);
}

namespace {

// Runs inside the settings window's modal loop: the switch, then what the
// shown window says, then its close button's message.
struct ModalSwitch {
    MainFrame* panel = nullptr;
    std::wstring asioState;
    std::wstring title;
    bool ran = false;
};
ModalSwitch g_modal;

void CALLBACK SwitchInsideTheModalLoop(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    SettingsFrame* shown = g_modal.panel->SettingsWindow();
    if (shown == nullptr) {
        // Not shown yet: try again on the next round of the loop.
        ::SetTimer(nullptr, 0, 20, SwitchInsideTheModalLoop);
        return;
    }
    g_modal.panel->OnMenuCommand(L"menu_cn");
    g_modal.asioState = shown->GetPaintManager().FindControl(L"labelASIOState")->GetText().Str();
    g_modal.title = shown->GetPaintManager().FindControl(L"labelTitle")->GetText().Str();
    g_modal.ran = true;
    ::PostMessageW(shown->GetHWND(), WM_CLOSE, 1, 0);
}

}  // namespace

TEST_F(PanelTextsWindow, ASwitchWhileTheMainWindowShowsTheSettingsWindowReachesIt)
{
    g_modal = {};
    g_modal.panel = panel;
    ASSERT_NE(::SetTimer(nullptr, 0, 20, SwitchInsideTheModalLoop), 0u);
    panel->ShowSettingsWindow();
    ASSERT_TRUE(g_modal.ran);
    EXPECT_EQ(g_modal.asioState, L"ASIO 未启用");
    EXPECT_EQ(g_modal.title, L"硬件配置");
    EXPECT_EQ(panel->SettingsWindow(), nullptr);
}
