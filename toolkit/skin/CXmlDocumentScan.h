// A coarse scan of a skin document before the system's XML reader sees it:
// it finds where the root element ends and refuses documents that are not
// complete or that go beyond limits no skin comes near. It checks structure
// and limits only; the XML reader still judges everything else.
#pragma once

#include <cstddef>
#include <string>

#include "toolkit/skin/CXmlCodeUnits.h"

class CXmlDocumentScan {
public:
    // Lengths are in characters.
    static constexpr size_t kMaxDepth = 256;
    static constexpr size_t kMaxAttributes = 256; // per element
    static constexpr size_t kMaxAttributeLength = 2048;
    static constexpr size_t kMaxCommentLength = 32768; // also processing instructions and CDATA
    static constexpr size_t kMaxTextLength = 32768;

    explicit CXmlDocumentScan(const CXmlCodeUnits& text) : text_(text) {}

    // Byte length of the document up to the end of its root element, or 0
    // with Error() saying why and on which line: a limit is broken, the
    // input ends inside a tag, a comment, a processing instruction, a CDATA
    // section or an open element, or it holds a NUL, a DTD or a second root.
    size_t Run();
    const std::wstring& Error() const { return error_; }

private:
    // These return the position after what they scanned, or npos once refused.
    size_t Text(size_t start);
    size_t Delimited(size_t start, size_t opening, const char* closing, const wchar_t* what);
    size_t Tag(size_t start);
    size_t Refuse(size_t position, const std::wstring& why);

    const CXmlCodeUnits& text_;
    size_t depth_ = 0;
    size_t rootEnd_ = 0;
    std::wstring error_;
};
