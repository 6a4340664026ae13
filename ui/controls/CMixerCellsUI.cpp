// Shared mixer cell behaviour. Cell (column, row) lives at column + row x
// xcount, so changing the counts re-reads the same storage; the owner sets
// the counts before the levels.
#include "ui/controls/CMixerCellsUI.h"

#include <algorithm>

#include "toolkit/CPaintManagerUI.h"
#include "toolkit/CRenderEngine.h"
#include "toolkit/UIColor.h"
#include "toolkit/UIParse.h"
#include "ui/controls/ControlNotify.h"
#include "ui/controls/ControlText.h"
#include "ui/controls/LevelArithmetic.h"
#include "ui/controls/WinGeometry.h"

using controls::Cell;
using controls::CellGrid;

namespace {
constexpr unsigned kFullLevel = 100;
}

CMixerCellsUI::CMixerCellsUI(unsigned xcount, unsigned ycount) : m_xcount(xcount), m_ycount(ycount) {}

CellGrid CMixerCellsUI::Grid() const
{
    return CellGrid(controls::ToIntRect(m_rcItem), m_xcount, m_ycount);
}

bool CMixerCellsUI::Activate()
{
    if (!CControlUI::Activate()) return false;
    Notify(UiNotify::kClick, 0, 0);
    return true;
}

void CMixerCellsUI::SetEnabled(bool enabled)
{
    CControlUI::SetEnabled(enabled);
    if (!IsEnabled()) m_buttonState = 0;
}

unsigned CMixerCellsUI::GetCellLevel(unsigned column, unsigned row) const
{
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

void CMixerCellsUI::Notify(LPCTSTR type, WPARAM wParam, LPARAM lParam)
{
    if (m_pManager != nullptr) m_pManager->SendNotify(this, type, wParam, lParam);
}

void CMixerCellsUI::Press(POINT pt)
{
    const std::optional<Cell> cell = CellUnder(pt);
    if (!cell) return;
    const unsigned level = GetCellLevel(cell->column, cell->row) == 0 ? kFullLevel : 0;
    SetCellLevel(cell->column, cell->row, level);
    Notify(notify::kMixerChanged, controls::PackCell(*cell), level);
}

void CMixerCellsUI::WheelStep(bool towardsUser)
{
    const std::optional<Cell> cell = CellUnder(m_lastMouse);
    if (!cell) return;
    unsigned level = GetCellLevel(cell->column, cell->row);
    if (!controls::StepLevel(level, towardsUser, kFullLevel)) return;
    SetCellLevel(cell->column, cell->row, level);
    Notify(notify::kMixerChanged, controls::PackCell(*cell), level);
}

void CMixerCellsUI::OnPointerMoved(POINT, bool) {}

void CMixerCellsUI::OnPointerLeft() {}

void CMixerCellsUI::PaintUnderCells(HDC, const CellGrid&) {}

void CMixerCellsUI::DoEvent(TEventUI& event)
{
    if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
        if (m_pParent != nullptr) m_pParent->DoEvent(event);
        else CControlUI::DoEvent(event);
        return;
    }
    const bool inside = ::PtInRect(&m_rcItem, event.ptMouse) != FALSE;
    switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
        Invalidate();
        CControlUI::DoEvent(event);
        return;
    case UIEVENT_MOUSEMOVE:
        m_lastMouse = event.ptMouse;
        if ((m_buttonState & UISTATE_CAPTURED) != 0) {
            if (inside) m_buttonState |= UISTATE_PUSHED;
            else m_buttonState &= ~UISTATE_PUSHED;
        }
        OnPointerMoved(event.ptMouse, inside);
        Invalidate();
        return;
    case UIEVENT_MOUSELEAVE:
        if (IsEnabled()) {
            m_buttonState &= ~UISTATE_HOT;
            Invalidate();
        }
        OnPointerLeft();
        return;
    case UIEVENT_MOUSEENTER:
        if (IsEnabled()) {
            m_buttonState |= UISTATE_HOT;
            Invalidate();
        }
        return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (inside && IsEnabled()) {
            Press(event.ptMouse);
            m_buttonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
        }
        return;
    case UIEVENT_BUTTONUP:
        if ((m_buttonState & UISTATE_CAPTURED) != 0) {
            if (inside) Activate();
            m_buttonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
            Invalidate();
        }
        return;
    case UIEVENT_SCROLLWHEEL:
        if (::PtInRect(&m_rcItem, m_lastMouse) && IsEnabled()) WheelStep(event.wParam == 1);
        return;
    default:
        CControlUI::DoEvent(event);
        return;
    }
}

void CMixerCellsUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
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
            if (level == 0) continue;
            const RECT cell = controls::ToRECT(grid.CellRect(i, j));
            const CStdString fade = CStdString::Formatted(L"fade='%u'", controls::FadeForLevel(level));
            CRenderEngine::DrawImageString(hdc, m_pManager->GetImageProvider(), cell, m_rcPaint, CellImage(i), fade);
            if (!::PtInRect(&cell, m_lastMouse)) continue;

            if (m_textColor == 0) m_textColor = 0xFFFFFFFF;
            const POINT offset = CellTextOffset();
            ControlText text(hdc, m_pManager, m_font);
            const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(cell.left + offset.x),
                                        static_cast<Gdiplus::REAL>(cell.top + offset.y),
                                        static_cast<Gdiplus::REAL>(grid.CellWidth()),
                                        static_cast<Gdiplus::REAL>(grid.CellHeight()));
            text.Draw(CellText(level).c_str(), m_textColor, layout);
        }
    }
}
