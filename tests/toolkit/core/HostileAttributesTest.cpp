// Numbers in skins are limited to what their meaning allows: window sizes to
// what the screens can show, font sizes, sizes and positions, pen and border
// widths, counts and fractions. A hostile skin makes a window that opens
// and paints as quickly as any other.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>

#include "ToolkitTestSupport.h"
#include "toolkit/base/UIParse.h"
#include "toolkit/controls/CComboUI.h"
#include "toolkit/controls/CEditUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/core/CScrollBarUI.h"
#include "toolkit/layout/CTileLayoutUI.h"
#include "toolkit/menu/CMenuElementUI.h"
#include "toolkit/skin/CDialogBuilder.h"

namespace {

TEST(HostileAttributes, AHugeWindowIsLimitedToWhatTheScreensCanShowAndStillPaintsQuickly)
{
    // The clock starts before the window is opened, so the limit of five seconds covers parsing,
    // layout, window creation and the first paint.
    const auto start = std::chrono::steady_clock::now();
    auto frame = OpenFrame(LR"(<Window size="20000,20000" mininfo="30000,30000" maxinfo="2147483647,2147483647">
      <Font name="DejaVu Sans" size="1000000"/>
      <VerticalLayout name="root" bkcolor="#FF102030"><Label name="l" text="x" bordersize="2147483647"
        bordercolor="#FFFF0000" width="40" height="20"/></VerticalLayout></Window>)");
    ASSERT_NE(frame, nullptr);
    CPaintManagerUI& pm = frame->GetPaintManager();
    ASSERT_TRUE(PumpUntil([&] { return pm.GetPaintCount() > 0; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    const int maxX = GetSystemMetrics(SM_CXMAXTRACK);
    const int maxY = GetSystemMetrics(SM_CYMAXTRACK);
    // GetSystemMetrics returns 0 on failure, and the comparisons below would then mean nothing.
    ASSERT_GT(maxX, 0);
    // The three sizes come from separate attributes, 20000, 30000 and the largest int, so each
    // needs its own limit.
    for (const SIZE size : {pm.GetInitSize(), pm.GetMinInfo(), pm.GetMaxInfo()}) {
        EXPECT_LE(size.cx, maxX);
        EXPECT_LE(size.cy, maxY);
    }
    RECT window{};
    GetWindowRect(frame->GetHWND(), &window);
    EXPECT_LE(window.right - window.left, maxX);
    EXPECT_LE(window.bottom - window.top, maxY);
    ASSERT_EQ(pm.GetFontCount(), 1);
    EXPECT_EQ(pm.GetFontInfo(0)->size, CPaintManagerUI::kMaxFontSize);
    // The border fills the label, as any border at least half its height would.
    const TCapture capture = CaptureClient(frame->GetHWND());
    // The label covers (0,0) to (40,20). Its centre and the middles of its left and top edges must
    // be border red, while x = 45 lies five pixels to its right and shows the layout's background.
    // Captured pixels are compared without alpha.
    EXPECT_EQ(capture.At(20, 10), 0xFF0000u);
    EXPECT_EQ(capture.At(0, 10), 0xFF0000u);
    EXPECT_EQ(capture.At(20, 0), 0xFF0000u);
    EXPECT_EQ(capture.At(45, 10), 0x102030u);
    CloseFrame(frame);
}

TEST(HostileAttributes, SizesCountsAndFractionsAreLimitedToTheirMeaning)
{
    CPaintManagerUI manager;
    CDialogBuilder builder;
    std::unique_ptr<CControlUI> root(builder.Create(LR"(<Window><VerticalLayout>
        <Label name="wide" width="2147483647" height="-2147483648" bordersize="-5" minwidth="99999999"/>
        <Label name="placed" pos="-2147483648,0,2147483647,10" padding="99999,0,0,-99999"/>
        <Label name="floating" float="nan,inf,-3,1e308"/>
        <TileLayout name="tiles" columns="2000000000" childpadding="2000000000"><Label/><Label/></TileLayout>
        <ScrollBar name="bar" range="2147483647" value="2147483647" linesize="2147483647" thickness="-7"/>
        <Edit name="edit" maxchar="-1"/>
        <Combo name="combo" dropboxsize="2147483647,2147483647" itemheight="2147483647"/>
      </VerticalLayout></Window>)", nullptr, nullptr, &manager));
    ASSERT_NE(root, nullptr) << testing::PrintToString(std::wstring(builder.GetLastErrorMessage()));
    auto find = [&](const wchar_t* name) { return manager.FindSubControlByName(root.get(), name); };

    CControlUI* wide = find(L"wide");
    // Coordinates that are too large are cut to the limit, not dropped, so the label still has a
    // width.
    EXPECT_EQ(wide->GetFixedWidth(), kMaxSkinCoordinate);
    EXPECT_EQ(wide->GetFixedHeight(), 0) << "a negative height is ignored, as before";
    EXPECT_EQ(wide->GetBorderSize(), 0);
    EXPECT_EQ(wide->GetMinWidth(), kMaxSkinCoordinate);

    CControlUI* placed = find(L"placed");
    EXPECT_EQ(placed->GetFixedXY().cx, -kMaxSkinCoordinate);
    // The edges are limited before they are subtracted: limit - (-limit) gives twice the limit.
    // The raw values would differ by 4294967295, which does not fit an int.
    EXPECT_EQ(placed->GetFixedWidth(), 2 * kMaxSkinCoordinate);
    EXPECT_EQ(placed->GetPadding().left, kMaxSkinCoordinate);
    EXPECT_EQ(placed->GetPadding().bottom, -kMaxSkinCoordinate);

    const TPercentInfo percent = find(L"floating")->GetFloatPercent();
    // The fractions run from 0 to 1, so infinity and 1e308 end at 1 and -3 at 0. NaN becomes 0; it
    // needs care because every ordering comparison with it is false, and a plain range check can
    // let it through.
    EXPECT_EQ(percent.left, 0.0);
    EXPECT_EQ(percent.top, 1.0);
    EXPECT_EQ(percent.right, 0.0);
    EXPECT_EQ(percent.bottom, 1.0);

    auto* tiles = static_cast<CTileLayoutUI*>(find(L"tiles"));
    EXPECT_EQ(tiles->GetColumns(), kMaxSkinCoordinate);
    EXPECT_EQ(tiles->GetChildPadding(), kMaxSkinCoordinate);

    auto* bar = static_cast<CScrollBarUI*>(find(L"bar"));
    EXPECT_EQ(bar->GetScrollRange(), CScrollBarUI::kMaxScrollRange);
    // The position is limited to the range, so both end at the same maximum.
    EXPECT_EQ(bar->GetScrollPos(), CScrollBarUI::kMaxScrollRange);
    EXPECT_EQ(bar->GetLineSize(), kMaxSkinCoordinate);
    // A thickness below one becomes 1, unlike the border size, which may be 0.
    EXPECT_EQ(bar->GetThickness(), 1);
    // The bar already stands at its end and a line is as large as allowed, so the step must be
    // limited as well as the attributes.
    bar->LineDown();
    EXPECT_EQ(bar->GetScrollPos(), CScrollBarUI::kMaxScrollRange) << "a line past the end stops at the end";

    // The length is unsigned. Taken over unchecked, -1 would turn into 4294967295 characters.
    EXPECT_EQ(static_cast<CEditUI*>(find(L"edit"))->GetMaxChar(), 0u);
    auto* combo = static_cast<CComboUI*>(find(L"combo"));
    // The drop box is held to the same system limits as a window, while its item height has the
    // general coordinate limit.
    EXPECT_LE(combo->GetDropBoxSize().cx, GetSystemMetrics(SM_CXMAXTRACK));
    EXPECT_LE(combo->GetDropBoxSize().cy, GetSystemMetrics(SM_CYMAXTRACK));
    EXPECT_EQ(combo->GetListInfo().itemHeight, kMaxSkinCoordinate);
    CMenuElementUI item;
    item.SetAttribute(L"linesize", L"2147483647");
    EXPECT_EQ(item.GetLineSize(), kMaxSkinCoordinate);
}

TEST(HostileAttributes, ATileLayoutWithHugeCountsLaysItsChildrenOutWithinItself)
{
    auto frame = OpenFrame(LR"(<Window size="200,100"><VerticalLayout>
      <TileLayout name="tiles" columns="2000000000" childpadding="2000000000"><Label name="a"/><Label name="b"/></TileLayout>
    </VerticalLayout></Window>)");
    ASSERT_NE(frame, nullptr);
    const RECT& tiles = frame->Find<CControlUI>(L"tiles")->GetPos();
    for (const wchar_t* name : {L"a", L"b"}) {
        const RECT& rc = frame->Find<CControlUI>(name)->GetPos();
        EXPECT_GE(rc.left, tiles.left) << name;
        // A padding of 2000000000 taken from a width of at most 200 would go far below zero; the
        // layout must not turn that into a rectangle whose right edge lies left of its left edge.
        EXPECT_GE(rc.right, rc.left) << name;
        EXPECT_LE(rc.right - rc.left, tiles.right - tiles.left) << name;
    }
    CloseFrame(frame);
}

}  // namespace
