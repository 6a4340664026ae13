// Popup of the combo box; see CComboWnd.h. The elements stay children of the
// box; while the popup is open they are placed in its rows and painted into
// it, so they keep their owner's look, fonts and images.
#include "toolkit/controls/CComboWnd.h"

#include <windowsx.h>

#include <algorithm>

#include "toolkit/controls/CComboUI.h"
#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CMemoryDC.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderEngine.h"

namespace {

// Runs the drop-down list of a combo box as a window of its own. Open sizes and places it from the
// owner's settings; after that OnMessage turns pointer, wheel and keys into changes of two
// numbers, the highlighted index and the first visible index, and Paint draws from them. The
// elements are read from the owner at each use, not copied, so indexes are checked against the
// current count. Once m_owner is null the row helpers act as for an empty list, and the window
// merely waits for its WM_CLOSE.
constexpr int kBorder = 1;

}  // namespace

CComboWnd::CComboWnd(CComboUI* owner) : m_owner(owner) {}

CComboWnd* CComboWnd::Open(CComboUI* owner)
{
    CPaintManagerUI* manager = owner->GetManager();
    if (manager == nullptr || manager->GetPaintWindow() == nullptr) return nullptr;
    auto* window = new CComboWnd(owner);
    const RECT& box = owner->GetPos();
    const SIZE dropSize = owner->GetScale().Scale(owner->GetDropBoxSize());
    const int width = dropSize.cx > 0 ? dropSize.cx : box.right - box.left;
    const int height = window->VisibleRows() * window->RowHeight() + 2 * kBorder;

    POINT below = {box.left, box.bottom};
    ::ClientToScreen(manager->GetPaintWindow(), &below);
    RECT rc = {below.x, below.y, below.x + width, below.y + height};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromPoint(below, MONITOR_DEFAULTTONEAREST), &monitor) &&
        rc.bottom > monitor.rcWork.bottom) {
        // No room below: open upwards from the top of the box.
        const int boxHeight = box.bottom - box.top;
        ::OffsetRect(&rc, 0, -(height + boxHeight));
    }
    if (window->Create(manager->GetPaintWindow(), nullptr, WS_POPUP | WS_CLIPSIBLINGS,
                       WS_EX_TOOLWINDOW | WS_EX_TOPMOST, rc) == nullptr) {
        delete window;
        return nullptr;
    }
    window->SetHot(owner->GetCurSel());
    window->EnsureVisible(owner->GetCurSel());
    ::ShowWindow(window->GetHWND(), SW_SHOW);
    ::SetFocus(window->GetHWND());
    return window;
}

void CComboWnd::Detach()
{
    // Must come before m_owner is cleared, because SetHot does nothing without an owner and the
    // element would stay highlighted.
    SetHot(-1);
    m_owner = nullptr;
    if (m_hWnd != nullptr) PostMessage(WM_CLOSE);
}

LPCTSTR CComboWnd::GetWindowClassName() const
{
    return L"VQT7ComboWnd";
}

int CComboWnd::ItemCount() const
{
    return m_owner != nullptr ? m_owner->GetCount() : 0;
}

int CComboWnd::RowHeight() const
{
    return m_owner != nullptr ? std::max(1, m_owner->GetScale().Scale(m_owner->GetListInfo().itemHeight)) : 1;
}

int CComboWnd::VisibleRows() const
{
    if (m_owner == nullptr) return 1;
    const int fit = std::max(1, static_cast<int>(m_owner->GetScale().Scale(m_owner->GetDropBoxSize().cy) - 2 * kBorder) / RowHeight());
    return std::clamp(ItemCount(), 1, fit);
}

// The row counts from the first visible one, not from the start of the list: with rows of 20, row
// 2 spans y 41 to 61.
RECT CComboWnd::RowRect(int row) const
{
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    const int top = kBorder + row * RowHeight();
    return {kBorder, top, client.right - kBorder, top + RowHeight()};
}

int CComboWnd::IndexAt(POINT pt) const
{
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    // Without the border test, y = 0 would give (0 - 1) / 20, which rounds to 0 and hits the first
    // row.
    if (!::PtInRect(&client, pt) || pt.y < kBorder) return -1;
    // With m_top 2 and rows of 20, y = 45 gives 2 + 44 / 20 = 4.
    const int index = m_top + (pt.y - kBorder) / RowHeight();
    return index < ItemCount() ? index : -1;
}

