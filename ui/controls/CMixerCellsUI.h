// The cell model and behaviour the mixer box and the mixer matrix share: a
// grid of up to 20 x 20 cell levels (0-100), presses that switch a cell fully
// on or off, wheel notches that trim it, "mixerchanged", and the
// cells drawn as images whose opacity follows their level, with the value of
// the cell under the mouse written on it. By keyboard a cell cursor stands in
// for the mouse: the arrows move it, +/- trim its cell, Page Up/Down by ten,
// Home/End to 0 and 100, Delete to 0, each reported as a click or notch is. The two mixers decide how a point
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
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    bool DoAccessAction(int part) override;
    RECT GetFocusRect() const override;

    // 0 outside the grid.
    unsigned GetCellLevel(unsigned column, unsigned row) const;
    // Rows and cells as assistive technology meets them: a row is part
    // (row + 1) << 8, its cells add column + 1.
    static int RowPart(unsigned row) { return static_cast<int>((row + 1) << 8); }
    static int CellPart(unsigned column, unsigned row) { return RowPart(row) | static_cast<int>(column + 1); }
    // Inside the grid: stores min(level, 100) and redraws; no notification.
    void SetCellLevel(unsigned column, unsigned row, unsigned level);
    unsigned GetXCount() const { return m_xcount; }
    unsigned GetYCount() const { return m_ycount; }
    // Taken only for 1 to 20.
    void SetXCount(unsigned count);
    void SetYCount(unsigned count);
    DWORD GetTextColor() const { return m_textColor; }
    int GetFont() const { return m_font; }
    controls::Cell GetCursor() const { return m_cursor; }

protected:
    CMixerCellsUI(unsigned xcount, unsigned ycount);

    controls::CellGrid Grid() const;
    void OnPress(POINT pt) override;
    void OnWheel(bool towardsUser) override;
    bool OnKey(WPARAM key) override;
    void OnFocus(bool focused) override;

    virtual std::optional<controls::Cell> CellUnder(POINT pt) const = 0;
    virtual LPCTSTR CellImage(unsigned column) const = 0;
    virtual std::wstring CellText(unsigned level) const = 0;
    // Where the value text starts inside its cell.
    virtual POINT CellTextOffset() const = 0;
    // Drawn before the cells.
    virtual void PaintUnderCells(HDC hdc, const controls::CellGrid& grid);

private:
    // The cursor's cell is shown as the cell under the mouse is.
    void ShowCursor();
    void ChangeCursorCell(long long level);
    unsigned m_xcount;
    unsigned m_ycount;
    // What a press on a cell does: fully on, or off when it was on.
    void ToggleCell(const controls::Cell& cell);

    unsigned m_cells[controls::kCellSlots] = {};
    // The end point group of the columns' sources ("sourcegroup": 1 device inputs, 2 playback).
    int m_sourceGroup = 1;
    controls::Cell m_cursor = {0, 0};
    DWORD m_textColor = 0;
    int m_font = 0;
};
