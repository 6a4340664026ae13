// The panel's popup menus as its executable carries them: each "xml" resource
// built with the toolkit's menu window, item by item (names, captions with
// their spaces, icons and their sides, the lines under items, the submenu of
// the language item), the look of the two kinds of menu, and a screenshot of
// every menu with its submenu open.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "StdTestSupport.h"
#include "resources/ResourceIds.h"
#include "toolkit/menu/CMenuElementUI.h"
#include "toolkit/menu/CMenuUI.h"
#include "toolkit/menu/CMenuWnd.h"

namespace {

// The half of the item in which the icon lies. None goes with icon id 0, both in the expected
// items and in what IconOf reports.
enum class Side { None, Left, Right };

// What one menu item should look like. Items nest through sub, and an empty sub means that the
// item must not have a submenu at all.
struct TItem {
    const wchar_t* name;
    std::wstring caption;
    int icon;  // 0: none
    Side side;
    bool lineUnder;
    std::vector<TItem> sub;
};

// Captions are compared exactly, so their spaces count: Padded(L"Import", 5, 6) is 17 characters
// long, five spaces, the word and six more.
std::wstring Padded(const wchar_t* text, int lead, int trail)
{
    return std::wstring(lead, L' ') + text + std::wstring(trail, L' ');
}

// An item without icon, line or submenu; the other builders and the callers add to it.
TItem Plain(const wchar_t* name, std::wstring caption)
{
    return {name, std::move(caption), 0, Side::None, false, {}};
}

TItem WithIcon(const wchar_t* name, std::wstring caption, int icon, Side side)
{
    return {name, std::move(caption), icon, side, false, {}};
}

// Works on its own copy, so it can wrap the result of another builder inside an initializer list.
TItem LineUnder(TItem item)
{
    item.lineUnder = true;
    return item;
}

// Selects the block of colours, insets and borders that the look test expects.
enum class Look { Small, Full };

// One menu resource with its expected content. The label serves as test name, as prefix of failure
// messages and as part of the screenshot's file name.
struct TMenuCase {
    UINT id;
    const char* label;
    Look look;
    std::vector<TItem> items;
};

// The language submenu; the tick (128) is on the language the menu is written in.
std::vector<TItem> LanguageItems(int lead, bool chinese)
{
    return {WithIcon(L"menu_cn", Padded(L"简体中文", lead, 5), chinese ? IDB_MENU_CURRENT : 0,
                     chinese ? Side::Left : Side::None),
            WithIcon(L"menu_en", Padded(L"English", lead, 7), chinese ? 0 : IDB_MENU_CURRENT,
                     chinese ? Side::None : Side::Left)};
}

std::vector<TItem> FullMenu(bool chinese)
{
    // Only the words change with the language; names, padding, icons and lines are the same for
    // both full menus.
    auto text = [chinese](const wchar_t* cn, const wchar_t* en) { return chinese ? cn : en; };
    TItem language = Plain(L"menu_language", Padded(text(L"语言", L"Language"), 5, 8));
    // The submenu has to be attached before the list below copies the item; a later change to
    // language would not reach the menu.
    language.sub = LanguageItems(5, chinese);
    // The last two items have empty names in this menu, whereas the about menus call theirs
    // menu_checkupdate and menu_about.
    return {Plain(L"menu_load", Padded(text(L"导入路由", L"Import"), 5, 6)),
            LineUnder(Plain(L"menu_save", Padded(text(L"导出路由", L"Export"), 5, 6))),
            language,
            LineUnder(Plain(L"menu_setting", Padded(text(L"硬件设置", L"Settings"), 5, 5))),
            WithIcon(L"", Padded(text(L"检查更新", L"Updates"), 5, 8), IDB_MENU_UPDATE, Side::Right),
            Plain(L"", Padded(text(L"关于Tessaly", L"About Tessaly"), 5, 4))};
}

TItem LanguageItem(bool chinese)
{
    // The trailing spaces depend on the language here, 11 after the Chinese caption and 8 after
    // the English one, while FullMenu uses 8 for both.
    TItem item = WithIcon(L"menu_language", chinese ? Padded(L"语言", 0, 11) : Padded(L"Language", 0, 8),
                          IDB_MENU_LANGUAGE, Side::Right);
    item.sub = LanguageItems(0, chinese);
    return item;
}

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter as, say,
// full_en with its resource id instead of its raw bytes.
void PrintTo(const TMenuCase& menu, std::ostream* os)
{
    *os << menu.label << " (" << menu.id << ")";
}

// The parameters of the whole suite: five menus, each in Chinese and English. A new menu resource
// is tested as soon as it has an entry here.
std::vector<TMenuCase> MenuCases()
{
    return {
        {IDR_MENU_FULL_CN, "full_cn", Look::Full, FullMenu(true)},
        {IDR_MENU_FULL_EN, "full_en", Look::Full, FullMenu(false)},
        {IDR_MENU_FILE_CN, "file_cn", Look::Small,
         {WithIcon(L"menu_load", Padded(L"导入路由", 0, 6), IDB_MENU_IMPORT, Side::Right),
          WithIcon(L"menu_save", Padded(L"导出路由", 0, 6), IDB_MENU_EXPORT, Side::Right)}},
        {IDR_MENU_FILE_EN, "file_en", Look::Small,
         {WithIcon(L"menu_load", Padded(L"Import", 0, 6), IDB_MENU_IMPORT, Side::Right),
          WithIcon(L"menu_save", Padded(L"Export", 0, 6), IDB_MENU_EXPORT, Side::Right)}},
        {IDR_MENU_LANGUAGE_CN, "language_cn", Look::Small, {LanguageItem(true)}},
        {IDR_MENU_LANGUAGE_EN, "language_en", Look::Small, {LanguageItem(false)}},
        {IDR_MENU_SETTINGS_CN, "settings_cn", Look::Small, {Plain(L"menu_setting", Padded(L"硬件配置", 0, 7))}},
        {IDR_MENU_SETTINGS_EN, "settings_en", Look::Small, {Plain(L"menu_setting", Padded(L"Settings", 0, 7))}},
        {IDR_MENU_ABOUT_CN, "about_cn", Look::Small,
         {WithIcon(L"menu_checkupdate", Padded(L"检查更新", 0, 8), IDB_MENU_UPDATE, Side::Right),
          Plain(L"menu_about", Padded(L"关于Tessaly", 0, 4))}},
        {IDR_MENU_ABOUT_EN, "about_en", Look::Small,
         {WithIcon(L"menu_checkupdate", Padded(L"Updates", 0, 8), IDB_MENU_UPDATE, Side::Right),
          Plain(L"menu_about", Padded(L"About Tessaly", 0, 4))}},
    };
}

// The icon label of an item: its resource id and side, as the item lays it out.
struct TIcon {
    // Zero means that no icon was found, the same value TItem uses, so the two can be compared
    // directly.
    int id = 0;
    Side side = Side::None;
    RECT rc = {};
};

// Goes through the item's children and reads the icon from the background image string of the one
// that names a resource. The side comes from laid-out positions, so the menu must have been laid
// out before; Open and OpenSubMenu wait for that.
TIcon IconOf(CMenuElementUI* item)
{
    TIcon icon;
    for (int i = 0; i < item->GetCount(); ++i) {
        CControlUI* child = item->GetItemAt(i);
        const std::wstring image = child->GetBkImage();
        const size_t at = image.find(L"res='");
        // Children whose image names no resource are not icons. Should several name one, the last
        // of them is reported.
        if (at == std::wstring::npos) continue;
        EXPECT_NE(image.find(L"restype='png'"), std::wstring::npos) << image;
        // The five characters of res=' are skipped and stoi stops at the closing quote: res='128'
        // gives 128.
        icon.id = std::stoi(image.substr(at + 5));
        icon.rc = child->GetPos();
        const RECT& whole = item->GetPos();
        // The icon is on the left if it ends at or before the middle of the item. In an item from
        // 0 to 110 the middle is 55, so an icon from 5 to 25 is Left and one from 85 to 105 is
        // Right.
        icon.side = icon.rc.right <= (whole.left + whole.right) / 2 ? Side::Left : Side::Right;
    }
    return icon;
}

class MenuResourceTest : public ::testing::TestWithParam<TMenuCase> {
protected:
    // The menu may already have closed, so the stored handle is asked first and nothing is called
    // through the menu pointer. Pumping afterwards handles what the closing has queued before the
    // next test opens its menu.
    void TearDown() override
    {
        if (::IsWindow(window)) ::DestroyWindow(window);
        PumpPending();
    }

