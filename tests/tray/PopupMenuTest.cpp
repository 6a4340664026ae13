// The popup menus of the main window over the full skin, opened by real clicks
// on its buttons: each menu button opens its resource in the current language
// at its place, a chosen item is
// handled once the menu has closed, the language switch through the menus
// changes the menus, the tray tooltip and the tray menu, bad resources and quick repeated
// clicks; and a screenshot of every menu open over the panel in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "StdTestSupport.h"
#include "tests/support/HeapBytes.h"
#include "tests/tray/TrayTestSupport.h"
#include "toolkit/menu/CMenuElementUI.h"
#include "toolkit/menu/CMenuUI.h"
#include "toolkit/menu/CMenuWnd.h"

using namespace std::chrono_literals;
using testing_support::MainFrameHarness;
using tray_testing::MenuItems;
using tray_testing::MenuOf;
using tray_testing::OpenMenuWindows;
using tray_testing::WaitMenusGone;

namespace {

// Clicks through the popup menus of a window with the full skin and checks which menu windows,
// captions, pages and tray calls result. The fixture creates the window with a shell that records
// calls; OpenButtonMenu clicks a button and Choose clicks an item, both at positions taken from
// the current layout. Opening and layout need messages to be pumped, so most steps wait for a
// condition with a time limit. One menu must be gone before the next button is clicked, because
// OpenButtonMenu accepts exactly one open menu.
constexpr UINT BrokenMenuResource = 9001;
constexpr UINT MissingMenuResource = 9002;

struct ButtonMenuCase {
    const wchar_t* button;
    // The first item of the menu, which tells the resources apart.
    const wchar_t* firstName;
    // Captions are compared exactly, including the padding spaces.
    const wchar_t* chinese;
    const wchar_t* english;
    // Counts the items of the menu itself, not those of a submenu.
    int count;
    // True when the menu's corner belongs at the click point, false when it belongs at the
    // button's bottom-left corner.
    bool atMousePoint;
};

// settingbtn and FileMenu both start with menu_load; the count (6 against 2) and the indented
// caption tell them apart.
const ButtonMenuCase ButtonMenus[] = {
    {L"settingbtn", L"menu_load", L"     导入路由      ", L"     Import      ", 6, true},
    {L"FileMenu", L"menu_load", L"导入路由      ", L"Import      ", 2, false},
    {L"ViewMenu", L"menu_language", L"语言           ", L"Language        ", 1, false},
    {L"SettingMenu", L"menu_setting", L"硬件配置       ", L"Settings       ", 1, false},
    {L"AboutMenu", L"menu_checkupdate", L"检查更新        ", L"Updates        ", 2, false},
};

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = harness.Create(true, &shell);
        ASSERT_NE(frame, nullptr);
        // Before the first layout a button has no usable position, and a click computed from it
        // would miss. A right edge above 0 shows that the layout has run.
        ASSERT_TRUE(testing_support::PumpUntil(
            [this] {
                CControlUI* button = Button(L"AboutMenu");
                return button != nullptr && button->GetPos().right > 0;
            },
            5s))
            << "the full skin with its menu buttons";
    }
    void TearDown() override
    {
        // A test that stopped early, or ended with a menu open, leaves windows behind; they go
        // before the main window does.
        for (HWND menu : OpenMenuWindows()) ::DestroyWindow(menu);
        harness.Destroy();
    }

    CControlUI* Button(const wchar_t* name) { return frame->GetPaintManager().FindControl(name); }
    // Clicks a button of the panel near its top-left corner; its menu, when one opened.
    CMenuWnd* OpenButtonMenu(const wchar_t* name, POINT* mouse = nullptr)
    {
        CControlUI* button = Button(name);
        if (button == nullptr) return nullptr;
        const RECT rc = button->GetPos();
        // For a button at (100, 10) the click lands at (105, 14), in client coordinates. The point
        // is handed back through mouse so that a test can work out where the menu belongs.
        const POINT point = {rc.left + 5, rc.top + 4};
        if (mouse != nullptr) *mouse = point;
        ClickAt(harness.Window(), point);
        const std::vector<HWND> open = OpenMenuWindows();
        // No menu and several menus both give null, so an extra menu left open shows up as a
        // failure in the caller.
        return open.size() == 1 ? MenuOf(open.front()) : nullptr;
    }
    // Gives null when the menu has no such item. The cast is unchecked, so the name must belong to
    // a menu element.
    static CMenuElementUI* Item(CMenuWnd* menu, const wchar_t* name)
    {
        return static_cast<CMenuElementUI*>(menu->GetPaintManager().FindControl(name));
    }
    // Items get their positions while messages are pumped. Once the last one has a bottom edge
    // above 0, the clicks computed from item centres can hit.
    static bool LaidOut(CMenuWnd* menu)
    {
        return testing_support::PumpUntil(
            [menu] {
                CMenuUI* list = menu->GetMenu();
                return list->GetCount() > 0 && list->GetItemAt(list->GetCount() - 1)->GetPos().bottom > 0;
            },
            5s);
    }
    // Clicks an item of the menu, or of the submenu of its parent item.
    void Choose(CMenuWnd* menu, const wchar_t* name, const wchar_t* parent = nullptr)
    {
        ASSERT_TRUE(LaidOut(menu));
        if (parent != nullptr) {
            // Moving the mouse over the parent item opens its submenu. From here on menu stands
            // for the submenu, so the lookup and the click below go to that window.
            const POINT at = CentreOf(Item(menu, parent));
            SendMouseMove(menu->GetHWND(), at.x, at.y);
            menu = menu->GetShownSubMenu();
            ASSERT_NE(menu, nullptr) << "the submenu of " << std::string(parent, parent + wcslen(parent));
            ASSERT_TRUE(LaidOut(menu));
        }
        CMenuElementUI* item = Item(menu, name);
        ASSERT_NE(item, nullptr);
        ClickAt(menu->GetHWND(), CentreOf(item));
        // The wait covers the submenu and its parent menu alike, so the next OpenButtonMenu starts
        // with none open.
        ASSERT_TRUE(WaitMenusGone());
        // The choice is posted; let it arrive.
        testing_support::PumpFor(30ms);
    }

    void ExpectMenusIn(int language);

    // Declared before harness and so destroyed after it, because the harness is given its address.
    tray_testing::TrayShell shell;
    MainFrameHarness harness;
    MainFrame* frame = nullptr;
};

