// Display-scale arithmetic; see CDpiScale.h.
#include "toolkit/base/CDpiScale.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The range skins and window sizes use, far below where a product overflows.
constexpr int kLowestDpi = 24;
constexpr int kHighestDpi = 96 * 8;

int ToInt(double value)
{
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined.
    return static_cast<int>(std::clamp(std::round(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

CDpiScale::CDpiScale(int dpi, double fit) : m_dpi(std::clamp(dpi, kLowestDpi, kHighestDpi))
{
    // Written as a negation so that NaN, which fails every comparison, also falls back to 1.0.
    if (!(fit > 0.0) || fit > 1.0) fit = 1.0;
    // For example, 144 dpi with fit 0.8 gives 1.2.
    m_factor = m_dpi == kBaseDpi && fit == 1.0 ? 1.0 : m_dpi * fit / kBaseDpi;
}

int CDpiScale::Scale(int value) const
{
    if (m_factor == 1.0) return value;
    return ToInt(value * m_factor);
}

RECT CDpiScale::Deflate(const RECT& rc, const RECT& insets) const
{
    const RECT in = Scale(insets);
    return {rc.left + in.left, rc.top + in.top, rc.right - in.right, rc.bottom - in.bottom};
}

int CDpiScale::Unscale(int value) const
{
    if (m_factor == 1.0) return value;
    // Rounding can make a round trip inexact: at factor 0.5, 1 scales to 1 and unscales to 2.
    return ToInt(value / m_factor);
}
