// Skin documents through XmlLite: encodings, entities, refusals and the tree.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/toolkit/render/TestFolder.h"
#include "toolkit/skin/CMarkup.h"

namespace {

const wchar_t kSkin[] =
    L"<?xml version=\"1.0\" encoding=\"%ENC%\"?>\n"
    L"<!-- a comment -->\n"
    L"<Window size=\"400,300\" caption=\"0,0,0,30\" roundcorner=\"4,4\">\n"
    L"  <Font name=\"\x5FAE\x8F6F\x96C5\x9ED1\" size=\"12\" default=\"true\"/>\n"
    L"  <VerticalLayout bkcolor=\"#FF101010\">text between<?pi x?>\n"
    L"    <Label name=\"title\" text=\"A &amp; B &lt;&#x4E2D;&#25991;&gt; &quot;q&apos;\"/>\n"
    L"    <Button name=\"close\"></Button>\n"
    L"  </VerticalLayout>\n"
    L"</Window>";

std::wstring SkinWithEncoding(const wchar_t* encoding)
{
    std::wstring text = kSkin;
    text.replace(text.find(L"%ENC%"), 5, encoding);
    return text;
}

std::string Utf8(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string Utf16Bytes(const std::wstring& text)
{
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

struct EncodingCase {
    const char* what;
    std::string bytes;
};

std::vector<EncodingCase> EncodedSkins()
{
    const std::wstring utf8Skin = SkinWithEncoding(L"UTF-8");
    const std::wstring utf16Skin = SkinWithEncoding(L"UTF-16");
    const std::wstring undeclared = utf8Skin.substr(utf8Skin.find(L"\n") + 1);
    return {
        {"UTF-8", Utf8(utf8Skin)},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBF" + Utf8(utf8Skin)},
        {"UTF-8 without declaration", Utf8(undeclared)},
        {"UTF-16 with byte order mark", Utf16Bytes(L"\xFEFF" + utf16Skin)},
        {"UTF-16 without byte order mark", Utf16Bytes(utf16Skin)},
        {"UTF-16 without declaration or byte order mark", Utf16Bytes(undeclared)},
    };
}

class ASkinDocument : public testing::TestWithParam<EncodingCase> {};

TEST_P(ASkinDocument, ReadsIntoTheSameTreeInEveryEncoding)
{
    CMarkup markup;
    const std::string& bytes = GetParam().bytes;
    ASSERT_TRUE(markup.Load(bytes.data(), bytes.size())) << GetParam().what << ": " << testing::PrintToString(markup.GetLastErrorMessage());
    ASSERT_TRUE(markup.IsValid());
    const CMarkupNode* root = markup.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, L"Window");
    ASSERT_EQ(root->attributes.size(), 3u);
    EXPECT_EQ(root->attributes[0].first, L"size");
    EXPECT_EQ(root->attributes[1].first, L"caption");
    EXPECT_EQ(root->attributes[2].first, L"roundcorner");
    EXPECT_STREQ(root->GetAttribute(L"size"), L"400,300");

    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0].name, L"Font");
    EXPECT_STREQ(root->children[0].GetAttribute(L"name"), L"\x5FAE\x8F6F\x96C5\x9ED1");
    const CMarkupNode& layout = root->children[1];
    EXPECT_EQ(layout.name, L"VerticalLayout");
    ASSERT_EQ(layout.children.size(), 2u);
    EXPECT_EQ(layout.children[0].name, L"Label");
    EXPECT_STREQ(layout.children[0].GetAttribute(L"text"), L"A & B <\x4E2D\x6587> \"q'");
    EXPECT_EQ(layout.children[1].name, L"Button");
    EXPECT_TRUE(layout.children[1].children.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ASkinDocument, testing::ValuesIn(EncodedSkins()),
                         [](const testing::TestParamInfo<EncodingCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p) {
                                 if (isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

TEST(CMarkupNode, LooksAttributesUpByExactName)
{
    CMarkupNode node;
    node.attributes = {{L"name", L"a"}, {L"Name", L"b"}};
    EXPECT_STREQ(node.GetAttribute(L"name"), L"a");
    EXPECT_STREQ(node.GetAttribute(L"Name"), L"b");
    EXPECT_EQ(node.GetAttribute(L"NAME"), nullptr);
    EXPECT_EQ(node.GetAttribute(L"nam"), nullptr);
    EXPECT_EQ(node.GetAttribute(nullptr), nullptr);
}

class AMalformedDocument : public testing::TestWithParam<const char*> {};

TEST_P(AMalformedDocument, LoadsNothing)
{
    CMarkup markup;
    const std::string text = GetParam();
    EXPECT_FALSE(markup.Load(text.data(), text.size()));
    EXPECT_FALSE(markup.IsValid());
    EXPECT_EQ(markup.GetRoot(), nullptr);
    EXPECT_FALSE(markup.GetLastErrorMessage().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, AMalformedDocument, testing::Values(
    "<Window><Label></Window>",
    "<Window>",
    "<Window/><Window/>",
    "<Window a=\"1\" a=\"2\"/>",
    "<Window a=1/>",
    "<Window a=\"&nope;\"/>",
    "<?xml version=\"1.0\"?>",
    "   ",
    "\xFF\xFE\x00",
    "<!DOCTYPE Window><Window/>",
    "<!DOCTYPE Window [<!ENTITY boom \"bang\">]><Window a=\"&boom;\"/>",
    "<?xml version=\"1.0\"?><!DOCTYPE Window SYSTEM \"http://127.0.0.1/skin.dtd\"><Window/>"));

TEST(CMarkup, RefusesEveryTruncationOfADocumentInEveryEncoding)
{
    for (const EncodingCase& skin : EncodedSkins()) {
        for (size_t length = 0; length < skin.bytes.size(); ++length) {
            CMarkup markup;
            EXPECT_FALSE(markup.Load(skin.bytes.data(), length)) << skin.what << " " << length;
            EXPECT_EQ(markup.GetRoot(), nullptr);
        }
    }
    CMarkup markup;
    EXPECT_FALSE(markup.Load(nullptr, 10));
}

TEST(CMarkup, SurvivesAnySingleDamagedByteInEveryEncoding)
{
    for (const EncodingCase& skin : EncodedSkins()) {
        for (size_t i = 0; i < skin.bytes.size(); ++i) {
            for (char c : {'<', '>', '"', '\'', '/', '&', '\0', ' ', '?', '!', '-', '['}) {
                std::string damaged = skin.bytes;
                damaged[i] = c;
                CMarkup markup;
                const bool loaded = markup.Load(damaged.data(), damaged.size());
                EXPECT_EQ(loaded, markup.GetRoot() != nullptr) << skin.what << " " << i;
            }
        }
    }
}

TEST(CMarkup, IgnoresWhatFollowsTheRootElementExceptForAnotherElement)
{
    CMarkup markup;
    const std::string trailing = "<Window/>\n<!-- end -->\n<?pi?>\n";
    EXPECT_TRUE(markup.Load(trailing.data(), trailing.size()));
    const std::string second = "<Window/><!-- end --><Window/>";
    EXPECT_FALSE(markup.Load(second.data(), second.size()));
    const std::string text = "<Window/>text";
    EXPECT_FALSE(markup.Load(text.data(), text.size()));
}

std::string Nested(size_t depth)
{
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += "<C>";
    for (size_t i = 0; i < depth; ++i) text += "</C>";
    return text;
}

TEST(CMarkup, AcceptsNestingUpToTheLimitAndNoDeeper)
{
    CMarkup markup;
    const std::string deepest = Nested(CMarkup::kMaxDepth);
    ASSERT_TRUE(markup.Load(deepest.data(), deepest.size())) << testing::PrintToString(markup.GetLastErrorMessage());
    size_t depth = 1;
    for (const CMarkupNode* node = markup.GetRoot(); !node->children.empty(); node = &node->children[0]) ++depth;
    EXPECT_EQ(depth, CMarkup::kMaxDepth);

    const std::string tooDeep = Nested(CMarkup::kMaxDepth + 1);
    EXPECT_FALSE(markup.Load(tooDeep.data(), tooDeep.size()));
    EXPECT_EQ(markup.GetRoot(), nullptr);
}

TEST(CMarkup, AFailedLoadDropsTheDocumentLoadedBefore)
{
    CMarkup markup;
    const std::string good = "<Window/>";
    const std::string bad = "<Window>";
    ASSERT_TRUE(markup.Load(good.data(), good.size()));
    EXPECT_FALSE(markup.Load(bad.data(), bad.size()));
    EXPECT_EQ(markup.GetRoot(), nullptr);
}

TEST(CMarkup, LoadsAFile)
{
    TestFolder folder;
    const std::string text = "\xEF\xBB\xBF<Window><Include source=\"a.xml\"/></Window>";
    const std::wstring path = folder.Write(L"UI.xml", std::vector<unsigned char>(text.begin(), text.end()));
    CMarkup markup;
    ASSERT_TRUE(markup.LoadFromFile(path.c_str()));
    ASSERT_EQ(markup.GetRoot()->children.size(), 1u);
    EXPECT_STREQ(markup.GetRoot()->children[0].GetAttribute(L"source"), L"a.xml");
    EXPECT_FALSE(markup.LoadFromFile(folder.PathOf(L"none.xml").c_str()));
    EXPECT_EQ(markup.GetRoot(), nullptr);
}

} // namespace

TEST(CMarkup, ReadsALongSkinInUtf8AndUtf16)
{
    std::wstring text = L"<Window size=\"400,300\"><VerticalLayout>";
    for (int i = 0; i < 200; ++i) text += L"<Label name=\"label" + std::to_wstring(i) + L"\" text=\"some text\"/>\n";
    text += L"</VerticalLayout></Window>";
    ASSERT_GT(text.size(), 8000u);
    for (const std::string& bytes : {Utf8(text), Utf16Bytes(L"\xFEFF" + text)}) {
        CMarkup markup;
        ASSERT_TRUE(markup.Load(bytes.data(), bytes.size())) << testing::PrintToString(markup.GetLastErrorMessage());
        ASSERT_EQ(markup.GetRoot()->children.size(), 1u);
        EXPECT_EQ(markup.GetRoot()->children[0].children.size(), 200u);
    }
}
