// Every element name of the panel's controls built from skin XML by the
// toolkit's builder: the class created, the values it holds before and after
// its attributes, exact matching of names, and skipping of unknown elements
// with everything inside them.
#include <gtest/gtest.h>

#include "tests/controls/ControlHost.h"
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
#include "ui/controls/PanelControls.h"

namespace {

// Every element with a name only, then a case variant holding a control of
// its own, then a sibling that must still be built.
const wchar_t* const kBare = LR"(<Window size="600,400">
  <VerticalLayout name="root">
    <Node name="node"/>
    <NodeBox name="nodebox"/>
    <GroupBox name="groupbox"/>
    <MixerBox name="mixerbox"/>
    <EndPoint name="endpoint"/>
    <VolumeCtrl name="volume"/>
    <LevelMeter name="meter"/>
    <MenuButton name="menubutton"/>
    <MixerMatrix name="matrix"/>
    <VolumeCtrlEX name="wide"/>
    <volumectrl name="lowercase"><Button name="insideLowercase"/></volumectrl>
    <MixerMatrixUI name="classname"><Label name="insideClassname"/></MixerMatrixUI>
    <Label name="after"/>
  </VerticalLayout>
</Window>)";

// Several values here are chosen to be refused or overridden. The default list gives the volume
// control level 20, which its own attribute replaces with 35. The counts xcount="0" and
// xcount="21" are not accepted, pointercolor is written without its number sign, and level="150"
// is above the creation maximum of 100 but below the max="200" written before it.
const wchar_t* const kWithAttributes = LR"(<Window size="600,400">
  <Default name="VolumeCtrl" value="level=&quot;20&quot; pointersize=&quot;4&quot;"/>
  <VerticalLayout name="root">
    <VolumeCtrl name="volume" level="35" image="file='knob.png'" textcolor="#FF112233"
                pointercolor="FF445566" font="2"/>
    <VolumeCtrlEX name="wide" max="200" level="150" showtext="0" pointersize="2"/>
    <MixerBox name="mixerbox" xcount="0" ycount="8" hardwarecount="4" hardwareimage="file='hw.png'"
              virtualimage="file='virt.png'" textcolor="#FFABCDEF" font="1"/>
    <MixerMatrix name="matrix" xcount="21" ycount="6" image="file='cell.png'" textcolor="#FF010203"/>
    <LevelMeter name="meter" hor="false" max="6000" value="1200" foreimage="file='bar.png'"
                foreimagewidth="7" foreimageheight="160"/>
    <EndPoint name="endpoint" group="2" channel="5" text="6"/>
    <NodeBox name="nodebox" channel="9" type="2"/>
    <GroupBox name="groupbox" textoffset="20" font="1" textcolor="#FF00FF00" showhtml="true" text="Outputs"/>
    <MenuButton name="menubutton" text="Menu"/>
  </VerticalLayout>
</Window>)";

// Eight nodes written inside a row go through the row's Add one by one.
const wchar_t* const kCrowdedRow = LR"(<Window size="600,100">
  <VerticalLayout name="root">
    <NodeBox name="row">
      <Node name="n1" width="20"/><Node name="n2" width="20"/><Node name="n3" width="20"/>
      <Node name="n4" width="20"/><Node name="n5" width="20"/><Node name="n6" width="20"/>
      <Node name="n7" width="20"/><Node name="n8" width="20"/>
    </NodeBox>
  </VerticalLayout>
</Window>)";

// Finds a control by its skin name and checks its class before handing it back as T. T and
// className must name the same control, because the static_cast checks nothing by itself.
template <class T>
T* Expect(ControlHost& host, const wchar_t* name, const wchar_t* className)
{
    CControlUI* control = host.Manager().FindControl(name);
    EXPECT_NE(control, nullptr) << "no control named " << testing::PrintToString(std::wstring(name));
    // Null comes back only when the name is not found. A wrong class name is recorded as a failure
    // but does not stop the test, so callers use ASSERT_NE before they read from the pointer.
    if (control == nullptr) return nullptr;
    EXPECT_STREQ(control->GetClass(), className);
    return static_cast<T*>(control);
}

