// The keys of the standard controls once they have the focus: buttons and
// options by Space and Enter, a group's options by the arrows, sliders by
// steps, pages and ends, combo boxes opened by Alt+Down and F4.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StdTestSupport.h"
#include "toolkit/controls/CComboUI.h"
#include "toolkit/controls/COptionUI.h"
#include "toolkit/controls/CSliderUI.h"
#include "toolkit/core/CPaintManagerUI.h"

namespace {

// Sends key messages to a test window built from one skin and checks how the focused control
// reacts. The fixture opens a new window for each test and closes it afterwards. A test gives a
// named control the focus, which also clears the recorded notifications, so that what it reads
// next comes from the keys. Results are read both from the controls and from the notifications the
// frame has recorded.
const wchar_t* const kKeysSkin = LR"(<Window size="560,60"><HorizontalLayout childpadding="4">
  <Button name="button" width="50"/>
  <Option name="solo" width="40"/>
  <Option name="a" width="40" group="view" selected="true"/>
  <Option name="b" width="40" group="view"/>
  <Option name="c" width="40" group="view" enabled="false"/>
  <Option name="d" width="40" group="view"/>
  <Slider name="slider" width="110" height="16" min="0" max="200" value="100" thumbsize="10,16"/>
  <Combo name="combo" width="100" height="24" itemheight="20">
    <ListLabelElement text="item 0"/><ListLabelElement text="item 1"/>
  </Combo>
</HorizontalLayout></Window>)";

class ControlKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenFrame(kKeysSkin);
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override { CloseFrame(frame); }

    // SendMessage returns after the window has handled the key, so a test can check the result at
    // once. The release carries the previous-state and transition bits with a repeat count of 1,
    // as Windows sends it. Pass system for keys pressed with Alt.
    void Key(UINT key, bool system = false)
    {
        ::SendMessageW(frame->GetHWND(), system ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1);
        ::SendMessageW(frame->GetHWND(), system ? WM_SYSKEYUP : WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
    }
    // The name must exist in the skin, because the found control is used unchecked.
    void Focus(const wchar_t* name)
    {
        frame->Find<CControlUI>(name)->SetFocus();
        frame->notifications.clear();
    }
    // Focus notifications are left out because arrow keys move the focus as well as the selection.
    std::vector<std::wstring> Sent() const
    {
        std::vector<std::wstring> sent;
        for (const auto& n : frame->notifications) {
            if (n.type != L"setfocus" && n.type != L"killfocus") sent.push_back(n.type + L":" + n.sender);
        }
        return sent;
    }
    bool Selected(const wchar_t* name) { return frame->Find<COptionUI>(name)->IsSelected(); }

    std::unique_ptr<CTestFrame> frame;
};

TEST_F(ControlKeysTest, SpaceAndEnterClickButtonsAndToggleAnOptionOutsideAGroup)
{
    Focus(L"button");
    Key(VK_SPACE);
    Key(VK_RETURN);
    EXPECT_EQ(Sent(), (std::vector<std::wstring>{L"click:button", L"click:button"}));
    Focus(L"solo");
    Key(VK_SPACE);
    EXPECT_TRUE(Selected(L"solo"));
    Key(VK_SPACE);
    EXPECT_FALSE(Selected(L"solo"));
    EXPECT_EQ(Sent(), (std::vector<std::wstring>{L"click:solo", L"selectchanged:solo", L"click:solo",
                                                 L"selectchanged:solo"}));
}

TEST_F(ControlKeysTest, ArrowsMoveThroughAGroupSkippingDisabledOptionsAndWrapChoosingAsAClickDoes)
{
    Focus(L"a");
    // Each step starts where the last one ended: a to b, past the disabled c to d, round to a,
    // back round to d, then past c to b.
    const struct {
        UINT key;
        const wchar_t* chosen;
    } steps[] = {{VK_RIGHT, L"b"}, {VK_DOWN, L"d"}, {VK_RIGHT, L"a"}, {VK_LEFT, L"d"}, {VK_UP, L"b"}};
    for (const auto& step : steps) {
        frame->notifications.clear();
        Key(step.key);
        EXPECT_EQ(frame->GetPaintManager().GetFocus()->GetName(), CStdString(step.chosen)) << step.key;
        EXPECT_TRUE(Selected(step.chosen)) << step.key;
        const std::wstring click = std::wstring(L"click:") + step.chosen;
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(Sent().empty());
        EXPECT_EQ(Sent().front(), click) << "the owner hears a click first";
    }
    EXPECT_FALSE(Selected(L"a"));
    EXPECT_FALSE(Selected(L"c"));
}

TEST_F(ControlKeysTest, SliderKeysStepPageByATenthAndGoToTheEnds)
{
    auto* slider = frame->Find<CSliderUI>(L"slider");
    Focus(L"slider");
    // A tenth of the range 0 to 200 is 20, so Page Up goes from 100 to 120. At 200 and at 0 the
    // page keys change nothing.
    const struct {
        UINT key;
        int value;
    } steps[] = {{VK_RIGHT, 101}, {VK_UP, 102}, {VK_LEFT, 101}, {VK_DOWN, 100}, {VK_PRIOR, 120},
                 {VK_NEXT, 100}, {VK_END, 200}, {VK_PRIOR, 200}, {VK_HOME, 0}, {VK_NEXT, 0}};
    // Counts the steps whose expected value differs from the one before: 8 of the 10 here.
    int changes = 0;
    int last = slider->GetValue();
    for (const auto& step : steps) {
        Key(step.key);
        EXPECT_EQ(slider->GetValue(), step.value) << step.key;
        if (step.value != last) ++changes;
        last = step.value;
    }
    EXPECT_EQ(frame->CountOf(L"valuechanged"), changes) << "one per change, none at an end";
}

TEST_F(ControlKeysTest, AltDownAndF4OpenTheComboListAndEscapeClosesOnlyTheList)
{
    auto* combo = frame->Find<CComboUI>(L"combo");
    for (bool alt : {true, false}) {
        Focus(L"combo");
        Key(alt ? VK_DOWN : VK_F4, alt);
        HWND drop = combo->GetDropWindow();
        ASSERT_NE(drop, nullptr) << (alt ? "Alt+Down" : "F4");
        ::SendMessageW(drop, WM_KEYDOWN, VK_ESCAPE, 1);
        // The list must be gone, and forgotten by the combo, before the second round opens it with
        // F4.
        ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(drop) && combo->GetDropWindow() == nullptr; }));
        EXPECT_TRUE(::IsWindow(frame->GetHWND()));
        EXPECT_EQ(frame->escapeHookCalls, 0) << "the window's Escape did not run";
    }
}

}  // namespace