void CComboWnd::SetHot(int index)
{
    if (m_owner == nullptr) return;
    // An unchanged index that has fallen out of the list, because elements were removed, still
    // goes on to a repaint.
    if (index == m_hot && (index < 0 || index < ItemCount())) return;
    // The old element is switched off and then the new one on; an index without an element is
    // passed over.
    for (int i : {m_hot, index}) {
        CControlUI* control = m_owner->GetItemAt(i);
        auto* item = control != nullptr ? static_cast<IListItemUI*>(control->GetInterface(L"ListItem")) : nullptr;
        if (item != nullptr) item->SetHot(i == index);
    }
    m_hot = index;
    if (m_hWnd != nullptr) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CComboWnd::ScrollTo(int top)
{
    // With 12 elements and 9 visible rows the top stays within 0 to 3. The inner max keeps the
    // upper bound from going below 0.
    const int newTop = std::clamp(top, 0, std::max(0, ItemCount() - VisibleRows()));
    if (newTop == m_top) return;
    m_top = newTop;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CComboWnd::EnsureVisible(int index)
{
    if (index < 0) return;
    // Scrolls by the least amount: with 9 rows from top 0, index 10 moves the top to 10 - 9 + 1 =
    // 2.
    if (index < m_top) ScrollTo(index);
    else if (index >= m_top + VisibleRows()) ScrollTo(index - VisibleRows() + 1);
}

void CComboWnd::Choose(int index)
{
    // The close is posted, so the window still exists while SelectItem and the notification it
    // sends are running.
    PostMessage(WM_CLOSE);
    if (m_owner != nullptr && index >= 0 && index < ItemCount()) m_owner->SelectItem(index);
}

void CComboWnd::Paint(HDC hdc, const RECT& rcPaint)
{
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    // Painted off screen first, so the rows do not flicker.
    CGdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(hdc, client.right, client.bottom));
    CMemoryDC buffer(hdc, bitmap.Get());
    const HDC dc = buffer.Get();
    if (dc == nullptr) return;
    DWORD background = 0xFF202020;
    DWORD border = 0xFF505050;
    if (m_owner != nullptr) {
        // A colour of 0 means not set, and the next source is tried.
        if (m_owner->m_dropBkColor != 0) background = m_owner->m_dropBkColor;
        else if (m_owner->GetListInfo().bkColor != 0) background = m_owner->GetListInfo().bkColor;
        if (m_owner->m_dropBorderColor != 0) border = m_owner->m_dropBorderColor;
    }
    CRenderEngine::DrawColor(dc, client, background | 0xFF000000);
    for (int row = 0; row < VisibleRows(); ++row) {
        CControlUI* item = m_owner != nullptr ? m_owner->GetItemAt(m_top + row) : nullptr;
        if (item == nullptr) break;
        const RECT rc = RowRect(row);
        // The element takes popup client coordinates here. No invalidation is asked for, as this
        // already runs inside painting.
        item->SetPos(rc, false);
        item->DoPaint(dc, rc);
    }
    CRenderEngine::DrawRect(dc, client, kBorder, border);
    ::BitBlt(hdc, rcPaint.left, rcPaint.top, rcPaint.right - rcPaint.left, rcPaint.bottom - rcPaint.top, dc,
             rcPaint.left, rcPaint.top, SRCCOPY);
}

LRESULT CComboWnd::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        // Claims the background as erased; Paint fills the whole client area itself.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps = {};
        const HDC hdc = ::BeginPaint(m_hWnd, &ps);
        Paint(hdc, ps.rcPaint);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT: {
        RECT client = {};
        ::GetClientRect(m_hWnd, &client);
        Paint(reinterpret_cast<HDC>(wParam), client);
        return 0;
    }
    case WM_MOUSEMOVE: {
        const int index = IndexAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // Off the rows the last highlight stays, so Enter still has an element to choose.
        if (index >= 0) SetHot(index);
        return 0;
    }
    case WM_LBUTTONDOWN:
        return 0;
    case WM_LBUTTONUP: {
        const int index = IndexAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (index >= 0) Choose(index);
        return 0;
    }
    case WM_MOUSEWHEEL: {
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        // A wheel delta of 240 scrolls up 2 rows. A delta below one notch, such as 30, divides to
        // 0 and counts as one row in its direction.
        ScrollTo(m_top - (notches != 0 ? notches : (GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? -1 : 1)));
        return 0;
    }
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_UP:
            SetHot(std::max(0, m_hot - 1));
            EnsureVisible(m_hot);
            return 0;
        case VK_DOWN:
            // In an empty list this yields -1, which SetHot and EnsureVisible both accept.
            SetHot(std::min(ItemCount() - 1, m_hot + 1));
            EnsureVisible(m_hot);
            return 0;
        case VK_RETURN:
            Choose(m_hot);
            return 0;
        case VK_ESCAPE:
            PostMessage(WM_CLOSE);
            return 0;
        default:
            return 0;
        }
    case WM_KILLFOCUS:
        // Posted, so that the window is not destroyed in the middle of the focus change.
        PostMessage(WM_CLOSE);
        return 0;
    default:
        return CSelfDeletingWnd::OnMessage(msg, wParam, lParam);
    }
}

void CComboWnd::OnWindowGone()
{
    if (m_owner == nullptr) return;
    SetHot(-1);
    // The pointer is saved and cleared before the call, so anything the owner calls back here
    // finds the popup already detached.
    CComboUI* owner = m_owner;
    m_owner = nullptr;
    owner->OnDropWindowGone();
}
