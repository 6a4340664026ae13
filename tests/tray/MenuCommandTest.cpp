// Message 1044 as the toolkit's menu sends it (a choice handed out for the
// window, with the item's name) for every name of the command table, in any
// case, and for names that do nothing; a choice that arrives after Exit
// began or is still queued when the window goes; values no menu handed out.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/tray/TrayTestSupport.h"
#include "toolkit/base/CStdString.h"
#include "toolkit/menu/CMenuChoices.h"

using namespace std::chrono_literals;
using testing_support::MainFrameHarness;

namespace {

// Sends menu choices to a real main frame window and checks the language, the pages opened and
// whether the window survives. CMenuChoices hands out a value tied to one window, and that value
// travels as the WPARAM of the menu message. The table cases share one harness for the whole suite
// and reset its state before each case. The remaining tests create their own harness, and two of
// them compare the count of outstanding choices before and after the window is gone.
constexpr wchar_t Home[] = L"https://www.tessaly.example/";
constexpr wchar_t DownloadEnglish[] = L"https://www.tessaly.example/Download.html";
constexpr wchar_t DownloadChinese[] = L"https://www.tessaly.example/CN_Download.html";

struct CommandCase {
    const wchar_t* name;
    int languageBefore;
    int languageAfter;
    // The exact list of pages expected, in order; empty means that no page may open.
    std::vector<std::wstring> pages;
};

// One window for the whole table: each case starts from its language with no pages opened.
class MenuCommandTest : public ::testing::TestWithParam<CommandCase> {
protected:
    // GoogleTest calls this once before the suite's first case, so every case after that meets the
    // window as the previous one left it.
    static void SetUpTestSuite()
    {
        harness = new MainFrameHarness;
        harness->Create();
    }
    static void TearDownTestSuite()
    {
        delete harness;
        harness = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so once a case has lost
        // the window, later ones stop here and do not use it.
        ASSERT_TRUE(harness->WindowAlive());
        frame = harness->Frame();
        frame->SetLanguage(GetParam().languageBefore);
        // Cleared after the language is set, so that anything recorded by that change is not
        // counted against the case.
        harness->Shell().webPages.clear();
        harness->Shell().messages.clear();
    }
    // The menu's own way of reporting a choice.
    static LRESULT SendChoice(const wchar_t* name)
    {
        // SendMessageW returns after the window has handled the message, so callers can check the
        // effects at once without pumping messages.
        return ::SendMessageW(harness->Window(), MessageMenuCommand, CMenuChoices::Hand(harness->Window(), name), 0);
    }

