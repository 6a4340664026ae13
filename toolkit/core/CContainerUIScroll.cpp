// Container scrolling: the scroll bars a skin asks for, their range from what
// the layout reports, moving the children by the scroll position, the wheel
// over the container and its children, and painting and hit-testing the bars
// above the children.
#include "toolkit/core/CContainerUI.h"

#include <algorithm>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/core/CScrollBarUI.h"

// Brings each bar in line with its flag: a wanted bar is created once and kept on later calls, an
// unwanted one is destroyed together with its position.
void CContainerUI::EnableScrollBar(bool vertical, bool horizontal)
{
    const auto make = [this](bool wanted, std::unique_ptr<CScrollBarUI>& bar, bool horizontalBar) {
        if (wanted && bar == nullptr) {
            bar = std::make_unique<CScrollBarUI>();
            bar->SetHorizontal(horizontalBar);
            bar->SetOwner(this);
            // Stays hidden until ProcessScrollBar finds that the children need more than the
            // available room.
            bar->SetVisible(false);
            bar->SetManager(m_pManager, this, false);
        } else if (!wanted && bar != nullptr) {
            // The manager has to drop its references while the bar still exists, since the reset
            // below frees it.
            if (m_pManager != nullptr) m_pManager->ForgetControl(bar.get());
            bar.reset();
        }
    };
    make(vertical, m_verticalScrollBar, false);
    make(horizontal, m_horizontalScrollBar, true);
    NeedUpdate();
}

// A missing bar counts as position 0, so layouts can subtract the result without checking which
// bars exist.
SIZE CContainerUI::GetScrollPos() const
{
    return {m_horizontalScrollBar != nullptr ? m_horizontalScrollBar->GetScrollPos() : 0,
            m_verticalScrollBar != nullptr ? m_verticalScrollBar->GetScrollPos() : 0};
}

SIZE CContainerUI::GetScrollRange() const
{
    return {m_horizontalScrollBar != nullptr ? m_horizontalScrollBar->GetScrollRange() : 0,
            m_verticalScrollBar != nullptr ? m_verticalScrollBar->GetScrollRange() : 0};
}

// Each branch moves one bar and returns, so the layout at the end runs only when the position
// matches the bars. The part of the position that belongs to a missing bar is ignored.
void CContainerUI::SetScrollPos(SIZE pos)
{
    // The bars clamp the position and call back here when they move; the
    // children follow once both bars agree.
    if (m_verticalScrollBar != nullptr && m_verticalScrollBar->GetScrollPos() != pos.cy) {
        m_verticalScrollBar->SetScrollPos(pos.cy);
        return;
    }
    if (m_horizontalScrollBar != nullptr && m_horizontalScrollBar->GetScrollPos() != pos.cx) {
        m_horizontalScrollBar->SetScrollPos(pos.cx);
        return;
    }
    // Setting the same rectangle again reruns the layout, which reads the new scroll position. The
    // base SetPos repaints only when the rectangle changes, hence the separate Invalidate.
    SetPos(m_rcItem, true);
    Invalidate();
}

void CContainerUI::ProcessScrollBar(RECT rc, int cxRequired, int cyRequired)
{
    bool changed = false;
    const auto place = [&changed](CScrollBarUI* bar, int required, int available, const RECT& where) {
        if (bar == nullptr) return;
        const int range = std::max(0, required - available);
        const bool show = range > 0;
        if (show != bar->IsVisible()) {
            bar->SetVisible(show);
            changed = true;
        }
        const int before = bar->GetScrollPos();
        bar->SetScrollRange(range);
        if (bar->GetScrollPos() != before) changed = true;
        if (show) bar->SetPos(where, true);
    };
    const int vThickness = m_verticalScrollBar != nullptr && m_verticalScrollBar->IsVisible()
                               ? m_verticalScrollBar->GetThickness()
                               : 0;
    const int hThickness = m_horizontalScrollBar != nullptr && m_horizontalScrollBar->IsVisible()
                               ? m_horizontalScrollBar->GetThickness()
                               : 0;
    const RECT inset = GetScale().Scale(m_rcInset);
    const RECT inner = {rc.left + inset.left, rc.top + inset.top, rc.right - inset.right, rc.bottom - inset.bottom};
    if (m_verticalScrollBar != nullptr) {
        const int thickness = m_verticalScrollBar->GetThickness();
        place(m_verticalScrollBar.get(), cyRequired, inner.bottom - inner.top - hThickness,
              {inner.right - thickness, inner.top, inner.right, inner.bottom - hThickness});
    }
    if (m_horizontalScrollBar != nullptr) {
        const int thickness = m_horizontalScrollBar->GetThickness();
        place(m_horizontalScrollBar.get(), cxRequired, inner.right - inner.left - vThickness,
              {inner.left, inner.bottom - thickness, inner.right - vThickness, inner.bottom});
    }
    // A bar that came or went changes the room the children have, and a
    // clamped position moves them: lay out again.
    if (changed) NeedUpdate();
}

void CContainerUI::DoEvent(TEventUI& event)
{
    // The vertical bar takes the wheel first and the horizontal one stands in when it is missing
    // or hidden. With no visible bar the event goes to the base class, which hands it to the
    // parent, so an outer container can scroll instead.
    if (event.Type == UIEVENT_SCROLLWHEEL) {
        CScrollBarUI* bar = m_verticalScrollBar.get();
        if (bar == nullptr || !bar->IsVisible()) bar = m_horizontalScrollBar.get();
        if (bar != nullptr && !bar->IsVisible()) bar = nullptr;
        if (bar != nullptr) {
            bar->DoEvent(event);
            return;
        }
    }
    CControlUI::DoEvent(event);
}

// The bars are not in m_items, so a search through the children doesn't reach them.
CControlUI* CContainerUI::FindScrollBar(FINDCONTROLPROC proc, LPVOID data, UINT flags)
{
    for (CScrollBarUI* bar : {m_verticalScrollBar.get(), m_horizontalScrollBar.get()}) {
        if (bar == nullptr) continue;
        // A hidden bar must not catch the mouse, but searches without the hit-test flag still
        // consider it.
        if ((flags & UIFIND_HITTEST) != 0 && !bar->IsVisible()) continue;
        if (CControlUI* found = bar->FindControl(proc, data, flags)) return found;
    }
    return nullptr;
}

void CContainerUI::PaintScrollBars(HDC hdc, const RECT& rcPaint)
{
    for (CScrollBarUI* bar : {m_verticalScrollBar.get(), m_horizontalScrollBar.get()}) {
        if (bar != nullptr && bar->IsVisible()) bar->DoPaint(hdc, rcPaint);
    }
}
