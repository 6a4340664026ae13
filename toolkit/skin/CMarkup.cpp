// Skin documents are parsed with XmlLite, the system's pull parser, which the
// import libraries lack: its entry point is looked up at run time. DTDs are
// refused outright, so no document can define entities or pull in anything
// from outside; the nesting depth is limited so that a hostile skin cannot
// exhaust the stack of whoever walks the tree.
//
// Wine's XmlLite aborts or loops forever when the input ends inside the
// document (a truncated skin, a lone declaration). So before XmlLite sees a
// document, a coarse scan checks that its root element is complete, and
// XmlLite is given the text only up to the end of the root element. The scan
// checks structure only; XmlLite still judges everything else.
#include "toolkit/skin/CMarkup.h"

#include <windows.h>
#include <shlwapi.h>
#include <wrl/client.h>
#include <xmllite.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "toolkit/base/UIFile.h"

using Microsoft::WRL::ComPtr;

namespace {

using CreateXmlReaderFn = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

class CXmlLiteLibrary {
public:
    CXmlLiteLibrary() : module_(LoadLibraryW(L"xmllite.dll"))
    {
        if (module_ != nullptr) {
            create_ = reinterpret_cast<CreateXmlReaderFn>(
                reinterpret_cast<void*>(GetProcAddress(module_, "CreateXmlReader")));
        }
    }
    ~CXmlLiteLibrary() { if (module_ != nullptr) FreeLibrary(module_); }
    CXmlLiteLibrary(const CXmlLiteLibrary&) = delete;
    CXmlLiteLibrary& operator=(const CXmlLiteLibrary&) = delete;

    CreateXmlReaderFn CreateReader() const { return create_; }

private:
    HMODULE module_;
    CreateXmlReaderFn create_ = nullptr;
};

const CXmlLiteLibrary& XmlLite()
{
    static const CXmlLiteLibrary library;
    return library;
}

// Reads code units of the three encodings a skin may come in; markup
// characters are ASCII in all of them.
class CCodeUnits {
public:
    CCodeUnits(const unsigned char* bytes, size_t size) : bytes_(bytes)
    {
        if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
            start_ = 3;
        } else if (size >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0x3C && bytes[1] == 0x00))) {
            unitSize_ = 2;
            start_ = bytes[0] == 0xFF ? 2 : 0;
        } else if (size >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0x00 && bytes[1] == 0x3C))) {
            unitSize_ = 2;
            bigEndian_ = true;
            start_ = bytes[0] == 0xFE ? 2 : 0;
        }
        count_ = (size - start_) / unitSize_;
    }

    size_t Count() const { return count_; }
    bool IsUtf16() const { return unitSize_ == 2; }
    size_t ByteOffset(size_t unit) const { return start_ + unit * unitSize_; }
    unsigned operator[](size_t i) const
    {
        const unsigned char* p = bytes_ + ByteOffset(i);
        if (unitSize_ == 1) return p[0];
        return bigEndian_ ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
    }
    bool StartsWith(size_t i, const char* text) const
    {
        for (; *text != '\0'; ++text, ++i) {
            if (i >= count_ || (*this)[i] != static_cast<unsigned char>(*text)) return false;
        }
        return true;
    }
    // Position just past the next occurrence of text at or after i, or npos.
    size_t After(size_t i, const char* text) const
    {
        for (; i < count_; ++i) {
            if (StartsWith(i, text)) return i + strlen(text);
        }
        return npos;
    }

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    const unsigned char* bytes_;
    size_t start_ = 0;
    size_t unitSize_ = 1;
    bool bigEndian_ = false;
    size_t count_ = 0;
};

bool IsXmlSpace(unsigned c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Byte length of the document up to the end of its root element, or 0 when
// the root element is not complete (the input ends inside a tag, a comment,
// a processing instruction, a CDATA section or an open element) or holds a
// NUL character.
size_t CompleteDocumentLength(const void* data, size_t size)
{
    const CCodeUnits text(static_cast<const unsigned char*>(data), size);
    // NUL is never allowed in XML, and XmlLite takes it for the end of input.
    for (size_t i = 0; i < text.Count(); ++i) {
        if (text[i] == 0) return 0;
    }
    size_t depth = 0;
    size_t rootEnd = 0;
    size_t i = 0;
    while (i < text.Count()) {
        if (text[i] != '<') {
            if (rootEnd != 0 && !IsXmlSpace(text[i])) return 0;
            ++i;
            continue;
        }
        if (text.StartsWith(i, "<?")) {
            i = text.After(i + 2, "?>");
        } else if (text.StartsWith(i, "<!--")) {
            i = text.After(i + 4, "-->");
        } else if (text.StartsWith(i, "<![CDATA[")) {
            if (depth == 0) return 0;
            i = text.After(i + 9, "]]>");
        } else if (text.StartsWith(i, "<!")) {
            return 0; // a DTD, refused anyway
        } else if (rootEnd != 0) {
            return 0; // a second root
        } else {
            const bool endTag = text.StartsWith(i, "</");
            if (endTag && depth == 0) return 0;
            unsigned quote = 0;
            unsigned previous = 0;
            for (++i; i < text.Count(); ++i) {
                const unsigned c = text[i];
                if (quote != 0) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
                previous = c;
            }
            if (i >= text.Count()) return 0;
            ++i;
            if (endTag) {
                --depth;
            } else if (previous != '/') {
                ++depth;
            }
            if (depth == 0) rootEnd = text.ByteOffset(i);
        }
        if (i == CCodeUnits::npos) return 0;
    }
    return rootEnd;
}

// Wine's XmlLite loses its place in UTF-16 input longer than a few thousand
// characters, so UTF-16 documents are handed to it as UTF-8. The byte order
// mark makes the reader ignore an encoding named in the declaration.
bool Utf16DocumentAsUtf8(const void* data, size_t size, std::string& utf8)
{
    const CCodeUnits text(static_cast<const unsigned char*>(data), size);
    std::wstring wide(text.Count(), L'\0');
    for (size_t i = 0; i < text.Count(); ++i) wide[i] = static_cast<wchar_t>(text[i]);
    utf8 = "\xEF\xBB\xBF";
    if (wide.empty()) return true;
    const int wideLength = static_cast<int>(wide.size());
    const int needed = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return false;
    utf8.resize(3 + static_cast<size_t>(needed));
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), wideLength, utf8.data() + 3, needed, nullptr,
                               nullptr) == needed;
}

