// Texts a skin names by id: resolved through the program's resolver when a
// control joins a window's tree, set again in every window when the program
// re-applies them, left as the skin has them for ids the resolver does not know.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ToolkitTestSupport.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/core/ITextResolverUI.h"
#include "toolkit/layout/CVerticalLayoutUI.h"

namespace {

// Two languages of a few ids; "{1}" takes the first argument.
class CTwoLanguages : public ITextResolverUI {
public:
    // Forwards with an empty argument list, so a placeholder stays in the text: "t.name" gives
    // "Input {1} gain".
    bool ResolveText(LPCTSTR id, CStdString& text) const override { return ResolveText(id, {}, text); }
    bool ResolveText(LPCTSTR id, std::span<const CStdString> args, CStdString& text) const override
    {
        // The table is chosen on each call, so flipping the flag affects the next resolution.
        // Texts already set in controls change only when they are resolved again.
        const auto& table = second ? m_second : m_first;
        // A null id is looked up as an empty string, because a std::wstring key cannot be built
        // from a null pointer.
        auto found = table.find(id != nullptr ? id : L"");
        // Returns before text is touched, so the caller's string keeps its value for an unknown
        // id.
        if (found == table.end()) return false;
        std::wstring value = found->second;
        const size_t at = value.find(L"{1}");
        // Replaces the three characters of the first "{1}" only. With the argument "1", "Input {1}
        // gain" has it at index 6 and becomes "Input 1 gain". Without arguments the placeholder
        // stays.
        if (at != std::wstring::npos && !args.empty()) value.replace(at, 3, args[0].GetData());
        text = value.c_str();
        return true;
    }
    bool second = false;

private:
    // Both tables hold the same three ids. "t.missing", which the skin uses, is in neither, and
    // the tests for unknown ids depend on that.
    std::map<std::wstring, std::wstring> m_first = {{L"t.caption", L"MUTE"}, {L"t.tip", L"Phantom power"},
                                                    {L"t.name", L"Input {1} gain"}};
    std::map<std::wstring, std::wstring> m_second = {{L"t.caption", L"静音"}, {L"t.tip", L"幻象电源"},
                                                     {L"t.name", L"输入 {1} 增益"}};
};

// One control for each case: caption has known ids that override the skin's text, unknown has ids
// that cannot be resolved, plain has no ids, and named carries ids only for its name and
// description.
constexpr const wchar_t* kSkin = LR"(<Window size="200,120">
  <VerticalLayout name="root">
    <Label name="caption" text="skin" textid="t.caption" tooltipid="t.tip"/>
    <Label name="unknown" text="kept" tooltip="kept tip" textid="t.missing" tooltipid="t.missing"/>
    <Label name="plain" text="plain"/>
    <Button name="named" nameid="t.name" descriptionid="t.tip"/>
  </VerticalLayout>
</Window>)";

// Installs the resolver around each test. GoogleTest builds a new fixture object per test, so a
// test that leaves second set to true does not affect the next one.
class TextIds : public ::testing::Test {
protected:
    void SetUp() override { CPaintManagerUI::SetTextResolver(&texts); }
    // The resolver is a member of the fixture, so the static pointer has to be cleared before the
    // fixture is destroyed. The test without a resolver also relies on finding null here.
    void TearDown() override { CPaintManagerUI::SetTextResolver(nullptr); }
    CTwoLanguages texts;
};

// Returns a copy, so the text can be compared after the control has changed. The name must exist
// in the skin, since the found pointer is not checked.
std::wstring TextOf(CTestFrame& frame, const wchar_t* name)
{
    return frame.Find<CControlUI>(name)->GetText().Str();
}

std::wstring TipOf(CTestFrame& frame, const wchar_t* name)
{
    return frame.Find<CControlUI>(name)->GetToolTip().Str();
}

}  // namespace

// Covers the three outcomes side by side: a known id replaces "skin" with "MUTE", an unknown id
// leaves text and tooltip alone, and a control without ids is not touched.
TEST_F(TextIds, AControlTakesItsTextAndTooltipFromTheResolverAndKeepsTheSkinsForUnknownIds)
{
    auto frame = OpenFrame(kSkin);
    ASSERT_TRUE(frame);
    EXPECT_EQ(TextOf(*frame, L"caption"), L"MUTE");
    EXPECT_EQ(TipOf(*frame, L"caption"), L"Phantom power");
    EXPECT_EQ(TextOf(*frame, L"unknown"), L"kept");
    EXPECT_EQ(TipOf(*frame, L"unknown"), L"kept tip");
    EXPECT_EQ(TextOf(*frame, L"plain"), L"plain");
    CloseFrame(frame);
}

