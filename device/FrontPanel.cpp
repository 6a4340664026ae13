// Formatting of the front panel's serial number.
#include "device/FrontPanel.h"

// Uses the high and then the low four bits as indexes into the digit table, so 0x0A becomes "0A".
std::wstring FormatSerialNumber(const std::uint8_t (&bytes)[SerialNumberBytes]) {
    static constexpr wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring text;
    text.reserve(2 * SerialNumberBytes);
    for (std::uint8_t b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}
