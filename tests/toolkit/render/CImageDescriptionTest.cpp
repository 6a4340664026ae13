// Image description strings as skins and controls write them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "toolkit/render/CImageDescription.h"

namespace {

// RECT has no comparison operator of its own, so the four edges are compared one by one.
bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct DescriptionCase {
    const wchar_t* text;
    TImageDescription expected;
};

// Starts from a default description and lets the caller change it, so that a table row names just
// the fields its text sets. The other fields are then compared with their defaults.
TImageDescription Described(std::function<void(TImageDescription&)> fill)
{
    TImageDescription d;
    fill(d);
    return d;
}

// Compares field by field, so a failure names the field that differs, and the trace adds the text
// that was parsed.
void ExpectSame(const TImageDescription& actual, const TImageDescription& expected, const wchar_t* text)
{
    SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
    EXPECT_EQ(actual.file, expected.file);
    EXPECT_EQ(actual.resType, expected.resType);
    EXPECT_EQ(actual.hasDest, expected.hasDest);
    // A rectangle counts only when its flag is expected to be set; without the flag its contents
    // are left unchecked. The corner has no such flag and is compared in each case.
    EXPECT_TRUE(!expected.hasDest || SameRect(actual.dest, expected.dest));
    EXPECT_EQ(actual.hasSource, expected.hasSource);
    EXPECT_TRUE(!expected.hasSource || SameRect(actual.source, expected.source));
    EXPECT_TRUE(SameRect(actual.corner, expected.corner));
    EXPECT_EQ(actual.fade, expected.fade);
    EXPECT_EQ(actual.mask, expected.mask);
    EXPECT_EQ(actual.hole, expected.hole);
    EXPECT_EQ(actual.xtiled, expected.xtiled);
    EXPECT_EQ(actual.ytiled, expected.ytiled);
}

// The parameter is one table row, so each row runs and fails as a test of its own.
class AValidDescription : public testing::TestWithParam<DescriptionCase> {};

TEST_P(AValidDescription, ParsesIntoItsFields)
{
    TImageDescription d;
    // Stops here on failure, since comparing a description that was not filled in would only add
    // noise.
    ASSERT_TRUE(ParseImageDescription(GetParam().text, &d)) << testing::PrintToString(std::wstring(GetParam().text));
    ExpectSame(d, GetParam().expected, GetParam().text);
}

// A text may start with a bare file name or consist of attributes alone. Blanks around a bare name
// are dropped and those inside it are kept, so "  images\knob face.png " gives "images\knob
// face.png". res fills the file field and needs restype, in either order. A mask may start with #
// or 0x, TRUE counts like true, and of two file attributes the last wins.
INSTANTIATE_TEST_SUITE_P(Table, AValidDescription, testing::Values(
    DescriptionCase{L"knob.png", Described([](auto& d) { d.file = L"knob.png"; })},
    DescriptionCase{L"  images\\knob face.png ", Described([](auto& d) { d.file = L"images\\knob face.png"; })},
    DescriptionCase{L"cell.png fade='30'", Described([](auto& d) { d.file = L"cell.png"; d.fade = 30; })},
    DescriptionCase{L"file='a b.png'", Described([](auto& d) { d.file = L"a b.png"; })},
    DescriptionCase{L"file=\"meter.png\" dest='1,2,3,4' source='0,0,83,7' corner='2,3,4,5' fade='128' "
                    L"mask='#FFFF00FF' hole='true' xtiled='true' ytiled='false'",
                    Described([](auto& d) {
                        d.file = L"meter.png";
                        d.dest = {1, 2, 3, 4};
                        d.hasDest = true;
                        d.source = {0, 0, 83, 7};
                        d.hasSource = true;
                        d.corner = {2, 3, 4, 5};
                        d.fade = 128;
                        d.mask = 0xFFFF00FF;
                        d.hole = true;
                        d.xtiled = true;
                    })},
    DescriptionCase{L"res='125' restype='PNG'", Described([](auto& d) { d.file = L"125"; d.resType = L"PNG"; })},
    DescriptionCase{L"restype='PNG' res='125'", Described([](auto& d) { d.file = L"125"; d.resType = L"PNG"; })},
    DescriptionCase{L"file='m.png' mask='0xFF00FF00' ytiled='TRUE'",
                    Described([](auto& d) { d.file = L"m.png"; d.mask = 0xFF00FF00; d.ytiled = true; })},
    DescriptionCase{L" file = 'm.png'  dest = ' -5 , 0 ,10, 10 ' fade='0' ",
                    Described([](auto& d) { d.file = L"m.png"; d.dest = {-5, 0, 10, 10}; d.hasDest = true; d.fade = 0; })},
    DescriptionCase{L"file='first.png' file='second.png'", Described([](auto& d) { d.file = L"second.png"; })}));

class AnInvalidDescription : public testing::TestWithParam<const wchar_t*> {};

TEST_P(AnInvalidDescription, IsRefusedAndLeavesTheOutputUntouched)
{
    // Filled with values no table text contains, so that any write to the output before the
    // refusal shows up.
    TImageDescription d;
    d.file = L"untouched";
    d.fade = 7;
    EXPECT_FALSE(ParseImageDescription(GetParam(), &d)) << testing::PrintToString(std::wstring(GetParam()));
    EXPECT_EQ(d.file, L"untouched");
    EXPECT_EQ(d.fade, 7);
}

// Some rows mark the edge of what is accepted: fade runs from 0 to 255, a corner may not be
// negative although a dest may, and attribute names are case-sensitive, so Dest is refused. A
// missing blank between attributes, an unclosed quote and leftover text spoil the whole
// description, as does a res without restype or a dest without an image.
INSTANTIATE_TEST_SUITE_P(Table, AnInvalidDescription, testing::Values(
    L"", L"   ", L"file=''", L"file='a.png", L"file='a.png'dest='1,2,3,4'", L"fil='a.png'", L"file='a.png' Dest='1,2,3,4'",
    L"file='a.png' dest='1,2,3'", L"file='a.png' dest='1,2,3,4,5'", L"file='a.png' dest='1,2,x,4'",
    L"file='a.png' fade='256'", L"file='a.png' fade='-1'", L"file='a.png' fade='12x'", L"file='a.png' fade=''",
    L"file='a.png' corner='-1,0,0,0'", L"file='a.png' mask='#GG'", L"file='a.png' mask=''", L"file='a.png' hole='yes'",
    L"res='125'", L"dest='0,0,1,1'", L"a.png fade='30' junk", L"file='a.png' fade"));

// A description is read once per paint of every control that shows it: its
// parsing must stay linear in its length, however the blanks fall.
TEST(ParseImageDescription, TakesTimeInProportionToItsLengthWhereverTheBlanksAre)
{
    // Long enough to tell the two apart: work that grows with the square of 300000 means some 90
    // billion steps.
    const size_t n = 300000;
    std::wstring words;
    while (words.size() < n) words += L"a ";
    struct LongCase {
        std::wstring text;
        bool valid;
        std::wstring file;
    };
    // Each row puts the blanks where a parser might scan them repeatedly: inside a bare name,
    // before an attribute, on both sides of a name, and after each of many one-letter words. In
    // the fifth row "k =" looks like an attribute but no quoted value follows, so it stays part of
    // the file name and just the trailing blanks go. The last row must fail at its very end.
    const LongCase cases[] = {
        {L"a" + std::wstring(n, L' ') + L"b", true, L"a" + std::wstring(n, L' ') + L"b"},
        {L"a" + std::wstring(n, L' ') + L"fade='9'", true, L"a"},
        {std::wstring(n, L' ') + L"a" + std::wstring(n, L' '), true, L"a"},
        {L"a" + words + L"fade='9'", true, L"a" + words.substr(0, words.size() - 1)},
        {L"a" + std::wstring(n, L' ') + L"k" + std::wstring(n, L' ') + L"=" + std::wstring(n, L' '), true,
         L"a" + std::wstring(n, L' ') + L"k" + std::wstring(n, L' ') + L"="},
        {L"file='a' " + std::wstring(n, L' ') + L"fade='1' " + std::wstring(n, L' ') + L"junk", false, L""},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const LongCase& c : cases) {
        TImageDescription d;
        // The message gives the length, as the text itself would fill the log.
        ASSERT_EQ(ParseImageDescription(c.text.c_str(), &d), c.valid) << c.text.size();
        if (c.valid) {
            EXPECT_EQ(d.file, c.file);
        }
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Linear parsing takes milliseconds here; the quadratic scan took minutes.
    EXPECT_LT(elapsed, std::chrono::seconds(2));
}

TEST(ParseImageDescription, RefusesNullArguments)
{
    TImageDescription d;
    EXPECT_FALSE(ParseImageDescription(nullptr, &d));
    EXPECT_FALSE(ParseImageDescription(L"a.png", nullptr));
}

TEST(ApplyImageModifier, OverridesOnlyTheFieldsItNames)
{
    TImageDescription d;
    ASSERT_TRUE(ParseImageDescription(L"file='meter.png' dest='0,0,10,10' fade='200' corner='1,1,1,1'", &d));
    // dest is replaced and source is added, while file, fade and corner keep their values. The
    // second modifier below then works on the result of this one.
    ASSERT_TRUE(ApplyImageModifier(L"dest='0,0,83,7' source='0,0,83,7'", &d));
    EXPECT_EQ(d.file, L"meter.png");
    EXPECT_TRUE(SameRect(d.dest, RECT{0, 0, 83, 7}));
    EXPECT_TRUE(d.hasSource);
    EXPECT_TRUE(SameRect(d.source, RECT{0, 0, 83, 7}));
    EXPECT_EQ(d.fade, 200);
    EXPECT_TRUE(SameRect(d.corner, RECT{1, 1, 1, 1}));
    ASSERT_TRUE(ApplyImageModifier(L" fade='30'", &d));
    EXPECT_EQ(d.fade, 30);
}

TEST(ApplyImageModifier, ChangesNothingForAnEmptyModifier)
{
    TImageDescription d;
    ASSERT_TRUE(ParseImageDescription(L"a.png", &d));
    // Null, empty and blank text count as success here, whereas ParseImageDescription refuses all
    // three.
    EXPECT_TRUE(ApplyImageModifier(nullptr, &d));
    EXPECT_TRUE(ApplyImageModifier(L"", &d));
    EXPECT_TRUE(ApplyImageModifier(L"  ", &d));
    EXPECT_EQ(d.file, L"a.png");
    EXPECT_FALSE(d.hasDest);
}

class ABadModifier : public testing::TestWithParam<const wchar_t*> {};

// A modifier is applied as a whole or not at all. With "dest='1,1,2,2' fade='300'" the dest is
// good, but the fade is out of range, so hasDest must still be false afterwards.
TEST_P(ABadModifier, LeavesTheWholeDescriptionAsItWas)
{
    TImageDescription d;
    ASSERT_TRUE(ParseImageDescription(L"file='a.png' fade='100'", &d));
    EXPECT_FALSE(ApplyImageModifier(GetParam(), &d));
    EXPECT_EQ(d.file, L"a.png");
    EXPECT_EQ(d.fade, 100);
    EXPECT_FALSE(d.hasDest);
}

// Unlike a description, a modifier may not start with a bare file name.
INSTANTIATE_TEST_SUITE_P(Table, ABadModifier, testing::Values(
    L"other.png", L"dest='1,1,2,2' fade='300'", L"file=''", L"res='7'", L"dest='1,1,2,2"));

} // namespace
