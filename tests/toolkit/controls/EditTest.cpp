// Text boxes: the native edit window over the control while editing, typing,
// "textchanged" and "return", limits, styles and the window's end.
#include <gtest/gtest.h>

#include "StdTestSupport.h"
#include "toolkit/controls/CButtonUI.h"
#include "toolkit/core/CContainerUI.h"
#include "toolkit/controls/CEditUI.h"
#include "toolkit/controls/CRichEditUI.h"

namespace {

// Types into the native windows that text controls place over themselves and compares the
// control's text and notifications with what was typed. In the fixture's tests a click creates the
// window, characters are sent straight to it, and a move of the focus destroys it again. The rich
// edit test at the end builds its own frame, because that control has its window without a click.
// Both clear the notifications recorded so far before the typing they count.
const wchar_t* const kEditSkin = LR"(<Window size="420,80">
<HorizontalLayout name="row" childpadding="6" inset="4,4,4,4">
  <Edit name="edit" width="140" height="26" bkcolor="#FF26262A" textcolor="#FFE0E0E0"/>
  <Edit name="number" width="80" height="26" numberonly="true"/>
  <Edit name="locked" width="80" height="26" readonly="true" text="fixed"/>
  <Button name="other" width="60" height="26" text="other"/>
</HorizontalLayout></Window>)";

class EditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenFrame(kEditSkin);
        ASSERT_NE(frame, nullptr);
        frame->notifications.clear();
    }
    void TearDown() override { CloseFrame(frame); }

    // Looks the control up afresh on each call, so a test that has removed the edit gets null and
    // not a stale pointer.
    CEditUI* Edit(const wchar_t* name = L"edit") { return frame->Find<CEditUI>(name); }
    // Returns the window that the edit has directly after a click on its centre, or null if the
    // click opened none.
    HWND StartEditing(const wchar_t* name = L"edit")
    {
        ClickAt(frame->GetHWND(), CentreOf(Edit(name)));
        return Edit(name)->GetNativeWindow();
    }
    // Sends only WM_CHAR, with no key-down before it. A key that acts on WM_KEYDOWN, such as
    // Enter, has to be sent separately.
    static void Type(HWND native, const std::wstring& text)
    {
        for (wchar_t ch : text) ::SendMessageW(native, WM_CHAR, ch, 1);
    }
    // Reads what the native window holds, which can then be compared with the control's own copy
    // of the text. Anything beyond 255 characters is cut off.
    static std::wstring NativeText(HWND native)
    {
        wchar_t buffer[256] = {};
        ::GetWindowTextW(native, buffer, 256);
        return buffer;
    }

    std::unique_ptr<CTestFrame> frame;
};

TEST_F(EditTest, AClickPutsANativeEditWindowOverTheControl)
{
    const HWND native = StartEditing();
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(::IsWindowVisible(native));
    EXPECT_EQ(::GetParent(native), frame->GetHWND());
    EXPECT_EQ(::GetFocus(), native);
    // MapWindowPoints takes the rectangle as two points and converts it from screen coordinates to
    // the frame's client coordinates, which GetPos uses.
    RECT rc = {};
    ::GetWindowRect(native, &rc);
    ::MapWindowPoints(nullptr, frame->GetHWND(), reinterpret_cast<POINT*>(&rc), 2);
    const RECT& pos = Edit()->GetPos();
    // The window may be smaller than the control, for example to leave room for a border, but may
    // not stick out on any side.
    EXPECT_GE(rc.left, pos.left);
    EXPECT_LE(rc.right, pos.right);
    EXPECT_GE(rc.top, pos.top);
    EXPECT_LE(rc.bottom, pos.bottom);
}

