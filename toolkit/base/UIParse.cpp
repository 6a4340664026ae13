// Attribute value parsing shared by controls, the paint manager and the builder.
#include "toolkit/base/UIParse.h"

#include <cwchar>

namespace {

// Reads up to count comma-separated integers; returns how many were read.
int ParseIntList(LPCTSTR text, long* values, int count)
{
    int read = 0;
    const wchar_t* p = text;
    while (read < count && p != nullptr && *p != L'\0') {
        while (*p == L' ') ++p;
        wchar_t* end = nullptr;
        const long value = wcstol(p, &end, 10);
        if (end == p) break;
        values[read++] = value;
        p = end;
        while (*p == L' ') ++p;
        if (*p != L',') break;
        ++p;
    }
    return read;
}

}  // namespace

int ParseInt(LPCTSTR text)
{
    if (text == nullptr) return 0;
    return static_cast<int>(wcstol(text, nullptr, 10));
}

bool ParseRect(LPCTSTR text, RECT* out)
{
    if (text == nullptr || *text == L'\0' || out == nullptr) return false;
    long values[4] = {0, 0, 0, 0};
    if (ParseIntList(text, values, 4) == 0) return false;
    *out = {values[0], values[1], values[2], values[3]};
    return true;
}

bool ParseSize(LPCTSTR text, SIZE* out)
{
    if (text == nullptr || *text == L'\0' || out == nullptr) return false;
    long values[2] = {0, 0};
    if (ParseIntList(text, values, 2) == 0) return false;
    *out = {values[0], values[1]};
    return true;
}

bool ParseBool(LPCTSTR text)
{
    if (text == nullptr) return false;
    return _wcsicmp(text, L"true") == 0 || wcscmp(text, L"1") == 0;
}
