// Value-type string used throughout the toolkit; see CStdString.h.
#include "toolkit/base/CStdString.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <cwctype>

namespace {

// Implements a string value over std::wstring with int positions and lengths. Null text is mostly
// treated as empty, and a bad position is clamped or answered with a terminator or -1. Left and
// Right are built on Mid, comparison with raw text goes through Compare, and both formatting calls
// share FormatArgs.
constexpr int kFormatLimit = 4096;

std::wstring FormatArgs(const wchar_t* format, va_list args)
{
    if (format == nullptr) return {};
    wchar_t buffer[kFormatLimit];
    int written = _vsnwprintf(buffer, kFormatLimit - 1, format, args);
    // The count is negative when the text does not fit, and the first 4095 characters are kept. A
    // text of exactly 4095 arrives without a terminator, which the next line supplies.
    if (written < 0) written = kFormatLimit - 1;
    buffer[written] = L'\0';
    return std::wstring(buffer, static_cast<size_t>(written));
}

}  // namespace

CStdString::CStdString(const wchar_t* text) : m_text(text != nullptr ? text : L"") {}

CStdString::CStdString(const wchar_t* text, int length)
{
    Assign(text, length);
}

CStdString::CStdString(wchar_t ch) : m_text(1, ch) {}

CStdString::CStdString(const std::wstring& text) : m_text(text) {}

wchar_t CStdString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength()) return L'\0';
    return m_text[static_cast<size_t>(index)];
}

void CStdString::SetAt(int index, wchar_t ch)
{
    if (index < 0 || index >= GetLength()) return;
    m_text[static_cast<size_t>(index)] = ch;
}

void CStdString::Assign(const wchar_t* text, int length)
{
    if (text == nullptr) {
        m_text.clear();
        return;
    }
    // A negative length, the default, means the text is terminated and is taken whole.
    if (length < 0) {
        m_text = text;
        return;
    }
    // Stops at an embedded terminator like the C string it came from.
    size_t n = 0;
    while (n < static_cast<size_t>(length) && text[n] != L'\0') ++n;
    m_text.assign(text, n);
}

void CStdString::Append(const wchar_t* text)
{
    if (text != nullptr) m_text += text;
}

CStdString& CStdString::operator=(const wchar_t* text)
{
    Assign(text);
    return *this;
}

CStdString& CStdString::operator+=(const wchar_t* text)
{
    Append(text);
    return *this;
}

CStdString& CStdString::operator+=(wchar_t ch)
{
    m_text += ch;
    return *this;
}

CStdString& CStdString::operator+=(const CStdString& other)
{
    m_text += other.m_text;
    return *this;
}

CStdString CStdString::operator+(const wchar_t* text) const
{
    CStdString result(*this);
    result.Append(text);
    return result;
}

CStdString CStdString::operator+(const CStdString& other) const
{
    return CStdString(m_text + other.m_text);
}

bool CStdString::operator==(const wchar_t* text) const
{
    return Compare(text) == 0;
}

int CStdString::Compare(const wchar_t* text) const
{
    // Null compares equal to an empty string. The comparison ends at the first terminator, unlike
    // the one between two CStdString objects, which covers the full length.
    return wcscmp(m_text.c_str(), text != nullptr ? text : L"");
}

int CStdString::CompareNoCase(const wchar_t* text) const
{
    return _wcsicmp(m_text.c_str(), text != nullptr ? text : L"");
}

void CStdString::MakeUpper()
{
    // Works on one UTF-16 unit at a time, so the length stays the same.
    std::transform(m_text.begin(), m_text.end(), m_text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
}

void CStdString::MakeLower()
{
    std::transform(m_text.begin(), m_text.end(), m_text.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
}

CStdString CStdString::Left(int length) const
{
    // Negative lengths are raised to 0 because Mid would read them as "the rest of the string".
    return Mid(0, std::max(length, 0));
}

CStdString CStdString::Mid(int start, int length) const
{
    const int size = GetLength();
    start = std::clamp(start, 0, size);
    // Comparing with size - start avoids the overflow that start + length could cause. For
    // "abcdef", Mid(4, 5) has 2 characters left and returns "ef".
    if (length < 0 || length > size - start) length = size - start;
    return CStdString(m_text.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

CStdString CStdString::Right(int length) const
{
    const int size = GetLength();
    length = std::clamp(length, 0, size);
    // For "abcdef", Right(2) becomes Mid(4, 2), which is "ef"; a length above 6 was clamped and
    // returns everything.
    return Mid(size - length, length);
}

int CStdString::Find(wchar_t ch, int start) const
{
    // A start equal to the length is allowed: a character is not found there, while an empty text
    // matches at the end.
    if (start < 0 || start > GetLength()) return -1;
    const size_t at = m_text.find(ch, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CStdString::Find(const wchar_t* text, int start) const
{
    if (text == nullptr || start < 0 || start > GetLength()) return -1;
    const size_t at = m_text.find(text, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CStdString::ReverseFind(wchar_t ch) const
{
    const size_t at = m_text.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CStdString::Replace(const wchar_t* from, const wchar_t* to)
{
    // An empty search text would match at every position and the loop would never end.
    if (from == nullptr || *from == L'\0') return 0;
    // Both arguments are copied first because they may point into this string, whose buffer
    // changes during the loop.
    const std::wstring needle(from);
    const std::wstring replacement(to != nullptr ? to : L"");
    int count = 0;
    size_t at = 0;
    while ((at = m_text.find(needle, at)) != std::wstring::npos) {
        m_text.replace(at, needle.size(), replacement);
        // Skips the inserted text so that it is not searched again. Replacing "a" with "aa" in
        // "aba" moves on to 2, finds the next match at 3 and ends with "aabaa" and a count of 2.
        at += replacement.size();
        ++count;
    }
    return count;
}

int CStdString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    // The result is complete before it replaces the old text, so an argument may point to this
    // string's own characters.
    m_text = FormatArgs(format, args);
    va_end(args);
    return GetLength();
}

CStdString CStdString::Formatted(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    CStdString result(FormatArgs(format, args));
    va_end(args);
    return result;
}
