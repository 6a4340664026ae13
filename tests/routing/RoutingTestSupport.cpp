// See RoutingTestSupport.h.
#include "tests/routing/RoutingTestSupport.h"

#include <gtest/gtest.h>

#include <cwchar>

#include "toolkit/controls/COptionUI.h"
#include "toolkit/core/CContainerUI.h"
#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CImageData.h"
#include "toolkit/render/CMemoryDC.h"
#include "ui/controls/CMixerMatrixUI.h"

namespace routing_testing {

namespace {

LPARAM PointParam(POINT pt)
{
    // Mouse messages carry x and y as two signed 16-bit words. A coordinate left of or above the
    // client area, such as -5, travels as 0xFFFB and is read back as -5.
    return MAKELPARAM(static_cast<short>(pt.x), static_cast<short>(pt.y));
}

}  // namespace

void PressAt(HWND window, POINT pt)
{
    panel_testing::MoveTo(window, pt);
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, PointParam(pt));
}

void DragTo(HWND window, POINT pt)
{
    ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, PointParam(pt));
}

// The key state in wParam is 0 here, unlike in the press and the moves, because the left button is
// no longer down when WM_LBUTTONUP arrives.
void ReleaseAt(HWND window, POINT pt)
{
    ::SendMessageW(window, WM_LBUTTONUP, 0, PointParam(pt));
}

POINT Beside(const CControlUI* control)
{
    // A RECT's right edge is already outside the control, and two more pixels keep clear of it. A
    // control from (10, 40) to (30, 60) gives (32, 50).
    const RECT& rc = control->GetPos();
    return {rc.right + 2, (rc.top + rc.bottom) / 2};
}

void DragAndDrop(HWND window, const CControlUI* from, POINT to)
{
    // Each SendMessageW returns only after the window has handled the message, so the steps run
    // strictly in this order. The control is read again after the press and must still exist then,
    // while the target was fixed by the caller beforehand.
    PressAt(window, panel_testing::Centre(from));
    DragTo(window, Beside(from));
    DragTo(window, to);
    ReleaseAt(window, to);
}

POINT EmptyPartOf(const CNodeBoxUI* box)
{
    // Eight pixels in from the right edge, at mid-height. The point is free only as long as the
    // row's nodes do not reach that far.
    const RECT& rc = box->GetPos();
    return {rc.right - 8, (rc.top + rc.bottom) / 2};
}

CEndPointUI* EndPoint(MainFrame* frame, const wchar_t* name)
{
    CControlUI* control = frame->GetPaintManager().FindControl(name);
    // An unknown name gives nullptr instead of a crash, so the caller can assert on the result.
    return control != nullptr ? static_cast<CEndPointUI*>(control->GetInterface(L"EndPoint")) : nullptr;
}

CNodeBoxUI* Row(MainFrame* frame, int number)
{
    const std::wstring name = L"NB" + std::to_wstring(number);
    CControlUI* control = frame->GetPaintManager().FindControl(name.c_str());
    return control != nullptr ? static_cast<CNodeBoxUI*>(control->GetInterface(L"NodeBox")) : nullptr;
}

std::vector<CNodeUI*> NodesOf(const CNodeBoxUI* box)
{
    std::vector<CNodeUI*> nodes;
    // A null box fails the loop condition and yields an empty list, so a failed row lookup can be
    // passed straight in. The nodes keep the order they have in the row.
    for (int n = 0; box != nullptr && n < box->GetCount(); ++n) {
        CControlUI* item = box->GetItemAt(n);
        // The class name is compared first, so children of a row that are not nodes are skipped
        // and never cast.
        if (item != nullptr && std::wcscmp(item->GetClass(), L"NodeUI") == 0)
            nodes.push_back(static_cast<CNodeUI*>(item->GetInterface(L"Node")));
    }
    return nodes;
}

std::vector<std::wstring> TextsOf(const CNodeBoxUI* box)
{
    std::vector<std::wstring> texts;
    // The texts are copied into strings of their own and stay usable after the row has been
    // rebuilt and its nodes are gone.
    for (const CNodeUI* node : NodesOf(box)) texts.emplace_back(node->GetText().GetData());
    return texts;
}

