// Meter crop rectangles. Products are taken in 64 bits so that large skin
// sizes or ranges cannot overflow; the quotients are those of 32-bit
// arithmetic truncating toward zero.
#include "ui/controls/MeterCrop.h"

#include <cwchar>

namespace controls {

namespace {
int Scale(long long a, long long b, long long span) { return static_cast<int>(a * b / span); }
}  // namespace

MeterCrop ComputeMeterCrop(bool horizontal, const MeterRange& range, int width, int height,
                           int imageWidth, int imageHeight) {
    const long long span = static_cast<long long>(range.max) - range.min;
    MeterCrop crop;
    if (horizontal) {
        const long long filled = static_cast<long long>(range.value) - range.min;
        crop.dest = {0, 0, Scale(width, filled, span), height};
        crop.source = {0, 0, Scale(imageWidth, filled, span), imageHeight};
    } else {
        const long long empty = static_cast<long long>(range.max) - range.value;
        crop.dest = {0, Scale(height, empty, span), width, height};
        crop.source = {0, Scale(empty, imageHeight, span), imageWidth, imageHeight};
    }
    return crop;
}

std::wstring MeterCropModifier(const MeterCrop& crop) {
    wchar_t text[160];
    std::swprintf(text, 160, L"dest='%d,%d,%d,%d' source='%d,%d,%d,%d'", crop.dest.left, crop.dest.top,
                  crop.dest.right, crop.dest.bottom, crop.source.left, crop.source.top, crop.source.right,
                  crop.source.bottom);
    return text;
}

}  // namespace controls
