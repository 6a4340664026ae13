// The cell model and behaviour the mixer box and the mixer matrix share: a
// grid of up to 20 x 20 cell levels (0-100), presses that switch a cell fully
// on or off, wheel notches that trim it, "mixerchanged", and the
// cells drawn as images whose opacity follows their level, with the value of
// the cell under the mouse written on it. The two mixers decide how a point
// finds its cell, which image a column uses, how the value reads and what
// happens on hover and leave.
#pragma once

#include <optional>
#include <string>

#include "ui/controls/CPointerControlUI.h"
#include "ui/controls/CellGrid.h"

class CMixerCellsUI : public CPointerControlUI {
public:
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintStatusImage(HDC hdc) override;

    // 0 outside the grid.
    unsigned GetCellLevel(unsigned column, unsigned row) const;
    // Inside the grid: stores min(level, 100) and redraws; no notification.
    void SetCellLevel(unsigned column, unsigned row, unsigned level);
    unsigned GetXCount() const { return m_xcount; }
    unsigned GetYCount() const { return m_ycount; }
    // Taken only for 1 to 20.
    void SetXCount(unsigned count);
    void SetYCount(unsigned count);
    DWORD GetTextColor() const { return m_textColor; }
    int GetFont() const { return m_font; }

protected:
    CMixerCellsUI(unsigned xcount, unsigned ycount);

    controls::CellGrid Grid() const;
    void OnPress(POINT pt) override;
    void OnWheel(bool towardsUser) override;

    virtual std::optional<controls::Cell> CellUnder(POINT pt) const = 0;
    virtual LPCTSTR CellImage(unsigned column) const = 0;
    virtual std::wstring CellText(unsigned level) const = 0;
    // Where the value text starts inside its cell.
    virtual POINT CellTextOffset() const = 0;
    // Drawn before the cells.
    virtual void PaintUnderCells(HDC hdc, const controls::CellGrid& grid);

    unsigned m_xcount;
    unsigned m_ycount;
    unsigned m_cells[controls::kCellSlots] = {};
    DWORD m_textColor = 0;
    int m_font = 0;
};
