// The code units of a skin document in any of the three encodings a skin may
// come in (UTF-8, UTF-16 little- or big-endian, told apart by the byte order
// mark or the first '<'); markup characters are ASCII in all of them.
#pragma once

#include <cstddef>

class CXmlCodeUnits {
public:
    CXmlCodeUnits(const unsigned char* bytes, size_t size);

    size_t Count() const { return count_; }
    bool IsUtf16() const { return unitSize_ == 2; }
    size_t ByteOffset(size_t unit) const { return start_ + unit * unitSize_; }
    unsigned operator[](size_t i) const
    {
        const unsigned char* p = bytes_ + ByteOffset(i);
        if (unitSize_ == 1) return p[0];
        return bigEndian_ ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
    }
    bool StartsWith(size_t i, const char* text) const;
    // Position just past the next occurrence of text at or after i, or npos.
    size_t After(size_t i, const char* text) const;

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    const unsigned char* bytes_;
    size_t start_ = 0;
    size_t unitSize_ = 1;
    bool bigEndian_ = false;
    size_t count_ = 0;
};