std::wstring HresultText(HRESULT hr)
{
    wchar_t text[16];
    swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

} // namespace

const wchar_t* CMarkupNode::GetAttribute(const wchar_t* attributeName) const
{
    if (attributeName == nullptr) return nullptr;
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) return value.c_str();
    }
    return nullptr;
}

bool CMarkup::Fail(std::wstring message)
{
    root_ = CMarkupNode{};
    valid_ = false;
    error_ = std::move(message);
    return false;
}

bool CMarkup::LoadFromFile(const wchar_t* path)
{
    std::vector<unsigned char> bytes;
    if (!ReadFileBytes(path, kMaxFileSize, bytes)) {
        return Fail(std::wstring(L"cannot read ") + (path != nullptr ? path : L"(no file)"));
    }
    return Load(bytes.data(), bytes.size());
}

bool CMarkup::Load(const void* data, size_t size)
{
    root_ = CMarkupNode{};
    valid_ = false;
    error_.clear();
    if (data == nullptr || size == 0 || size > kMaxFileSize) return Fail(L"empty or oversized document");

    size_t length = CompleteDocumentLength(data, size);
    if (length == 0) return Fail(L"the document is incomplete or has no root element");

    std::string converted;
    if (CCodeUnits(static_cast<const unsigned char*>(data), length).IsUtf16()) {
        if (!Utf16DocumentAsUtf8(data, length, converted)) return Fail(L"the document is not valid UTF-16");
        data = converted.data();
        length = converted.size();
    }

    const CreateXmlReaderFn create = XmlLite().CreateReader();
    if (create == nullptr) return Fail(L"xmllite.dll is not available");

    ComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(static_cast<const BYTE*>(data), static_cast<UINT>(length)));
    ComPtr<IXmlReader> reader;
    if (stream == nullptr || FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(reader.GetAddressOf()), nullptr)) ||
        FAILED(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) ||
        FAILED(reader->SetProperty(XmlReaderProperty_MaxElementDepth, 0)) || // our own limit applies
        FAILED(reader->SetInput(stream.Get()))) {
        return Fail(L"cannot start the XML reader");
    }

    // Each open element is the last child of the one below it on the stack,
    // and only the innermost one gains children, so these pointers stay valid.
    std::vector<CMarkupNode*> open;
    bool haveRoot = false;
    HRESULT hr = S_OK;
    XmlNodeType type = XmlNodeType_None;
    while ((hr = reader->Read(&type)) == S_OK) {
        if (type == XmlNodeType_DocumentType) return Fail(L"a DTD is not allowed");
        if (type == XmlNodeType_EndElement) {
            if (!open.empty()) open.pop_back();
            continue;
        }
        if (type != XmlNodeType_Element) continue;

        if (open.size() >= kMaxDepth) return Fail(L"elements are nested too deeply");
        const wchar_t* text = nullptr;
        if (FAILED(hr = reader->GetQualifiedName(&text, nullptr))) break;
        const bool empty = reader->IsEmptyElement() != FALSE;

        CMarkupNode node;
        node.name = text;
        for (hr = reader->MoveToFirstAttribute(); hr == S_OK; hr = reader->MoveToNextAttribute()) {
            const wchar_t* name = nullptr;
            const wchar_t* value = nullptr;
            if (FAILED(reader->GetQualifiedName(&name, nullptr)) || FAILED(reader->GetValue(&value, nullptr))) {
                hr = E_FAIL;
                break;
            }
            // Wine's XmlLite lets a repeated attribute through; XML does not.
            if (node.GetAttribute(name) != nullptr) return Fail(L"attribute repeated: " + std::wstring(name));
            node.attributes.emplace_back(name, value);
        }
        if (FAILED(hr)) break;

        CMarkupNode* placed = nullptr;
        if (open.empty()) {
            root_ = std::move(node);
            placed = &root_;
            haveRoot = true;
        } else {
            placed = &open.back()->children.emplace_back(std::move(node));
        }
        if (!empty) open.push_back(placed);
    }

    if (hr != S_FALSE) {
        UINT line = 0;
        UINT column = 0;
        reader->GetLineNumber(&line);
        reader->GetLinePosition(&column);
        return Fail(L"malformed XML at line " + std::to_wstring(line) + L", column " + std::to_wstring(column) +
                    L" (" + HresultText(hr) + L")");
    }
    if (!haveRoot) return Fail(L"no root element");
    valid_ = true;
    return true;
}
