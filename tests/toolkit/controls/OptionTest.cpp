// Options: clicks, groups and the "selectchanged" that every change sends.
#include <gtest/gtest.h>

#include "StdTestSupport.h"
#include "toolkit/controls/COptionUI.h"

namespace {

// Clicks options or sets them from the program and compares their state and the exact order of the
// notifications. The skin has one option without a group, three in "view" with "a" selected, and a
// selected one in "mode", which shows whether a change spills over into another group. The tests
// read the record through Sequence, as "type:sender" strings.
const wchar_t* const kOptionSkin = LR"(<Window size="400,60"><HorizontalLayout childpadding="4">
  <Option name="solo" width="60"/>
  <Option name="a" width="60" group="view" selected="true"/>
  <Option name="b" width="60" group="view"/>
  <Option name="c" width="60" group="view"/>
  <Option name="other" width="60" group="mode" selected="true"/>
</HorizontalLayout></Window>)";

class OptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenFrame(kOptionSkin);
        ASSERT_NE(frame, nullptr);
        frame->notifications.clear();
    }
    void TearDown() override { CloseFrame(frame); }
    COptionUI* Option(const wchar_t* name) { return frame->Find<COptionUI>(name); }
    void Click(const wchar_t* name) { ClickAt(frame->GetHWND(), CentreOf(Option(name))); }

    std::unique_ptr<CTestFrame> frame;
};

TEST_F(OptionTest, AClickOutsideAGroupSendsClickThenSelectChangedAndToggles)
{
    Click(L"solo");
    EXPECT_TRUE(Option(L"solo")->IsSelected());
    Click(L"solo");
    EXPECT_FALSE(Option(L"solo")->IsSelected());
    // Each click is reported before the change that it causes. Without a group nothing holds the
    // option selected, so the second click turns it off again.
    const std::vector<std::wstring> expected = {L"click:solo", L"selectchanged:solo", L"click:solo",
                                                L"selectchanged:solo"};
    EXPECT_EQ(Sequence(*frame), expected);
}

TEST_F(OptionTest, AClickInsideAGroupSelectsItAndDeselectsTheOthersOfThatGroupOnly)
{
    Click(L"c");
    EXPECT_TRUE(Option(L"c")->IsSelected());
    EXPECT_FALSE(Option(L"a")->IsSelected());
    EXPECT_FALSE(Option(L"b")->IsSelected());
    EXPECT_TRUE(Option(L"other")->IsSelected());
    // The option that loses the selection reports before the one that gains it. "b" was not
    // selected and so sends nothing.
    const std::vector<std::wstring> expected = {L"click:c", L"selectchanged:a", L"selectchanged:c"};
    EXPECT_EQ(Sequence(*frame), expected);
}

TEST_F(OptionTest, ClickingTheSelectedOptionOfAGroupKeepsItSelectedAndSendsOnlyClick)
{
    Click(L"a");
    EXPECT_TRUE(Option(L"a")->IsSelected());
    EXPECT_EQ(Sequence(*frame), std::vector<std::wstring>{L"click:a"});
}

TEST_F(OptionTest, SelectedFromTheProgramReportsEachChangeAndNothingWhenTheStateStays)
{
    struct TCase {
        const wchar_t* option;
        bool selected;
        std::vector<std::wstring> expected;
    };
    // The rows build on one another, so their order matters. The second moves the selection from
    // "a" to "b", and the fourth takes it off "b", which leaves the group with nothing selected, a
    // state that clicking the selected option does not produce.
    const TCase cases[] = {
        {L"a", true, {}},
        {L"b", true, {L"selectchanged:a", L"selectchanged:b"}},
        {L"b", true, {}},
        {L"b", false, {L"selectchanged:b"}},
        {L"b", false, {}},
        {L"solo", true, {L"selectchanged:solo"}},
    };
    for (const TCase& c : cases) {
        // Only the record is cleared between rows; the options keep the state of the row before.
        frame->notifications.clear();
        Option(c.option)->Selected(c.selected);
        EXPECT_EQ(Option(c.option)->IsSelected(), c.selected) << c.option;
        EXPECT_EQ(Sequence(*frame), c.expected) << c.option << " " << c.selected;
    }
}

TEST_F(OptionTest, ADisabledOptionIgnoresClicks)
{
    Option(L"solo")->SetEnabled(false);
    Click(L"solo");
    EXPECT_FALSE(Option(L"solo")->IsSelected());
    // A disabled option must not even report "click", let alone a change.
    EXPECT_TRUE(Sequence(*frame).empty());
}

}  // namespace
