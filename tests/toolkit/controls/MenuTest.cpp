// Popup menus from the test executable's "xml" resource 3001: clicks posted to
// the owner as message 1044 with the item's name, submenus, keys, closing.
#include <gtest/gtest.h>

#include "StdTestSupport.h"
#include "toolkit/menu/CMenuElementUI.h"
#include "toolkit/menu/CMenuUI.h"
#include "toolkit/menu/CMenuWnd.h"

namespace {

// Opens a popup menu for an owner window and drives it with mouse and key messages, then checks
// which item names reach the owner. The fixture shows the menu and waits for its layout, since the
// helpers aim at the centre of an item's rectangle. A chosen name arrives as a posted message, so
// tests pump messages before they read the owner's list. Window handles are kept beside the menu
// pointers, so that a test can ask whether a window still exists after it has closed. The
// placement tests at the end show their own menus and do not use the fixture.
constexpr UINT kMenuResource = 3001;
constexpr UINT kResourceWithoutMenu = 3003;

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(owner.GetHWND(), nullptr);
        menu = CMenuWnd::Show(owner.GetHWND(), kMenuResource, L"xml", {200, 150});
        ASSERT_NE(menu, nullptr);
        window = menu->GetHWND();
        // Lets the owner note, for each click that arrives, whether this window still existed.
        owner.watchedMenu = window;
        PumpUntil([this] { return Item(L"menu_load")->GetPos().right > 0; });
    }
    // Many tests have closed the menu by now, so the handle is checked first. The pump then
    // handles what is still queued while the owner exists.
    void TearDown() override
    {
        if (::IsWindow(window)) ::DestroyWindow(window);
        PumpPending();
    }

    // Searches one menu window, the root menu when none is given, and returns null for a name that
    // window does not hold. The cast is unchecked, so ask only for menu elements.
    CMenuElementUI* Item(const wchar_t* name, CMenuWnd* in = nullptr)
    {
        CMenuWnd* where = in != nullptr ? in : menu;
        return static_cast<CMenuElementUI*>(where->GetPaintManager().FindControl(name));
    }
    // The point is in client coordinates, so the menu passed in must be the one that holds the
    // item.
    void Hover(CMenuWnd* in, const wchar_t* name)
    {
        const POINT pt = CentreOf(Item(name, in));
        SendMouseMove(in->GetHWND(), pt.x, pt.y);
    }
    bool WaitGone()
    {
        return PumpUntil([this] { return !::IsWindow(window); });
    }

    CMenuOwner owner;
    CMenuWnd* menu = nullptr;
    HWND window = nullptr;
};

TEST_F(MenuTest, TheMenuTakesTheSkinsDefaultsThenItsOwnAttributes)
{
    const CMenuUI* list = menu->GetMenu();
    ASSERT_NE(list, nullptr);
    // "Default" gives inset 2 and text padding 30; the element's own inset 1 wins.
    EXPECT_EQ(list->GetInset().left, 1);
    EXPECT_EQ(list->GetListInfo().textPadding.left, 30);
    EXPECT_EQ(list->GetListInfo().selectedBkColor, 0xFF535353u);
    EXPECT_EQ(list->GetListInfo().textColor, 0xFFB0B0B0u);
    EXPECT_EQ(list->GetCount(), 5);
    EXPECT_TRUE(Item(L"menu_language")->HasSubMenu());
    EXPECT_FALSE(Item(L"menu_load")->HasSubMenu());
    // Wide enough for the widest item, at least its minimum width.
    RECT rc = {};
    ::GetWindowRect(window, &rc);
    EXPECT_GE(rc.right - rc.left, 130 + 2);
    EXPECT_EQ(rc.left, 200);
    EXPECT_EQ(rc.top, 150);
}

TEST_F(MenuTest, AClickOnAnItemClosesTheMenuAndThenPostsTheItemsNameToTheOwner)
{
    Hover(menu, L"menu_save");
    EXPECT_EQ(menu->GetMenu()->GetCurSel(), 1);
    ClickAt(window, CentreOf(Item(L"menu_save")));
    // The window is already gone when the click returns, while the name still waits in the message
    // queue. That is why the next line pumps.
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(PumpUntil([this] { return !owner.names.empty(); }));
    EXPECT_EQ(owner.names, std::vector<std::wstring>{L"menu_save"});
    EXPECT_EQ(owner.menuAliveAtClick, std::vector<bool>{false});
}

TEST_F(MenuTest, HoveringAnItemWithChildrenOpensItsSubmenuBesideItAndASubitemClickReportsTheSubitem)
{
    Hover(menu, L"menu_language");
    CMenuWnd* sub = menu->GetShownSubMenu();
    ASSERT_NE(sub, nullptr);
    // Taken while the submenu is open, because the click below destroys its window and the test
    // then asks about the handle.
    const HWND subWindow = sub->GetHWND();
    EXPECT_TRUE(::IsWindowVisible(subWindow));
    RECT root = {};
    RECT rc = {};
    ::GetWindowRect(window, &root);
    ::GetWindowRect(subWindow, &rc);
    EXPECT_EQ(rc.left, root.right);
    ASSERT_NE(Item(L"menu_en", sub), nullptr);
    // A submenu has its own paint manager, so its items cannot be found through the root menu.
    EXPECT_EQ(Item(L"menu_en", menu), nullptr);
    PumpUntil([this, sub] { return Item(L"menu_en", sub)->GetPos().bottom > 0; });

    Hover(sub, L"menu_en");
    EXPECT_EQ(sub->GetMenu()->GetCurSel(), 1);
    ClickAt(subWindow, CentreOf(Item(L"menu_en", sub)));
    EXPECT_FALSE(::IsWindow(subWindow));
    EXPECT_TRUE(WaitGone());
    EXPECT_TRUE(PumpUntil([this] { return !owner.names.empty(); }));
    EXPECT_EQ(owner.names, std::vector<std::wstring>{L"menu_en"});
}

