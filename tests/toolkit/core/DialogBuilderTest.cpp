// Building control trees from skins: order of building, defaults and
// attributes, unknown elements, malformed and missing skins, the "Window"
// element, fonts, includes, and skins read from a folder, a zip archive and
// the executable's resources.
#include <gtest/gtest.h>

#include "ToolkitTestSupport.h"
#include "tests/toolkit/render/TestFolder.h"
#include "toolkit/skin/CControlFactory.h"
#include "toolkit/skin/CDialogBuilder.h"
#include "toolkit/render/CImageData.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/layout/CVerticalLayoutUI.h"

namespace {

// A layout that notes how many children each child already had when it was added.
class CRecordingLayoutUI : public CVerticalLayoutUI {
public:
    // The count is read before the base class takes the child, so it shows what the child held on
    // arrival. A control that is not a container is noted as -1.
    bool Add(CControlUI* control) override
    {
        auto* container = static_cast<IContainerUI*>(control->GetInterface(L"IContainer"));
        childCountsAtAdd.push_back(container != nullptr ? container->GetCount() : -1);
        return CVerticalLayoutUI::Add(control);
    }
    std::vector<int> childCountsAtAdd;
};

// Has the plain function form that the factory registers. Whoever asks the factory for the control
// owns the new layout.
CControlUI* MakeRecordingLayout()
{
    return new CRecordingLayoutUI;
}

// Runs during static initialisation, before any test, so skins can use the element name
// RecordingLayout. The fixture asserts the result.
const bool g_registered = CControlFactory::RegisterControl(L"RecordingLayout", MakeRecordingLayout);

// Logs each element name the builder asks about and makes a label for CallbackMade alone. Null
// tells the builder that the name is unknown here too.
class CCallback : public IDialogBuilderCallback {
public:
    CControlUI* CreateControl(LPCTSTR className) override
    {
        asked.push_back(className);
        if (wcscmp(className, L"CallbackMade") == 0) return new CLabelUI;
        return nullptr;
    }
    std::vector<std::wstring> asked;
};

// Takes either skin text or a file name and hands the caller ownership of the root control, or
// null. The builder is gone on return, so tests that read its error message create their own.
std::unique_ptr<CControlUI> Build(const wchar_t* xml, CPaintManagerUI* manager, IDialogBuilderCallback* callback = nullptr)
{
    CDialogBuilder builder;
    return std::unique_ptr<CControlUI>(builder.Create(xml, nullptr, callback, manager));
}

class DialogBuilder : public ::testing::Test {
protected:
    // The zip and the resource path are static and shared by all tests, so each test starts again
    // from the skin folder with no zip set.
    void SetUp() override
    {
        ASSERT_TRUE(g_registered);
        CPaintManagerUI::SetResourceZip(nullptr);
        CPaintManagerUI::SetResourcePath(SkinFolder().c_str());
    }
    void TearDown() override { CPaintManagerUI::SetResourceZip(nullptr); }
    CPaintManagerUI manager;
};

}  // namespace

TEST_F(DialogBuilder, ChildrenAreBuiltFirstThenTheControlIsAddedThenDefaultsThenItsOwnAttributesInOrder)
{
    auto root = Build(LR"(<Window>
        <Default name="Probe" value="text=&quot;from default&quot; width=&quot;11&quot; tooltip=&quot;t&quot;"/>
        <RecordingLayout name="outer">
          <VerticalLayout name="inner"><Label/><Label/></VerticalLayout>
          <Probe name="p" text="own" height="5"/>
        </RecordingLayout>
      </Window>)", &manager);
    ASSERT_NE(root, nullptr);
    auto* outer = static_cast<CRecordingLayoutUI*>(root.get());
    // The inner layout arrived with its 2 labels already inside. The probe is no container, which
    // gives -1.
    EXPECT_EQ(outer->childCountsAtAdd, (std::vector<int>{2, -1}));
    auto* probe = static_cast<CProbeUI*>(outer->GetItemAt(1));
    // The three defaults come first, in the order they are written, then the element's own
    // attributes. Text appears twice and the later value stays; width has no value of its own, so
    // the default 11 remains.
    EXPECT_EQ(probe->attributeLog, (std::vector<std::wstring>{L"text=from default", L"width=11", L"tooltip=t", L"name=p",
                                                              L"text=own", L"height=5"}));
    EXPECT_EQ(probe->parentAtFirstAttribute, 1) << "added to its parent before any attribute";
    EXPECT_EQ(probe->GetText(), L"own") << "its own attribute overrides the default";
    EXPECT_EQ(probe->GetFixedWidth(), 11);
}

