// The knob's angle and level arithmetic. The device panel's knobs have always
// used 3.1415926 for pi and single precision for the level, and values
// truncate toward zero; a knob that reads one step different from the one
// the user remembers is a visible fault, so the arithmetic stays that way.
#include "ui/controls/KnobGeometry.h"

#include <algorithm>
#include <cmath>

namespace controls {

namespace {
constexpr double kPi = 3.1415926;
constexpr double kToDegrees = 180.0 / kPi;
constexpr double kToRadians = kPi / 180.0;
}  // namespace

KnobScale VolumeKnobScale() { return {235.0f, 290.0f, 100u, 0.0f}; }

KnobScale WideKnobScale(unsigned max) { return {250.0f, 320.0f, max, 1.0f}; }

// Half comes from the width alone, so cy ignores the rectangle's height; a width of 41 gives 20.
KnobFace KnobFaceOf(const IntRect& rc, double displayScale) {
    KnobFace face;
    face.half = (rc.right - rc.left) / 2;
    face.cx = rc.left + face.half;
    face.cy = rc.top + face.half;
    face.length = face.half - ScaledPx(3, displayScale);
    return face;
}

double PointerAngle(const IntRect& rc, int x, int y) {
    const KnobFace face = KnobFaceOf(rc);
    const int dx = x - rc.left - face.half;
    const int dy = rc.top + face.half - y;
    // Handled apart because the quotient below would divide by zero; the centre itself also lands
    // on 270.
    if (dx == 0) return dy > 0 ? 90.0 : 270.0;
    double radians = std::atan(static_cast<double>(dy) / dx);
    // atan covers only -90 to 90 degrees, so points left of the centre are turned half a circle,
    // which puts the jump from 270 to -90 straight down, in the gap between the scale's ends.
    if (dx < 0) radians += kPi;
    return radians * kToDegrees;
}

unsigned LevelAtPoint(const IntRect& rc, int x, int y, const KnobScale& scale) {
    const float angle = static_cast<float>(PointerAngle(rc, x, y));
    const float level = (scale.startAngle - angle) * static_cast<float>(scale.max) / scale.sweep;
    // Stays signed until the clamps are done, since a negative level would wrap to a huge unsigned
    // one. On the volume knob, straight up is (235 - 90) * 100 / 290 = 50, and straight down gives
    // -12, hence 0.
    const long long truncated = static_cast<long long>(level);
    if (truncated < 0) return 0;
    if (truncated > static_cast<long long>(scale.max)) return scale.max;
    return static_cast<unsigned>(truncated);
}

float LevelAngle(unsigned level, const KnobScale& scale) {
    if (scale.max == 0) return scale.startAngle;
    return scale.startAngle - static_cast<float>(level) * scale.sweep / static_cast<float>(scale.max);
}

IntPoint PointerEnd(const IntRect& rc, unsigned level, const KnobScale& scale, double displayScale) {
    const KnobFace face = KnobFaceOf(rc, displayScale);
    const double theta = LevelAngle(level, scale) * kToRadians;
    IntPoint end;
    // The nudge is added before the cast, so it takes part in the truncation.
    end.x = static_cast<int>(face.cx + std::cos(theta) * face.length + scale.pointerNudgeX * displayScale);
    end.y = static_cast<int>(face.cy - std::sin(theta) * face.length);
    return end;
}

KnobArcs ValueArcs(const IntRect& rc, unsigned level, const KnobScale& scale, double displayScale) {
    KnobArcs arcs;
    const int inset = ScaledPx(2, displayScale);
    arcs.x = rc.left + inset;
    arcs.y = rc.top + inset;
    arcs.width = rc.Width() - ScaledPx(5, displayScale);
    arcs.height = rc.Height() - ScaledPx(5, displayScale);
    // The wide knob's 250 degrees counted clockwise, 360 - 250; it does not follow
    // scale.startAngle. Level 25 of 100 sweeps 80 degrees to 190, leaving 240.
    arcs.valueStart = 110.0f;
    arcs.valueSweep = scale.max == 0 ? 0.0f : static_cast<float>(level) * scale.sweep / static_cast<float>(scale.max);
    arcs.restStart = arcs.valueStart + arcs.valueSweep;
    arcs.restSweep = scale.sweep - arcs.valueSweep;
    return arcs;
}

int PointerPenWidth(int pointerSize, const IntRect& rc) {
    // An inverted rectangle yields 0 here, because std::clamp needs an upper bound not below the
    // lower.
    const int extent = std::max(0, std::min(rc.Width(), rc.Height()));
    return std::clamp(pointerSize, 0, extent);
}

}  // namespace controls