    static MainFrameHarness* harness;
    MainFrame* frame = nullptr;
};

MainFrameHarness* MenuCommandTest::harness = nullptr;

TEST_P(MenuCommandTest, TheChosenNameActsAsTheTableSays)
{
    const CommandCase& c = GetParam();
    // The reply is 0 for known and unknown names alike, so the effects below are what tell the
    // cases apart.
    EXPECT_EQ(SendChoice(c.name), 0);
    EXPECT_EQ(frame->Language(), c.languageAfter);
    EXPECT_EQ(harness->Shell().webPages, c.pages);
    EXPECT_TRUE(harness->Shell().messages.empty());
    EXPECT_TRUE(harness->WindowAlive());
}

// GoogleTest wants unique names of letters, digits and underscores. Other characters are dropped,
// so "menu_cn" and "menu_cn " both become menucn, and the index at the end keeps them distinct:
// the first row is menucn_from_English_0.
std::string CaseName(const ::testing::TestParamInfo<CommandCase>& info)
{
    std::string name;
    for (const wchar_t* p = info.param.name; *p != L'\0'; ++p) {
        if ((*p >= L'a' && *p <= L'z') || (*p >= L'A' && *p <= L'Z') || (*p >= L'0' && *p <= L'9')) {
            name += static_cast<char>(*p);
        }
    }
    if (name.empty()) name = "empty";
    return name + "_from_" + (info.param.languageBefore == LanguageChinese ? "Chinese" : "English") + "_" +
           std::to_string(info.index);
}

// Names that switch the language start from the other one, so the change is visible. The name with
// a trailing space starts from English for the same reason: if it were matched as menu_cn, the
// language would turn Chinese.
INSTANTIATE_TEST_SUITE_P(
    Names, MenuCommandTest,
    ::testing::Values(CommandCase{L"menu_cn", LanguageEnglish, LanguageChinese, {}},
                      CommandCase{L"MENU_CN", LanguageEnglish, LanguageChinese, {}},
                      CommandCase{L"menu_en", LanguageChinese, LanguageEnglish, {}},
                      CommandCase{L"Menu_En", LanguageChinese, LanguageEnglish, {}},
                      CommandCase{L"menu_checkupdate", LanguageEnglish, LanguageEnglish, {DownloadEnglish}},
                      CommandCase{L"menu_checkupdate", LanguageChinese, LanguageChinese, {DownloadChinese}},
                      CommandCase{L"MENU_CHECKUPDATE", LanguageChinese, LanguageChinese, {DownloadChinese}},
                      CommandCase{L"menu_about", LanguageEnglish, LanguageEnglish, {Home}},
                      CommandCase{L"menu_About", LanguageChinese, LanguageChinese, {Home}},
                      CommandCase{L"menu_language", LanguageEnglish, LanguageEnglish, {}},
                      CommandCase{L"menu_language", LanguageChinese, LanguageChinese, {}},
                      CommandCase{L"", LanguageEnglish, LanguageEnglish, {}},
                      CommandCase{L"", LanguageChinese, LanguageChinese, {}},
                      CommandCase{L"menu_cn ", LanguageEnglish, LanguageEnglish, {}},
                      CommandCase{L"menu_unknown", LanguageChinese, LanguageChinese, {}}),
    CaseName);

TEST(MenuCommandAtTheEnd, AChoiceQueuedBehindExitIsReleasedWithoutActing)
{
    MainFrameHarness harness;
    ASSERT_NE(harness.Create(), nullptr);
    const HWND window = harness.Window();
    // The count is compared with its earlier value and not with zero, so choices left outstanding
    // elsewhere in the process do not disturb the test.
    const std::size_t before = CMenuChoices::Outstanding();
    // Posting leaves the choice in the queue, while the exit command that follows is sent and so
    // handled first. A menu_about that still acted would show up as an opened page.
    ASSERT_TRUE(::PostMessageW(window, MessageMenuCommand, CMenuChoices::Hand(window, L"menu_about"), 0));
    ::SendMessageW(window, WM_COMMAND, CommandExit, 0);
    EXPECT_TRUE(testing_support::PumpUntil([window] { return !::IsWindow(window); }, 10s));
    EXPECT_TRUE(harness.Shell().webPages.empty());
    EXPECT_EQ(CMenuChoices::Outstanding(), before);
}

TEST(MenuCommandAtTheEnd, AChoiceStillQueuedWhenTheWindowGoesIsReleased)
{
    MainFrameHarness harness;
    ASSERT_NE(harness.Create(), nullptr);
    const HWND window = harness.Window();
    const std::size_t before = CMenuChoices::Outstanding();
    ASSERT_TRUE(::PostMessageW(window, MessageMenuCommand, CMenuChoices::Hand(window, L"menu_about"), 0));
    // The test pumps no messages between the post and this call, so the choice is still waiting
    // when destruction begins. The count returns to its old value only if the choice is released
    // along the way.
    harness.Destroy();
    EXPECT_EQ(CMenuChoices::Outstanding(), before);
}

TEST(MenuCommandFromOutside, ValuesNoMenuHandedToThisWindowAreIgnoredUntouched)
{
    MainFrameHarness harness;
    ASSERT_NE(harness.Create(), nullptr);
    const HWND window = harness.Window();
    // A real string of this process that no menu handed out, and a choice handed to another window.
    CStdString foreign(L"menu_about");
    // This value is a genuine choice, but it belongs to the desktop window, so the frame has to
    // check the owner as well as the value.
    const WPARAM otherWindows = CMenuChoices::Hand(::GetDesktopWindow(), L"menu_about");
    // Following the first three as pointers would probably crash. The address of foreign can be
    // read without trouble, so it is refused only if the value is looked up among those handed
    // out.
    for (const WPARAM value : {WPARAM{1}, WPARAM{0xDEADBEEF}, static_cast<WPARAM>(-1),
                               reinterpret_cast<WPARAM>(&foreign), otherWindows}) {
        EXPECT_EQ(::SendMessageW(window, MessageMenuCommand, value, 0), 0);
    }
    EXPECT_TRUE(harness.Shell().webPages.empty());
    // The unchanged text shows that the handler did not take or empty a string it does not own.
    EXPECT_EQ(foreign, L"menu_about");
    CStdString name;
    EXPECT_TRUE(CMenuChoices::Take(::GetDesktopWindow(), otherWindows, name)) << "still the other window's";
    EXPECT_TRUE(harness.WindowAlive());
}

TEST(MenuCommandWithoutName, AChoiceWithoutAStringIsIgnored)
{
    MainFrameHarness harness;
    ASSERT_NE(harness.Create(), nullptr);
    // Zero stands for a choice that carries no string; it must be answered like the others, with
    // no page opened and the window left alive.
    EXPECT_EQ(::SendMessageW(harness.Window(), MessageMenuCommand, 0, 0), 0);
    EXPECT_TRUE(harness.Shell().webPages.empty());
    EXPECT_TRUE(harness.WindowAlive());
}

}  // namespace