TEST_F(EditTest, EveryChangeByTheUserSendsTextChangedAndEnterSendsReturn)
{
    const HWND native = StartEditing();
    ASSERT_NE(native, nullptr);
    Type(native, L"ab");
    Type(native, L"\b");
    EXPECT_EQ(Edit()->GetText(), L"a");
    ::SendMessageW(native, WM_KEYDOWN, VK_RETURN, 1);
    ::SendMessageW(native, WM_CHAR, L'\r', 1);
    // The carriage return that follows the Enter key must neither enter the text nor count as a
    // change.
    EXPECT_EQ(Edit()->GetText(), L"a");
    // Two letters and one backspace make the three changes, and Enter adds only "return" after
    // them.
    const std::vector<std::wstring> expected = {L"textchanged:edit", L"textchanged:edit", L"textchanged:edit",
                                                L"return:edit"};
    EXPECT_EQ(Sequence(*frame), expected);
}

TEST_F(EditTest, SetTextFromTheProgramSendsNoTextChangedWithOrWithoutTheNativeWindow)
{
    // This text is set before any native window exists, so it has to be handed over when the
    // window is created. The second SetText has to reach the window that is already open.
    Edit()->SetText(L"before");
    const HWND native = StartEditing();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(NativeText(native), L"before");
    Edit()->SetText(L"during");
    EXPECT_EQ(NativeText(native), L"during");
    Type(native, L"!");
    // The single entry belongs to the typed "!"; neither SetText call has left one.
    EXPECT_EQ(NotesOf(*frame, L"textchanged").size(), 1u);
    // The caret stays at the start of the text the program set.
    EXPECT_EQ(Edit()->GetText(), L"!during");
}

TEST_F(EditTest, TheCharacterLimitHoldsBeforeAndWhileTheNativeWindowExists)
{
    // This limit has to be kept by the control until its window is created, while the later change
    // to 3 must be passed on to the open window.
    Edit()->SetMaxChar(5);
    HWND native = StartEditing();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(::SendMessageW(native, EM_GETLIMITTEXT, 0, 0), 5);
    Edit()->SetMaxChar(3);
    EXPECT_EQ(::SendMessageW(native, EM_GETLIMITTEXT, 0, 0), 3);
    Type(native, L"abcdef");
    EXPECT_EQ(Edit()->GetText(), L"abc");
    // Six characters are typed and three fit. The refused ones change nothing and so send nothing.
    EXPECT_EQ(NotesOf(*frame, L"textchanged").size(), 3u);
}

TEST_F(EditTest, ChineseTextFromTheInputMethodReachesTheText)
{
    const HWND native = StartEditing();
    ASSERT_NE(native, nullptr);
    ::SendMessageW(native, WM_IME_CHAR, 0x4E2D, 1);
    ::SendMessageW(native, WM_IME_CHAR, 0x6587, 1);
    // The system turns each into a posted character message.
    EXPECT_TRUE(PumpUntil([this] { return Edit()->GetText() == L"\x4E2D\x6587"; }));
    // Two notifications show that each character was taken once, and not both as the input
    // method's message and as the posted one.
    EXPECT_EQ(NotesOf(*frame, L"textchanged").size(), 2u);
}

TEST_F(EditTest, NumberOnlyAndReadOnlyEditsRefuseWhatTheyMayNotTake)
{
    struct TCase {
        const wchar_t* edit;
        const wchar_t* typed;
        const wchar_t* expected;
    };
    // The number edit drops the "x" from "4x8" and keeps both digits. The read-only edit keeps the
    // text from its skin.
    const TCase cases[] = {
        {L"number", L"4x8", L"48"},
        {L"locked", L"abc", L"fixed"},
    };
    for (const TCase& c : cases) {
        frame->notifications.clear();
        // The read-only edit is expected to open its native window too, so what gets refused is
        // the typing and not the click.
        const HWND native = StartEditing(c.edit);
        ASSERT_NE(native, nullptr) << c.edit;
        ::SendMessageW(native, EM_SETSEL, static_cast<WPARAM>(-1), 0);
        // A start of -1 has just removed any selection, so the typed characters cannot replace
        // text that was already there.
        Type(native, c.typed);
        EXPECT_EQ(Edit(c.edit)->GetText(), c.expected) << c.edit;
    }
}