TEST_F(DialogBuilder, UnknownElementsAreSkippedWithEverythingInsideThem)
{
    CCallback callback;
    auto root = Build(LR"(<Window><VerticalLayout name="root">
        <Label name="before"/>
        <Nonsense name="unknown"><Label name="nested"/><Button name="deeper"/></Nonsense>
        <label name="lowercase"/>
        <CallbackMade name="fromCallback"/>
        <Label name="after"/>
      </VerticalLayout></Window>)", &manager, &callback);
    ASSERT_NE(root, nullptr);
    auto* container = static_cast<IContainerUI*>(root->GetInterface(L"IContainer"));
    // Of the five children, Nonsense and the lower-case label are dropped, and the labels around
    // them keep their order. The callback made the middle one.
    ASSERT_EQ(container->GetCount(), 3);
    EXPECT_EQ(container->GetItemAt(0)->GetName(), L"before");
    EXPECT_EQ(container->GetItemAt(1)->GetName(), L"fromCallback");
    EXPECT_EQ(container->GetItemAt(2)->GetName(), L"after");
    // Element names are matched exactly: "label" is not "Label".
    EXPECT_EQ(callback.asked, (std::vector<std::wstring>{L"Nonsense", L"label", L"CallbackMade"}));
}

TEST_F(DialogBuilder, AMalformedOrMissingSkinBuildsNothingAndLeavesTheManagerAsItWas)
{
    // Gives the manager one font to lose. The first failing skin names a font before its broken
    // part, so fonts applied while parsing would show up in the count below.
    ASSERT_NE(Build(L"<Window><Font name=\"DejaVu Sans\" size=\"9\"/><Label/></Window>", &manager), nullptr);
    ASSERT_EQ(manager.GetFontCount(), 1);
    const struct {
        const wchar_t* skin;
        const char* why;
    } cases[] = {
        {L"<Window><Font name=\"x\" size=\"20\"/><VerticalLayout><Label></VerticalLayout></Window>", "mismatched tags"},
        {L"<Window><Label text=\"unterminated/></Window>", "broken attribute"},
        {L"<!DOCTYPE Window [<!ENTITY e \"x\">]><Window><Label text=\"&e;\"/></Window>", "a document type"},
        {L"NoSuchSkin.xml", "no such file"},
        {L"", "nothing at all"},
    };
    for (const auto& c : cases) {
        // Each case has its own builder but shares the manager, so damage done by one case would
        // still be seen at the end.
        CDialogBuilder builder;
        EXPECT_EQ(builder.Create(c.skin, nullptr, nullptr, &manager), nullptr) << c.why;
    }
    EXPECT_EQ(manager.GetFontCount(), 1) << "a failed build changes nothing";
}

