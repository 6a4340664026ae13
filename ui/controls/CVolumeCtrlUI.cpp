// The 0-100 knob.
#include "ui/controls/CVolumeCtrlUI.h"

#include <cwchar>

// Fixes the shared knob to its standard scale and text position; painting, level handling and
// attributes are all inherited from the knob base.
LPCTSTR CVolumeCtrlUI::GetClass() const
{
    return L"VolumeCtrlUI";
}

LPVOID CVolumeCtrlUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"VolumeCtrl") == 0) return static_cast<CVolumeCtrlUI*>(this);
    return CControlUI::GetInterface(name);
}

controls::KnobScale CVolumeCtrlUI::Scale() const
{
    return controls::VolumeKnobScale();
}

POINT CVolumeCtrlUI::TextOffset() const
{
    return {3, 23};
}
