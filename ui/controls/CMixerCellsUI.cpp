// Shared mixer cell behaviour. Cell (column, row) lives at column + row x
// xcount, so changing the counts re-reads the same storage; the owner sets
// the counts before the levels.
#include "ui/controls/CMixerCellsUI.h"
#include "ui/controls/AccessNames.h"

#include <algorithm>

#include "toolkit/core/CFocusNavigator.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"
#include "ui/controls/ControlNotify.h"
#include "ui/controls/ControlText.h"
#include "ui/controls/LevelArithmetic.h"
#include "ui/controls/WinGeometry.h"

using controls::Cell;
using controls::CellGrid;

namespace {
// Turns presses, wheel notches, keys and accessibility actions into cell levels from 0 to 100, and
// paints the cells above zero. The pointer finds its cell through CellUnder, the keyboard through
// m_cursor. Either way SetCellLevel clamps, stores and repaints, and the caller then sends
// kMixerChanged with the packed cell and the new level; a level set by the owner sends nothing.
// Grid is built anew on each call, so painting, focus and accessibility agree on where a cell
// lies.
constexpr unsigned kFullLevel = 100;
}

CMixerCellsUI::CMixerCellsUI(unsigned xcount, unsigned ycount) : m_xcount(xcount), m_ycount(ycount) {}

CellGrid CMixerCellsUI::Grid() const
{
    return CellGrid(controls::ToIntRect(m_rcItem), m_xcount, m_ycount, GetScale().GetFactor());
}

unsigned CMixerCellsUI::GetCellLevel(unsigned column, unsigned row) const
{
    // Each coordinate is checked by itself because the flat index would hide a bad column: with 8
    // columns, column 9 of row 0 gives index 9, which is column 1 of row 1.
    if (column >= m_xcount || row >= m_ycount) return 0;
    return m_cells[column + row * m_xcount];
}

void CMixerCellsUI::SetCellLevel(unsigned column, unsigned row, unsigned level)
{
    if (column >= m_xcount || row >= m_ycount) return;
    m_cells[column + row * m_xcount] = std::min(level, kFullLevel);
    Invalidate();
}

void CMixerCellsUI::SetXCount(unsigned count)
{
    if (!controls::IsValidCellCount(count)) return;
    m_xcount = count;
    Invalidate();
}

void CMixerCellsUI::SetYCount(unsigned count)
{
    if (!controls::IsValidCellCount(count)) return;
    m_ycount = count;
    Invalidate();
}

void CMixerCellsUI::OnPress(POINT pt)
{
    const std::optional<Cell> cell = CellUnder(pt);
    if (!cell) return;
    // The keyboard cursor follows the press, so the arrow keys go on from the clicked cell.
    m_cursor = *cell;
    ToggleCell(*cell);
}

void CMixerCellsUI::ToggleCell(const Cell& cell)
{
    // Any level above zero counts as on and is not remembered: 37 goes to 0, and the next toggle
    // gives 100.
    const unsigned level = GetCellLevel(cell.column, cell.row) == 0 ? kFullLevel : 0;
    SetCellLevel(cell.column, cell.row, level);
    Notify(notify::kMixerChanged, controls::PackCell(cell), level);
}

void CMixerCellsUI::OnWheel(bool towardsUser)
{
    // ShowCursor writes this position too, so after a key the wheel can act on the cursor's cell
    // without the mouse being there.
    const std::optional<Cell> cell = CellUnder(m_lastMouse);
    if (!cell) return;
    unsigned level = GetCellLevel(cell->column, cell->row);
    if (!controls::StepLevel(level, towardsUser, kFullLevel)) return;
    SetCellLevel(cell->column, cell->row, level);
    Notify(notify::kMixerChanged, controls::PackCell(*cell), level);
}

RECT CMixerCellsUI::GetFocusRect() const
{
    const CellGrid grid = Grid();
    // The counts can shrink while the cursor stays where it was until the next key; the whole
    // control then stands in for the cell.
    if (grid.IsEmpty() || m_cursor.column >= m_xcount || m_cursor.row >= m_ycount) return m_rcItem;
    return controls::ToRECT(grid.CellRect(m_cursor.column, m_cursor.row));
}

