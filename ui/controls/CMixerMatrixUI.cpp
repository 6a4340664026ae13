// The mixer matrix: one cell image, hit testing with a dead band along the
// grid lines (so that a pointer resting on a line does not flicker between
// two cells), hover reporting and the cross-hair.
#include "ui/controls/CMixerMatrixUI.h"

#include <cwchar>

#include "toolkit/render/CRenderEngine.h"
#include "ui/controls/ControlNotify.h"
#include "ui/controls/LevelArithmetic.h"
#include "ui/controls/WinGeometry.h"

// Supplies the matrix's answers to the hooks of the shared mixer code, starting from 10 columns by
// 16 rows, the size the cross-hair limits assume. A mouse move is recorded in m_lastMouse by the
// base class, reported from here as a highlight, and followed by a redraw that turns the same
// position into cross-hair bands beneath the cells.
CMixerMatrixUI::CMixerMatrixUI() : CMixerCellsUI(10, 16) {}

LPCTSTR CMixerMatrixUI::GetClass() const
{
    return L"MixerMatrixUI";
}

LPVOID CMixerMatrixUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"MixerMatrix") == 0) return static_cast<CMixerMatrixUI*>(this);
    return CControlUI::GetInterface(name);
}

void CMixerMatrixUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    if (wcscmp(name, L"image") == 0) {
        m_image = value;
        Invalidate();
        return;
    }
    CMixerCellsUI::SetAttribute(name, value);
}

std::optional<controls::Cell> CMixerMatrixUI::CellUnder(POINT pt) const
{
    return Grid().CellAwayFromLines(pt.x, pt.y);
}

LPCTSTR CMixerMatrixUI::CellImage(unsigned) const
{
    return m_image;
}

std::wstring CMixerMatrixUI::CellText(unsigned level) const
{
    return controls::PaddedLevelText(level);
}

POINT CMixerMatrixUI::CellTextOffset() const
{
    return {4, 2};
}

void CMixerMatrixUI::OnPointerMoved(POINT pt, bool inside)
{
    // Captured moves also arrive from outside, and the hit test truncates toward zero: with
    // 40-pixel cells, a point 5 pixels left of the grid would count as column 0.
    if (!inside) return;
    // Column 3, row 5 is sent as 0x0305. Within the dead band nothing is sent, so the last
    // reported cell stands.
    if (const auto cell = CellUnder(pt)) Notify(notify::kHighlight, controls::PackCell(*cell), 0);
}

void CMixerMatrixUI::OnPointerLeft()
{
    // The cross-hair and the wheel test both read m_lastMouse, so it must not keep pointing at the
    // cell just left.
    m_lastMouse = {0, 0};
    Notify(notify::kHighlight, notify::kNoCrosspoint, 0);
}

void CMixerMatrixUI::PaintUnderCells(HDC hdc, const controls::CellGrid& grid)
{
    const controls::CellGrid::CrossHair bands = grid.CrossHairAt(m_lastMouse.x, m_lastMouse.y);
    for (const auto& band : {bands.rowBand, bands.columnBand}) {
        if (!band) continue;
        const RECT rc = controls::ToRECT(*band);
        RECT visible;
        // Clipping to m_rcPaint keeps the translucent fill within the area being repainted.
        if (::IntersectRect(&visible, &rc, &m_rcPaint)) CRenderEngine::DrawColor(hdc, visible, kCrossHairColor);
    }
}
