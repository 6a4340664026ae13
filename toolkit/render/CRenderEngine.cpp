// Drawing primitives of the toolkit. Blending goes through AlphaBlend with
// premultiplied 32-bit sources, which works on any DC and needs no GDI+;
// frames, lines and text are plain GDI.
#include "toolkit/render/CRenderEngine.h"

#include <algorithm>

#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CMemoryDC.h"
#include "toolkit/render/CRenderClip.h"
#include "toolkit/base/UIColor.h"

namespace {

BYTE Alpha(DWORD argb)
{
    return static_cast<BYTE>(argb >> 24);
}

DWORD Interpolate(DWORD from, DWORD to, int numerator, int denominator)
{
    DWORD result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((from >> shift) & 0xFF);
        const int b = static_cast<int>((to >> shift) & 0xFF);
        result |= static_cast<DWORD>(a + (b - a) * numerator / denominator) << shift;
    }
    return result;
}

int Width(const RECT& rc)
{
    return rc.right - rc.left;
}

int Height(const RECT& rc)
{
    return rc.bottom - rc.top;
}

// The part of rc that the DC's clipping lets through.
RECT VisiblePart(HDC hdc, const RECT& rc)
{
    RECT clip{};
    RECT visible{};
    if (::GetClipBox(hdc, &clip) == ERROR || !::IntersectRect(&visible, &rc, &clip)) return RECT{};
    return visible;
}

bool BlendPixels(HDC hdc, const RECT& target, HDC source, int sx, int sy, int sw, int sh, BYTE constantAlpha, bool perPixel)
{
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, constantAlpha, static_cast<BYTE>(perPixel ? AC_SRC_ALPHA : 0)};
    return ::AlphaBlend(hdc, target.left, target.top, Width(target), Height(target), source, sx, sy, sw, sh, blend) != FALSE;
}

// Restores a DC's text colour, background mode and font after text drawing.
class CTextState {
public:
    CTextState(HDC hdc, DWORD argb, HFONT font)
        : hdc_(hdc), color_(::SetTextColor(hdc, ArgbToColorRef(argb))), mode_(::SetBkMode(hdc, TRANSPARENT)),
          font_(font != nullptr ? ::SelectObject(hdc, font) : nullptr)
    {
    }
    ~CTextState()
    {
        if (font_ != nullptr) ::SelectObject(hdc_, font_);
        ::SetBkMode(hdc_, mode_);
        ::SetTextColor(hdc_, color_);
    }
    CTextState(const CTextState&) = delete;
    CTextState& operator=(const CTextState&) = delete;

private:
    HDC hdc_;
    COLORREF color_;
    int mode_;
    HGDIOBJ font_;
};

void DrawFrame(HDC hdc, const RECT& rc, int size, DWORD argb, int roundWidth, int roundHeight)
{
    if (size <= 0 || Alpha(argb) == 0 || ::IsRectEmpty(&rc)) return;
    CGdiObject<HPEN> pen(::CreatePen(PS_INSIDEFRAME, size, ArgbToColorRef(argb)));
    if (!pen) return;
    CDcSelection selectPen(hdc, pen.Get());
    CDcSelection selectBrush(hdc, ::GetStockObject(NULL_BRUSH));
    if (roundWidth > 0 || roundHeight > 0) {
        ::RoundRect(hdc, rc.left, rc.top, rc.right, rc.bottom, roundWidth, roundHeight);
    } else {
        ::Rectangle(hdc, rc.left, rc.top, rc.right, rc.bottom);
    }
}

// One cell of the nine-slice grid: where it goes and what part of the image
// it shows.
struct TSlice {
    RECT dest;
    RECT source;
    bool tileX;
    bool tileY;
};

