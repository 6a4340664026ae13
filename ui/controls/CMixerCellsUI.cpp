// Shared mixer cell behaviour. Cell (column, row) lives at column + row x
// xcount, so changing the counts re-reads the same storage; the owner sets
// the counts before the levels.
#include "ui/controls/CMixerCellsUI.h"

#include <algorithm>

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
// Top of the level range: the limit for stored levels and wheel steps, and the level a press gives
// a silent cell.
constexpr unsigned kFullLevel = 100;
}

CMixerCellsUI::CMixerCellsUI(unsigned xcount, unsigned ycount) : m_xcount(xcount), m_ycount(ycount) {}

// Built anew on each call from the current rectangle and counts, so there is no cached geometry to
// refresh after a resize.
CellGrid CMixerCellsUI::Grid() const
{
    return CellGrid(controls::ToIntRect(m_rcItem), m_xcount, m_ycount);
}

unsigned CMixerCellsUI::GetCellLevel(unsigned column, unsigned row) const
{
    // Both indices need checking: with 12 columns, column 12 of row 0 would otherwise read index
    // 12, which is column 0 of row 1.
    if (column >= m_xcount || row >= m_ycount) return 0;
    // With 12 columns, cell (3, 2) is index 3 + 2 x 12 = 27. After a change to 10 columns, index
    // 27 is cell (7, 2).
    return m_cells[column + row * m_xcount];
}

// Sends no notification, so the owner can set levels without hearing back; OnPress and OnWheel
// notify for themselves. A level of 150 is stored as 100.
void CMixerCellsUI::SetCellLevel(unsigned column, unsigned row, unsigned level)
{
    if (column >= m_xcount || row >= m_ycount) return;
    m_cells[column + row * m_xcount] = std::min(level, kFullLevel);
    Invalidate();
}

void CMixerCellsUI::SetXCount(unsigned count)
{
    // A refused count leaves the old grid in place and causes no repaint.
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
    // A toggle: a silent cell goes to 100, while a cell at 1 or at 100 goes to 0. The former level
    // is not remembered.
    const unsigned level = GetCellLevel(cell->column, cell->row) == 0 ? kFullLevel : 0;
    SetCellLevel(cell->column, cell->row, level);
    // Sent after the level is stored, so a handler that calls GetCellLevel reads the new value.
    Notify(notify::kMixerChanged, controls::PackCell(*cell), level);
}

void CMixerCellsUI::OnWheel(bool towardsUser)
{
    // The wheel handler is given no position, so the last known mouse position picks the cell.
    const std::optional<Cell> cell = CellUnder(m_lastMouse);
    if (!cell) return;
    unsigned level = GetCellLevel(cell->column, cell->row);
    // The step changes the local copy; on a false result nothing is stored or sent.
    if (!controls::StepLevel(level, towardsUser, kFullLevel)) return;
    SetCellLevel(cell->column, cell->row, level);
    Notify(notify::kMixerChanged, controls::PackCell(*cell), level);
}

void CMixerCellsUI::PaintUnderCells(HDC, const CellGrid&) {}

void CMixerCellsUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    if (key == L"xcount") {
        // A negative number turns into a huge unsigned one and is left to the check in SetXCount.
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
    // Comes before the cell loop so that the images are drawn over whatever the derived class
    // paints here.
    PaintUnderCells(hdc, grid);

    for (unsigned i = 0; i < m_xcount; ++i) {
        for (unsigned j = 0; j < m_ycount; ++j) {
            const unsigned level = m_cells[i + j * m_xcount];
            // A silent cell gets neither image nor value, even under the mouse.
            if (level == 0) continue;
            const RECT cell = controls::ToRECT(grid.CellRect(i, j));
            const CStdString fade = CStdString::Formatted(L"fade='%u'", controls::FadeForLevel(level));
            CRenderEngine::DrawImageString(hdc, m_pManager->GetImageProvider(), cell, m_rcPaint, CellImage(i), fade);
            // PtInRect leaves out the right and bottom edges, so a point on the edge shared by two
            // cells counts for one of them.
            if (!::PtInRect(&cell, m_lastMouse)) continue;

            // Zero means "not set" here too, so a skin cannot choose it: such text comes out
            // white.
            if (m_textColor == 0) m_textColor = 0xFFFFFFFF;
            const POINT offset = CellTextOffset();
            ControlText text(hdc, m_pManager, m_font);
            // The offset moves the box without shrinking it: shifted by 3, it also ends 3 pixels
            // further right.
            const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(cell.left + offset.x),
                                        static_cast<Gdiplus::REAL>(cell.top + offset.y),
                                        static_cast<Gdiplus::REAL>(grid.CellWidth()),
                                        static_cast<Gdiplus::REAL>(grid.CellHeight()));
            text.Draw(CellText(level).c_str(), m_textColor, layout);
        }
    }
}
