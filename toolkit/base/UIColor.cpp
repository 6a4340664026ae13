// Colour parsing shared by every attribute that takes a colour. The digits are
// taken as written: "FF0000" is 0x00FF0000, fully transparent red, which is why
// skins spell out all eight digits.
#include "toolkit/base/UIColor.h"

namespace {

int HexDigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

} // namespace

bool ParseColorString(const wchar_t* text, DWORD* argb)
{
    if (text == nullptr || argb == nullptr) return false;
    if (*text == L'#') ++text;
    if (*text == L'\0') return false;

    // More digits than fit saturate to 0xFFFFFFFF, as the C library's
    // conversion does; resources exist that write white with ten F's.
    DWORD value = 0;
    bool overflow = false;
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        const int digit = HexDigitValue(*p);
        if (digit < 0) return false;
        if (value > 0x0FFFFFFFu) overflow = true;
        value = (value << 4) | static_cast<DWORD>(digit);
    }
    *argb = overflow ? 0xFFFFFFFFu : value;
    return true;
}

COLORREF ArgbToColorRef(DWORD argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}