bool DrawSlice(HDC hdc, HDC image, const TSlice& slice, const RECT& clip, BYTE fade, bool perPixel)
{
    if (::IsRectEmpty(&slice.dest) || ::IsRectEmpty(&slice.source)) return true;
    const int sw = Width(slice.source);
    const int sh = Height(slice.source);
    const int stepX = slice.tileX ? sw : Width(slice.dest);
    const int stepY = slice.tileY ? sh : Height(slice.dest);
    for (int y = slice.dest.top; y < slice.dest.bottom; y += stepY) {
        for (int x = slice.dest.left; x < slice.dest.right; x += stepX) {
            // A tile cut by the slice's edge shows the matching part of the source.
            const RECT target{x, y, std::min<LONG>(x + stepX, slice.dest.right), std::min<LONG>(y + stepY, slice.dest.bottom)};
            RECT visible{};
            if (!::IntersectRect(&visible, &target, &clip)) continue;
            const int w = slice.tileX ? Width(target) : sw;
            const int h = slice.tileY ? Height(target) : sh;
            if (!BlendPixels(hdc, target, image, slice.source.left, slice.source.top, w, h, fade, perPixel)) return false;
        }
    }
    return true;
}

// Splits an extent into the two fixed ends of a nine-slice image; when the
// extent is too small for both, they shrink in proportion.
void SplitEnds(int extent, int first, int last, int* destFirst, int* destLast)
{
    if (first + last <= extent) {
        *destFirst = first;
        *destLast = last;
        return;
    }
    *destFirst = static_cast<int>(static_cast<long long>(extent) * first / (first + last));
    *destLast = extent - *destFirst;
}

} // namespace

void CRenderEngine::DrawColor(HDC hdc, const RECT& rc, DWORD argb)
{
    const BYTE alpha = Alpha(argb);
    if (alpha == 0 || ::IsRectEmpty(&rc)) return;
    if (alpha == 255) {
        const COLORREF previous = ::SetBkColor(hdc, ArgbToColorRef(argb));
        ::ExtTextOutW(hdc, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
        ::SetBkColor(hdc, previous);
        return;
    }
    DWORD* pixel = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDib32(1, 1, &pixel));
    if (!bitmap) return;
    *pixel = PremultiplyArgb(argb);
    CMemoryDC source(hdc, bitmap.Get());
    if (source.Get() != nullptr) BlendPixels(hdc, rc, source.Get(), 0, 0, 1, 1, 255, true);
}

void CRenderEngine::DrawGradient(HDC hdc, const RECT& rc, DWORD argb1, DWORD argb2, bool vertical, int steps)
{
    if ((Alpha(argb1) == 0 && Alpha(argb2) == 0) || ::IsRectEmpty(&rc)) return;
    // Only the visible part is rendered, so a huge clipped gradient costs
    // no more than what shows.
    const RECT visible = VisiblePart(hdc, rc);
    if (::IsRectEmpty(&visible)) return;
    DWORD* pixels = nullptr;
    CGdiObject<HBITMAP> bitmap(CreateDib32(Width(visible), Height(visible), &pixels));
    if (!bitmap) return;

    const int extent = vertical ? Height(rc) : Width(rc);
    const bool banded = steps > 0 && steps < extent;
    auto colorAt = [&](int position) {
        if (banded) {
            const int band = position * steps / extent;
            return steps > 1 ? Interpolate(argb1, argb2, band, steps - 1) : argb1;
        }
        return extent > 1 ? Interpolate(argb1, argb2, position, extent - 1) : argb1;
    };
    const int w = Width(visible);
    const int h = Height(visible);
    for (int y = 0; y < h; ++y) {
        DWORD* row = pixels + static_cast<size_t>(y) * w;
        if (vertical) {
            std::fill(row, row + w, PremultiplyArgb(colorAt(visible.top + y - rc.top)));
        } else {
            for (int x = 0; x < w; ++x) row[x] = PremultiplyArgb(colorAt(visible.left + x - rc.left));
        }
    }
    CMemoryDC source(hdc, bitmap.Get());
    if (source.Get() != nullptr) BlendPixels(hdc, visible, source.Get(), 0, 0, w, h, 255, true);
}

void CRenderEngine::DrawLine(HDC hdc, const RECT& rc, int size, DWORD argb, int penStyle)
{
    if (Alpha(argb) == 0) return;
    CGdiObject<HPEN> pen(::CreatePen(penStyle, size, ArgbToColorRef(argb)));
    if (!pen) return;
    CDcSelection selectPen(hdc, pen.Get());
    POINT previous{};
    ::MoveToEx(hdc, rc.left, rc.top, &previous);
    ::LineTo(hdc, rc.right, rc.bottom);
    ::MoveToEx(hdc, previous.x, previous.y, nullptr);
}

void CRenderEngine::DrawRect(HDC hdc, const RECT& rc, int size, DWORD argb)
{
    DrawFrame(hdc, rc, size, argb, 0, 0);
}