TEST_F(DialogBuilder, TheWindowElementSetsCaptionSizeBoxCornersLimitsColoursAndFonts)
{
    // Neighbouring values differ, so a mixed-up field would be noticed: in the size box 4,5,6,7
    // the top is 5 and the bottom is 7.
    auto root = Build(LR"(<Window size="300,200" caption="0,0,0,30" sizebox="4,5,6,7" roundcorner="5,6"
          mininfo="100,80" maxinfo="900,800" defaultfontcolor="#FF112233" disabledfontcolor="#FF445566">
        <Font name="DejaVu Sans" size="12"/>
        <Font name="DejaVu Sans" size="14" bold="true" default="true"/>
        <Font name="DejaVu Sans" size="10" italic="true"/>
        <Label name="l"/>
      </Window>)", &manager);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(manager.GetCaptionRect().bottom, 30);
    EXPECT_EQ(manager.GetSizeBox().top, 5);
    EXPECT_EQ(manager.GetSizeBox().bottom, 7);
    EXPECT_EQ(manager.GetRoundCorner().cx, 5);
    EXPECT_EQ(manager.GetRoundCorner().cy, 6);
    EXPECT_EQ(manager.GetMinInfo().cx, 100);
    EXPECT_EQ(manager.GetMaxInfo().cy, 800);
    EXPECT_EQ(manager.GetDefaultFontColor(), 0xFF112233u);
    EXPECT_EQ(manager.GetDefaultDisabledColor(), 0xFF445566u);
    ASSERT_EQ(manager.GetFontCount(), 3);
    // Fonts are numbered from 0 in the order of their elements. The second one is marked as
    // default, so index 1 is the default font.
    EXPECT_EQ(manager.GetFontInfo(0)->size, 12);
    EXPECT_TRUE(manager.GetFontInfo(1)->bold);
    EXPECT_TRUE(manager.GetFontInfo(2)->italic);
    EXPECT_EQ(manager.GetDefaultFont(), manager.GetFont(1));
    EXPECT_EQ(manager.GetFont(3), manager.GetFont(1)) << "outside the list: the default font";
    EXPECT_EQ(manager.GetFont(-1), manager.GetFont(1));
    EXPECT_NE(manager.GetFont(0), manager.GetFont(1));

    // A new skin for the same window brings its own font list.
    ASSERT_NE(Build(L"<Window><Font name=\"DejaVu Sans\" size=\"9\"/><Label/></Window>", &manager), nullptr);
    EXPECT_EQ(manager.GetFontCount(), 1);
}

TEST_F(DialogBuilder, IncludeBuildsAnotherSkinFileInPlaceAndSelfInclusionStops)
{
    auto root = Build(L"<Window><VerticalLayout name=\"top\"><Include source=\"IncludedPart.xml\"/>"
                      L"<Label name=\"last\"/></VerticalLayout></Window>",
                      &manager);
    ASSERT_NE(root, nullptr);
    auto* container = static_cast<IContainerUI*>(root->GetInterface(L"IContainer"));
    // The include adds no container of its own: the included control sits directly beside the
    // label that follows it.
    ASSERT_EQ(container->GetCount(), 2);
    EXPECT_EQ(container->GetItemAt(0)->GetName(), L"footer");
    EXPECT_EQ(container->GetItemAt(1)->GetName(), L"last");

    CDialogBuilder builder;
    std::unique_ptr<CControlUI> self(builder.Create(L"SelfInclude.xml", nullptr, nullptr, &manager));
    ASSERT_NE(self, nullptr);
    int depth = 0;
    // Follows the first child down from the root and counts the levels until a control has no
    // children. A depth from 3 to 19 shows that the file did include itself and that this came to
    // an end.
    for (CControlUI* c = self.get(); c != nullptr;) {
        auto* nested = static_cast<IContainerUI*>(c->GetInterface(L"IContainer"));
        c = nested != nullptr && nested->GetCount() > 0 ? nested->GetItemAt(0) : nullptr;
        ++depth;
    }
    EXPECT_GT(depth, 2);
    EXPECT_LT(depth, 20);
}

