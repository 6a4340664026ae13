// What the tests read back from the main window's controls, and the English
// texts that the window puts over the skin.
#pragma once

#include <string>
#include <utility>

#include "toolkit/core/CControlUI.h"
#include "ui/main/MainFrame.h"

namespace testing_support {

inline std::wstring ControlText(MainFrame* frame, const wchar_t* name)
{
    CControlUI* control = frame->GetPaintManager().FindControl(name);
    return control != nullptr ? std::wstring(control->GetText().GetData()) : std::wstring(L"(missing)");
}

inline const std::pair<const wchar_t*, const wchar_t*> EnglishTexts[] = {
    {L"FileMenu", L"File"},          {L"ViewMenu", L"View"},
    {L"SettingMenu", L"Settings"},   {L"AboutMenu", L"About"},
    {L"LabelDI", L"Device Inputs"},  {L"LabelAP", L"Application Playback"},
    {L"LabelHO", L"Device Outputs"}, {L"LabelVI", L"Virtual Recording"},
};

}  // namespace testing_support
