// Code units of skin documents; see CXmlCodeUnits.h.
#include "toolkit/skin/CXmlCodeUnits.h"

#include <cstring>

// Settles unit width, byte order and text start from the first bytes, once, so that the searches
// below can work in unit indexes whatever the encoding. Without a recognised opening, the bytes
// count as single-byte units from offset 0.
CXmlCodeUnits::CXmlCodeUnits(const unsigned char* bytes, size_t size) : bytes_(bytes)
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
    // Division drops an odd trailing byte: FF FE 3C 00 61 gives (5 - 2) / 2 = 1 unit.
    count_ = (size - start_) / unitSize_;
}

bool CXmlCodeUnits::StartsWith(size_t i, const char* text) const
{
    for (; *text != '\0'; ++text, ++i) {
        if (i >= count_ || (*this)[i] != static_cast<unsigned char>(*text)) return false;
    }
    return true;
}

size_t CXmlCodeUnits::After(size_t i, const char* text) const
{
    for (; i < count_; ++i) {
        if (StartsWith(i, text)) return i + strlen(text);
    }
    return npos;
}