TEST_F(EditTest, MovingTheFocusElsewhereClosesTheNativeWindowAndKeepsTheText)
{
    const HWND native = StartEditing();
    ASSERT_NE(native, nullptr);
    Type(native, L"kept");
    ClickAt(frame->GetHWND(), CentreOf(frame->Find<CButtonUI>(L"other")));
    // The window need not be gone when the click returns, so the test pumps messages until the
    // handle is dead.
    EXPECT_TRUE(PumpUntil([native] { return !::IsWindow(native); }));
    EXPECT_EQ(Edit()->GetNativeWindow(), nullptr);
    EXPECT_EQ(Edit()->GetText(), L"kept");
}

TEST_F(EditTest, ADisabledEditOpensNoNativeWindow)
{
    Edit()->SetEnabled(false);
    EXPECT_EQ(StartEditing(), nullptr);
    // Calling BeginEdit directly must fail as well, so the enabled state is respected on both ways
    // into editing.
    EXPECT_FALSE(Edit()->BeginEdit());
}

TEST_F(EditTest, AHandlerThatRemovesTheEditWhileTypingTakesTheNativeWindowWithIt)
{
    const HWND native = StartEditing();
    ASSERT_NE(native, nullptr);
    auto* row = frame->Find<CContainerUI>(L"row");
    // The removal runs inside the notification, while the native window is still handling the
    // character. The row is captured as a pointer because it stays in the frame, but the edit is
    // looked up when the handler runs.
    frame->onNotify = [row, this](TNotifyUI& msg) {
        if (msg.sType == L"textchanged") row->Remove(Edit());
    };
    Type(native, L"x");
    // Lets any clean-up that was put off during the notification run before the handle is tested.
    PumpPending();
    EXPECT_FALSE(::IsWindow(native));
    EXPECT_EQ(frame->Find<CEditUI>(L"edit"), nullptr);
}

}  // namespace

namespace {

TEST(RichEditTest, TheRichEditWindowFollowsTheControlAndReportsTypingButNotSetText)
{
    auto frame = OpenFrame(LR"(<Window size="300,160"><VerticalLayout inset="10,10,10,10">
      <RichEdit name="notes" height="80" text="first" bkcolor="#FF26262A" textcolor="#FFE0E0E0"/>
      <Control/>
    </VerticalLayout></Window>)");
    ASSERT_NE(frame, nullptr);
    auto* notes = frame->Find<CRichEditUI>(L"notes");
    ASSERT_NE(notes, nullptr);
    // No click comes first: the rich edit must already have its window once the frame is open.
    const HWND native = notes->GetNativeWindow();
    ASSERT_NE(native, nullptr);
    EXPECT_TRUE(::IsWindowVisible(native));
    RECT rc = {};
    ::GetWindowRect(native, &rc);
    ::MapWindowPoints(nullptr, frame->GetHWND(), reinterpret_cast<POINT*>(&rc), 2);
    // The native window begins at the control's corner moved inwards by the inset, so both values
    // enter the comparison.
    EXPECT_EQ(rc.left, notes->GetPos().left + notes->GetInset().left);
    EXPECT_EQ(rc.top, notes->GetPos().top + notes->GetInset().top);

    frame->notifications.clear();
    notes->SetText(L"from the program");
    ::SendMessageW(native, EM_SETSEL, static_cast<WPARAM>(-1), -1);
    for (wchar_t ch : std::wstring(L"!2")) ::SendMessageW(native, WM_CHAR, ch, 1);
    EXPECT_EQ(NotesOf(*frame, L"textchanged").size(), 2u);
    // The program's text is exactly 16 characters long, so the typed ones must come after it. What
    // follows is only searched for the "2", not compared as a whole.
    EXPECT_EQ(notes->GetText().Left(16), L"from the program");
    EXPECT_NE(notes->GetText().Find(L'2'), -1);

    // The native window is drawn by the system and not by the control, so hiding the control has
    // to hide it explicitly.
    notes->SetVisible(false);
    EXPECT_FALSE(::IsWindowVisible(native));
    CloseFrame(frame);
}

}  // namespace