TEST_F(MenuTest, HoveringAnotherItemHidesTheSubmenuAndHoveringBackShowsItAgain)
{
    Hover(menu, L"menu_language");
    CMenuWnd* sub = menu->GetShownSubMenu();
    ASSERT_NE(sub, nullptr);
    Hover(menu, L"menu_load");
    EXPECT_EQ(menu->GetShownSubMenu(), nullptr);
    EXPECT_FALSE(::IsWindowVisible(sub->GetHWND()));
    Hover(menu, L"menu_language");
    // The same pointer comes back: leaving the parent item hides the submenu without destroying
    // it.
    EXPECT_EQ(menu->GetShownSubMenu(), sub);
    EXPECT_TRUE(::IsWindowVisible(sub->GetHWND()));
    EXPECT_NE(Item(L"menu_cn", sub), nullptr);
}

TEST_F(MenuTest, ClicksOnTheSubmenuParentASeparatorOrADisabledItemReportNothing)
{
    ClickAt(window, CentreOf(Item(L"menu_language")));
    EXPECT_NE(menu->GetShownSubMenu(), nullptr);
    CControlUI* separator = menu->GetMenu()->GetItemAt(2);
    ASSERT_TRUE(static_cast<CMenuElementUI*>(separator)->IsSeparator());
    ClickAt(window, CentreOf(separator));
    ClickAt(window, CentreOf(Item(L"menu_off")));
    // Gives a wrongly posted name time to arrive; without the pump the empty list would prove
    // nothing.
    PumpPending();
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_TRUE(owner.names.empty());
}

TEST_F(MenuTest, ArrowKeysSkipSeparatorsAndEnterChoosesTheSelectedItem)
{
    // Index 2 is the separator. With nothing selected the keys go to 0, to 1, past 2, and Up comes
    // back past 2 to 1.
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}) ::SendMessageW(window, WM_KEYDOWN, key, 1);
    EXPECT_EQ(menu->GetMenu()->GetCurSel(), 1);
    ::SendMessageW(window, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(WaitGone());
    EXPECT_TRUE(PumpUntil([this] { return !owner.names.empty(); }));
    EXPECT_EQ(owner.names, std::vector<std::wstring>{L"menu_save"});
}

TEST_F(MenuTest, EscapeLeavesTheSubmenuThenClosesTheMenuWithItAndReportsNothing)
{
    Hover(menu, L"menu_language");
    ASSERT_NE(menu->GetShownSubMenu(), nullptr);
    const HWND subWindow = menu->GetShownSubMenu()->GetHWND();
    ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(menu->GetShownSubMenu(), nullptr) << "the first Escape closes only the submenu";
    EXPECT_FALSE(::IsWindowVisible(subWindow));
    EXPECT_TRUE(::IsWindowVisible(window));
    ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(WaitGone());
    EXPECT_FALSE(::IsWindow(subWindow));
    PumpPending();
    EXPECT_TRUE(owner.names.empty());
}

TEST_F(MenuTest, LosingActivationClosesTheMenu)
{
    // The menu must hold the activation first, or activating the owner below would take nothing
    // from it.
    ASSERT_EQ(::GetActiveWindow(), window);
    Hover(menu, L"menu_language");
    const HWND subWindow = menu->GetShownSubMenu()->GetHWND();
    ::SetActiveWindow(owner.GetHWND());
    EXPECT_TRUE(WaitGone());
    EXPECT_FALSE(::IsWindow(subWindow));
    EXPECT_TRUE(owner.names.empty());
}

TEST(MenuPlacementTest, AMenuAtTheScreensCornerIsMovedOntoTheScreen)
{
    CMenuOwner owner;
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    // Five pixels from the corner leave no room for the menu, so it has to move left and up to
    // fit.
    CMenuWnd* menu = CMenuWnd::Show(owner.GetHWND(), kMenuResource, L"xml", {cx - 5, cy - 5});
    ASSERT_NE(menu, nullptr);
    const HWND window = menu->GetHWND();
    RECT rc = {};
    ::GetWindowRect(window, &rc);
    EXPECT_LE(rc.right, cx);
    EXPECT_LE(rc.bottom, cy);
    EXPECT_GE(rc.left, 0);
    EXPECT_GE(rc.top, 0);
    ::DestroyWindow(window);
    PumpPending();
}

TEST(MenuPlacementTest, ASkinWithoutAMenuOrAMissingResourceShowsNothing)
{
    CMenuOwner owner;
    EXPECT_EQ(CMenuWnd::Show(owner.GetHWND(), kResourceWithoutMenu, L"xml", {10, 10}), nullptr);
    EXPECT_EQ(CMenuWnd::Show(owner.GetHWND(), 9999, L"xml", {10, 10}), nullptr);
    // Searches by window class, so a menu window left behind by either refused call would be
    // found.
    EXPECT_EQ(::FindWindowW(L"VQT7MenuWnd", nullptr), nullptr);
}

}  // namespace
