// The demonstration skin with the committed control images: every element
// name builds, and the images are found and drawn.
#include <gtest/gtest.h>

#include "tests/controls/ControlHost.h"
#include "ui/controls/CVolumeCtrlUI.h"

namespace {

std::wstring DemoFolder()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"controls_demo\\";
}

TEST(DemoSkin, BuildsEveryPanelControlAndDrawsItsImages)
{
    CPaintManagerUI::SetResourcePath(DemoFolder().c_str());
    ControlHost host;
    ASSERT_TRUE(host.Open(L"ControlsDemo.xml", 960, 600));
    const std::pair<const wchar_t*, const wchar_t*> expected[] = {
        {L"gain1", L"VolumeCtrlUI"},       {L"knobMain", L"VolumeCtrlEXUI"}, {L"levelmeterDI1", L"LevelMeterUI"},
        {L"levelmeterDO1", L"LevelMeterUI"}, {L"mixer1", L"MixerMatrixUI"},  {L"mixerbox", L"MixerBoxUI"},
        {L"BoxDI1", L"EndPointUI"},        {L"NB1", L"NodeBoxUI"},           {L"inputs", L"GroupBoxUI"},
        {L"menubtn", L"MenuButtonUI"}};
    for (const auto& [name, className] : expected) {
        CControlUI* control = host.Manager().FindControl(name);
        ASSERT_NE(control, nullptr) << testing::PrintToString(std::wstring(name));
        EXPECT_STREQ(control->GetClass(), className);
    }

    auto* knob = host.Find<CVolumeCtrlUI>(L"gain1");
    const RECT& rc = knob->GetPos();
    const Pixels pixels = host.Render();
    // The knob face differs from the page behind it at the middle of its body
    // (left of the pointer, which points at 0 here).
    EXPECT_NE(pixels.At(rc.left + 24, rc.top + 12), pixels.At(rc.left - 4, rc.top + 12));
}

}  // namespace
