// The builder's standard element names, and the demo skin with every control
// shown in the dark look (screenshots land in shots/ beside the test).
#include <gtest/gtest.h>

#include <memory>

#include "StdTestSupport.h"
#include "toolkit/controls/CComboUI.h"
#include "toolkit/skin/CControlFactory.h"
#include "toolkit/core/CControlUI.h"
#include "toolkit/menu/CMenuWnd.h"
#include "toolkit/controls/CProgressUI.h"

namespace {

// Checks which class the factory creates for each element name, samples colours of the rendered
// demo skin, and counts windows to show that popups and editors go away. The first test needs no
// frame; the other two open resource 3002 and show the menu from resource 3001 for an owner window
// of its own. The last test depends on order: its base count is taken once the frame and the owner
// exist, and each popup is closed and its messages pumped before the next count.
TEST(StdSkinTest, EveryStandardElementNameCreatesItsOwnClass)
{
    struct TCase {
        const wchar_t* element;
        const wchar_t* className;
    };
    const TCase cases[] = {
        {L"Edit", L"EditUI"},
        {L"List", L"ListUI"},
        {L"Text", L"TextUI"},
        {L"Combo", L"ComboUI"},
        {L"Option", L"OptionUI"},
        {L"Slider", L"SliderUI"},
        {L"ActiveX", L"ActiveXUI"},
        {L"Progress", L"ProgressUI"},
        {L"RichEdit", L"RichEditUI"},
        {L"TabLayout", L"TabLayoutUI"},
        {L"ScrollBar", L"ScrollBarUI"},
        {L"ListHeader", L"ListHeaderUI"},
        {L"TileLayout", L"TileLayoutUI"},
        {L"ListHeaderItem", L"ListHeaderItemUI"},
        {L"ListTextElement", L"ListTextElementUI"},
        {L"ListLabelElement", L"ListLabelElementUI"},
        {L"ListContainerElement", L"ListContainerElementUI"},
    };
    for (const TCase& c : cases) {
        // The factory returns a raw pointer that the caller must delete, so the unique_ptr takes
        // it at once and a failed assertion cannot leak it.
        std::unique_ptr<CControlUI> control(CControlFactory::CreateControl(c.element));
        ASSERT_NE(control, nullptr) << c.element;
        EXPECT_STREQ(control->GetClass(), c.className);
    }
    // Names are exact: the menu's own elements are not builder names.
    EXPECT_EQ(CControlFactory::CreateControl(L"combo"), nullptr);
    EXPECT_EQ(CControlFactory::CreateControl(L"MenuElement"), nullptr);
}

TEST(StdSkinTest, TheDemoSkinShowsEveryControlInTheDarkLook)
{
    std::unique_ptr<CTestFrame> frame = OpenResourceFrame(3002, 40, 40);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetPaintManager().GetRoot(), nullptr);
    PumpPending();
    const TCapture window = CaptureClient(frame->GetHWND());
    // The frame is created 300 pixels wide, so a width above 500 shows that the skin's own size
    // has been applied.
    ASSERT_GT(window.width, 500);
    SavePng(window, ShotPath(L"std_controls.png"));

    // The dark background, the selected option's colour and the bar's filled part.
    EXPECT_EQ(window.At(4, window.height - 4), 0x1B1B1Du);
    const POINT phantom = CentreOf(frame->Find<CControlUI>(L"phantom"));
    EXPECT_EQ(window.At(phantom.x - 40, phantom.y), 0x2F5F8Fu);
    auto* progress = frame->Find<CProgressUI>(L"progress");
    const RECT& bar = progress->GetPos();
    // The two samples lie 2 pixels in from either end of the bar. The left one must be filled and
    // the right one empty, so the progress has to be somewhere between.
    EXPECT_EQ(window.At(bar.left + 2, bar.top + 3), 0x4E9BE0u);
    EXPECT_EQ(window.At(bar.right - 2, bar.top + 3), 0x2A2A2Eu);