// The elements in kBare carry nothing but a name, so the values read here are the ones the
// controls are created with. A change to any of these defaults also changes skins that leave the
// attribute out.
TEST(SkinCreation, EveryElementNameCreatesItsControlWithItsCreationValues)
{
    ControlHost host;
    ASSERT_TRUE(host.Open(kBare, 600, 400));

    auto* node = Expect<CNodeUI>(host, L"node", L"NodeUI");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetLevel(), 0u);
    EXPECT_EQ(node->GetInput(), 0);
    EXPECT_EQ(node->GetOutput(), 0);
    EXPECT_EQ(node->GetGroup(), 0);
    // A node without a width attribute has nominal width 0, and nodes without width are not
    // narrowed in a crowded row.
    EXPECT_EQ(node->GetNominalWidth(), 0);

    auto* nodebox = Expect<CNodeBoxUI>(host, L"nodebox", L"NodeBoxUI");
    ASSERT_NE(nodebox, nullptr);
    EXPECT_EQ(nodebox->GetChannel(), 0);
    EXPECT_EQ(nodebox->GetType(), 0);

    auto* groupbox = Expect<CGroupBoxUI>(host, L"groupbox", L"GroupBoxUI");
    ASSERT_NE(groupbox, nullptr);
    // A font of -1 lies outside the indexes the attribute test sets, 1 and 2, so an unset font can
    // be told from a chosen one.
    EXPECT_EQ(groupbox->GetFont(), -1);
    EXPECT_EQ(groupbox->GetTextOffset(), 13);
    EXPECT_EQ(groupbox->GetTextColor(), 0u);
    EXPECT_FALSE(groupbox->IsShowHtml());

    auto* mixerbox = Expect<CMixerBoxUI>(host, L"mixerbox", L"MixerBoxUI");
    ASSERT_NE(mixerbox, nullptr);
    EXPECT_EQ(mixerbox->GetXCount(), 12u);
    EXPECT_EQ(mixerbox->GetYCount(), 12u);
    EXPECT_EQ(mixerbox->GetHardwareCount(), 6);
    // The cells are addressed by column first and then by row; the loops cover the full 12 by 12
    // grid that the two counts report.
    for (unsigned c = 0; c < 12; ++c)
        for (unsigned r = 0; r < 12; ++r) EXPECT_EQ(mixerbox->GetCellLevel(c, r), 0u);

    auto* endpoint = Expect<CEndPointUI>(host, L"endpoint", L"EndPointUI");
    ASSERT_NE(endpoint, nullptr);
    EXPECT_EQ(endpoint->GetGroup(), 0);
    EXPECT_EQ(endpoint->GetChannel(), 0);
    EXPECT_FALSE(endpoint->IsHighlighted());

    auto* volume = Expect<CVolumeCtrlUI>(host, L"volume", L"VolumeCtrlUI");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->GetLevel(), 100u);

    auto* meter = Expect<CLevelMeterUI>(host, L"meter", L"LevelMeterUI");
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->GetForeImageWidth(), 167);
    EXPECT_EQ(meter->GetForeImageHeight(), 7);
    EXPECT_FALSE(meter->IsHighlighted());
    EXPECT_TRUE(meter->IsHorizontal());
    EXPECT_EQ(meter->GetMinValue(), 0);
    EXPECT_EQ(meter->GetMaxValue(), 100);
    EXPECT_EQ(meter->GetValue(), 0);

    // The result is not kept: being found and having the right class name is all that is checked
    // for this control.
    Expect<CMenuButtonUI>(host, L"menubutton", L"MenuButtonUI");

    auto* matrix = Expect<CMixerMatrixUI>(host, L"matrix", L"MixerMatrixUI");
    ASSERT_NE(matrix, nullptr);
    // The matrix starts with 10 columns and 16 rows, unlike the mixer box with 12 of each. The
    // attribute test relies on the 10 when it has a count refused.
    EXPECT_EQ(matrix->GetXCount(), 10u);
    EXPECT_EQ(matrix->GetYCount(), 16u);
    EXPECT_EQ(matrix->GetCellLevel(0, 0), 0u);

    auto* wide = Expect<CVolumeCtrlEXUI>(host, L"wide", L"VolumeCtrlEXUI");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->GetLevel(), 100u);
    EXPECT_EQ(wide->GetMax(), 100u);
    EXPECT_TRUE(wide->IsShowText());
}

