// Parsing of image description strings. The parser is strict: a typing error
// in a skin shows as an image that is not drawn, rather than as one drawn in
// some half-understood way.
#include "toolkit/render/CImageDescription.h"

#include <cwchar>
#include <cwctype>

#include "toolkit/base/UIColor.h"

namespace {

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

const wchar_t* SkipSpaces(const wchar_t* p)
{
    while (IsSpace(*p)) ++p;
    return p;
}

bool IsKeyChar(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// A description is a list of pairs when it starts as one: a key, '=' and a quote.
bool StartsWithPair(const wchar_t* text)
{
    const wchar_t* p = SkipSpaces(text);
    if (!IsKeyChar(*p)) return false;
    while (IsKeyChar(*p)) ++p;
    p = SkipSpaces(p);
    if (*p != L'=') return false;
    p = SkipSpaces(p + 1);
    return *p == L'\'' || *p == L'"';
}

// Where the pairs after a bare file name begin: at the first run of blanks
// that a pair follows, else at the end. Each run of blanks is skipped once
// before a pair is looked for after it, so the scan stays linear however
// many blanks the name holds.
const wchar_t* PairsAfterName(const wchar_t* name)
{
    const wchar_t* p = name;
    while (*p != L'\0') {
        if (!IsSpace(*p)) {
            ++p;
            continue;
        }
        const wchar_t* run = p;
        p = SkipSpaces(p);
        if (StartsWithPair(p)) return run;
    }
    return p;
}

bool ParseInteger(const wchar_t*& p, long* value)
{
    p = SkipSpaces(p);
    wchar_t* end = nullptr;
    const long v = wcstol(p, &end, 10);
    if (end == p) return false;
    *value = v;
    p = SkipSpaces(end);
    return true;
}

bool ParseWholeNumber(const std::wstring& text, long low, long high, long* value)
{
    const wchar_t* p = text.c_str();
    return ParseInteger(p, value) && *p == L'\0' && *value >= low && *value <= high;
}

// Exactly four integers separated by commas.
bool ParseFourNumbers(const std::wstring& text, RECT* rect)
{
    long v[4] = {};
    const wchar_t* p = text.c_str();
    for (int i = 0; i < 4; ++i) {
        if (!ParseInteger(p, &v[i])) return false;
        if (i < 3 && *p++ != L',') return false;
    }
    if (*p != L'\0') return false;
    *rect = RECT{v[0], v[1], v[2], v[3]};
    return true;
}

bool ParseFlag(const std::wstring& text, bool* flag)
{
    if (_wcsicmp(text.c_str(), L"true") == 0 || text == L"1") {
        *flag = true;
        return true;
    }
    if (_wcsicmp(text.c_str(), L"false") == 0 || text == L"0") {
        *flag = false;
        return true;
    }
    return false;
}

bool ApplyPair(const std::wstring& key, const std::wstring& value, TImageDescription* d)
{
    if (key == L"file" || key == L"res") {
        if (value.empty()) return false;
        d->file = value;
        return true;
    }
    if (key == L"restype") {
        d->resType = value;
        return true;
    }
    if (key == L"dest") return d->hasDest = ParseFourNumbers(value, &d->dest);
    if (key == L"source") return d->hasSource = ParseFourNumbers(value, &d->source);
    if (key == L"corner") {
        RECT c{};
        if (!ParseFourNumbers(value, &c) || c.left < 0 || c.top < 0 || c.right < 0 || c.bottom < 0) return false;
        d->corner = c;
        return true;
    }
    if (key == L"fade") {
        long fade = 0;
        if (!ParseWholeNumber(value, 0, 255, &fade)) return false;
        d->fade = static_cast<BYTE>(fade);
        return true;
    }
    if (key == L"mask") {
        const bool hexPrefix = value.size() > 2 && value[0] == L'0' && (value[1] == L'x' || value[1] == L'X');
        return ParseColorString(value.c_str() + (hexPrefix ? 2 : 0), &d->mask);
    }
    if (key == L"hole") return ParseFlag(value, &d->hole);
    if (key == L"xtiled") return ParseFlag(value, &d->xtiled);
    if (key == L"ytiled") return ParseFlag(value, &d->ytiled);
    return false;
}

bool ApplyPairs(const wchar_t* text, TImageDescription* d, bool* namedResource)
{
    const wchar_t* p = SkipSpaces(text);
    while (*p != L'\0') {
        const wchar_t* keyStart = p;
        while (IsKeyChar(*p)) ++p;
        const std::wstring key(keyStart, p);
        if (key.empty()) return false;
        p = SkipSpaces(p);
        if (*p++ != L'=') return false;
        p = SkipSpaces(p);
        const wchar_t quote = *p++;
        if (quote != L'\'' && quote != L'"') return false;
        const wchar_t* valueStart = p;
        while (*p != L'\0' && *p != quote) ++p;
        if (*p != quote) return false;
        const std::wstring value(valueStart, p);
        ++p;
        if (!ApplyPair(key, value, d)) return false;
        if (key == L"res") *namedResource = true;
        if (*p != L'\0' && !IsSpace(*p)) return false;
        p = SkipSpaces(p);
    }
    return true;
}

} // namespace

bool ParseImageDescription(const wchar_t* text, TImageDescription* out)
{
    if (text == nullptr || out == nullptr) return false;
    // A bare file name may be followed by pairs, as when a control appends
    // " fade='...'" to the description a skin gave it.
    const wchar_t* begin = SkipSpaces(text);
    const wchar_t* pairs = StartsWithPair(begin) ? begin : PairsAfterName(begin);
    const wchar_t* nameEnd = pairs;
    while (nameEnd > begin && IsSpace(nameEnd[-1])) --nameEnd;

    TImageDescription d;
    d.file.assign(begin, nameEnd);
    bool namedResource = false;
    if (!ApplyPairs(pairs, &d, &namedResource)) return false;
    if (namedResource && d.resType.empty()) return false;
    if (d.file.empty()) return false;
    *out = std::move(d);
    return true;
}

bool ApplyImageModifier(const wchar_t* modify, TImageDescription* inOut)
{
    if (inOut == nullptr) return false;
    if (modify == nullptr || *SkipSpaces(modify) == L'\0') return true;
    if (!StartsWithPair(modify)) return false;
    TImageDescription d = *inOut;
    bool namedResource = false;
    if (!ApplyPairs(modify, &d, &namedResource)) return false;
    if (namedResource && d.resType.empty()) return false;
    *inOut = std::move(d);
    return true;
}
