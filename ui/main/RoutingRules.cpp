// See RoutingRules.h.
#include "ui/main/RoutingRules.h"

#include "ui/texts/PanelTexts.h"

namespace routing {

namespace {

// Half of a length, rounded towards minus infinity.
int FloorHalf(int length)
{
    // Plain division would turn -3 / 2 into -1; here (1 + 3) / 2 = 2 gives -2, so negative lengths
    // round the same way as positive ones.
    return length >= 0 ? length / 2 : -((1 - length) / 2);
}

std::wstring Numbered(const wchar_t* id, unsigned channel, int language)
{
    return texts::Format(id, language, {std::to_wstring(channel + 1)});
}

}  // namespace

controls::IntRect GhostRect(controls::IntPoint pointer, int width, int height)
{
    // The far edges are built from the full size, so halving loses nothing: width 5 at x 100 spans
    // 98 to 103.
    const int left = pointer.x - FloorHalf(width);
    const int top = pointer.y - FloorHalf(height);
    return {left, top, left + width, top + height};
}

controls::IntRect PartnerGhostRect(const controls::IntRect& first, bool partnerIsHigher, int gap)
{
    const int height = first.Height();
    if (partnerIsHigher) {
        // With first at 20 to 50 and a gap of 7 this ghost spans 57 to 87; the upper case below
        // gives -17 to 13.
        const int top = first.bottom + gap;
        return {first.left, top, first.right, top + height};
    }
    const int bottom = first.top - gap;
    return {first.left, bottom - height, first.right, bottom};
}

std::optional<std::wstring> NodeToolTip(unsigned channel, unsigned group, unsigned deviceInputs, int language)
{
    if (group == GroupPlayback) return Numbered(L"routing.playback", channel, language);
    if (group != GroupDeviceInputs) return std::nullopt;
    // Tested before deviceInputs, so a count below 2 does not rename these two channels.
    if (channel < 2) return Numbered(L"routing.micIn", channel, language);
    if (channel < deviceInputs) return Numbered(L"routing.auxIn", channel, language);
    return Numbered(L"routing.input", channel, language);
}

}  // namespace routing
