// An XML document read whole into a tree of elements and their attributes: the
// form in which the dialog builder and the menus consume skins.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/skin/CXmlDocumentScan.h"

struct CMarkupNode {
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> attributes; // document order
    std::vector<CMarkupNode> children;                             // elements only, document order

    // Exact name; nullptr when absent.
    const wchar_t* GetAttribute(const wchar_t* attributeName) const;
};

class CMarkup {
public:
    // Limits a document must keep within, far above what skins need. Lengths
    // are in characters.
    static constexpr size_t kMaxDocumentSize = 2u << 20; // bytes
    static constexpr size_t kMaxDepth = CXmlDocumentScan::kMaxDepth;
    static constexpr size_t kMaxAttributes = CXmlDocumentScan::kMaxAttributes; // per element
    static constexpr size_t kMaxAttributeLength = CXmlDocumentScan::kMaxAttributeLength;
    static constexpr size_t kMaxCommentLength = CXmlDocumentScan::kMaxCommentLength;
    static constexpr size_t kMaxTextLength = CXmlDocumentScan::kMaxTextLength;

    // UTF-8 (with or without byte order mark) or UTF-16. A document with a DTD,
    // beyond a limit or malformed anywhere fails and leaves no root; the error
    // message then starts with the line (and for XML errors the column).
    [[nodiscard]] bool Load(const void* data, size_t size);
    [[nodiscard]] bool LoadFromFile(const wchar_t* path);

    bool IsValid() const { return valid_; }
    const CMarkupNode* GetRoot() const { return valid_ ? &root_ : nullptr; }
    std::wstring GetLastErrorMessage() const { return error_; }

private:
    bool Fail(std::wstring message);

    CMarkupNode root_;
    bool valid_ = false;
    std::wstring error_;
};
