// Colour text as skins write it, and the step down to GDI colours.
#include <gtest/gtest.h>
#include "toolkit/base/UIColor.h"

namespace {

// Runs ParseColorString over a table of accepted texts and a table of refused ones, and checks
// ArgbToColorRef on two values. The parser tests preset the output variable, which shows whether
// the call wrote to it.
struct ColorCase {
    const wchar_t* text;
    DWORD expected;
};

class AValidColorString : public testing::TestWithParam<ColorCase> {};

TEST_P(AValidColorString, ParsesToTheValueAsWritten)
{
    // This value is not among the expected ones, so a parser that reports success without storing
    // a result fails.
    DWORD argb = 0x12345678;
    ASSERT_TRUE(ParseColorString(GetParam().text, &argb)) << GetParam().text;
    EXPECT_EQ(argb, GetParam().expected) << GetParam().text;
}

// Missing digits count as leading zeros: FF0000 gives alpha 0 and red FF. Ten digits F must still
// give 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(Table, AValidColorString, testing::Values(
    ColorCase{L"#FF606060", 0xFF606060},
    ColorCase{L"FF909090", 0xFF909090},
    ColorCase{L"#ff00aB0c", 0xFF00AB0C},
    ColorCase{L"FF0000", 0x00FF0000},
    ColorCase{L"0", 0x00000000},
    ColorCase{L"#00000000", 0x00000000},
    ColorCase{L"#FFFFFFFFFF", 0xFFFFFFFF},
    ColorCase{L"000000FF", 0x000000FF}));

class AnInvalidColorString : public testing::TestWithParam<const wchar_t*> {};

TEST_P(AnInvalidColorString, IsRefusedAndLeavesTheValueUntouched)
{
    DWORD argb = 0x12345678;
    EXPECT_FALSE(ParseColorString(GetParam(), &argb));
    EXPECT_EQ(argb, 0x12345678u);
}

// A leading space, a sign and 0x would all pass wcstoul, so a parser that relies on it alone fails
// here.
INSTANTIATE_TEST_SUITE_P(Table, AnInvalidColorString, testing::Values(
    L"", L"#", L"##FF000000", L" FF000000", L"FF000000 ", L"FF00 0000", L"0xFF000000",
    L"FFG00000", L"-1", L"+FF"));

TEST(ParseColorString, RefusesANullText)
{
    DWORD argb = 7;
    EXPECT_FALSE(ParseColorString(nullptr, &argb));
    EXPECT_EQ(argb, 7u);
}

TEST(ArgbToColorRef, SwapsRedAndBlueAndDropsAlpha)
{
    EXPECT_EQ(ArgbToColorRef(0x80112233), RGB(0x11, 0x22, 0x33));
    // A COLORREF is laid out as 0x00BBGGRR, so opaque red ends up in the lowest byte.
    EXPECT_EQ(ArgbToColorRef(0xFFFF0000), static_cast<COLORREF>(0x000000FF));
}

} // namespace
