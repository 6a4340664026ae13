// The panel's controls take numbers from skins limited to what they mean:
// pen widths within the control, image sizes, offsets and the channels that
// travel in a crosspoint's bytes. A hostile skin paints as quickly as any.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/controls/ControlHost.h"
#include "toolkit/base/UIParse.h"
#include "toolkit/render/CImageData.h"
#include "ui/controls/CEndPointUI.h"
#include "ui/controls/CGroupBoxUI.h"
#include "ui/controls/CLevelMeterUI.h"
#include "ui/controls/CMixerBoxUI.h"
#include "ui/controls/CNodeBoxUI.h"
#include "ui/controls/CVolumeCtrlEXUI.h"
#include "ui/controls/CVolumeCtrlUI.h"

namespace {

const wchar_t* const kHostileSkin = LR"(<Window size="400,200">
  <VerticalLayout name="root" bkcolor="#FF000000">
    <VolumeCtrl name="knob" float="true" pos="10,10,50,50" pointercolor="#FFFF0000" pointersize="378108269" level="50"/>
    <VolumeCtrlEX name="wide" float="true" pos="60,10,100,50" pointercolor="#FF00FF00" pointersize="2147483647"/>
    <LevelMeter name="meter" float="true" pos="110,10,280,17" foreimagewidth="2147483647" foreimageheight="-9"/>
    <GroupBox name="group" float="true" pos="110,30,200,90" bordersize="2147483647" bordercolor="#FF0000FF"
              textoffset="2147483647" text="g"/>
    <EndPoint name="source" float="true" pos="210,30,240,50" group="-4" channel="300"/>
    <NodeBox name="row" float="true" pos="10,100,390,130" channel="99999" type="-1"/>
    <MixerBox name="box" float="true" pos="250,30,390,90" hardwarecount="2147483647"/>
  </VerticalLayout>
</Window>)";

TEST(PanelAttributeLimits, HostileNumbersAreLimitedAndTheControlsPaintQuickly)
{
    ControlHost host;
    ASSERT_TRUE(host.Open(kHostileSkin, 400, 200));
    auto* knob = host.Find<CVolumeCtrlUI>(L"knob");
    auto* wide = host.Find<CVolumeCtrlEXUI>(L"wide");
    auto* meter = host.Find<CLevelMeterUI>(L"meter");
    auto* group = host.Find<CGroupBoxUI>(L"group");
    auto* source = host.Find<CEndPointUI>(L"source");
    auto* row = host.Find<CNodeBoxUI>(L"row");
    auto* box = host.Find<CMixerBoxUI>(L"box");
    ASSERT_TRUE(knob && wide && meter && group && source && row && box);

    EXPECT_EQ(knob->GetPointerSize(), kMaxSkinCoordinate);
    EXPECT_EQ(wide->GetPointerSize(), kMaxSkinCoordinate);
    EXPECT_EQ(meter->GetForeImageWidth(), kMaxImageSide);
    EXPECT_EQ(meter->GetForeImageHeight(), 0);
    EXPECT_EQ(group->GetTextOffset(), kMaxSkinCoordinate);
    EXPECT_EQ(source->GetGroup(), 0);
    EXPECT_EQ(source->GetChannel(), 255);
    EXPECT_EQ(row->GetChannel(), 255);
    EXPECT_EQ(row->GetType(), 0);
    EXPECT_EQ(box->GetHardwareCount(), 20);

    const auto start = std::chrono::steady_clock::now();
    const Pixels pixels = host.Render();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // A pointer as wide as the knob: at level 50 it covers the upper half.
    EXPECT_EQ(pixels.At(30, 20), 0xFF0000u);
    EXPECT_EQ(pixels.At(15, 20), 0xFF0000u);
    EXPECT_EQ(pixels.At(30, 45), 0x000000u);
    EXPECT_EQ(pixels.At(70, 20), 0x00FF00u);
    // The group box's frame fills it, as any frame half its height would.
    EXPECT_EQ(pixels.At(150, 60), 0x0000FFu);
    EXPECT_EQ(pixels.At(150, 95), 0x000000u);
}

}  // namespace