    // Shows the parameter's menu and returns once its items have positions. Both menu and window
    // are set here, so a test calls this before any helper that uses them.
    void Open(POINT at = {200, 150})
    {
        menu = CMenuWnd::Show(owner.GetHWND(), GetParam().id, L"xml", at);
        ASSERT_NE(menu, nullptr) << "resource " << GetParam().id;
        window = menu->GetHWND();
        ASSERT_TRUE(PumpUntil([this] { return LaidOut(menu); }));
    }
    // Judged by the last item: the layout has happened once that one has a bottom edge above zero.
    // An empty list never counts as laid out, so waiting for it runs into the timeout.
    static bool LaidOut(CMenuWnd* in)
    {
        CMenuUI* list = in->GetMenu();
        return list->GetCount() > 0 && list->GetItemAt(list->GetCount() - 1)->GetPos().bottom > 0;
    }
    // The list hands out plain controls; asking for the MenuElement interface by name comes before
    // the cast to the menu item type.
    static CMenuElementUI* ItemAt(CMenuWnd* in, int index)
    {
        return static_cast<CMenuElementUI*>(in->GetMenu()->GetItemAt(index)->GetInterface(L"MenuElement"));
    }
    // Hovers the item and waits for its submenu to be laid out.
    CMenuWnd* OpenSubMenu(CMenuElementUI* item)
    {
        const POINT pt = CentreOf(item);
        // The mouse move goes to the top menu's window, and the submenu is read from the top menu,
        // so this serves only items of the top menu.
        SendMouseMove(window, pt.x, pt.y);
        CMenuWnd* sub = menu->GetShownSubMenu();
        // With no submenu shown there is nothing to wait for, and the caller gets null.
        if (sub != nullptr) PumpUntil([sub] { return LaidOut(sub); });
        return sub;
    }
    // Compares a menu with its expected items and calls itself for a submenu. The text in where
    // grows on the way down, so a failure reads like "full_en item 2 submenu item 0".
    void ExpectItems(CMenuWnd* in, const std::vector<TItem>& expected, const std::string& where)
    {
        // The count is asserted first because the loop takes its index from the expected list and
        // would otherwise ask for items that don't exist.
        ASSERT_EQ(in->GetMenu()->GetCount(), static_cast<int>(expected.size())) << where;
        for (size_t i = 0; i < expected.size(); ++i) {
            const TItem& want = expected[i];
            CMenuElementUI* item = ItemAt(in, static_cast<int>(i));
            ASSERT_NE(item, nullptr) << where << " item " << i;
            const std::string at = where + " item " + std::to_string(i);
            EXPECT_EQ(item->GetName().Str(), want.name) << at;
            EXPECT_EQ(item->GetText().Str(), want.caption) << at;
            const TIcon icon = IconOf(item);
            EXPECT_EQ(icon.id, want.icon) << at;
            EXPECT_EQ(icon.side, want.side) << at;
            // A line colour of zero stands for no line; colour and thickness are compared only
            // where a line is wanted.
            EXPECT_EQ(item->GetLineColor() != 0, want.lineUnder) << at;
            if (want.lineUnder) {
                EXPECT_EQ(item->GetLineColor(), 0xFF909090u) << at;
                EXPECT_EQ(item->GetLineSize(), 1) << at;
            }
            EXPECT_EQ(item->HasSubMenu(), !want.sub.empty()) << at;
            // This ends the recursion: the language items have no submenus of their own.
            if (want.sub.empty()) continue;
            CMenuWnd* sub = OpenSubMenu(item);
            ASSERT_NE(sub, nullptr) << at;
            ExpectItems(sub, want.sub, at + " submenu");
        }
    }

