// A grid of mixer cells, columns being inputs and rows outputs, whose first
// "hardwarecount" columns are drawn with the hardware image and the rest with
// the virtual image. Whole cells take the presses; the value of the last cell
// under the mouse stays written after the mouse leaves. Skins create it as
// "MixerBox".
#pragma once

#include "ui/controls/CMixerCellsUI.h"

class CMixerBoxUI : public CMixerCellsUI {
public:
    CMixerBoxUI();

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

    int GetHardwareCount() const { return m_hardwareCount; }
    LPCTSTR GetHardwareImage() const { return m_hardwareImage; }
    LPCTSTR GetVirtualImage() const { return m_virtualImage; }

protected:
    std::optional<controls::Cell> CellUnder(POINT pt) const override;
    LPCTSTR CellImage(unsigned column) const override;
    std::wstring CellText(unsigned level) const override;
    POINT CellTextOffset() const override;

private:
    int m_hardwareCount = 6;
    CStdString m_hardwareImage;
    CStdString m_virtualImage;
};
