// The toolkit's drawing on a device context: colour fills, gradients, lines,
// rectangles, text and images from image descriptions. GDI objects a call
// creates are released before it returns, and the DC is left as it was.
#pragma once

#include <windows.h>

#include "toolkit/base/CDpiScale.h"
#include "toolkit/render/CImageData.h"
#include "toolkit/render/CImageDescription.h"

// Where image-string drawing finds its images (the paint manager's cache).
class IImageProvider {
public:
    // resType is empty for a file. nullptr when the image cannot be had.
    virtual const TImageData* GetImage(const wchar_t* file, const wchar_t* resType, DWORD mask) = 0;
    // The scale its images are at: a description's dest, source and corners
    // (skin units, 1× image pixels) are multiplied by it before drawing.
    virtual const CDpiScale& GetScale() const
    {
        static const CDpiScale identity;
        return identity;
    }

protected:
    ~IImageProvider() = default;
};

class CRenderEngine {
public:
    // Colours are ARGB. A colour whose alpha is 0 draws nothing anywhere.
    // Fills and gradients blend by their alpha; GDI lines, frames and text
    // are drawn opaque.

    static void DrawColor(HDC hdc, const RECT& rc, DWORD argb);
    // steps: number of colour bands; 0 or less (or more than the extent)
    // draws a smooth gradient.
    static void DrawGradient(HDC hdc, const RECT& rc, DWORD argb1, DWORD argb2, bool vertical, int steps);
    // From (left, top) to (right, bottom), the end point excluded as GDI does.
    static void DrawLine(HDC hdc, const RECT& rc, int size, DWORD argb, int penStyle = PS_SOLID);
    // Frames drawn inside rc, size pixels wide.
    static void DrawRect(HDC hdc, const RECT& rc, int size, DWORD argb);
    static void DrawRoundRect(HDC hdc, const RECT& rc, int size, int width, int height, DWORD argb);
    // GDI DrawText on a transparent background; font nullptr keeps the DC's.
    // With DT_CALCRECT in dtStyle nothing is drawn and *calculated receives
    // the rectangle the text needs.
    static void DrawText(HDC hdc, const RECT& rc, const wchar_t* text, DWORD argb, HFONT font, UINT dtStyle,
                         RECT* calculated = nullptr);

    // Draws the image as the description places it: dest relative to rcItem
    // (all of rcItem without one), source crop (the whole image without one),
    // nine-slice corners, fade, hole, tiling, alpha-blended and clipped to
    // rcItem and rcPaint.
    // Returns false when the image or the description cannot be drawn: no
    // image, an inverted rectangle, a source outside the image, corners wider
    // than the source, a failed blit. An image that has nothing to show in
    // this call (empty dest or source, fade 0, outside rcPaint) returns true:
    // callers that drop an image after a failure must not drop one that is
    // merely empty at the moment, such as a level meter at its minimum.
    static bool DrawImage(HDC hdc, const TImageData& image, const RECT& rcItem, const RECT& rcPaint,
                          const TImageDescription& description);

    // Parses the description, scales it to the provider's scale, applies the
    // modifier (whose values are in device pixels and in pixels of the image
    // at that scale, as a control computes them), looks the image up and
    // draws it. False when the description or modifier is malformed, the
    // image cannot be found or decoded, or DrawImage fails.
    static bool DrawImageString(HDC hdc, IImageProvider* provider, const RECT& rcItem, const RECT& rcPaint,
                                const wchar_t* description, const wchar_t* modify = nullptr);
};
