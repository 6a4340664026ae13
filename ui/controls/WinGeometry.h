// Conversions between the Windows rectangle and the controls' plain geometry types.
#pragma once

#include <windows.h>

#include "ui/controls/Geometry.h"

namespace controls {

inline IntRect ToIntRect(const RECT& rc) { return {rc.left, rc.top, rc.right, rc.bottom}; }
inline RECT ToRECT(const IntRect& rc) { return {rc.left, rc.top, rc.right, rc.bottom}; }

}  // namespace controls