// A small skin must not multiply into a hang or an exhausted memory; beyond
// the limits nothing is built and the message says which skin and why.
TEST_F(DialogBuilder, ASkinBeyondTheIncludeAndControlLimitsBuildsNothingAndSaysWhy)
{
    ASSERT_NE(Build(L"<Window><Font name=\"DejaVu Sans\" size=\"9\"/><Label/></Window>", &manager), nullptr);
    std::wstring manyLabels = L"<Window><Font name=\"DejaVu Sans\" size=\"20\"/><VerticalLayout>";
    // The labels alone reach the limit of 20000, and the layout around them is the control that
    // goes over it.
    for (int i = 0; i < CDialogBuilder::kMaxControls; ++i) manyLabels += L"<Label/>";
    manyLabels += L"</VerticalLayout></Window>";
    std::wstring manyFonts = L"<Window>";
    // The loop includes the limit itself, so it writes 1001 fonts where 1000 are allowed.
    for (int i = 0; i <= CDialogBuilder::kMaxFonts; ++i) manyFonts += L"<Font name=\"DejaVu Sans\" size=\"9\"/>";
    manyFonts += L"<Label/></Window>";
    // One file with as many masks: each would be an image of its own.
    std::wstring manyImages = L"<Window>";
    // Adding to 100000 keeps the colour at six digits, from #FF100000 to #FF101000. The 1001 masks
    // are all different, so no two entries name the same image.
    for (int i = 0; i <= CDialogBuilder::kMaxImages; ++i)
        manyImages += L"<Image name=\"halves.png\" mask=\"#FF" + std::to_wstring(100000 + i) + L"\"/>";
    manyImages += L"<Label/></Window>";
    const struct {
        std::wstring skin;
        const wchar_t* message;
    } cases[] = {
        {L"<Window><Font name=\"x\" size=\"20\"/><VerticalLayout>"
         L"<Include source=\"IncludedPart.xml\" count=\"100000\"/></VerticalLayout></Window>",
         L"the skin text: an Include count of 100000 is more than 100"},
        {L"SelfIncludeTenTimes.xml", L"SelfIncludeTenTimes.xml: the skin includes other skin files more than 1000 times"},
        {manyLabels, L"the skin text: the skin creates more than 20000 controls"},
        {manyFonts, L"the skin text: the skin makes more than 1000 fonts"},
        {manyImages, L"the skin text: the skin names more than 1000 images"},
    };
    for (const auto& c : cases) {
        CDialogBuilder builder;
        // The skins with fonts of their own would change the manager's font count if any part of
        // them were applied before the limit was noticed.
        EXPECT_EQ(builder.Create(c.skin.c_str(), nullptr, nullptr, &manager), nullptr) << c.message;
        EXPECT_EQ(std::wstring(builder.GetLastErrorMessage()), c.message);
        EXPECT_EQ(manager.GetFontCount(), 1) << "nothing of a refused skin is applied";
    }
    // At the limits the skin builds.
    CDialogBuilder builder;
    // A count of 100 is the highest allowed, and the included file yields one control each time,
    // so the layout ends up with 100 children.
    std::unique_ptr<CControlUI> root(builder.Create(
        L"<Window><VerticalLayout><Include source=\"IncludedPart.xml\" count=\"100\"/></VerticalLayout></Window>",
        nullptr, nullptr, &manager));
    ASSERT_NE(root, nullptr) << testing::PrintToString(std::wstring(builder.GetLastErrorMessage()));
    EXPECT_EQ(static_cast<IContainerUI*>(root->GetInterface(L"IContainer"))->GetCount(), 100);
    EXPECT_TRUE(builder.GetLastErrorMessage().IsEmpty());
}

TEST_F(DialogBuilder, TheMessageOfAFailedBuildNamesTheSkinAndForXmlErrorsTheLineAndColumn)
{
    // One builder serves all three failures, so each message must replace the one before it.
    CDialogBuilder builder;
    EXPECT_EQ(builder.Create(L"Malformed.xml", nullptr, nullptr, &manager), nullptr);
    const std::wstring malformed = builder.GetLastErrorMessage().GetData();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The column is left open.
    EXPECT_EQ(malformed.rfind(L"Malformed.xml: line 3, column ", 0), 0u) << testing::PrintToString(malformed);
    EXPECT_EQ(builder.Create(L"NoSuchSkin.xml", nullptr, nullptr, &manager), nullptr);
    EXPECT_EQ(std::wstring(builder.GetLastErrorMessage()), L"NoSuchSkin.xml: the skin cannot be read");
    // The unsigned number picks the overload that reads a resource, and the message then names the
    // resource id instead of a file.
    EXPECT_EQ(builder.Create(1002u, L"xml", nullptr, &manager), nullptr);
    EXPECT_EQ(std::wstring(builder.GetLastErrorMessage()), L"resource 1002: the skin cannot be read");
}

