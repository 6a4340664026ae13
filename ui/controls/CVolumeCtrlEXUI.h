// The knob with a free maximum: a face image, a pointer from 250 degrees (0)
// clockwise to -70 degrees (max), a coloured arc for the value over a dark arc
// for the rest, and optionally the value written on it. Skins create it as
// "VolumeCtrlEX". A maximum of 0 leaves the pointer at its start.
#pragma once

#include "ui/controls/CKnobBaseUI.h"

class CVolumeCtrlEXUI : public CKnobBaseUI {
public:
    CVolumeCtrlEXUI() = default;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

    unsigned GetMax() const { return m_max; }
    bool IsShowText() const { return m_showText != 0; }

protected:
    controls::KnobScale Scale() const override;
    POINT TextOffset() const override;
    bool ShowsText() const override;
    void PaintDecoration(ControlText& canvas, const controls::IntRect& rc) override;

private:
    int m_showText = 1;
    unsigned m_max = 100;
};