    // Lives in the fixture, so it is destroyed only after TearDown has closed the menu it owns.
    CMenuOwner owner;
    CMenuWnd* menu = nullptr;
    HWND window = nullptr;
};

TEST_P(MenuResourceTest, TheMenuHasItsItemsWithTheirNamesCaptionsIconsLinesAndSubmenu)
{
    Open();
    ExpectItems(menu, GetParam().items, GetParam().label);
}

TEST_P(MenuResourceTest, TheMenuHasTheLookOfItsKind)
{
    Open();
    const CMenuUI* list = menu->GetMenu();
    const TListInfoUI& info = list->GetListInfo();
    EXPECT_EQ(list->GetBkColor(), 0xFF000000u);
    EXPECT_FALSE(list->IsHole());
    EXPECT_EQ(info.disabledBkColor, 0xFF808080u);
    // The border, line, hover and selection values are checked for the small menus alone; the full
    // menus have a wider inset, no border and white text on black.
    if (GetParam().look == Look::Small) {
        EXPECT_EQ(list->GetInset().left, 1);
        EXPECT_EQ(list->GetInset().bottom, 1);
        EXPECT_EQ(info.textPadding.left, 30);
        EXPECT_EQ(list->GetBorderSize(), 1);
        EXPECT_EQ(list->GetBorderColor(), 0xFF606060u);
        EXPECT_EQ(info.lineColor, 0xFF606060u);
        EXPECT_EQ(info.textColor, 0xFFB0B0B0u);
        EXPECT_EQ(info.bkColor, 0xFF101010u);
        EXPECT_EQ(info.hotBkColor, 0u);
        EXPECT_EQ(info.selectedBkColor, 0xFF535353u);
        EXPECT_EQ(info.selectedTextColor, 0xFFFFFFFFu);
    } else {
        EXPECT_EQ(list->GetInset().left, 2);
        EXPECT_EQ(list->GetInset().bottom, 2);
        EXPECT_EQ(info.textPadding.left, 5);
        EXPECT_EQ(list->GetBorderSize(), 0);
        // Written with ten digits; it saturates to opaque white.
        EXPECT_EQ(info.textColor, 0xFFFFFFFFu);
        EXPECT_EQ(info.bkColor, 0xFF000000u);
    }
    // The items of the file menu and the language item are at least 110 wide.
    const UINT id = GetParam().id;
    const bool wide = id == IDR_MENU_FILE_CN || id == IDR_MENU_FILE_EN || id == IDR_MENU_LANGUAGE_CN ||
                      id == IDR_MENU_LANGUAGE_EN;
    // The remaining menus must leave the minimum width at 0, so a width set on them by mistake
    // fails too.
    for (int i = 0; i < list->GetCount(); ++i) EXPECT_EQ(ItemAt(menu, i)->GetMinWidth(), wide ? 110 : 0);

    CPaintManagerUI& pm = menu->GetPaintManager();
    ASSERT_EQ(pm.GetFontCount(), 2);
    // Both fonts have the same face and size. The second is the bold one, and the first must be
    // the default.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pm.GetFontInfo(i)->faceName.Str(), L"微软雅黑");
        EXPECT_EQ(pm.GetFontInfo(i)->size, 12);
        EXPECT_EQ(pm.GetFontInfo(i)->bold, i == 1);
    }
    EXPECT_EQ(pm.GetDefaultFontInfo(), pm.GetFontInfo(0));
}