TEST_F(DialogBuilder, SkinsAndImagesComeFromTheResourceZipWhenOneIsSet)
{
    ASSERT_TRUE(CPaintManagerUI::SetResourceZip(L"skin.zip", false));
    EXPECT_EQ(CPaintManagerUI::GetResourceZip(), L"skin.zip");
    auto root = Build(L"ZipSkin.xml", &manager);  // a deflated entry
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), L"zipRoot");
    const TImageData* image = manager.GetImage(L"images/halves.png");  // a stored entry
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 40);
    EXPECT_EQ(Build(L"ShowSkin.xml", &manager), nullptr) << "the folder is not read while a zip is in use";

    // Setting the same archive again with true switches to the cached mode, and skins must still
    // be found in it.
    ASSERT_TRUE(CPaintManagerUI::SetResourceZip(L"skin.zip", true));
    EXPECT_TRUE(CPaintManagerUI::IsCachedResourceZip());
    EXPECT_NE(Build(L"ZipSkin.xml", &manager), nullptr);

    // A damaged archive is refused; skins then come from the folder again.
    EXPECT_FALSE(CPaintManagerUI::SetResourceZip(L"truncated.zip", false));
    EXPECT_FALSE(CPaintManagerUI::SetResourceZip(L"NoSuchArchive.zip", true));
    // A refused archive also drops the one set before it: the zip's skin can no longer be built,
    // while one from the folder can.
    EXPECT_EQ(CPaintManagerUI::GetResourceZip(), L"");
    EXPECT_EQ(Build(L"ZipSkin.xml", &manager), nullptr);
    EXPECT_NE(Build(L"IncludedPart.xml", &manager), nullptr);
}

TEST_F(DialogBuilder, SkinsAndImagesComeFromTheExecutablesResourcesByNumericId)
{
    CDialogBuilder builder;
    std::unique_ptr<CControlUI> root(builder.Create(1001u, L"xml", nullptr, &manager));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), L"resourceRoot");
    // For resources the image name is the numeric id written as text, and the second argument is
    // the resource type.
    const TImageData* image = manager.GetImage(L"2001", L"PNG");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->height, 20);
    EXPECT_EQ(manager.GetImage(L"2002", L"PNG"), nullptr);
    EXPECT_EQ(builder.Create(1002u, L"xml", nullptr, &manager), nullptr);
}

TEST_F(DialogBuilder, EveryToolkitElementNameIsKnown)
{
    const wchar_t* names[] = {L"Edit", L"List", L"Text", L"Combo", L"Label", L"Button", L"Option", L"Slider",
                              L"Control", L"ActiveX", L"Progress", L"RichEdit", L"Container", L"TabLayout",
                              L"ScrollBar", L"ListHeader", L"TileLayout", L"VerticalLayout", L"ListHeaderItem",
                              L"ListTextElement", L"HorizontalLayout", L"ListLabelElement", L"ListContainerElement"};
    for (const wchar_t* name : names) {
        EXPECT_TRUE(CControlFactory::IsRegistered(name)) << name;
        // The factory hands over ownership, so each control is freed at the end of its round.
        std::unique_ptr<CControlUI> made(CControlFactory::CreateControl(name));
        EXPECT_NE(made, nullptr) << name;
    }
    // Names are case-sensitive, and an empty name cannot be registered.
    EXPECT_FALSE(CControlFactory::IsRegistered(L"verticallayout"));
    EXPECT_FALSE(CControlFactory::RegisterControl(L"", MakeRecordingLayout));
}

