// The toolkit's string: UTF-16 text for control names, texts, attributes and
// notification types. A thin value type over std::wstring with the handful of
// operations the controls and windows use (comparison with and without case,
// formatting, sub-strings). It never throws on a bad index: out-of-range
// requests are clamped.
#pragma once

#include <windows.h>
#include <string>

class CStdString {
public:
    CStdString() = default;
    CStdString(const wchar_t* text);
    CStdString(const wchar_t* text, int length);
    CStdString(wchar_t ch);
    CStdString(const std::wstring& text);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const wchar_t* GetData() const { return m_text.c_str(); }
    operator const wchar_t*() const { return m_text.c_str(); }
    const std::wstring& Str() const { return m_text; }

    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    void Assign(const wchar_t* text, int length = -1);
    void Append(const wchar_t* text);

    CStdString& operator=(const wchar_t* text);
    CStdString& operator+=(const wchar_t* text);
    CStdString& operator+=(wchar_t ch);
    CStdString& operator+=(const CStdString& other);
    CStdString operator+(const wchar_t* text) const;
    CStdString operator+(const CStdString& other) const;

    bool operator==(const wchar_t* text) const;
    bool operator!=(const wchar_t* text) const { return !(*this == text); }
    bool operator==(const CStdString& other) const { return m_text == other.m_text; }
    bool operator!=(const CStdString& other) const { return m_text != other.m_text; }
    bool operator<(const CStdString& other) const { return m_text < other.m_text; }

    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;

    void MakeUpper();
    void MakeLower();

    CStdString Left(int length) const;
    CStdString Mid(int start, int length = -1) const;
    CStdString Right(int length) const;

    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* text, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int Replace(const wchar_t* from, const wchar_t* to);

    // printf-style formatting; the result is cut at 4095 characters.
    int Format(const wchar_t* format, ...);
    static CStdString Formatted(const wchar_t* format, ...);

private:
    std::wstring m_text;
};
