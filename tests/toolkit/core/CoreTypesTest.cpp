// The toolkit's value types: strings, delegates and event sources, and the
// skin-wide colour adjustment.
#include <gtest/gtest.h>

#include "toolkit/base/CDelegate.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/base/CStdString.h"

TEST(StdString, FormatsComparesAndCutsWithoutLeavingItsBounds)
{
    CStdString text;
    text.Format(L"%u channels, %u bits", 2u, 24u);
    EXPECT_EQ(text, L"2 channels, 24 bits");
    EXPECT_EQ(text.CompareNoCase(L"2 CHANNELS, 24 BITS"), 0);
    EXPECT_NE(text.Compare(L"2 CHANNELS, 24 BITS"), 0);
    EXPECT_EQ(text.Left(1), L"2");
    EXPECT_EQ(text.Right(4), L"bits");
    EXPECT_EQ(text.Mid(2, 8), L"channels");
    // Cuts are limited to what the string holds. A start past the end or a negative count gives an
    // empty string, and a count beyond the length gives the whole text.
    EXPECT_EQ(text.Mid(50), L"");
    EXPECT_EQ(text.Left(-3), L"");
    EXPECT_EQ(text.Right(100), text);
    EXPECT_EQ(text.GetAt(500), L'\0');
    // Positions count from zero: "2 channels, " takes 0 to 11 and "24 " takes 12 to 14, so "bits"
    // starts at 15.
    EXPECT_EQ(text.Find(L"bits"), 15);
    EXPECT_EQ(text.Find(L'z'), -1);
    // Replace changes the string in place and returns the number of replacements, here one for
    // each of the three spaces.
    EXPECT_EQ(text.Replace(L" ", L"_"), 3);
    EXPECT_EQ(text, L"2_channels,_24_bits");
    EXPECT_EQ(CStdString(static_cast<const wchar_t*>(nullptr)).GetLength(), 0);
}

namespace {

// Handle adds one to the caller's int, so the payload shows how many member delegates ran in a
// round, while calls counts per object.
struct TCounter {
    int calls = 0;
    bool answer = true;
    bool Handle(void* param)
    {
        ++calls;
        *static_cast<int*>(param) += 1;
        return answer;
    }
};

int g_staticCalls = 0;
bool StaticHandler(void*)
{
    ++g_staticCalls;
    return true;
}

}  // namespace

TEST(EventSource, CallsEveryDelegateInOrderUntilOneReturnsFalse)
{
    TCounter first;
    TCounter second;
    CEventSource source;
    source += MakeDelegate(&first, &TCounter::Handle);
    source += MakeDelegate(&second, &TCounter::Handle);
    source += StaticHandler;
    int payload = 0;
    EXPECT_TRUE(source(&payload));
    // Both counters add one. StaticHandler ignores its parameter and shows only in g_staticCalls.
    EXPECT_EQ(payload, 2);
    EXPECT_EQ(g_staticCalls, 1);

    first.answer = false;
    EXPECT_FALSE(source(&payload));
    EXPECT_EQ(second.calls, 1) << "a delegate returning false stops the round";

    // A newly made delegate removes the stored one, so delegates are matched by object and method.
    // The second counter and the static handler remain.
    source -= MakeDelegate(&first, &TCounter::Handle);
    EXPECT_TRUE(source(&payload));
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(second.calls, 2);
    EXPECT_EQ(source.GetCount(), 2);
}

TEST(ColourAdjustment, TurnsHueAndScalesLightnessOnlyForControlsThatAskForIt)
{
    CPaintManagerUI manager;
    EXPECT_EQ(manager.AdjustColor(0xFFFF0000), 0xFFFF0000u) << "no adjustment until it is switched on";
    // A hue of 180 is neutral, so 300 turns by 300 - 180 = 120 degrees.
    manager.SetHSL(true, 300, 100, 100);  // +120 degrees: red becomes green
    EXPECT_EQ(manager.AdjustColor(0xFFFF0000), 0xFF00FF00u);
    EXPECT_EQ(manager.AdjustColor(0x80FF0000), 0x8000FF00u) << "alpha is kept";
    // With the hue neutral, lightness 50 halves white: 255 becomes 127.5, rounded up to 0x80.
    manager.SetHSL(true, 180, 100, 50);
    EXPECT_EQ(manager.AdjustColor(0xFFFFFFFF), 0xFF808080u);

    // The labels keep working with the manager, which is declared first and so is destroyed after
    // them.
    CLabelUI plain;
    CLabelUI adjusted;
    plain.SetManager(&manager, nullptr, false);
    adjusted.SetManager(&manager, nullptr, false);
    adjusted.SetAttribute(L"colorhsl", L"true");
    EXPECT_EQ(plain.GetAdjustColor(0xFFFFFFFF), 0xFFFFFFFFu);
    EXPECT_EQ(adjusted.GetAdjustColor(0xFFFFFFFF), 0xFF808080u);
}

TEST(ControlAttributes, ColoursAreHexadecimalArgbWithAnOptionalHash)
{
    CLabelUI label;
    label.SetAttribute(L"bkcolor", L"#FF102030");
    EXPECT_EQ(label.GetBkColor(), 0xFF102030u);
    label.SetAttribute(L"bordercolor", L"80A0B0C0");
    EXPECT_EQ(label.GetBorderColor(), 0x80A0B0C0u);
    label.SetAttribute(L"bkcolor", L"not a colour");
    EXPECT_EQ(label.GetBkColor(), 0xFF102030u) << "an invalid colour leaves the old one";
    label.SetAttribute(L"textcolor", L"#FFFFFFFF");
    EXPECT_EQ(label.GetTextColor(), 0xFFFFFFFFu);
}
