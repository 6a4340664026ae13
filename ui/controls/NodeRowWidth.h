// When a routing row is crowded its nodes are drawn narrower; these rules
// say which nodes and how narrow, for the node box.
#pragma once

#include <cstddef>

namespace controls {

// A row narrows its nodes once it holds more than 7 children.
inline bool IsCrowdedRow(std::size_t children) { return children > 7; }

// In a crowded row, a node with a nominal width narrows unless its input is
// 9 or above (those keep their width so two-digit labels still fit).
inline bool NarrowsInCrowdedRow(int nominalWidth, int input) { return nominalWidth != 0 && input < 9; }

// Three quarters of the nominal width, rounded down.
int NarrowedWidth(int nominalWidth);

// In a row that is no longer crowded, a node with a positive nominal width
// gets it back.
inline bool RestoresInRow(int nominalWidth) { return nominalWidth > 0; }

// The width a node shows in a row that is crowded or not, or -1 when the row
// leaves the node's width as it is.
int ShownWidth(int nominalWidth, int input, bool crowded);

}  // namespace controls
