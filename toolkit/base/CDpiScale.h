// A window's display scale: skins are written at 96 dpi, and every skin
// dimension is multiplied by the factor once, where it becomes device pixels.
// The factor is the window's dpi / 96, made smaller where the window would not
// fit its monitor's work area. It knows nothing of windows or of how a
// dimension is used; it only does the arithmetic.
#pragma once

#include <windows.h>

class CDpiScale {
public:
    static constexpr int kBaseDpi = 96;

    CDpiScale() = default;
    // fit (0 < fit <= 1) shrinks the factor below the dpi's own.
    explicit CDpiScale(int dpi, double fit = 1.0);

    int GetDpi() const { return m_dpi; }
    double GetFactor() const { return m_factor; }
    bool IsIdentity() const { return m_factor == 1.0; }
    bool operator==(const CDpiScale& other) const { return m_dpi == other.m_dpi && m_factor == other.m_factor; }

    // Skin units to device pixels, rounded to the nearest (halves away from 0).
    int Scale(int value) const;
    double ScaleExact(double value) const { return value * m_factor; }
    SIZE Scale(SIZE size) const { return {Scale(size.cx), Scale(size.cy)}; }
    POINT Scale(POINT pt) const { return {Scale(pt.x), Scale(pt.y)}; }
    // Each edge on its own, so that rectangles that meet in skin units meet
    // in device pixels too.
    RECT Scale(const RECT& rc) const { return {Scale(rc.left), Scale(rc.top), Scale(rc.right), Scale(rc.bottom)}; }
    // rc (device pixels) less insets given in skin units.
    RECT Deflate(const RECT& rc, const RECT& insets) const;
    // Device pixels back to skin units, rounded to the nearest.
    int Unscale(int value) const;

    // Which image set suits this scale: 2 above 1.25, else 1.
    int GetImageDensity() const { return m_factor > 1.25 ? 2 : 1; }

private:
    int m_dpi = kBaseDpi;
    double m_factor = 1.0;
};
