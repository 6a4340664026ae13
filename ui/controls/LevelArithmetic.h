// Level arithmetic that the knobs, mixers and routing nodes share: one wheel
// notch, the opacity a cell level is drawn with, and the value texts.
#pragma once

#include <string>

namespace controls {

// One wheel notch: towards the user lowers by one, away raises by one, never
// past 0 or top. Returns whether the level changed.
bool StepLevel(unsigned& level, bool towardsUser, unsigned top);

// Image opacity (0-255) of a mixer cell at level 1-100: proportional, but
// never fainter than 30 so that a barely-open crosspoint stays visible.
unsigned FadeForLevel(unsigned level);

// A level written right-aligned for the usual 1-3 digits: two leading spaces
// up to 9, one up to 99, none from 100.
std::wstring PaddedLevelText(unsigned level);

// A level written as a bare number.
std::wstring PlainLevelText(unsigned level);

}  // namespace controls