TEST_F(PopupMenuTest, EachMenuButtonOpensItsResourceInTheCurrentLanguageBelowItOrAtTheMousePoint)
{
    for (int language : {LanguageEnglish, LanguageChinese}) {
        frame->SetLanguage(language);
        for (const ButtonMenuCase& want : ButtonMenus) {
            const std::string at = std::string(want.button, want.button + wcslen(want.button)) +
                                   (language == LanguageChinese ? " Chinese" : " English");
            POINT mouse = {};
            CMenuWnd* menu = OpenButtonMenu(want.button, &mouse);
            ASSERT_NE(menu, nullptr) << at;
            // Each item is a pair of name and caption.
            const auto items = MenuItems(menu);
            // The count is asserted before front() is used, which needs at least one item.
            ASSERT_EQ(static_cast<int>(items.size()), want.count) << at;
            EXPECT_EQ(items.front().first, want.firstName) << at;
            EXPECT_EQ(items.front().second, language == LanguageChinese ? want.chinese : want.english) << at;

            const RECT button = Button(want.button)->GetPos();
            // With a button from (100, 10) down to 30, the expected corner is (105, 14) at the
            // mouse point or (100, 30) below the button. It is converted to screen coordinates
            // because GetWindowRect reports those.
            POINT corner = want.atMousePoint ? mouse : POINT{button.left, button.bottom};
            ::ClientToScreen(harness.Window(), &corner);
            RECT rc = {};
            ::GetWindowRect(menu->GetHWND(), &rc);
            EXPECT_EQ(rc.left, corner.x) << at;
            EXPECT_EQ(rc.top, corner.y) << at;
            ::DestroyWindow(menu->GetHWND());
            ASSERT_TRUE(WaitMenusGone()) << at;
        }
    }
}

TEST_F(PopupMenuTest, AMenuResourceThatCannotBeBuiltShowsNothing)
{
    // Both resources are asked for directly, without a button click.
    frame->ShowPopupMenu(BrokenMenuResource, {20, 20});
    frame->ShowPopupMenu(MissingMenuResource, {20, 20});
    // Gives a menu that would appear late the time to do so before the check for none.
    testing_support::PumpFor(30ms);
    EXPECT_TRUE(OpenMenuWindows().empty());
    EXPECT_TRUE(harness.WindowAlive());
}

TEST_F(PopupMenuTest, QuickRepeatedClicksOnAMenuButtonLeaveOneMenuOpen)
{
    // Taken once, so all four clicks hit the same point whatever the menus do in between.
    const POINT at = CentreOf(Button(L"FileMenu"));
    for (int i = 0; i < 4; ++i) ClickAt(harness.Window(), at);
    EXPECT_TRUE(testing_support::PumpUntil([] { return OpenMenuWindows().size() == 1; }, 5s));
    // The wait above ends as soon as one menu is open; this pause lets a second one show itself
    // before the count is checked again.
    testing_support::PumpFor(50ms);
    EXPECT_EQ(OpenMenuWindows().size(), 1u);
}