// Each icon is drawn: its square differs from the plain item around it.
void ExpectIconsDrawn(CMenuWnd* in, const std::string& where)
{
    for (int i = 0; i < in->GetMenu()->GetCount(); ++i) {
        auto* item = static_cast<CMenuElementUI*>(in->GetMenu()->GetItemAt(i)->GetInterface(L"MenuElement"));
        const TIcon icon = IconOf(item);
        if (icon.id == 0) continue;
        // A copy, because the mapping below changes it in place: the rectangle is passed as two
        // points and turned from client into screen coordinates, which the capture needs.
        RECT rc = icon.rc;
        ::MapWindowPoints(in->GetHWND(), nullptr, reinterpret_cast<POINT*>(&rc), 2);
        const TCapture shot = CaptureScreen(rc);
        // The background sample is the single pixel to the left of the icon's top left corner. For
        // an icon at 100, 40 it is the square from 99, 40 to 100, 41.
        const DWORD plain = CaptureScreen({rc.left - 1, rc.top, rc.left, rc.top + 1}).At(0, 0);
        int drawn = 0;
        // The top byte of a pixel is no part of its colour, so it is masked off before comparing.
        for (DWORD px : shot.pixels) drawn += (px & 0xFFFFFF) != plain ? 1 : 0;
        // A few stray pixels are not enough; exactly 30 differing pixels still fail.
        EXPECT_GT(drawn, 30) << where << " icon " << icon.id;
    }
}

