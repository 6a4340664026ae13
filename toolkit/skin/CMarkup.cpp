// Skin documents are parsed with XmlLite, the system's pull parser, which the
// import libraries lack: its entry point is looked up at run time. DTDs are
// refused outright, so no document can define entities or pull in anything
// from outside; the nesting depth is limited so that a hostile skin cannot
// exhaust the stack of whoever walks the tree.
//
// Wine's XmlLite trips over input that ends inside the document and over
// some input far beyond any skin, so before XmlLite sees a document the scan
// of CXmlDocumentScan checks it, and XmlLite is given the text only up to the
// end of the root element, always as UTF-8 and in reads that end in ASCII
// (CXmlChunkStream).
#include "toolkit/skin/CMarkup.h"

#include <windows.h>
#include <wrl/client.h>
#include <xmllite.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "toolkit/base/UIFile.h"
#include "toolkit/skin/CXmlChunkStream.h"
#include "toolkit/skin/CXmlCodeUnits.h"
#include "toolkit/skin/CXmlDocumentScan.h"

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

// Wine's XmlLite loses its place in UTF-16 input longer than a few thousand
// characters, so UTF-16 documents are handed to it as UTF-8. The byte order
// mark makes the reader ignore an encoding named in the declaration.
bool Utf16DocumentAsUtf8(const void* data, size_t size, std::string& utf8)
{
    const CXmlCodeUnits text(static_cast<const unsigned char*>(data), size);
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
    if (!ReadFileBytes(path, kMaxDocumentSize, bytes)) {
        return Fail(std::wstring(L"cannot read ") + (path != nullptr ? path : L"(no file)"));
    }
    return Load(bytes.data(), bytes.size());
}

bool CMarkup::Load(const void* data, size_t size)
{
    root_ = CMarkupNode{};
    valid_ = false;
    error_.clear();
    if (data == nullptr || size == 0) return Fail(L"the document is empty");
    if (size > kMaxDocumentSize) {
        return Fail(L"the document is larger than " + std::to_wstring(kMaxDocumentSize >> 20) + L" MB");
    }

    const CXmlCodeUnits units(static_cast<const unsigned char*>(data), size);
    CXmlDocumentScan scan(units);
    size_t length = scan.Run();
    if (length == 0) return Fail(scan.Error());

    std::string converted;
    if (units.IsUtf16()) {
        if (!Utf16DocumentAsUtf8(data, length, converted)) return Fail(L"the document is not valid UTF-16");
        data = converted.data();
        length = converted.size();
    }

    const CreateXmlReaderFn create = XmlLite().CreateReader();
    if (create == nullptr) return Fail(L"xmllite.dll is not available");

    // Declared before the reader, so that the reader goes first.
    CXmlChunkStream stream(static_cast<const unsigned char*>(data), length);
    ComPtr<IXmlReader> reader;
    if (FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(reader.GetAddressOf()), nullptr)) ||
        FAILED(reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) ||
        FAILED(reader->SetProperty(XmlReaderProperty_MaxElementDepth, 0)) || // our own limit applies
        FAILED(reader->SetInput(&stream))) {
        return Fail(L"cannot start the XML reader");
    }

    // Each open element is the last child of the one below it on the stack,
    // and only the innermost one gains children, so these pointers stay valid.
    std::vector<CMarkupNode*> open;
    bool haveRoot = false;
    HRESULT hr = S_OK;
    XmlNodeType type = XmlNodeType_None;
    // Every node takes at least one byte of the document: a reader that
    // returns more has lost its place and would not come to an end.
    size_t nodes = 0;
    while ((hr = reader->Read(&type)) == S_OK) {
        if (++nodes > length) return Fail(L"the XML reader returned more nodes than the document has bytes");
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
        return Fail(L"line " + std::to_wstring(line) + L", column " + std::to_wstring(column) + L": malformed XML (" +
                    HresultText(hr) + L")");
    }
    if (!haveRoot) return Fail(L"no root element");
    valid_ = true;
    return true;
}