TEST_F(PopupMenuTest, ChoosingUpdatesOpensTheDownloadPageOfTheLanguageAfterTheMenuClosed)
{
    // A reference, so it sees the pages that the choices below add.
    auto& pages = shell.webPages;
    Choose(OpenButtonMenu(L"AboutMenu"), L"menu_checkupdate");
    // The same item is chosen before and after this switch, so the two download addresses can
    // differ only through the language.
    frame->SetLanguage(LanguageChinese);
    Choose(OpenButtonMenu(L"AboutMenu"), L"menu_checkupdate");
    Choose(OpenButtonMenu(L"AboutMenu"), L"menu_about");
    EXPECT_EQ(pages, (std::vector<std::wstring>{L"https://www.tessaly.example/Download.html",
                                                 L"https://www.tessaly.example/CN_Download.html",
                                                 L"https://www.tessaly.example/"}));
}

TEST_F(PopupMenuTest, TheUnnamedItemsOfTheFullMenuAndTheLanguageItemItselfDoNothing)
{
    // Zero-based, so these are the last two of the six items. The check for an empty name below
    // stops the test if the order of the resource changes.
    for (int index : {4, 5}) {
        CMenuWnd* menu = OpenButtonMenu(L"settingbtn");
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(LaidOut(menu));
        CControlUI* item = menu->GetMenu()->GetItemAt(index);
        ASSERT_TRUE(item->GetName().IsEmpty());
        ClickAt(menu->GetHWND(), CentreOf(item));
        ASSERT_TRUE(WaitMenusGone());
    }
    CMenuWnd* menu = OpenButtonMenu(L"ViewMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(LaidOut(menu));
    // Unlike the unnamed items, this one keeps the menu open, so there is no wait for it to close;
    // TearDown removes both windows.
    ClickAt(menu->GetHWND(), CentreOf(Item(menu, L"menu_language")));
    testing_support::PumpFor(30ms);
    EXPECT_NE(menu->GetShownSubMenu(), nullptr) << "the language item opens its submenu";
    EXPECT_TRUE(shell.webPages.empty());
    EXPECT_EQ(frame->Language(), LanguageEnglish);
}

// The file menu's first caption, the tray tooltip and the tray menu's first item after a language switch.
void PopupMenuTest::ExpectMenusIn(int language)
{
    // back() on an empty list is undefined, so the test stops here when no tray call was recorded.
    ASSERT_FALSE(shell.calls.empty());
    // The latest tray call must change the existing icon; adding a new one would fail here.
    EXPECT_EQ(shell.calls.back().message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_STREQ(shell.calls.back().data.szTip, language == LanguageChinese ? L"Tessaly V-QT7音频控制面板"
                                                                            : L"Tessaly V-QT7 Audio Control Panel");
    CMenuWnd* file = OpenButtonMenu(L"FileMenu");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(MenuItems(file).front().second, language == LanguageChinese ? L"导入路由      " : L"Import      ");
    ::DestroyWindow(file->GetHWND());
    // The menu is closed before the tray menu is read, and the next button click needs a clear
    // screen too.
    ASSERT_TRUE(WaitMenusGone());
    std::vector<tray_testing::NativeMenuItem> items;
    ASSERT_TRUE(tray_testing::ReadTrayMenu(harness.Window(), 104, items));
    // Guards the access to items[0] below.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, language == LanguageChinese ? L"显示" : L"Show");
}

TEST_F(PopupMenuTest, ChineseFromTheLanguageSubmenuSwitchesTheMenusAndTheTrayMenu)
{
    // The item sits in the submenu, so its parent is named as well.
    Choose(OpenButtonMenu(L"ViewMenu"), L"menu_cn", L"menu_language");
    EXPECT_EQ(frame->Language(), LanguageChinese);
    ExpectMenusIn(LanguageChinese);
}

TEST_F(PopupMenuTest, EnglishFromTheFullMenusSubmenuSwitchesEverythingBack)
{
    Choose(OpenButtonMenu(L"ViewMenu"), L"menu_cn", L"menu_language");
    // Without this check the test could pass although neither switch had worked, since the window
    // starts in English.
    ASSERT_EQ(frame->Language(), LanguageChinese);
    // The way back uses a different menu, which shows that the language submenu works from both
    // places.
    Choose(OpenButtonMenu(L"settingbtn"), L"menu_en", L"menu_language");
    EXPECT_EQ(frame->Language(), LanguageEnglish);
    ExpectMenusIn(LanguageEnglish);
}

// Each switch opens the title bar menu, builds its language submenu, sets
// every text of the panel and paints them: after the first fifty, another
// hundred switches take nothing more from the heaps.
TEST_F(PopupMenuTest, SwitchingTheLanguageAHundredTimesMoreFromTheTitleBarMenuKeepsNoHeapMemory)
{
    constexpr int Settled = 50, Switches = 150;
    // Blocks Wine allocates and frees on its own while messages flow.
    constexpr std::size_t Noise = 512;
    std::size_t settled = 0;
    for (int i = 1; i <= Switches; ++i) {
        const bool chinese = i % 2 == 1;
        Choose(OpenButtonMenu(L"settingbtn"), chinese ? L"menu_cn" : L"menu_en", L"menu_language");
        ASSERT_EQ(frame->Language(), chinese ? LanguageChinese : LanguageEnglish) << "switch " << i;
        ::RedrawWindow(harness.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        // The test's shell records every tooltip change; the record is not the panel's.
        shell.calls.clear();
        if (i == Settled) settled = testing_support::HeapBytesInUse();
    }
    const std::size_t last = testing_support::HeapBytesInUse();
    EXPECT_LE(last, settled + Noise) << "bytes after " << Settled << " switches: " << settled << ", after "
                                     << Switches << ": " << last;
}

// Not a check of behaviour: pictures of every menu over the panel, for people to look at.
TEST_F(PopupMenuTest, EveryMenuOpenOverThePanelLeavesAScreenshotInBothLanguages)
{
    RECT window = {};
    ::GetWindowRect(harness.Window(), &window);
    for (int language : {LanguageEnglish, LanguageChinese}) {
        frame->SetLanguage(language);
        for (const ButtonMenuCase& want : ButtonMenus) {
            CMenuWnd* menu = OpenButtonMenu(want.button);
            ASSERT_NE(menu, nullptr);
            ASSERT_TRUE(LaidOut(menu));
            CMenuWnd* sub = nullptr;
            // A menu with a language item is shown with its submenu open; in the others the mouse
            // rests on the first item, so each picture shows an item under the mouse.
            if (CMenuElementUI* parent = Item(menu, L"menu_language")) {
                const POINT at = CentreOf(parent);
                SendMouseMove(menu->GetHWND(), at.x, at.y);
                sub = menu->GetShownSubMenu();
                // Only a wait: the picture is taken even if the submenu is not laid out in time.
                if (sub != nullptr) LaidOut(sub);
            } else {
                const POINT at = CentreOf(menu->GetMenu()->GetItemAt(0));
                SendMouseMove(menu->GetHWND(), at.x, at.y);
            }
            ::RedrawWindow(harness.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            // The menus are windows of their own and are redrawn after the panel. RDW_UPDATENOW
            // paints at once, so the screen is up to date before the capture.
            for (CMenuWnd* shown : {menu, sub}) {
                if (shown != nullptr) ::RedrawWindow(shown->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            }
            testing_support::PumpFor(30ms);
            // The menus with the part of the panel around them, from the title bar down.
            RECT menus = {};
            ::GetWindowRect(menu->GetHWND(), &menus);
            if (sub != nullptr) {
                RECT subRect = {};
                ::GetWindowRect(sub->GetHWND(), &subRect);
                ::UnionRect(&menus, &menus, &subRect);
            }
            // The area reaches 240 pixels left of the menus and 40 below them, but not past the
            // window's left and bottom edges. It ends 12 pixels right of the menus or 400 from the
            // window's left edge, whichever is further. With the window's left edge at 100, menus
            // from 500 to 620 give 260 to 632, and menus from 110 to 230 give 100 to 500.
            const RECT area = {std::max(window.left, menus.left - 240), window.top,
                               std::max(menus.right + 12, window.left + 400), std::min(window.bottom, menus.bottom + 40)};
            // Button and language make the name unique, as in panel_FileMenu_cn.png, so no picture
            // overwrites another of the same run.
            const std::wstring name = std::wstring(L"panel_") + want.button +
                                      (language == LanguageChinese ? L"_cn.png" : L"_en.png");
            EXPECT_TRUE(SavePng(CaptureScreen(area), ShotPath(name.c_str())));
            ::DestroyWindow(menu->GetHWND());
            ASSERT_TRUE(WaitMenusGone());
        }
    }
}

}  // namespace
