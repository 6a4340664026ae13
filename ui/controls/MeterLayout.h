// Where the parts of a level meter sit in its rectangle: the bar, the clip
// indicator and the peak number beside the bar's top end (right of a
// horizontal bar, above a vertical one), the peak marker in the bar, and the
// part of the bar a change of value repaints.
#pragma once

#include "ui/controls/Geometry.h"
#include "ui/controls/MeterCrop.h"

namespace controls {

// Pixel sizes along the bar; 0 leaves a part out (and its gap with it).
struct MeterIndicatorSizes {
    int clip = 0;   // the indicator
    int text = 0;   // the peak number
    int gap = 0;    // between the bar, the indicator and the number
    // Across the bar: the bar and the indicator centred in the control, so
    // that the number may be taller; 0 for the whole control.
    int thickness = 0;
};

// Relative to the control's top-left corner; empty rectangles for parts left out.
struct MeterLayout {
    IntRect bar;
    IntRect clip;
    IntRect text;
};

MeterLayout ComputeMeterLayout(bool horizontal, int width, int height, const MeterIndicatorSizes& sizes);

// The marker of a held value: thickness pixels on the bar's side of the
// value's edge, kept within the bar.
IntRect PeakMarkerRect(bool horizontal, const MeterRange& held, const IntRect& bar, int thickness);

// The band of the bar between the edges of two values: all that differs
// when the fore image is shown at its own size. Empty when the edges meet.
IntRect ChangedBarBand(bool horizontal, const MeterRange& range, int oldValue, const IntRect& bar);

}  // namespace controls