// A skin that builds no control must not take from the skin that stays the
// fonts, defaults, images and window attributes it draws with.
TEST_F(DialogBuilder, ASkinThatBuildsNoControlLeavesTheSkinBeforeItAsItWas)
{
    // Sets one recognisable value for each thing checked later: caption, font colour, fonts, a
    // default for labels and an image.
    std::wstring good = L"<Window caption=\"0,0,0,30\" defaultfontcolor=\"#FF102030\">";
    // Makes ten fonts of sizes 9 to 18, so the font at index 4 has size 13.
    for (int i = 0; i < 10; ++i) good += L"<Font name=\"DejaVu Sans\" size=\"" + std::to_wstring(9 + i) + L"\"/>";
    good += L"<Default name=\"Label\" value=\"textcolor=&quot;#FF00FF00&quot;\"/><Image name=\"halves.png\"/>";
    good += L"<Label/></Window>";
    auto root = Build(good.c_str(), &manager);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(manager.GetFontCount(), 10);
    // Handles and the image pointer are kept so that the loop can check for the very same objects,
    // not just for equal ones.
    const HFONT font = manager.GetFont(4);
    const HFONT defaultFont = manager.GetDefaultFont();
    const TImageData* image = manager.GetImage(L"halves.png");
    ASSERT_NE(image, nullptr);

    // Three ways to end up without a control: no control element at all, only an unknown element,
    // and an include whose file does not exist. Each also sets caption 99 and a font of size 30,
    // which would show if anything were applied.
    const wchar_t* const failing[] = {
        L"<Window caption=\"0,0,0,99\" defaultfontcolor=\"#FF999999\"><Font name=\"DejaVu Sans\" size=\"30\"/>"
        L"<Default name=\"Label\" value=\"textcolor=&quot;#FFFF0000&quot;\"/><Image name=\"white.png\"/></Window>",
        L"<Window caption=\"0,0,0,99\"><Font name=\"DejaVu Sans\" size=\"30\" default=\"true\"/>"
        L"<Nonsense><Label/></Nonsense></Window>",
        L"<Window caption=\"0,0,0,99\"><Font name=\"DejaVu Sans\" size=\"30\"/>"
        L"<Include source=\"NoSuchPart.xml\"/></Window>",
    };
    for (const wchar_t* skin : failing) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(skin)));
        CDialogBuilder builder;
        EXPECT_EQ(builder.Create(skin, nullptr, nullptr, &manager), nullptr);
        EXPECT_EQ(manager.GetFontCount(), 10);
        EXPECT_EQ(manager.GetFont(4), font);
        EXPECT_EQ(manager.GetDefaultFont(), defaultFont);
        // The quotes were written as entities in the skin and are stored as plain characters.
        EXPECT_STREQ(manager.GetDefaultAttributeList(L"Label"), L"textcolor=\"#FF00FF00\"");
        EXPECT_EQ(manager.GetImage(L"halves.png"), image) << "the same image, not read again";
        EXPECT_EQ(manager.GetCaptionRect().bottom, 30);
        EXPECT_EQ(manager.GetDefaultFontColor(), 0xFF102030u);
    }
}

// An included file's window brings its fonts once, however often it is
// included: a small skin that includes itself must not make a font for each
// of hundreds of expansions.
TEST_F(DialogBuilder, AnIncludedSkinBringsItsFontsOnceHoweverOftenItIsIncluded)
{
    // The skin is written to a folder other than the resource folder, so it includes itself by its
    // full path. That path is narrowed one character at a time, which keeps only ASCII characters
    // intact.
    TestFolder folder;
    const std::wstring path = folder.PathOf(L"Fonts.xml");
    std::string skin = "<Window>";
    for (int i = 0; i < 200; ++i) skin += "<Font name=\"Sans\" size=\"9\"/>";
    skin += "<VerticalLayout><Include source=\"" + std::string(path.begin(), path.end()) +
            "\" count=\"2\"/><Label/></VerticalLayout></Window>";
    // Each font element takes 28 characters, so 200 of them make 5600 and the rest of the skin,
    // path included, must fit in under 400.
    ASSERT_LT(skin.size(), 6000u);
    folder.Write(L"Fonts.xml", std::vector<unsigned char>(skin.begin(), skin.end()));

    CDialogBuilder builder;
    std::unique_ptr<CControlUI> root(builder.Create(path.c_str(), nullptr, nullptr, &manager));
    ASSERT_NE(root, nullptr) << testing::PrintToString(std::wstring(builder.GetLastErrorMessage()));
    // The outer skin brings 200 fonts and the included copy another 200. Every further inclusion
    // of the same file adds none.
    EXPECT_EQ(manager.GetFontCount(), 400) << "the skin's own fonts and the included copy's, once";
}
