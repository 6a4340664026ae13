// Attribute value parsing shared by controls, the paint manager and the builder.
#include "toolkit/base/UIParse.h"

#include <algorithm>
#include <cmath>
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
        values[read++] = std::clamp<long>(value, -kMaxSkinCoordinate, kMaxSkinCoordinate);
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

int ParseIntInRange(LPCTSTR text, int low, int high)
{
    // wcstol saturates at the ends of long, which the limits then take in.
    const long value = text != nullptr ? wcstol(text, nullptr, 10) : 0;
    return static_cast<int>(std::clamp<long>(value, low, high));
}

double ParseFraction(LPCTSTR text, LPCTSTR* end)
{
    if (end != nullptr) *end = text;
    if (text == nullptr) return 0;
    wchar_t* stop = nullptr;
    const double value = wcstod(text, &stop);
    if (end != nullptr) *end = stop;
    if (std::isnan(value)) return 0;
    return std::clamp(value, 0.0, 1.0);
}

SIZE LimitWindowSize(SIZE size)
{
    // Far beyond what a window may have; only when the system cannot say.
    constexpr int kFallback = 16384;
    int cx = ::GetSystemMetrics(SM_CXMAXTRACK);
    int cy = ::GetSystemMetrics(SM_CYMAXTRACK);
    if (cx <= 0) cx = kFallback;
    if (cy <= 0) cy = kFallback;
    return {std::clamp<LONG>(size.cx, 0, cx), std::clamp<LONG>(size.cy, 0, cy)};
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
