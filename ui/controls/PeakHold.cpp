// Peak hold and clip latch of a level meter.
#include "ui/controls/PeakHold.h"

#include <cwchar>

namespace controls {

PeakChange PeakHold::Update(int value, int top, std::uint64_t nowMs) {
    PeakChange change;
    if (value >= top && !clipped_) {
        clipped_ = true;
        change.clipLit = true;
    }
    // A new peak (or the same one again) starts the hold; once the hold is
    // over the marker follows the value down until the next rise. A clock
    // that went back counts as a hold that is over.
    const bool holdOver = nowMs < heldSince_ || nowMs - heldSince_ >= PeakHoldMs;
    if (!holding_ || value >= held_) {
        change.peakMoved = !holding_ || value != held_;
        holding_ = true;
        held_ = value;
        heldSince_ = nowMs;
    } else if (holdOver) {
        change.peakMoved = true;
        held_ = value;
    }
    return change;
}

bool PeakHold::ClearClip() {
    const bool was = clipped_;
    clipped_ = false;
    return was;
}

void PeakHold::Reset() {
    clipped_ = false;
    holding_ = false;
    held_ = 0;
    heldSince_ = 0;
}

std::wstring PeakLevelText(int value, int bottom, int top) {
    if (value <= bottom) return L"-inf";
    // Tenths of a dB, in 64 bits so that no scale overflows.
    const long long below = static_cast<long long>(top) - value;
    const bool negative = below > 0;
    const long long tenths = ((negative ? below : -below) + 5) / 10;
    wchar_t text[32];
    std::swprintf(text, 32, L"%ls%lld.%lld", negative ? L"-" : L"", tenths / 10, tenths % 10);
    return text;
}

}  // namespace controls