void CRenderEngine::DrawRoundRect(HDC hdc, const RECT& rc, int size, int width, int height, DWORD argb)
{
    DrawFrame(hdc, rc, size, argb, width, height);
}

void CRenderEngine::DrawText(HDC hdc, const RECT& rc, const wchar_t* text, DWORD argb, HFONT font, UINT dtStyle,
                             RECT* calculated)
{
    if (text == nullptr) return;
    const bool measuring = (dtStyle & DT_CALCRECT) != 0;
    if (!measuring && (Alpha(argb) == 0 || *text == L'\0')) return;
    CTextState state(hdc, argb, font);
    RECT area = rc;
    ::DrawTextW(hdc, text, -1, &area, dtStyle);
    if (measuring && calculated != nullptr) *calculated = area;
}

bool CRenderEngine::DrawImage(HDC hdc, const TImageData& image, const RECT& rcItem, const RECT& rcPaint,
                              const TImageDescription& description)
{
    if (image.bitmap == nullptr || image.width <= 0 || image.height <= 0) return false;

    RECT dest = rcItem;
    if (description.hasDest) {
        const RECT& d = description.dest;
        dest = RECT{rcItem.left + d.left, rcItem.top + d.top, rcItem.left + d.right, rcItem.top + d.bottom};
    }
    RECT source{0, 0, image.width, image.height};
    if (description.hasSource) source = description.source;
    if (dest.right < dest.left || dest.bottom < dest.top || source.left < 0 || source.top < 0 ||
        source.right < source.left || source.bottom < source.top) {
        return false;
    }
    if (::IsRectEmpty(&source) || ::IsRectEmpty(&dest) || description.fade == 0) return true;
    // A source reaching past the image is cut to it; one that starts outside
    // it shows nothing of the image and is a mistake.
    if (source.left >= image.width || source.top >= image.height) return false;
    source.right = std::min<LONG>(source.right, image.width);
    source.bottom = std::min<LONG>(source.bottom, image.height);

    const RECT& corner = description.corner;
    if (corner.left + corner.right > Width(source) || corner.top + corner.bottom > Height(source)) return false;

    RECT clip{};
    if (!::IntersectRect(&clip, &rcItem, &rcPaint) || !::IntersectRect(&clip, &clip, &dest)) return true;

    int left = 0, right = 0, top = 0, bottom = 0;
    SplitEnds(Width(dest), corner.left, corner.right, &left, &right);
    SplitEnds(Height(dest), corner.top, corner.bottom, &top, &bottom);
    const LONG destX[4] = {dest.left, dest.left + left, dest.right - right, dest.right};
    const LONG destY[4] = {dest.top, dest.top + top, dest.bottom - bottom, dest.bottom};
    const LONG sourceX[4] = {source.left, source.left + corner.left, source.right - corner.right, source.right};
    const LONG sourceY[4] = {source.top, source.top + corner.top, source.bottom - corner.bottom, source.bottom};

    CMemoryDC imageDc(hdc, image.bitmap);
    if (imageDc.Get() == nullptr) return false;
    CRenderClip clipping(hdc, clip);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (description.hole && row == 1 && column == 1) continue;
            const TSlice slice{RECT{destX[column], destY[row], destX[column + 1], destY[row + 1]},
                               RECT{sourceX[column], sourceY[row], sourceX[column + 1], sourceY[row + 1]},
                               description.xtiled && column == 1, description.ytiled && row == 1};
            if (!DrawSlice(hdc, imageDc.Get(), slice, clip, description.fade, image.hasAlpha)) return false;
        }
    }
    return true;
}

bool CRenderEngine::DrawImageString(HDC hdc, IImageProvider* provider, const RECT& rcItem, const RECT& rcPaint,
                                    const wchar_t* description, const wchar_t* modify)
{
    if (provider == nullptr) return false;
    TImageDescription parsed;
    if (!ParseImageDescription(description, &parsed) || !ApplyImageModifier(modify, &parsed)) return false;
    const TImageData* image = provider->GetImage(parsed.file.c_str(), parsed.resType.c_str(), parsed.mask);
    if (image == nullptr) return false;
    return DrawImage(hdc, *image, rcItem, rcPaint, parsed);
}
