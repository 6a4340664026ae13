// A control of the loaded skin as the class the panel expects of it, or null
// when the skin has no such control or gave the name to a control of another
// class: such a control is treated as missing rather than misused.
#pragma once

#include "toolkit/controls/COptionUI.h"
#include "ui/controls/CLevelMeterUI.h"
#include "ui/controls/CMixerMatrixUI.h"
#include "ui/controls/CVolumeCtrlEXUI.h"

template <class T>
T* SkinControlAs(CControlUI* control, const wchar_t* interfaceName)
{
    return control != nullptr ? static_cast<T*>(control->GetInterface(interfaceName)) : nullptr;
}

inline COptionUI* AsOption(CControlUI* control)
{
    return SkinControlAs<COptionUI>(control, L"Option");
}

inline CVolumeCtrlEXUI* AsKnob(CControlUI* control)
{
    return SkinControlAs<CVolumeCtrlEXUI>(control, L"VolumeCtrlEX");
}

inline CMixerMatrixUI* AsMixer(CControlUI* control)
{
    return SkinControlAs<CMixerMatrixUI>(control, L"MixerMatrix");
}

inline CLevelMeterUI* AsMeter(CControlUI* control)
{
    return SkinControlAs<CLevelMeterUI>(control, L"LevelMeter");
}