TEST_F(TextIds, ReapplyingChangesTheTextsOfEveryOpenWindowAtOnce)
{
    // Two windows from the same skin, because ReapplyTexts is static and takes no window: it has
    // to find both by itself.
    auto first = OpenFrame(kSkin);
    auto second = OpenFrame(kSkin);
    ASSERT_TRUE(first && second);
    texts.second = true;
    CPaintManagerUI::ReapplyTexts();
    for (CTestFrame* frame : {first.get(), second.get()}) {
        EXPECT_EQ(TextOf(*frame, L"caption"), L"静音");
        EXPECT_EQ(TipOf(*frame, L"caption"), L"幻象电源");
        // The skin's own text must survive being applied again too, not just the first time.
        EXPECT_EQ(TextOf(*frame, L"unknown"), L"kept");
    }
    // Switching back shows that the ids are still kept after a text was resolved. If the resolved
    // text had replaced the id, the first language could not return.
    texts.second = false;
    CPaintManagerUI::ReapplyTexts();
    EXPECT_EQ(TextOf(*first, L"caption"), L"MUTE");
    CloseFrame(second);
    CloseFrame(first);
}

TEST_F(TextIds, AControlAddedToAShownTreeIsResolvedAsItJoins)
{
    auto frame = OpenFrame(kSkin);
    ASSERT_TRUE(frame);
    // Switched after the window was opened and without ReapplyTexts, so the second language can
    // reach the new label only by resolving it as it joins.
    texts.second = true;
    auto* label = new CLabelUI;
    label->SetAttribute(L"name", L"late");
    // The label is in no tree yet when it gets its id. The text is checked only after Add, which
    // is the step under test.
    label->SetAttribute(L"textid", L"t.caption");
    ASSERT_TRUE(frame->Find<CVerticalLayoutUI>(L"root")->Add(label));
    EXPECT_EQ(label->GetText().Str(), L"静音");
    CloseFrame(frame);
}

TEST_F(TextIds, NameAndDescriptionIdsAreKeptForWhoeverAsksAndResolveWithArguments)
{
    auto frame = OpenFrame(kSkin);
    ASSERT_TRUE(frame);
    // A reference to the ids of the control, so it may be used only while the frame is open.
    const UITextIds& ids = frame->Find<CControlUI>(L"named")->GetTextIds();
    EXPECT_EQ(ids.Get(UITextRole::Name).Str(), L"t.name");
    EXPECT_EQ(ids.Get(UITextRole::Description).Str(), L"t.tip");
    // A control whose skin names no ids reports an empty set, which lets a caller tell it from one
    // with ids.
    EXPECT_TRUE(frame->Find<CControlUI>(L"plain")->GetTextIds().IsEmpty());
    CStdString name;
    const CStdString channel(L"1");
    // Resolves the id the way a caller outside the control would, passing a span over the single
    // channel string. The argument "1" takes the place of "{1}".
    ASSERT_TRUE(CPaintManagerUI::GetTextResolver()->ResolveText(ids.Get(UITextRole::Name), {&channel, 1}, name));
    EXPECT_EQ(name.Str(), L"Input 1 gain");
    CloseFrame(frame);
}

// A plain TEST and not the fixture, so no resolver is installed. The skin still names ids, and
// they must do no harm.
TEST(TextIdsWithoutResolver, ControlsKeepTheTextsOfTheirSkins)
{
    ASSERT_EQ(CPaintManagerUI::GetTextResolver(), nullptr);
    auto frame = OpenFrame(kSkin);
    ASSERT_TRUE(frame);
    EXPECT_EQ(TextOf(*frame, L"caption"), L"skin");
    // Applying the texts again with no resolver must neither fail nor clear what the skin set.
    CPaintManagerUI::ReapplyTexts();
    EXPECT_EQ(TextOf(*frame, L"caption"), L"skin");
    CloseFrame(frame);
}
