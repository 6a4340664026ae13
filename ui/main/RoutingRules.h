// The routing graph's rules that need no window: stereo pairs and the parity
// a stereo drop needs, how full a row may get, how the drag ghosts look and
// where they sit, and the tooltip of a node. Plain C++.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/controls/Geometry.h"

namespace routing {

// Source groups: which mixer a source belongs to.
constexpr unsigned GroupDeviceInputs = 1;   // "mixer1"
constexpr unsigned GroupPlayback = 2;       // "mixer2"

// A row with this many children takes no further node.
constexpr int MaxNodesPerRow = 10;

// Vertical gap between the two ghosts of a stereo drag.
constexpr int StereoGhostGap = 7;

constexpr std::uint32_t GhostTextColor = 0xFF999999;

// The other member of a stereo pair of channels or outputs (0/1, 2/3, 4/5).
constexpr unsigned StereoPartner(unsigned n) { return n ^ 1u; }

// A stereo pair lands only where the left channel meets a left output and the
// right channel a right output.
constexpr bool StereoDropFits(unsigned channel, unsigned output) { return ((channel ^ output) & 1u) == 0; }

// A ghost keeps the dragged control's colour but only a trace of its opacity.
constexpr std::uint32_t GhostColor(std::uint32_t argb) { return argb & 0x10FFFFFFu; }

// A ghost of the given size centred on the pointer (halves rounded down).
controls::IntRect GhostRect(controls::IntPoint pointer, int width, int height);

// The stereo partner's ghost: as wide as the first, below it when the
// partner's channel is the higher one, otherwise above it.
// gap: StereoGhostGap at the window's display scale.
controls::IntRect PartnerGhostRect(const controls::IntRect& first, bool partnerIsHigher, int gap = StereoGhostGap);

// The tooltip of a node of this source in the language; nothing for a group
// that has no sources (the node's tooltip then stays as it is).
std::optional<std::wstring> NodeToolTip(unsigned channel, unsigned group, unsigned deviceInputs, int language);

}  // namespace routing
