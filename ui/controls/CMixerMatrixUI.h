// The grid through which the panel shows and edits the device mixer: one
// column per mixer input, one row per output. Presses and wheel notches away
// from the grid lines change cells; the cell under the pointer is reported
// with "highlight" (0xFFFF when the pointer leaves) and marked with a
// translucent cross-hair. Skins create it as "MixerMatrix".
#pragma once

#include "ui/controls/CMixerCellsUI.h"

class CMixerMatrixUI : public CMixerCellsUI {
public:
    CMixerMatrixUI();

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

    LPCTSTR GetImage() const { return m_image; }

    // The cross-hair's colour: half-transparent dark grey.
    static constexpr DWORD kCrossHairColor = 0x802F2F2F;

protected:
    std::optional<controls::Cell> CellUnder(POINT pt) const override;
    LPCTSTR CellImage(unsigned column) const override;
    std::wstring CellText(unsigned level) const override;
    POINT CellTextOffset() const override;
    void OnPointerMoved(POINT pt, bool inside) override;
    void OnPointerLeft() override;
    void PaintUnderCells(HDC hdc, const controls::CellGrid& grid) override;

private:
    CStdString m_image;
};
