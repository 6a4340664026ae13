// Node narrowing in crowded routing rows.
#include "ui/controls/NodeRowWidth.h"

namespace controls {

int NarrowedWidth(int nominalWidth) {
    const long long scaled = static_cast<long long>(nominalWidth) * 3;
    long long quarter = scaled / 4;
    if (scaled < 0 && scaled % 4 != 0) --quarter;  // round down, not toward zero
    return static_cast<int>(quarter);
}

int ShownWidth(int nominalWidth, int input, bool crowded) {
    if (crowded && NarrowsInCrowdedRow(nominalWidth, input)) return NarrowedWidth(nominalWidth);
    return RestoresInRow(nominalWidth) ? nominalWidth : -1;
}

}  // namespace controls