// An element that creates nothing must take its children with it. Otherwise the button and the
// label inside would be added to the surrounding layout, where these lookups would find them.
TEST(SkinCreation, ANameThatDiffersInCaseOrIsUnknownCreatesNothingAndSkipsWhatIsInside)
{
    ControlHost host;
    ASSERT_TRUE(host.Open(kBare, 600, 400));
    EXPECT_EQ(host.Manager().FindControl(L"lowercase"), nullptr);
    EXPECT_EQ(host.Manager().FindControl(L"insideLowercase"), nullptr);
    // The name MixerMatrixUI is what GetClass returns for the control, while the element is called
    // MixerMatrix, so a class name does not work as an element name.
    EXPECT_EQ(host.Manager().FindControl(L"classname"), nullptr);
    EXPECT_EQ(host.Manager().FindControl(L"insideClassname"), nullptr);
    // The label after the two skipped elements is still built, which shows that skipping ends at
    // the matching closing tag.
    EXPECT_NE(host.Manager().FindControl(L"after"), nullptr);
    // Asks the factory directly, so a failure here points to the matching of names and not to the
    // parsing of the skin.
    EXPECT_FALSE(CControlFactory::IsRegistered(L"volumectrl"));
    EXPECT_TRUE(CControlFactory::IsRegistered(L"VolumeCtrl"));
}

// Covers three sources of a value in turn: the element's own attribute, the default list for its
// element name, and the creation value that stays when an attribute is refused.
TEST(SkinCreation, AttributesFollowTheDefaultsAndARejectedValueKeepsTheCreationValue)
{
    ControlHost host;
    ASSERT_TRUE(host.Open(kWithAttributes, 600, 400));

    auto* volume = Expect<CVolumeCtrlUI>(host, L"volume", L"VolumeCtrlUI");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->GetLevel(), 35u) << "the element's own attribute wins over the default list";
    EXPECT_EQ(volume->GetPointerSize(), 4) << "from the default list";
    EXPECT_STREQ(volume->GetImage(), L"file='knob.png'");
    EXPECT_EQ(volume->GetTextColor(), 0xFF112233u);
    // The skin writes this colour as FF445566 without the number sign, and it is read like the
    // text colour above, which has one.
    EXPECT_EQ(volume->GetPointerColor(), 0xFF445566u);
    EXPECT_EQ(volume->GetFont(), 2);

    auto* wide = Expect<CVolumeCtrlEXUI>(host, L"wide", L"VolumeCtrlEXUI");
    ASSERT_NE(wide, nullptr);
    // The raised maximum has to be in force for the level of 150 to be kept, since a new control
    // has a maximum of 100.
    EXPECT_EQ(wide->GetMax(), 200u);
    EXPECT_EQ(wide->GetLevel(), 150u);
    EXPECT_FALSE(wide->IsShowText());

    auto* mixerbox = Expect<CMixerBoxUI>(host, L"mixerbox", L"MixerBoxUI");
    ASSERT_NE(mixerbox, nullptr);
    // The refused count of 0 leaves the 12 columns from creation, while ycount="8" on the same
    // element is taken. One bad attribute does not spoil the others.
    EXPECT_EQ(mixerbox->GetXCount(), 12u);
    EXPECT_EQ(mixerbox->GetYCount(), 8u);
    EXPECT_EQ(mixerbox->GetHardwareCount(), 4);
    EXPECT_STREQ(mixerbox->GetHardwareImage(), L"file='hw.png'");
    EXPECT_STREQ(mixerbox->GetVirtualImage(), L"file='virt.png'");
    EXPECT_EQ(mixerbox->GetTextColor(), 0xFFABCDEFu);
    EXPECT_EQ(mixerbox->GetFont(), 1);

    auto* matrix = Expect<CMixerMatrixUI>(host, L"matrix", L"MixerMatrixUI");
    ASSERT_NE(matrix, nullptr);
    // A count of 21 is refused and not cut down to the nearest allowed value: the matrix keeps its
    // 10 columns.
    EXPECT_EQ(matrix->GetXCount(), 10u);
    EXPECT_EQ(matrix->GetYCount(), 6u);
    EXPECT_STREQ(matrix->GetImage(), L"file='cell.png'");
    EXPECT_EQ(matrix->GetTextColor(), 0xFF010203u);

    auto* meter = Expect<CLevelMeterUI>(host, L"meter", L"LevelMeterUI");
    ASSERT_NE(meter, nullptr);
    EXPECT_FALSE(meter->IsHorizontal());
    EXPECT_EQ(meter->GetMaxValue(), 6000);
    // The value 1200 is far above the creation maximum of 100, so it too depends on the maximum
    // given before it in the skin.
    EXPECT_EQ(meter->GetValue(), 1200);
    EXPECT_EQ(meter->GetForeImageWidth(), 7);
    EXPECT_EQ(meter->GetForeImageHeight(), 160);

    auto* endpoint = Expect<CEndPointUI>(host, L"endpoint", L"EndPointUI");
    ASSERT_NE(endpoint, nullptr);
    EXPECT_EQ(endpoint->GetGroup(), 2);
    EXPECT_EQ(endpoint->GetChannel(), 5);
    // The text is independent of the channel: the skin gives channel 5 and the text 6, and both
    // are kept as written.
    EXPECT_STREQ(endpoint->GetText(), L"6");

    auto* nodebox = Expect<CNodeBoxUI>(host, L"nodebox", L"NodeBoxUI");
    ASSERT_NE(nodebox, nullptr);
    EXPECT_EQ(nodebox->GetChannel(), 9);
    EXPECT_EQ(nodebox->GetType(), 2);

    auto* groupbox = Expect<CGroupBoxUI>(host, L"groupbox", L"GroupBoxUI");
    ASSERT_NE(groupbox, nullptr);
    EXPECT_EQ(groupbox->GetTextOffset(), 20);
    EXPECT_EQ(groupbox->GetFont(), 1);
    EXPECT_EQ(groupbox->GetTextColor(), 0xFF00FF00u);
    EXPECT_TRUE(groupbox->IsShowHtml());
    EXPECT_STREQ(groupbox->GetText(), L"Outputs");

    auto* menubutton = Expect<CMenuButtonUI>(host, L"menubutton", L"MenuButtonUI");
    ASSERT_NE(menubutton, nullptr);
    EXPECT_STREQ(menubutton->GetText(), L"Menu");
}