TEST_P(MenuResourceTest, TheMenuDrawsItsIconsAndLeavesAScreenshotWithItsSubmenuOpen)
{
    // A panel-coloured backdrop, so that the menu's edges show in the picture.
    auto backdrop = OpenFrame(L"<Window size=\"420,300\"><VerticalLayout bkcolor=\"#FF23262C\"/></Window>", 20, 20);
    ASSERT_NE(backdrop, nullptr);
    Open({40, 40});
    CMenuWnd* sub = nullptr;
    // The submenu stays open for the pictures below. Each menu tested here has at most one item
    // with a submenu, so sub is not overwritten.
    for (int i = 0; i < menu->GetMenu()->GetCount(); ++i) {
        if (ItemAt(menu, i)->HasSubMenu()) sub = OpenSubMenu(ItemAt(menu, i));
    }
    if (sub == nullptr) {
        // Hover the first item to show the selected look.
        const POINT pt = CentreOf(ItemAt(menu, 0));
        SendMouseMove(window, pt.x, pt.y);
    }
    // The second entry is null for a menu without submenu and is skipped in the loop.
    CMenuWnd* shown[] = {menu, sub};
    for (CMenuWnd* in : shown) {
        if (in == nullptr) continue;
        ::RedrawWindow(in->GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    PumpPending();
    ExpectIconsDrawn(menu, GetParam().label);
    if (sub != nullptr) ExpectIconsDrawn(sub, std::string(GetParam().label) + " submenu");

    // The picture spans both windows plus 12 pixels on each side. A menu from 40 to 200 with a
    // submenu from 200 to 320 is captured from 28 to 332.
    RECT area = {};
    ::GetWindowRect(window, &area);
    if (sub != nullptr) {
        RECT subRect = {};
        ::GetWindowRect(sub->GetHWND(), &subRect);
        ::UnionRect(&area, &area, &subRect);
    }
    ::InflateRect(&area, 12, 12);
    const std::string label = GetParam().label;
    // Widening character by character is enough, since the labels are plain ASCII: full_cn becomes
    // menu_full_cn.png.
    const std::wstring name = L"menu_" + std::wstring(label.begin(), label.end()) + L".png";
    EXPECT_TRUE(SavePng(CaptureScreen(area), ShotPath(name.c_str())));
    CloseFrame(backdrop);
}

// The generator turns labels into test names, so each label must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryMenu, MenuResourceTest, ::testing::ValuesIn(MenuCases()),
                         [](const ::testing::TestParamInfo<TMenuCase>& info) { return std::string(info.param.label); });

}  // namespace