void CMixerCellsUI::ShowCursor()
{
    const RECT cell = GetFocusRect();
    const POINT centre = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    // Puts the remembered mouse position in the cursor's cell: PaintStatusImage writes the value
    // only in the cell holding that point, so keyboard users see it as well.
    m_lastMouse = centre;
    OnPointerMoved(centre, true);
    Invalidate();
    if (m_pManager != nullptr) m_pManager->GetFocusNavigator().FocusRectChanged(this);
}

void CMixerCellsUI::OnFocus(bool focused)
{
    // Only a focus that came by keyboard moves the marks off the mouse's cell.
    if (focused && m_pManager != nullptr && m_pManager->GetFocusNavigator().Ring().IsShown()) ShowCursor();
}

void CMixerCellsUI::ChangeCursorCell(long long level)
{
    // The level comes in signed so that a step below zero is caught: Page Down at 5 gives -5,
    // which becomes 0. A second one changes nothing and sends nothing.
    const auto limited = static_cast<unsigned>(std::clamp<long long>(level, 0, kFullLevel));
    if (limited == GetCellLevel(m_cursor.column, m_cursor.row)) return;
    SetCellLevel(m_cursor.column, m_cursor.row, limited);
    Notify(notify::kMixerChanged, controls::PackCell(m_cursor), limited);
}

bool CMixerCellsUI::OnKey(WPARAM key)
{
    // Counts may have shrunk under the cursor.
    m_cursor.column = std::min(m_cursor.column, m_xcount - 1);
    // Relies on counts of at least one, since 0 - 1 would wrap and limit nothing. The level is
    // read after this, as a cell outside the counts reads as 0.
    m_cursor.row = std::min(m_cursor.row, m_ycount - 1);
    const long long level = GetCellLevel(m_cursor.column, m_cursor.row);
    switch (key) {
    case VK_LEFT:
        if (m_cursor.column > 0) --m_cursor.column;
        break;
    case VK_RIGHT:
        if (m_cursor.column + 1 < m_xcount) ++m_cursor.column;
        break;
    case VK_UP:
        if (m_cursor.row > 0) --m_cursor.row;
        break;
    case VK_DOWN:
        if (m_cursor.row + 1 < m_ycount) ++m_cursor.row;
        break;
    case VK_ADD:
    case VK_OEM_PLUS: ChangeCursorCell(level + 1); break;
    case VK_SUBTRACT:
    case VK_OEM_MINUS: ChangeCursorCell(level - 1); break;
    case VK_PRIOR: ChangeCursorCell(level + 10); break;
    case VK_NEXT: ChangeCursorCell(level - 10); break;
    case VK_HOME: ChangeCursorCell(0); break;
    case VK_END: ChangeCursorCell(kFullLevel); break;
    case VK_DELETE: ChangeCursorCell(0); break;
    default: return false;
    }
    // Runs for every handled key, even an arrow at the edge or a level already at its end, so the
    // marks come to the cursor's cell. Other keys have returned false by now.
    ShowCursor();
    return true;
}

void CMixerCellsUI::PaintUnderCells(HDC, const CellGrid&) {}

void CMixerCellsUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    if (wcscmp(name, L"sourcegroup") == 0) {
        m_sourceGroup = ParseInt(value);
        return;
    }
    const CStdString key(name);
    if (key == L"xcount") {
        SetXCount(static_cast<unsigned>(ParseInt(value)));
    } else if (key == L"ycount") {
        SetYCount(static_cast<unsigned>(ParseInt(value)));
    } else if (key == L"textcolor") {
        (void)ParseColorString(value, &m_textColor);
    } else if (key == L"font") {
        m_font = ParseInt(value);
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

void CMixerCellsUI::PaintStatusImage(HDC hdc)
{
    const CellGrid grid = Grid();
    if (grid.IsEmpty() || m_pManager == nullptr) return;
    PaintUnderCells(hdc, grid);

    for (unsigned i = 0; i < m_xcount; ++i) {
        for (unsigned j = 0; j < m_ycount; ++j) {
            const unsigned level = m_cells[i + j * m_xcount];
            // A cell at zero gets neither image nor text, even under the mouse; what was painted
            // beneath it stays visible.
            if (level == 0) continue;
            const RECT cell = controls::ToRECT(grid.CellRect(i, j));
            const CStdString fade = CStdString::Formatted(L"fade='%u'", controls::FadeForLevel(level));
            CRenderEngine::DrawImageString(hdc, m_pManager->GetImageProvider(), cell, m_rcPaint, CellImage(i), fade);
            // PtInRect leaves out the right and bottom edges, so a point on the border of two
            // touching cells belongs to one of them.
            if (!::PtInRect(&cell, m_lastMouse)) continue;

            // Zero stands for a colour not set and becomes opaque white.
            if (m_textColor == 0) m_textColor = 0xFFFFFFFF;
            const POINT offset = GetScale().Scale(CellTextOffset());
            ControlText text(hdc, m_pManager, m_font);
            const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(cell.left + offset.x),
                                        static_cast<Gdiplus::REAL>(cell.top + offset.y),
                                        static_cast<Gdiplus::REAL>(grid.CellWidth()),
                                        static_cast<Gdiplus::REAL>(grid.CellHeight()));
            text.Draw(CellText(level).c_str(), m_textColor, layout);
        }
    }
}

void CMixerCellsUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part == 0) {
        info.role = ROLE_SYSTEM_TABLE;
        for (unsigned row = 0; row < m_ycount; ++row) info.parts.push_back(RowPart(row));
        return;
    }
    // A part holds row + 1 above the low byte and column + 1 in it: 0x0203 is row 1, column 2. A
    // low byte of 0 means the whole row; its column wraps to a huge number, so isRow must be
    // tested before the column's range.
    const unsigned row = (static_cast<unsigned>(part) >> 8) - 1;
    const unsigned column = (static_cast<unsigned>(part) & 0xFF) - 1;
    const bool isRow = (part & 0xFF) == 0;
    if (row >= m_ycount || (!isRow && column >= m_xcount)) return;
    const CellGrid grid = Grid();
    auto place = [&](unsigned firstColumn, unsigned lastColumn) {
        // A grid too small for its cells (a hidden view not laid out yet) puts them nowhere.
        if (grid.IsEmpty()) return RECT{m_rcItem.left, m_rcItem.top, m_rcItem.left, m_rcItem.top};
        const controls::IntRect first = grid.CellRect(firstColumn, row);
        const controls::IntRect last = grid.CellRect(lastColumn, row);
        return RECT{first.left, first.top, last.right, last.bottom};
    };
    const CStdString destination = controls::DestinationName(static_cast<int>(row));
    if (isRow) {
        info.role = ROLE_SYSTEM_ROW;
        info.name = destination;
        info.location = place(0, m_xcount - 1);
        // The table lists rows and each row lists its cells, numbered as decoded above.
        for (unsigned c = 0; c < m_xcount; ++c) info.parts.push_back(CellPart(c, row));
        return;
    }
    info.role = ROLE_SYSTEM_CELL;
    info.name = controls::CellName(controls::SourceName(m_sourceGroup, static_cast<int>(column)), destination);
    info.value = controls::PercentText(GetCellLevel(column, row));
    info.defaultAction = L"Toggle";
    info.location = place(column, column);
}

bool CMixerCellsUI::DoAccessAction(int part)
{
    const unsigned row = (static_cast<unsigned>(part) >> 8) - 1;
    const unsigned column = (static_cast<unsigned>(part) & 0xFF) - 1;
    // Rows have no action of their own, and a disabled control refuses. Otherwise the cell toggles
    // and notifies as it does on a press.
    if (part <= 0 || (part & 0xFF) == 0 || row >= m_ycount || column >= m_xcount || !IsEnabled()) return false;
    m_cursor = {column, row};
    ToggleCell({column, row});
    return true;
}
