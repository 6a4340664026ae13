// Element name table of the panel's controls. Names the table and the
// toolkit do not know create nothing, and the builder skips such an element
// together with everything inside it.
#include "ui/controls/PanelControls.h"

#include "toolkit/skin/CControlFactory.h"
#include "ui/controls/CEndPointUI.h"
#include "ui/controls/CGroupBoxUI.h"
#include "ui/controls/CLevelMeterUI.h"
#include "ui/controls/CMenuButtonUI.h"
#include "ui/controls/CMixerBoxUI.h"
#include "ui/controls/CMixerMatrixUI.h"
#include "ui/controls/CNodeBoxUI.h"
#include "ui/controls/CNodeUI.h"
#include "ui/controls/CVolumeCtrlEXUI.h"
#include "ui/controls/CVolumeCtrlUI.h"

namespace controls {

namespace {

template <class T>
CControlUI* Create()
{
    return new T;
}

struct ElementName {
    const wchar_t* name;
    CControlFactory::CreateFunction create;
};

constexpr ElementName kElementNames[] = {
    {L"Node", &Create<CNodeUI>},
    {L"NodeBox", &Create<CNodeBoxUI>},
    {L"GroupBox", &Create<CGroupBoxUI>},
    {L"MixerBox", &Create<CMixerBoxUI>},
    {L"EndPoint", &Create<CEndPointUI>},
    {L"VolumeCtrl", &Create<CVolumeCtrlUI>},
    {L"LevelMeter", &Create<CLevelMeterUI>},
    {L"MenuButton", &Create<CMenuButtonUI>},
    {L"MixerMatrix", &Create<CMixerMatrixUI>},
    {L"VolumeCtrlEX", &Create<CVolumeCtrlEXUI>},
};

}  // namespace

void RegisterPanelControls()
{
    for (const ElementName& entry : kElementNames) CControlFactory::RegisterControl(entry.name, entry.create);
}

}  // namespace controls
