// See RoutingRules.h.
#include "ui/main/RoutingRules.h"

namespace routing {

namespace {

// Half of a length, rounded towards minus infinity.
int FloorHalf(int length)
{
    // Plain division rounds towards zero: -3 / 2 is -1, while this gives -(4 / 2) = -2.
    return length >= 0 ? length / 2 : -((1 - length) / 2);
}

std::wstring Numbered(const wchar_t* prefix, unsigned channel)
{
    return prefix + std::to_wstring(channel + 1);
}

}  // namespace

controls::IntRect GhostRect(controls::IntPoint pointer, int width, int height)
{
    const int left = pointer.x - FloorHalf(width);
    const int top = pointer.y - FloorHalf(height);
    // The far edges are added from the near ones, so odd sizes stay whole: pointer x 100 and width
    // 5 span 98 to 103.
    return {left, top, left + width, top + height};
}

// The higher partner goes below the first ghost, the lower one above, with equal size and the gap
// between.
controls::IntRect PartnerGhostRect(const controls::IntRect& first, bool partnerIsHigher)
{
    const int height = first.Height();
    if (partnerIsHigher) {
        const int top = first.bottom + StereoGhostGap;
        return {first.left, top, first.right, top + height};
    }
    const int bottom = first.top - StereoGhostGap;
    return {first.left, bottom - height, first.right, bottom};
}

std::optional<std::wstring> NodeToolTip(unsigned channel, unsigned group, unsigned deviceInputs)
{
    if (group == GroupPlayback) return Numbered(L"Playback ", channel);
    if (group != GroupDeviceInputs) return std::nullopt;
    // Channels count from 0. With 4 device inputs, channel 1 is "Mic In 2", channel 2 "Aux In 3"
    // and channel 4 "Input 5".
    if (channel < 2) return Numbered(L"Mic In ", channel);
    if (channel < deviceInputs) return Numbered(L"Aux In ", channel);
    return Numbered(L"Input ", channel);
}

}  // namespace routing
