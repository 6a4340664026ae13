// The scan before XmlLite; see CXmlDocumentScan.h. Wine's XmlLite aborts or
// loops forever when the input ends inside the document, and crashes on some
// well-formed input far beyond any skin (a comment of a few hundred thousand
// characters, an attribute value of some ten thousand), so such documents
// must not reach it. Everything here is linear in the document's length.
#include "toolkit/skin/CXmlDocumentScan.h"

namespace {

bool IsXmlSpace(unsigned c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Line of a code unit, for error messages: counted only when a document is refused.
size_t LineAt(const CXmlCodeUnits& text, size_t position)
{
    size_t line = 1;
    for (size_t i = 0; i < position && i < text.Count(); ++i) {
        if (text[i] == '\n') ++line;
    }
    return line;
}

// A code unit that continues a character: a UTF-8 continuation byte or the
// low half of a UTF-16 surrogate pair.
bool ContinuesCharacter(const CXmlCodeUnits& text, unsigned unit)
{
    return text.IsUtf16() ? (unit >= 0xDC00 && unit <= 0xDFFF) : (unit & 0xC0) == 0x80;
}

// Whether the code units [from, to) hold more than limit characters; the
// characters are only counted when there are more units than the limit.
bool LongerThan(const CXmlCodeUnits& text, size_t from, size_t to, size_t limit)
{
    if (to - from <= limit) return false;
    size_t characters = 0;
    for (size_t i = from; i < to; ++i) {
        if (!ContinuesCharacter(text, text[i]) && ++characters > limit) return true;
    }
    return false;
}

std::wstring Longer(const wchar_t* what, size_t limit)
{
    return std::wstring(what) + L" is longer than " + std::to_wstring(limit) + L" characters";
}

} // namespace

size_t CXmlDocumentScan::Run()
{
    // NUL is never allowed in XML, and XmlLite takes it for the end of input.
    for (size_t i = 0; i < text_.Count(); ++i) {
        if (text_[i] == 0) {
            Refuse(i, L"the document holds a NUL character");
            return 0;
        }
    }
    size_t i = 0;
    while (i < text_.Count()) {
        if (text_[i] != '<') {
            i = Text(i);
        } else if (text_.StartsWith(i, "<?")) {
            i = Delimited(i, 2, "?>", L"a processing instruction");
        } else if (text_.StartsWith(i, "<!--")) {
            i = Delimited(i, 4, "-->", L"a comment");
        } else if (text_.StartsWith(i, "<![CDATA[")) {
            i = depth_ == 0 ? Refuse(i, L"character data outside the root element")
                            : Delimited(i, 9, "]]>", L"a CDATA section");
        } else if (text_.StartsWith(i, "<!")) {
            i = Refuse(i, L"a document type declaration is not allowed");
        } else if (rootEnd_ != 0) {
            i = Refuse(i, L"a second root element");
        } else {
            i = Tag(i);
        }
        if (i == CXmlCodeUnits::npos) return 0;
    }
    if (rootEnd_ == 0) Refuse(text_.Count(), L"the document ends before its root element is complete");
    return rootEnd_;
}

size_t CXmlDocumentScan::Refuse(size_t position, const std::wstring& why)
{
    error_ = L"line " + std::to_wstring(LineAt(text_, position)) + L": " + why;
    return CXmlCodeUnits::npos;
}

size_t CXmlDocumentScan::Text(size_t start)
{
    size_t i = start;
    for (; i < text_.Count() && text_[i] != '<'; ++i) {
        if (rootEnd_ != 0 && !IsXmlSpace(text_[i])) return Refuse(i, L"text after the root element");
    }
    if (LongerThan(text_, start, i, kMaxTextLength)) return Refuse(start, Longer(L"a text", kMaxTextLength));
    return i;
}

size_t CXmlDocumentScan::Delimited(size_t start, size_t opening, const char* closing, const wchar_t* what)
{
    const size_t end = text_.After(start + opening, closing);
    if (end == CXmlCodeUnits::npos) return Refuse(start, std::wstring(what) + L" is not closed");
    if (LongerThan(text_, start, end, kMaxCommentLength)) return Refuse(start, Longer(what, kMaxCommentLength));
    return end;
}

size_t CXmlDocumentScan::Tag(size_t start)
{
    const bool endTag = text_.StartsWith(start, "</");
    if (endTag && depth_ == 0) return Refuse(start, L"an end tag without its element");
    unsigned quote = 0;
    unsigned previous = 0;
    size_t valueStart = 0;
    size_t attributes = 0;
    size_t i = start + 1;
    for (; i < text_.Count(); ++i) {
        const unsigned c = text_[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
                if (LongerThan(text_, valueStart, i, kMaxAttributeLength)) {
                    return Refuse(valueStart, Longer(L"an attribute value", kMaxAttributeLength));
                }
            }
        } else if (c == '"' || c == '\'') {
            quote = c;
            valueStart = i + 1;
        } else if (c == '=' && ++attributes > kMaxAttributes) {
            return Refuse(start, L"an element has more than " + std::to_wstring(kMaxAttributes) + L" attributes");
        } else if (c == '>') {
            break;
        }
        previous = c;
    }
    if (i >= text_.Count()) return Refuse(start, L"a tag is not closed");
    ++i;
    if (endTag) {
        --depth_;
    } else if (previous != '/' && ++depth_ > kMaxDepth) {
        return Refuse(start, L"elements are nested more than " + std::to_wstring(kMaxDepth) + L" deep");
    }
    if (depth_ == 0) rootEnd_ = text_.ByteOffset(i);
    return i;
}
