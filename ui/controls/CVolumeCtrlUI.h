// The 0-100 knob: a face image, a pointer from 235 degrees (0) clockwise to
// -55 degrees (100) and the value written on it. Skins create it as "VolumeCtrl".
#pragma once

#include "ui/controls/CKnobBaseUI.h"

class CVolumeCtrlUI : public CKnobBaseUI {
public:
    CVolumeCtrlUI() = default;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

protected:
    controls::KnobScale Scale() const override;
    POINT TextOffset() const override;
};
