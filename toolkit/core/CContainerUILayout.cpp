// The line layout shared by the vertical and the horizontal layout: one
// algorithm, with the axis along the line chosen by the caller.
#include "toolkit/core/CContainerUI.h"

#include <algorithm>

namespace {

// A view of sizes and rectangles along the line (main) and across it (cross).
struct TAxis {
    // Chosen once per layout call; with true the line runs along y, so Main reads heights and
    // Cross reads widths.
    bool vertical;

    LONG Main(SIZE s) const { return vertical ? s.cy : s.cx; }
    LONG Cross(SIZE s) const { return vertical ? s.cx : s.cy; }
    SIZE Make(LONG main, LONG cross) const { return vertical ? SIZE{cross, main} : SIZE{main, cross}; }
    LONG MainBefore(const RECT& r) const { return vertical ? r.top : r.left; }
    LONG MainAfter(const RECT& r) const { return vertical ? r.bottom : r.right; }
    LONG CrossBefore(const RECT& r) const { return vertical ? r.left : r.top; }
    LONG CrossAfter(const RECT& r) const { return vertical ? r.right : r.bottom; }
    // Limits in device pixels.
    LONG MinMain(const CControlUI* c) const { return c->GetScale().Scale(vertical ? c->GetMinHeight() : c->GetMinWidth()); }
    LONG MaxMain(const CControlUI* c) const { return c->GetScale().Scale(vertical ? c->GetMaxHeight() : c->GetMaxWidth()); }
    LONG MinCross(const CControlUI* c) const { return c->GetScale().Scale(vertical ? c->GetMinWidth() : c->GetMinHeight()); }
    LONG MaxCross(const CControlUI* c) const { return c->GetScale().Scale(vertical ? c->GetMaxWidth() : c->GetMaxHeight()); }
    RECT Place(LONG mainStart, LONG crossStart, SIZE size) const
    {
        return vertical ? RECT{crossStart, mainStart, crossStart + size.cx, mainStart + size.cy}
                        : RECT{mainStart, crossStart, mainStart + size.cx, crossStart + size.cy};
    }
};

// Raises the upper limit to the lower one first, because std::clamp is undefined when low exceeds
// high. The minimum therefore wins over a smaller maximum: Clamp(50, 80, 60) returns 80.
LONG Clamp(LONG value, LONG low, LONG high)
{
    return std::clamp(value, low, std::max(low, high));
}

}  // namespace

void CContainerUI::LayOutLine(RECT rc, bool vertical, bool needInvalidate)
{
    CControlUI::SetPos(rc, needInvalidate);
    const TAxis axis{vertical};
    const RECT inner = GetInnerRect();
    const SIZE available = {inner.right - inner.left, inner.bottom - inner.top};
    const LONG childPadding = GetScale().Scale(m_childPadding);

    // First pass: what the fixed children take and how many share the rest.
    LONG adjustables = 0;
    LONG fixedTotal = 0;
    LONG placed = 0;
    for (const auto& item : m_items) {
        CControlUI* child = item.get();
        if (!child->IsVisible() || child->IsFloat()) continue;
        const LONG main = axis.Main(child->EstimateSize(available));
        const RECT padding = child->GetScale().Scale(child->GetPadding());
        if (main == 0) ++adjustables;
        else fixedTotal += Clamp(main, axis.MinMain(child), axis.MaxMain(child));
        fixedTotal += axis.MainBefore(padding) + axis.MainAfter(padding);
        ++placed;
    }
    if (placed > 1) fixedTotal += (placed - 1) * childPadding;
    const LONG room = axis.Main(available) - fixedTotal;
    const LONG share = adjustables > 0 ? std::max<LONG>(0, room / adjustables) : 0;
    const LONG leftover = adjustables > 0 ? std::max<LONG>(0, room - share * adjustables) : 0;

    // Second pass: place them one after the other.
    const SIZE scroll = GetScrollPos();
    LONG position = axis.MainBefore(inner) - axis.Main(scroll);
    LONG adjusted = 0;
    LONG required = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* child = m_items[static_cast<size_t>(i)].get();
        if (!child->IsVisible()) continue;
        if (child->IsFloat()) {
            SetFloatPos(i);
            continue;
        }
        const RECT padding = child->GetScale().Scale(child->GetPadding());
        const SIZE estimate = child->EstimateSize(available);
        LONG main = axis.Main(estimate);
        if (main == 0) {
            ++adjusted;
            main = share + (adjusted == adjustables ? leftover : 0);
        }
        main = Clamp(main, axis.MinMain(child), axis.MaxMain(child));
        LONG cross = axis.Cross(estimate);
        if (cross == 0) cross = axis.Cross(available) - axis.CrossBefore(padding) - axis.CrossAfter(padding);
        cross = Clamp(cross, axis.MinCross(child), axis.MaxCross(child));
        const RECT placedRect = axis.Place(position + axis.MainBefore(padding),
                                           axis.CrossBefore(inner) + axis.CrossBefore(padding), axis.Make(main, cross));
        child->SetPos(placedRect, needInvalidate);
        position += main + axis.MainBefore(padding) + axis.MainAfter(padding) + childPadding;
        required = position + axis.Main(scroll) - axis.MainBefore(inner) - childPadding;
    }
    if (vertical) ProcessScrollBar(rc, 0, required);
    else ProcessScrollBar(rc, required, 0);
}
