// Grid layout; see CTileLayoutUI.h.
#include "toolkit/layout/CTileLayoutUI.h"

#include <algorithm>

#include "toolkit/base/UIParse.h"

// Places the visible, non-floating children in a running grid. SetPos moves a cursor (x, y,
// column) cell by cell, wraps it when a row is full and hands the total height to the scroll bar.
// The cell width is fixed for the whole pass but the height may differ per child, so a row is as
// tall as its tallest cell.
LPCTSTR CTileLayoutUI::GetClass() const
{
    return L"TileLayoutUI";
}

LPVOID CTileLayoutUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"TileLayout") == 0) return static_cast<CTileLayoutUI*>(this);
    return CContainerUI::GetInterface(name);
}

void CTileLayoutUI::SetColumns(int columns)
{
    // SetPos divides by m_columns, so a count below 1 must not be stored.
    if (columns <= 0 || columns == m_columns) return;
    m_columns = columns;
    NeedUpdate();
}

void CTileLayoutUI::SetItemSize(SIZE size)
{
    m_itemSize = size;
    NeedUpdate();
}

void CTileLayoutUI::SetPos(RECT rc, bool needInvalidate)
{
    CControlUI::SetPos(rc, needInvalidate);
    const RECT inner = GetInnerRect();
    const int innerWidth = inner.right - inner.left;
    const CDpiScale& scale = GetScale();
    const SIZE itemSize = scale.Scale(m_itemSize);
    const int childPadding = scale.Scale(m_childPadding);
    const int cellWidth = itemSize.cx > 0 ? itemSize.cx
                                          : std::max(0, (innerWidth - (m_columns - 1) * childPadding) / m_columns);
    int column = 0;
    int x = inner.left;
    const int top = inner.top - GetScrollPos().cy;
    int y = top;
    int rowHeight = 0;
    int required = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* child = GetItemAt(i);
        if (!child->IsVisible()) continue;
        if (child->IsFloat()) {
            SetFloatPos(i);
            continue;
        }
        const RECT padding = scale.Scale(child->GetPadding());
        int cellHeight = itemSize.cy;
        if (cellHeight <= 0) cellHeight = child->EstimateSize({cellWidth, inner.bottom - inner.top}).cy;
        if (cellHeight <= 0) cellHeight = cellWidth;
        const RECT cell = {x + padding.left, y + padding.top, x + cellWidth - padding.right,
                           y + cellHeight - padding.bottom};
        child->SetPos(cell, needInvalidate);
        rowHeight = std::max(rowHeight, cellHeight);
        required = y + rowHeight - top;
        if (++column == m_columns) {
            column = 0;
            x = inner.left;
            y += rowHeight + childPadding;
            rowHeight = 0;
        } else {
            x += cellWidth + childPadding;
        }
    }
    ProcessScrollBar(rc, 0, required);
}

void CTileLayoutUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    SIZE size = {};
    if (wcscmp(name, L"columns") == 0) SetColumns(ParseIntInRange(value, 0, kMaxSkinCoordinate));
    else if (wcscmp(name, L"itemsize") == 0) {
        if (ParseSize(value, &size)) SetItemSize(size);
    } else {
        CContainerUI::SetAttribute(name, value);
    }
}