    // The open drop-down and a menu with its submenu, as the screen shows them.
    auto* combo = frame->Find<CComboUI>(L"combo");
    combo->SelectItem(1);
    ClickAt(frame->GetHWND(), CentreOf(combo));
    ASSERT_NE(combo->GetDropWindow(), nullptr);
    // Aims at the middle of the third row: one border pixel, two rows of 24 and half a row give y
    // = 61.
    SendMouseMove(combo->GetDropWindow(), 20, 1 + 2 * 24 + 12);
    PumpPending();
    RECT screen = {};
    ::GetWindowRect(frame->GetHWND(), &screen);
    // The drop-down and the menus are windows of their own and can reach beyond the frame, so the
    // captured area is widened to the right and downwards.
    screen.right += 260;
    screen.bottom += 40;
    SavePng(CaptureScreen(screen), ShotPath(L"std_combo_open.png"));
    // Closed here so that the drop-down does not appear in the menu's screenshot.
    combo->CloseDropDown();

    CMenuOwner owner;
    // CentreOf answers in the frame's client coordinates, but Show places the menu by screen
    // coordinates, hence the conversion that follows.
    POINT at = CentreOf(frame->Find<CControlUI>(L"list"));
    ::ClientToScreen(frame->GetHWND(), &at);
    CMenuWnd* menu = CMenuWnd::Show(owner.GetHWND(), 3001, L"xml", at);
    ASSERT_NE(menu, nullptr);
    const HWND menuWindow = menu->GetHWND();
    PumpPending();
    const POINT language = CentreOf(menu->GetPaintManager().FindControl(L"menu_language"));
    SendMouseMove(menuWindow, language.x, language.y);
    PumpPending();
    SavePng(CaptureScreen(screen), ShotPath(L"std_menu_open.png"));
    ::DestroyWindow(menuWindow);
    CloseFrame(frame);
}

}  // namespace

namespace {

// Windows of this thread, top-level and children (Wine's GetGuiResources
// does not count GDI objects, so windows are what can be counted here).
int CountThreadWindows()
{
    // EnumThreadWindows visits the top-level windows and EnumChildWindows the descendants of each,
    // and both add to this counter through the pointer in their LPARAM. The callbacks return TRUE
    // because FALSE would end the enumeration early.
    int count = 0;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND hwnd, LPARAM data) -> BOOL {
            auto* total = reinterpret_cast<int*>(data);
            ++*total;
            ::EnumChildWindows(
                hwnd, [](HWND, LPARAM inner) -> BOOL { return ++*reinterpret_cast<int*>(inner), TRUE; }, data);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST(StdSkinTest, OpeningAndClosingPopupsMenusAndEditorsLeavesNoWindowsBehind)
{
    std::unique_ptr<CTestFrame> frame = OpenResourceFrame(3002, 40, 40);
    ASSERT_NE(frame, nullptr);
    auto* combo = frame->Find<CComboUI>(L"combo");
    CControlUI* edit = frame->Find<CControlUI>(L"edit");
    CMenuOwner owner;
    PumpPending();
    const int base = CountThreadWindows();
    ASSERT_GT(base, 1);
    // Each popup or editor is closed the way the program or the user closes
    // it, and is gone before the next one opens.
    for (int i = 0; i < 3; ++i) {
        ClickAt(frame->GetHWND(), CentreOf(combo));
        ASSERT_NE(combo->GetDropWindow(), nullptr);
        EXPECT_EQ(CountThreadWindows(), base + 1);
        combo->CloseDropDown();
        PumpPending();
        EXPECT_EQ(CountThreadWindows(), base) << "drop-down " << i;

        ClickAt(frame->GetHWND(), CentreOf(edit));
        EXPECT_EQ(CountThreadWindows(), base + 1);
        ClickAt(frame->GetHWND(), CentreOf(combo));
        combo->CloseDropDown();
        PumpPending();
        EXPECT_EQ(CountThreadWindows(), base) << "editor " << i;

        CMenuWnd* menu = CMenuWnd::Show(owner.GetHWND(), 3001, L"xml", {300, 300});
        ASSERT_NE(menu, nullptr);
        const HWND window = menu->GetHWND();
        PumpUntil([menu] { return menu->GetPaintManager().FindControl(L"menu_language")->GetPos().bottom > 0; });
        const POINT language = CentreOf(menu->GetPaintManager().FindControl(L"menu_language"));
        SendMouseMove(window, language.x, language.y);
        // The first Escape leaves the submenu, the second closes the menu.
        ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
        ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
        PumpPending();
        EXPECT_EQ(CountThreadWindows(), base) << "menu " << i;
    }
    CloseFrame(frame);
}

}  // namespace
