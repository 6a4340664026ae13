// Every attribute of every skin of the program, the lists of its "Default"
// elements included, has a value of that attribute's kind, written whole: a
// list that does not parse to its end, a repeated name or a stray character
// fails. The kinds of the attributes skins use are listed; any other is
// judged by the end of its name (...color, ...image, ...padding, ...id).
#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/skins/SkinLocation.h"
#include "toolkit/base/CSkinResources.h"
#include "toolkit/skin/CMarkup.h"

namespace {

// Each kind has its rule in the switch of ValueProblem. A kind added here without a case there
// would accept every value, because the result starts out as sound.
enum class Kind { Text, TextId, Colour, Rect, Size, Int, Bool, Align, VAlign, Image };

// The attributes the skins use and the kind of each. A "size" is a pair
// except on a Font, where it is a number.
const std::map<std::wstring, Kind>& KnownAttributes()
{
    // Built once, on the first call, and shared from then on. Listing a name matters most when its
    // ending says nothing: without its entry "pos" would be judged as Text, and any value would
    // pass.
    static const std::map<std::wstring, Kind> known = [] {
        std::map<std::wstring, Kind> k;
        for (const wchar_t* n : {L"name", L"text", L"tooltip", L"group"}) k[n] = Kind::Text;
        for (const wchar_t* n : {L"textid", L"tooltipid", L"nameid"}) k[n] = Kind::TextId;
        for (const wchar_t* n : {L"bkcolor", L"bkcolor2", L"bordercolor", L"textcolor", L"disabledtextcolor",
                                 L"hottextcolor", L"pointercolor", L"arrowcolor", L"dropbkcolor", L"dropbordercolor",
                                 L"itemtextcolor", L"itemhotbkcolor", L"itemhottextcolor", L"itemselectedbkcolor",
                                 L"itemselectedtextcolor", L"nativebkcolor", L"nativetextcolor",
                                 L"defaultfontcolor", L"disabledfontcolor"})
            k[n] = Kind::Colour;
        for (const wchar_t* n : {L"pos", L"textpadding", L"itemtextpadding", L"inset", L"caption", L"padding"})
            k[n] = Kind::Rect;
        for (const wchar_t* n : {L"size", L"mininfo", L"maxinfo", L"roundcorner", L"borderround", L"dropboxsize"})
            k[n] = Kind::Size;
        for (const wchar_t* n : {L"font", L"bordersize", L"childpadding", L"channel", L"level", L"max", L"min",
                                 L"value", L"pointersize", L"width", L"height", L"xcount", L"ycount", L"itemheight",
                                 L"maxchar", L"foreimagewidth", L"foreimageheight", L"clipsize", L"peaktextsize",
                                 L"indicatorgap", L"barthickness", L"peakmarkersize", L"sourcegroup"})
            k[n] = Kind::Int;
        for (const wchar_t* n : {L"float", L"mouse", L"selected", L"visible", L"wordbreak", L"endellipsis", L"bold",
                                 L"default", L"italic", L"underline", L"autowidth"})
            k[n] = Kind::Bool;
        k[L"align"] = Kind::Align;
        k[L"valign"] = Kind::VAlign;
        for (const wchar_t* n : {L"bkimage", L"foreimage", L"image", L"normalimage", L"hotimage", L"pushedimage",
                                 L"disabledimage", L"focusedimage", L"selectedimage", L"selectedhotimage"})
            k[n] = Kind::Image;
        return k;
    }();
    return known;
}

bool EndsWith(const std::wstring& text, const wchar_t* end)
{
    // The length is compared first because the subtraction would wrap round for a text shorter
    // than the ending.
    const size_t length = wcslen(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

// An attribute the table does not list is judged by what its name ends in.
Kind KindByName(const std::wstring& name)
{
    // A name such as "shadowcolor", which the table lacks, is still held to the colour form. A
    // name with none of these endings becomes Text and is accepted with any value.
    if (EndsWith(name, L"color")) return Kind::Colour;
    if (EndsWith(name, L"image")) return Kind::Image;
    if (EndsWith(name, L"padding") || EndsWith(name, L"inset")) return Kind::Rect;
    if (EndsWith(name, L"id")) return Kind::TextId;
    return Kind::Text;
}

bool Matches(const std::wstring& value, const wchar_t* pattern)
{
    // regex_match demands that the whole value fits, so "1,2,3,4,5" is no rectangle although it
    // begins like one.
    return std::regex_match(value, std::wregex(pattern));
}

const wchar_t* const kNumber = L"-?[0-9]+";

bool IsRect(const std::wstring& v) { return Matches(v, L"-?[0-9]+,-?[0-9]+,-?[0-9]+,-?[0-9]+"); }
// Six or eight hex digits after the #: "#102030" and "#FF102030" pass, "#FF00" does not.
bool IsColour(const std::wstring& v) { return Matches(v, L"#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})"); }

// "file='a.png' corner='1,2,3,4' ..." with each key once and of its kind.
std::wstring ImageProblem(const std::wstring& value)
{
    static const std::wregex pair(L"\\s*([a-z]+)='([^']*)'");
    std::map<std::wstring, std::wstring> keys;
    auto at = value.cbegin();
    std::wsmatch match;
    // match_continuous makes every pair start exactly where the one before ended; a plain search
    // would jump over stray characters and hide them. For "file='a.png' junk" the loop takes one
    // pair and stops at " junk", which the check after the loop reports.
    while (at != value.cend() && std::regex_search(at, value.cend(), match, pair, std::regex_constants::match_continuous)) {
        if (!keys.emplace(match[1].str(), match[2].str()).second) return L"key repeated: " + match[1].str();
        at = match[0].second;
    }
    if (!Matches(std::wstring(at, value.cend()), L"\\s*")) return L"unreadable from: " + std::wstring(at, value.cend());
    // The key is counted before it is read because operator[] would add an empty entry for a
    // missing one.
    if (keys.count(L"file") == 0 || keys[L"file"].empty()) return L"no file";
    for (const auto& [key, v] : keys) {
        // A key that none of these branches names falls through to false, so a misspelt key is a
        // problem too. For fade, the limit of three digits is tested before std::stoi runs, which
        // keeps the conversion from overflowing: "255" passes and "300" fails.
        const bool sound = key == L"file" || key == L"restype" ? true
                           : key == L"dest" || key == L"source" || key == L"corner" ? IsRect(v)
                           : key == L"mask" ? IsColour(v)
                           : key == L"fade" ? Matches(v, L"[0-9]{1,3}") && std::stoi(v) <= 255
                           : key == L"hole" || key == L"xtiled" || key == L"ytiled" ? Matches(v, L"true|false")
                                                                                   : false;
        if (!sound) return L"key " + key + L"='" + v + L"'";
    }
    return L"";
}

// Empty when the value is of its attribute's kind.
std::wstring ValueProblem(const std::wstring& element, const std::wstring& name, const std::wstring& value)
{
    const auto found = KnownAttributes().find(name);
    Kind kind = found != KnownAttributes().end() ? found->second : KindByName(name);
    // The table calls size a pair, as in a Window's "10,20", but a Font's size is one number such
    // as "12". For a Default list, element is the class the defaults apply to.
    if (element == L"Font" && name == L"size") kind = Kind::Int;
    bool sound = true;
    switch (kind) {
    case Kind::Text: break;
    // Needs at least one dot between its parts: "menu.file" passes, while "menu" alone or a text
    // with spaces fails.
    case Kind::TextId: sound = Matches(value, L"[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z0-9_]+)+"); break;
    case Kind::Colour: sound = IsColour(value); break;
    case Kind::Rect: sound = IsRect(value); break;
    case Kind::Size: sound = Matches(value, L"-?[0-9]+,-?[0-9]+"); break;
    case Kind::Int: sound = Matches(value, kNumber); break;
    case Kind::Bool: sound = Matches(value, L"true|false"); break;
    case Kind::Align: sound = Matches(value, L"left|center|right"); break;
    case Kind::VAlign: sound = Matches(value, L"top|vcenter|center|bottom"); break;
    case Kind::Image: {
        // Returns here with the detailed reason, such as the key at fault, in place of the general
        // message at the end.
        const std::wstring problem = ImageProblem(value);
        if (!problem.empty()) return name + L"=\"" + value + L"\": " + problem;
        break;
    }
    }
    return sound ? L"" : name + L"=\"" + value + L"\" is not of its kind";
}

// A Default element's list: name="value" pairs to its very end, each name once.
void CheckAttributeList(const std::wstring& element, const std::wstring& list, std::vector<std::wstring>& problems)
{
    // Attribute names may contain digits, as bkcolor2 does, unlike the keys inside an image
    // description. The quotes are plain ones by now, because the &quot; of the skin file is
    // resolved when the markup is loaded.
    static const std::wregex pair(L"\\s*([a-z0-9]+)=\"([^\"]*)\"");
    std::map<std::wstring, int> seen;
    auto at = list.cbegin();
    std::wsmatch match;
    while (at != list.cend() && std::regex_search(at, list.cend(), match, pair, std::regex_constants::match_continuous)) {
        // Problems are added to the list and the walk goes on, so one run shows every bad pair up
        // to the first unreadable place.
        if (++seen[match[1].str()] > 1) problems.push_back(element + L" default: " + match[1].str() + L" repeated");
        const std::wstring problem = ValueProblem(element, match[1].str(), match[2].str());
        if (!problem.empty()) problems.push_back(element + L" default: " + problem);
        at = match[0].second;
    }
    // Whatever the loop could not read is reported from its first character. In "itemheight="22"
    // dropboxsize=dropboxsize=..." the first pair is taken, and the rest fails because no quote
    // follows the equals sign.
    if (!Matches(std::wstring(at, list.cend()), L"\\s*"))
        problems.push_back(element + L" default unreadable from: " + std::wstring(at, list.cend()));
}

void CheckNode(const CMarkupNode& node, std::vector<std::wstring>& problems)
{
    // A Default's value is itself a list of attributes for the class given in name, so it is taken
    // apart and not looked up in the table like an ordinary attribute.
    if (node.name == L"Default") {
        const wchar_t* target = node.GetAttribute(L"name");
        const wchar_t* list = node.GetAttribute(L"value");
        if (target == nullptr || list == nullptr) problems.push_back(L"Default without name or value");
        else CheckAttributeList(target, list, problems);
    } else {
        for (const auto& [name, value] : node.attributes) {
            const std::wstring problem = ValueProblem(node.name, name, value);
            if (!problem.empty()) problems.push_back(node.name + L": " + problem);
        }
    }
    // Children are visited for both sorts of node, which carries the check through the whole tree.
    for (const CMarkupNode& child : node.children) CheckNode(child, problems);
}

std::vector<std::wstring> ProblemsOf(const std::wstring& xml)
{
    // Load receives bytes, so the byte order mark in front tells it that they are UTF-16, the form
    // of wchar_t on Windows. The size is given in bytes for the same reason.
    const std::wstring text = L"\xFEFF" + xml;
    CMarkup markup;
    std::vector<std::wstring> problems;
    // Text that does not load counts as a problem as well, so a sample meant to test an attribute
    // has to be well-formed XML.
    if (!markup.Load(text.data(), text.size() * sizeof(wchar_t))) return {L"does not load"};
    CheckNode(*markup.GetRoot(), problems);
    return problems;
}

class SkinAttributes : public ::testing::TestWithParam<const wchar_t*> {};

TEST_P(SkinAttributes, EveryAttributeIsWrittenWholeInItsKind)
{
    ASSERT_TRUE(skins::UseSkinsBesideExecutable(skins::Source::Folder));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(CSkinResources::ReadSkinFile(GetParam(), bytes));
    CMarkup markup;
    // The root is dereferenced below, so a skin that fails to load ends the test here with the
    // parser's message.
    ASSERT_TRUE(markup.Load(bytes.data(), bytes.size())) << testing::PrintToString(markup.GetLastErrorMessage());
    std::vector<std::wstring> problems;
    CheckNode(*markup.GetRoot(), problems);
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print
    // every problem found.
    EXPECT_EQ(problems, std::vector<std::wstring>{});
}

INSTANTIATE_TEST_SUITE_P(EverySkin, SkinAttributes,
                         ::testing::Values(L"UI.xml", L"UI_None.xml", L"Settings.xml", L"Loading.xml"));

// The check itself: each line is a skin with one fault it must report.
TEST(SkinAttributeCheck, ReportsEachKindOfDamage)
{
    const wchar_t* const damaged[] = {
        LR"(<Window size="10"/>)",
        LR"(<Window><Label bkcolor="#FF00"/></Window>)",
        LR"(<Window><Label pos="1,2,3"/></Window>)",
        LR"(<Window><Label font="x"/></Window>)",
        LR"(<Window><Label visible="yes"/></Window>)",
        LR"(<Window><Label align="middle"/></Window>)",
        LR"(<Window><Label shadowcolor="#FF00"/></Window>)",
        LR"(<Window><Label textid="name dot title"/></Window>)",
        LR"(<Window><Label bkimage="file='a.png' corner='1,2'"/></Window>)",
        LR"(<Window><Label bkimage="file='a.png' file='b.png'"/></Window>)",
        LR"(<Window><Label bkimage="corner='1,2,3,4'"/></Window>)",
        LR"(<Window><Label bkimage="file='a.png' fade='300'"/></Window>)",
        LR"(<Window><Default name="Combo" value="itemheight=&quot;22&quot; dropboxsize=dropboxsize=&quot;0,200&quot;quot;0,224"/></Window>)",
        LR"(<Window><Default name="Combo" value="itemheight=&quot;22&quot; itemheight=&quot;24&quot;"/></Window>)",
        LR"(<Window><Default name="Combo" value="dropboxsize=&quot;0,200,1&quot;"/></Window>)",
    };
    // The samples reach the different rules: shadowcolor is judged by its ending alone, corner
    // without file by the missing file, and the repeated itemheight by the count of names seen.
    for (const wchar_t* skin : damaged) EXPECT_FALSE(ProblemsOf(skin).empty()) << testing::PrintToString(std::wstring(skin));
    // The counterpart to the samples above: a checker that rejected everything would pass those
    // but fail here. It includes values at the edge of the rules, such as a fade of 255, a font of
    // -1 and both forms of size.
    EXPECT_EQ(ProblemsOf(LR"(<Window size="10,20"><Font name="A" size="12" bold="true"/>
        <Default name="Combo" value="dropboxsize=&quot;0,224&quot; normalimage=&quot;file='a.png' corner='5,5,5,5'&quot;"/>
        <Label pos="1,2,3,4" bkcolor="#FF102030" bkimage="file='a.png' dest='0,0,4,4' fade='255'" font="-1"/></Window>)"),
              std::vector<std::wstring>{});
}

}  // namespace
