// Skin documents through XmlLite: encodings, entities, refusals and the tree.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "tests/support/HeapBytes.h"
#include "tests/toolkit/render/TestFolder.h"
#include "toolkit/skin/CMarkup.h"

namespace {

// Checks CMarkup by loading byte strings and inspecting the node tree or the refusal that results.
// One skin text, kSkin, is turned into six encoded variants by EncodedSkins, and these feed the
// tree comparison, the truncation, the damage and the memory tests, so a change to kSkin reaches
// all of them. The remaining tests build their own documents around the limits that CMarkup
// publishes as constants. Throughout, a refused load must leave GetRoot null, whatever the object
// held before.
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
    // The 5 is the length of the placeholder %ENC%. The placeholder must stay in kSkin, because
    // replace throws when find returns npos.
    text.replace(text.find(L"%ENC%"), 5, encoding);
    return text;
}

std::string Utf8(const std::wstring& text)
{
    // The first call only measures and the second fills a buffer of exactly that size. Passing the
    // length explicitly keeps a terminating zero out of the result, which matters because the
    // tests hand size() to Load as the document's length.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string Utf16Bytes(const std::wstring& text)
{
    // Copies the characters as they lie in memory: two bytes each on Windows, low byte first. No
    // byte order mark is added, so a caller that wants one puts U+FEFF in front of the text.
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

struct EncodingCase {
    const char* what;
    std::string bytes;
};

// Builds the same skin six ways, with and without a declaration or byte order mark. The
// declaration has to agree with the bytes, hence separate UTF-8 and UTF-16 texts.
std::vector<EncodingCase> EncodedSkins()
{
    const std::wstring utf8Skin = SkinWithEncoding(L"UTF-8");
    const std::wstring utf16Skin = SkinWithEncoding(L"UTF-16");
    // Drops everything up to the first line break, which is the XML declaration, so the document
    // then starts with the comment. This relies on the declaration having a line of its own in
    // kSkin.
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
    // The error message is a wide string, which a narrow test stream does not print as text, so
    // PrintToString converts it.
    ASSERT_TRUE(markup.Load(bytes.data(), bytes.size())) << GetParam().what << ": " << testing::PrintToString(markup.GetLastErrorMessage());
    ASSERT_TRUE(markup.IsValid());
    const CMarkupNode* root = markup.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, L"Window");
    // Attributes are expected in document order, not sorted: size, caption, roundcorner.
    ASSERT_EQ(root->attributes.size(), 3u);
    EXPECT_EQ(root->attributes[0].first, L"size");
    EXPECT_EQ(root->attributes[1].first, L"caption");
    EXPECT_EQ(root->attributes[2].first, L"roundcorner");
    EXPECT_STREQ(root->GetAttribute(L"size"), L"400,300");

    // The comment and the line breaks between elements leave no nodes, so Window has just Font and
    // VerticalLayout. The same holds for the text and the processing instruction inside the layout
    // below.
    ASSERT_EQ(root->children.size(), 2u);
    EXPECT_EQ(root->children[0].name, L"Font");
    EXPECT_STREQ(root->children[0].GetAttribute(L"name"), L"\x5FAE\x8F6F\x96C5\x9ED1");
    const CMarkupNode& layout = root->children[1];
    EXPECT_EQ(layout.name, L"VerticalLayout");
    ASSERT_EQ(layout.children.size(), 2u);
    EXPECT_EQ(layout.children[0].name, L"Label");
    // Named, hexadecimal and decimal references must all be decoded: &#x4E2D; gives U+4E2D and
    // &#25991; gives U+6587, since 25991 is 0x6587.
    EXPECT_STREQ(layout.children[0].GetAttribute(L"text"), L"A & B <\x4E2D\x6587> \"q'");
    EXPECT_EQ(layout.children[1].name, L"Button");
    EXPECT_TRUE(layout.children[1].children.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ASkinDocument, testing::ValuesIn(EncodedSkins()),
                         [](const testing::TestParamInfo<EncodingCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p) {
                                 // Test names may not hold spaces or hyphens, so "UTF-8 with byte
                                 // order mark" becomes "UTF8withbyteordermark". The names must
                                 // stay distinct once stripped. The cast is needed because isalnum
                                 // is undefined for negative char values.
                                 if (isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

// Lookup respects case and compares whole names: "nam" does not match "name". A missing attribute
// and a null name both give nullptr rather than an empty string, so callers can tell absent from
// empty.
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

// Refusal has to show in every way a caller may ask: the return value, IsValid, a null root and a
// message that is not empty.
TEST_P(AMalformedDocument, LoadsNothing)
{
    CMarkup markup;
    const std::string text = GetParam();
    EXPECT_FALSE(markup.Load(text.data(), text.size()));
    EXPECT_FALSE(markup.IsValid());
    EXPECT_EQ(markup.GetRoot(), nullptr);
    EXPECT_FALSE(markup.GetLastErrorMessage().empty());
}

// The rows cover unclosed and mismatched tags, a second root, repeated or unquoted attributes, an
// undefined entity and input with no element at all. The last three carry a document type
// declaration: bare, with an entity of its own, and with an external reference. Even the bare one
// is refused, although the element after it is well formed.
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

// Works because kSkin ends with the closing > of its root: each shorter prefix, including the
// empty one, lacks at least that character. A line break added at the end of kSkin would make the
// longest UTF-8 prefix a complete document and fail the test. In UTF-16 the odd lengths also cut a
// character in half.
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
    // A null pointer with a length above zero must be refused without being read.
    EXPECT_FALSE(markup.Load(nullptr, 10));
}

// Overwrites each byte in turn with each of twelve characters that mean something to a parser.
// Some results are still well formed, for instance when the byte lies inside the comment, so
// success itself is not prescribed. What must hold is that Load returns true exactly when there is
// a root.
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

// White space, comments and processing instructions may follow the root, but a second element or
// plain text may not. The three loads share one object, so a refusal also has to follow a success
// correctly.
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

// Nested(2) gives "<C><C></C></C>": depth counts the outermost element as 1, and 0 gives an empty
// string.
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
    // Starts at 1 for the root and goes down the first child until a leaf, so the tree is shown to
    // hold all the levels and not merely to have loaded. The ASSERT above guards the root that is
    // dereferenced here.
    size_t depth = 1;
    for (const CMarkupNode* node = markup.GetRoot(); !node->children.empty(); node = &node->children[0]) ++depth;
    EXPECT_EQ(depth, CMarkup::kMaxDepth);

    const std::string tooDeep = Nested(CMarkup::kMaxDepth + 1);
    EXPECT_FALSE(markup.Load(tooDeep.data(), tooDeep.size()));
    EXPECT_EQ(markup.GetRoot(), nullptr);
}

// Documents far beyond any skin, some of which crash the system's reader,
// are refused before it sees them, with the line of what broke the limit.
TEST(CMarkup, RefusesADocumentBeyondTheLimitsOfSkinsWithTheLineOfTheFault)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Window>\n";
    std::string manyAttributes = "<Label";
    // The <= makes one attribute more than the limit. The names a0, a1 and so on differ, because a
    // repeated name would be refused for another reason.
    for (size_t i = 0; i <= CMarkup::kMaxAttributes; ++i) manyAttributes += " a" + std::to_string(i) + "=\"\"";
    manyAttributes += "/>";
    std::string manyLines;
    while (manyLines.size() <= CMarkup::kMaxDocumentSize) manyLines += "<Label name=\"a label on a line of its own\"/>\n";
    // The long attribute sits in a document of about 25 KB.
    std::string padded = head + "<Label text=\"" + std::string(24400, 'x') + "\"/>\n";
    while (padded.size() < 25000) padded += "<Label/>\n";
    // Each row breaks one limit and names the start of the message and a word it must contain.
    // Nested(kMaxDepth) is too deep here because Window already takes one level. The oversized
    // document has an empty line prefix, so no line number is required of it.
    const struct {
        std::string document;
        const wchar_t* line;
        const wchar_t* what;
    } cases[] = {
        {head + "<!--" + std::string(400000, 'c') + "-->\n</Window>", L"line 3:", L"comment"},
        {padded + "</Window>", L"line 3:", L"attribute"},
        {head + "\n<Label text=\"" + std::string(CMarkup::kMaxAttributeLength + 1, 'x') + "\"/></Window>", L"line 4:",
         L"attribute"},
        {head + "<?pi " + std::string(CMarkup::kMaxCommentLength, 'p') + "?></Window>", L"line 3:", L"processing"},
        {head + "<Label>" + std::string(CMarkup::kMaxTextLength + 1, 't') + "</Label></Window>", L"line 3:", L"text"},
        {head + manyAttributes + "</Window>", L"line 3:", L"attributes"},
        {head + Nested(CMarkup::kMaxDepth) + "</Window>", L"line 3:", L"nested"},
        {head + manyLines + "</Window>", L"", L"larger"},
    };
    for (const auto& c : cases) {
        CMarkup markup;
        EXPECT_FALSE(markup.Load(c.document.data(), c.document.size())) << testing::PrintToString(c.what);
        EXPECT_EQ(markup.GetRoot(), nullptr);
        const std::wstring error = markup.GetLastErrorMessage();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. An empty prefix matches every message.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << testing::PrintToString(error);
        EXPECT_NE(error.find(c.what), std::wstring::npos) << testing::PrintToString(error);
    }
}

TEST(CMarkup, AcceptsAttributeValuesAndCommentsUpToTheirLimits)
{
    // Characters, not bytes: a value of Chinese text takes three bytes a character in UTF-8.
    std::wstring chinese(CMarkup::kMaxAttributeLength, L'\x4E2D');
    // The comment limit counts the markers too: "<!--" and "-->" take 7 characters, so
    // kMaxCommentLength - 7 letters fill it exactly.
    const std::string atLimit = "<Window text=\"" + Utf8(chinese) + "\"><!--" +
                                std::string(CMarkup::kMaxCommentLength - 7, 'c') + "--></Window>";
    CMarkup markup;
    ASSERT_TRUE(markup.Load(atLimit.data(), atLimit.size())) << testing::PrintToString(markup.GetLastErrorMessage());
    EXPECT_TRUE(std::wstring(markup.GetRoot()->GetAttribute(L"text")) == chinese);
    // One character beyond the limit, in UTF-16 this time. The escape \xFEFF ends at the < because
    // that is no hexadecimal digit; a letter from a to f in its place would be taken into the
    // escape.
    const std::wstring overLimit = L"\xFEFF<Window text=\"" + chinese + L"x\"/>";
    const std::string bytes = Utf16Bytes(overLimit);
    EXPECT_FALSE(markup.Load(bytes.data(), bytes.size()));
}

// The old tree must not outlive a failed load, or a caller that checks only GetRoot would go on
// with the previous document.
TEST(CMarkup, AFailedLoadDropsTheDocumentLoadedBefore)
{
    CMarkup markup;
    const std::string good = "<Window/>";
    const std::string bad = "<Window>";
    ASSERT_TRUE(markup.Load(good.data(), good.size()));
    EXPECT_FALSE(markup.Load(bad.data(), bad.size()));
    EXPECT_EQ(markup.GetRoot(), nullptr);
}

// A skin or menu is parsed each time its window opens: parsing must give back
// everything it took, in either encoding.
TEST(CMarkup, KeepsNoMemoryOverAHundredParsesOfADocument)
{
    for (const EncodingCase& skin : EncodedSkins()) {
        // The markup is destroyed when the lambda returns, so the heap is measured after its tree
        // has been given back.
        const auto parse = [&skin] {
            CMarkup markup;
            return markup.Load(skin.bytes.data(), skin.bytes.size());
        };
        // The first parse may set up the parser for good.
        ASSERT_TRUE(parse()) << skin.what;
        // Measured anew for each encoding, after that encoding's first parse. The comparison is
        // exact: one block kept in any of the hundred parses fails it.
        const std::size_t before = testing_support::HeapBytesInUse();
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(parse()) << skin.what;
        EXPECT_EQ(testing_support::HeapBytesInUse(), before) << skin.what;
    }
}

TEST(CMarkup, LoadsAFile)
{
    TestFolder folder;
    // Include stays an ordinary element with its source attribute. The file a.xml is never
    // written, yet the load succeeds, so loading does not depend on the file it names.
    const std::string text = "\xEF\xBB\xBF<Window><Include source=\"a.xml\"/></Window>";
    const std::wstring path = folder.Write(L"UI.xml", std::vector<unsigned char>(text.begin(), text.end()));
    CMarkup markup;
    ASSERT_TRUE(markup.LoadFromFile(path.c_str()));
    ASSERT_EQ(markup.GetRoot()->children.size(), 1u);
    EXPECT_STREQ(markup.GetRoot()->children[0].GetAttribute(L"source"), L"a.xml");
    // A missing file counts as a failed load and also clears the tree read just before.
    EXPECT_FALSE(markup.LoadFromFile(folder.PathOf(L"none.xml").c_str()));
    EXPECT_EQ(markup.GetRoot(), nullptr);
}

} // namespace

TEST(CMarkup, ReadsALongSkinInUtf8AndUtf16)
{
    std::wstring text = L"<Window size=\"400,300\"><VerticalLayout>";
    for (int i = 0; i < 200; ++i) text += L"<Label name=\"label" + std::to_wstring(i) + L"\" text=\"some text\"/>\n";
    text += L"</VerticalLayout></Window>";
    // Keeps the text long enough for the purpose of the test, should someone shorten the labels or
    // their number.
    ASSERT_GT(text.size(), 8000u);
    for (const std::string& bytes : {Utf8(text), Utf16Bytes(L"\xFEFF" + text)}) {
        CMarkup markup;
        ASSERT_TRUE(markup.Load(bytes.data(), bytes.size())) << testing::PrintToString(markup.GetLastErrorMessage());
        ASSERT_EQ(markup.GetRoot()->children.size(), 1u);
        EXPECT_EQ(markup.GetRoot()->children[0].children.size(), 200u);
    }
}

// Wine's reader takes the document in reads of some kilobytes; a character
// cut by the end of a read must still arrive whole.
TEST(CMarkup, ReadsEveryChineseTextOfALongSkinWhole)
{
    const std::wstring chinese = L"\x97F3\x91CF\x8F93\x5165\x8F93\x51FA\x6DF7\x97F3\x5668\x8BBE\x7F6E";
    std::wstring text = L"<Window><VerticalLayout>";
    // In UTF-8 a label with a four-digit number takes 63 bytes, 33 of them Chinese. As 4096 is 65
    // times 63 plus 1, boundaries 4096 bytes apart would fall one byte further into a label each
    // time, and so hit the characters at different bytes.
    for (int i = 0; i < 2000; ++i) text += L"<Label name=\"l" + std::to_wstring(i) + L"\" text=\"" + chinese + L"\"/>\n";
    text += L"<Label text=\"" + std::wstring(CMarkup::kMaxAttributeLength, L'\x4E2D') + L"\"/>";
    text += L"</VerticalLayout></Window>";
    for (const std::string& bytes : {Utf8(text), Utf16Bytes(L"\xFEFF" + text)}) {
        CMarkup markup;
        ASSERT_TRUE(markup.Load(bytes.data(), bytes.size())) << testing::PrintToString(markup.GetLastErrorMessage());
        const std::vector<CMarkupNode>& labels = markup.GetRoot()->children[0].children;
        ASSERT_EQ(labels.size(), 2001u);
        int garbled = 0;
        // Comparing with a wstring compares the characters, not the pointers. Counting the
        // mismatches gives one failure with a total instead of up to 2000.
        for (size_t i = 0; i < 2000; ++i) garbled += labels[i].GetAttribute(L"text") != chinese;
        EXPECT_EQ(garbled, 0);
        EXPECT_TRUE(labels[2000].GetAttribute(L"text") == std::wstring(CMarkup::kMaxAttributeLength, L'\x4E2D'));
    }
}

// The reader takes an 8 KB document in two reads; a comment's "-->" or an
// instruction's "?>" that the first read cuts must still end where it ends.
TEST(CMarkup, ReadsADocumentWhoseCommentOrInstructionEndsAtAReadBoundary)
{
    struct Markup {
        const char* open;
        const char* close;
    };
    for (const Markup markup : {Markup{"<!--", "-->"}, Markup{"<?pi ", "?>"}}) {
        // Moves the end of the markup byte by byte across 8192. With end at 8193, "--" are the
        // last bytes before that offset and ">" is the first one after it; 8194 cuts after the
        // first hyphen.
        for (size_t end = 8184; end <= 8200; ++end) {
            SCOPED_TRACE(std::string(markup.open) + " ending at byte " + std::to_string(end));
            std::string text = "<Window><VerticalLayout>";
            text += markup.open;
            // Fills up so that the closing marker ends exactly at end. For a comment ending at
            // 8184, 28 bytes precede the filling and 3 follow it, which leaves 8153 letters.
            text.append(end - text.size() - std::strlen(markup.close), 'x');
            text += markup.close;
            ASSERT_EQ(text.size(), end);
            text += "<Label name=\"after\"/></VerticalLayout></Window>";
            CMarkup document;
            ASSERT_TRUE(document.Load(text.data(), text.size()))
                << testing::PrintToString(document.GetLastErrorMessage());
            ASSERT_EQ(document.GetRoot()->children.size(), 1u);
            // The label comes right after the markup, so finding it shows that the comment or
            // instruction stopped there and did not swallow what follows.
            ASSERT_EQ(document.GetRoot()->children[0].children.size(), 1u);
            EXPECT_STREQ(document.GetRoot()->children[0].children[0].GetAttribute(L"name"), L"after");
        }
    }
}