std::vector<CControlUI*> Ghosts(MainFrame* frame, const wchar_t* className)
{
    std::vector<CControlUI*> ghosts;
    CControlUI* root = frame->GetPaintManager().GetRoot();
    auto* container = root != nullptr ? static_cast<CContainerUI*>(root->GetInterface(L"Container")) : nullptr;
    for (int n = 0; container != nullptr && n < container->GetCount(); ++n) {
        CControlUI* item = container->GetItemAt(n);
        // Only direct children of the root are examined. The float test separates the drag copies
        // from laid-out controls of the same class.
        if (item->IsFloat() && std::wcscmp(item->GetClass(), className) == 0) ghosts.push_back(item);
    }
    return ghosts;
}

void Settle(MainFrame* frame)
{
    // UpdateWindow has WM_PAINT handled at once instead of leaving it in the queue. The pumping
    // then gives the manager up to two seconds to finish pending updates; running out of time
    // fails the test but does not stop it.
    CPaintManagerUI& manager = frame->GetPaintManager();
    ::InvalidateRect(manager.GetPaintWindow(), nullptr, FALSE);
    ::UpdateWindow(manager.GetPaintWindow());
    EXPECT_TRUE(testing_support::PumpUntil([&] { return !manager.IsUpdateNeeded(); }, std::chrono::seconds(2)));
}

Pixels Render(MainFrame* frame)
{
    Pixels pixels;
    RECT client = {};
    ::GetClientRect(frame->GetPaintManager().GetPaintWindow(), &client);
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    pixels.width = client.right;
    pixels.height = client.bottom;
    DWORD* bits = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDib32(pixels.width, pixels.height, &bits));
    // On this early return, as on the next, the size is filled in but the data stays empty.
    if (!bitmap) return pixels;
    {
        // The inner block ends the memory DC before the pixels are read. GdiFlush completes any
        // batched drawing first, as GDI requires before a bitmap's bits are accessed directly.
        CMemoryDC dc(nullptr, bitmap.Get());
        if (dc.Get() == nullptr) return pixels;
        frame->GetPaintManager().PaintTo(dc.Get());
        ::GdiFlush();
    }
    const auto* source = reinterpret_cast<const std::uint32_t*>(bits);
    // The bits belong to the bitmap and are valid only while it exists, hence the copy. At 32 bits
    // a pixel the rows have no padding, so width times height values cover the picture.
    pixels.data.assign(source, source + static_cast<std::size_t>(pixels.width) * pixels.height);
    return pixels;
}

std::wstring ScreenshotPath(const wchar_t* fileName)
{
    wchar_t module[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    std::wstring folder(module);
    // The last backslash is kept: C:\build\tests\t.exe becomes C:\build\tests\, and the next step
    // makes it C:\build\tests\..\screenshots. An existing folder makes CreateDirectoryW fail,
    // which does no harm.
    folder.resize(folder.find_last_of(L'\\') + 1);
    folder += L"..\\screenshots";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\" + fileName;
}

void SetLink(HWND window, MainFrame* frame, const wchar_t* name, bool selected)
{
    auto* link = static_cast<COptionUI*>(frame->GetPaintManager().FindControl(name));
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(link, nullptr) << "no link " << name;
    // A click toggles the link, so it is sent only when the state differs; the check after it
    // proves that the click took effect.
    if (link->IsSelected() != selected) panel_testing::Click(window, link);
    ASSERT_EQ(link->IsSelected(), selected) << name;
}

void ClearGraph(MainFrame* frame, vqt7sim::SimControl& sim)
{
    for (unsigned list : {1u, 2u}) {
        const wchar_t* name = list == 1 ? L"mixer1" : L"mixer2";
        auto* mixer = static_cast<CMixerMatrixUI*>(frame->GetPaintManager().FindControl(name));
        ASSERT_NE(mixer, nullptr);
        for (unsigned i = 0; i < mixer->GetXCount(); ++i)
            for (unsigned o = 0; o < mixer->GetYCount(); ++o) frame->SetCrosspoint(i, o, 0, list);
    }
    for (const wchar_t* link : {L"stereo1_0", L"stereo1_1", L"stereo2_0", L"stereo2_1", L"stereo2_2"}) {
        auto* option = static_cast<COptionUI*>(frame->GetPaintManager().FindControl(link));
        // A link that the skin does not have is passed over. The state is set directly here,
        // without the mouse click SetLink uses.
        if (option != nullptr && option->IsSelected()) option->Selected(false);
    }
    frame->SelectStackView();
    Settle(frame);
    // Clearing the journal comes last, so that the crosspoint writes made above are not counted by
    // the next test.
    ASSERT_TRUE(sim.ClearJournal());
}

}  // namespace routing_testing
