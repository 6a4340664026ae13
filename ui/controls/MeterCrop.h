// The level meter's crop arithmetic: which part of the pre-drawn fore image
// is revealed for a value, and where it lands in the control.
#pragma once

#include <string>

#include "ui/controls/Geometry.h"

namespace controls {

// The progress range, with a maximum above the minimum and the value inside.
struct MeterRange {
    int min = 0;
    int max = 100;
    int value = 0;
};

struct MeterCrop {
    IntRect dest;    // relative to the control
    IntRect source;  // in image pixels
};

// A horizontal bar grows from the left and reveals the image's left part; a
// vertical one grows upwards and reveals the image's bottom part.
MeterCrop ComputeMeterCrop(bool horizontal, const MeterRange& range, int width, int height,
                           int imageWidth, int imageHeight);

// "dest='l,t,r,b' source='l,t,r,b'", the modifier the image-string drawing takes.
std::wstring MeterCropModifier(const MeterCrop& crop);

}  // namespace controls
