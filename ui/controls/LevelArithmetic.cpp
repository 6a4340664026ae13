// Shared level arithmetic and formatting for the panel's controls.
#include "ui/controls/LevelArithmetic.h"

#include <cwchar>

namespace controls {

bool StepLevel(unsigned& level, bool towardsUser, unsigned top) {
    if (towardsUser) {
        if (level == 0) return false;
        --level;
        return true;
    }
    // A level already above top is refused, not pulled down to it.
    if (level >= top) return false;
    ++level;
    return true;
}

unsigned FadeForLevel(unsigned level) {
    // Multiplying before dividing keeps the precision: level 50 gives 127. Levels up to 12 end at
    // the floor of 30.
    const unsigned fade = level * 255u / 100u;
    return fade < 30u ? 30u : fade;
}

std::wstring PaddedLevelText(unsigned level) {
    const wchar_t* format = level <= 9 ? L"  %u" : level <= 99 ? L" %u" : L"%u";
    // Room for the ten digits of a 32-bit level and the terminator.
    wchar_t text[16];
    std::swprintf(text, 16, format, level);
    return text;
}

std::wstring PlainLevelText(unsigned level) { return std::to_wstring(level); }

}  // namespace controls
