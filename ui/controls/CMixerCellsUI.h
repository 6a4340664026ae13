// The cell model and behaviour the mixer box and the mixer matrix share: a
// grid of up to 20 x 20 cell levels (0-100), presses that switch a cell fully
// on or off, wheel notches that trim it, "mixerchanged" and "click", and the
// cells drawn as images whose opacity follows their level, with the value of
// the cell under the mouse written on it. The two mixers decide how a point
// finds its cell, which image a column uses, how the value reads and what
// happens on hover and leave.
#pragma once

#include <optional>
#include <string>

#include "toolkit/CControlUI.h"
#include "ui/controls/CellGrid.h"

class CMixerCellsUI : public CControlUI {
public:
    bool Activate() override;
    void SetEnabled(bool enabled = true) override;
    void DoEvent(TEventUI& event) override;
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
    UINT GetButtonState() const { return m_buttonState; }
    DWORD GetTextColor() const { return m_textColor; }
    int GetFont() const { return m_font; }

protected:
    CMixerCellsUI(unsigned xcount, unsigned ycount);

    controls::CellGrid Grid() const;
    void Notify(LPCTSTR type, WPARAM wParam, LPARAM lParam);

    virtual std::optional<controls::Cell> CellUnder(POINT pt) const = 0;
    virtual LPCTSTR CellImage(unsigned column) const = 0;
    virtual std::wstring CellText(unsigned level) const = 0;
    // Where the value text starts inside its cell.
    virtual POINT CellTextOffset() const = 0;
    // After a mouse move has been recorded.
    virtual void OnPointerMoved(POINT pt, bool inside);
    // After the mouse left the control.
    virtual void OnPointerLeft();
    // Drawn before the cells.
    virtual void PaintUnderCells(HDC hdc, const controls::CellGrid& grid);

    UINT m_buttonState = 0;
    unsigned m_xcount;
    unsigned m_ycount;
    unsigned m_cells[controls::kCellSlots] = {};
    POINT m_lastMouse = {0, 0};
    DWORD m_textColor = 0;
    int m_font = 0;

private:
    void Press(POINT pt);
    void WheelStep(bool towardsUser);
};