// The skin should end with the same widths as a row filled from code: eight nodes of nominal width
// 20, each shown 15 wide.
TEST(SkinCreation, NodesWrittenInARowAreAddedOneByOneThroughTheRow)
{
    ControlHost host;
    ASSERT_TRUE(host.Open(kCrowdedRow, 600, 100));
    auto* row = Expect<CNodeBoxUI>(host, L"row", L"NodeBoxUI");
    ASSERT_NE(row, nullptr);
    // A fatal check, because the loops below fetch the children by index up to 7.
    ASSERT_EQ(row->GetCount(), 8);
    // The builder adds a node before applying its attributes: the eighth
    // node joins the crowded row before it has a width and is narrowed when
    // it gets one, like a node the panel adds at run time.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row->GetItemAt(i)->GetFixedWidth(), 15) << i;
    // The test asks for no layout of its own, so opening the skin must already have placed the
    // nodes with their narrowed widths.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(row->GetItemAt(i)->GetPos().right - row->GetItemAt(i)->GetPos().left, 15) << i;
    for (int i = 0; i < 8; ++i) EXPECT_EQ(static_cast<CNodeUI*>(row->GetItemAt(i))->GetNominalWidth(), 20);
}

// Registration goes through free and static functions and not through a host, so it is not tied to
// one window. Calling it repeatedly must leave the element names usable, which building the skin
// afterwards shows.
TEST(SkinCreation, RegisteringTheNamesAgainIsHarmless)
{
    controls::RegisterPanelControls();
    controls::RegisterPanelControls();
    ControlHost host;
    ASSERT_TRUE(host.Open(kBare, 600, 400));
    EXPECT_NE(host.Manager().FindControl(L"wide"), nullptr);
}

}  // namespace
