// Drawing primitives of the toolkit. Blending goes through AlphaBlend with
// premultiplied 32-bit sources, which works on any DC and needs no GDI+;
// frames, lines and text are plain GDI.
#include "toolkit/render/CRenderEngine.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CMemoryDC.h"
#include "toolkit/render/CRenderClip.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"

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
    // A frame drawn inside rc fills it at half its smaller side; a wider pen
    // only costs more to draw.
    size = std::min(size, std::max(1, (std::min(Width(rc), Height(rc)) + 1) / 2));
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

// Image placement is worked out in 64 bits: a skin's numbers added to an
// item's position, or corners added to each other, cannot overflow there.
struct TRect64 {
    long long left;
    long long top;
    long long right;
    long long bottom;
};

TRect64 Wide(const RECT& rc)
{
    return {rc.left, rc.top, rc.right, rc.bottom};
}

// Coordinates up to this size are handed to GDI as they are; larger ones are
// cut to what shows first.
constexpr long long kSafeCoordinate = 1LL << 27;

// One run of a slice along one axis: where it goes and what part of the
// source it shows.
struct TRun {
    int destStart;
    int destEnd;
    int sourceStart;
    int sourceLength;
};

// The runs of a slice along one axis that meet the visible range [shownStart,
// shownEnd), which lies within the slice. Tiles are walked from the first one
// that shows to the last, each cut to what shows (tiles are not scaled, so
// the cut part of the source is exact), so a huge tiled area costs no more
// than its visible part. A stretched run is passed whole when its coordinates
// are ordinary, else cut to what shows with the matching part of the source.
std::vector<TRun> RunsOf(long long destStart, long long destEnd, int sourceStart, int sourceLength, bool tiled,
                         long long shownStart, long long shownEnd)
{
    std::vector<TRun> runs;
    if (tiled) {
        for (long long tile = destStart + (shownStart - destStart) / sourceLength * sourceLength; tile < shownEnd;
             tile += sourceLength) {
            const long long from = std::max(tile, shownStart);
            const long long to = std::min({tile + sourceLength, destEnd, shownEnd});
            runs.push_back({static_cast<int>(from), static_cast<int>(to), sourceStart + static_cast<int>(from - tile),
                            static_cast<int>(to - from)});
        }
        return runs;
    }
    if (destStart >= -kSafeCoordinate && destEnd <= kSafeCoordinate) {
        runs.push_back({static_cast<int>(destStart), static_cast<int>(destEnd), sourceStart, sourceLength});
        return runs;
    }
    const long long extent = destEnd - destStart;
    const long long first = (shownStart - destStart) * sourceLength / extent;
    const long long last = ((shownEnd - destStart) * sourceLength + extent - 1) / extent;
    runs.push_back({static_cast<int>(shownStart), static_cast<int>(shownEnd), sourceStart + static_cast<int>(first),
                    static_cast<int>(std::max(1LL, last - first))});
    return runs;
}

// One cell of the nine-slice grid: where it goes and what part of the image
// it shows.
struct TSlice {
    TRect64 dest;
    RECT source;
    bool tileX;
    bool tileY;
};

// The one colour of a source area, when every pixel of it has that colour
// (looked at only for small areas, as the stretched parts of a nine-slice are).
bool UniformColour(const TImageData& image, const RECT& source, DWORD* colour)
{
    constexpr long kMaxPixels = 1024;
    if (image.pixels == nullptr || Width(source) * static_cast<long>(Height(source)) > kMaxPixels) return false;
    const DWORD first = image.pixels[static_cast<size_t>(source.top) * image.width + source.left];
    for (LONG y = source.top; y < source.bottom; ++y) {
        const DWORD* row = image.pixels + static_cast<size_t>(y) * image.width;
        for (LONG x = source.left; x < source.right; ++x) {
            if (row[x] != first) return false;
        }
    }
    *colour = first;
    return true;
}

bool DrawSlice(HDC hdc, HDC imageDc, const TImageData& image, const TSlice& slice, const RECT& clip, BYTE fade)
{
    const TRect64& dest = slice.dest;
    if (dest.right <= dest.left || dest.bottom <= dest.top || ::IsRectEmpty(&slice.source)) return true;
    const TRect64 shown{std::max<long long>(dest.left, clip.left), std::max<long long>(dest.top, clip.top),
                        std::min<long long>(dest.right, clip.right), std::min<long long>(dest.bottom, clip.bottom)};
    if (shown.right <= shown.left || shown.bottom <= shown.top) return true;
    // A stretched slice of one colour (the inside of a panel) is that colour
    // over what shows: no stretching of a large area to keep a small part.
    DWORD colour = 0;
    if (!slice.tileX && !slice.tileY && UniformColour(image, slice.source, &colour)) {
        const RECT target{static_cast<LONG>(shown.left), static_cast<LONG>(shown.top), static_cast<LONG>(shown.right),
                          static_cast<LONG>(shown.bottom)};
        if (fade == 255 && colour >> 24 == 255) {
            CRenderEngine::DrawColor(hdc, target, colour);
            return true;
        }
        return BlendPixels(hdc, target, imageDc, slice.source.left, slice.source.top, 1, 1, fade, image.hasAlpha);
    }
    const std::vector<TRun> columns = RunsOf(dest.left, dest.right, slice.source.left, Width(slice.source), slice.tileX,
                                             shown.left, shown.right);
    const std::vector<TRun> rows = RunsOf(dest.top, dest.bottom, slice.source.top, Height(slice.source), slice.tileY,
                                          shown.top, shown.bottom);
    for (const TRun& row : rows) {
        for (const TRun& column : columns) {
            const RECT target{column.destStart, row.destStart, column.destEnd, row.destEnd};
            if (!BlendPixels(hdc, target, imageDc, column.sourceStart, row.sourceStart, column.sourceLength,
                             row.sourceLength, fade, image.hasAlpha)) {
                return false;
            }
        }
    }
    return true;
}

// Splits an extent into the two fixed ends of a nine-slice image; when the
// extent is too small for both, they shrink in proportion.
void SplitEnds(long long extent, int first, int last, long long* destFirst, long long* destLast)
{
    const long long both = static_cast<long long>(first) + last;
    if (both <= extent) {
        *destFirst = first;
        *destLast = last;
        return;
    }
    // Here extent < both < 2^32, so the product stays within 64 bits.
    *destFirst = extent * first / both;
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
    CGdiObject<HPEN> pen(::CreatePen(penStyle, std::clamp(size, 0, kMaxSkinCoordinate), ArgbToColorRef(argb)));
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

    TRect64 dest = Wide(rcItem);
    if (description.hasDest) {
        const RECT& d = description.dest;
        dest = TRect64{dest.left + d.left, dest.top + d.top, dest.left + d.right, dest.top + d.bottom};
    }
    TRect64 source{0, 0, image.width, image.height};
    if (description.hasSource) source = Wide(description.source);
    if (dest.right < dest.left || dest.bottom < dest.top || source.left < 0 || source.top < 0 ||
        source.right < source.left || source.bottom < source.top) {
        return false;
    }
    if (source.right == source.left || source.bottom == source.top || dest.right == dest.left ||
        dest.bottom == dest.top || description.fade == 0) {
        return true;
    }
    // A source reaching past the image is cut to it; one that starts outside
    // it shows nothing of the image and is a mistake.
    if (source.left >= image.width || source.top >= image.height) return false;
    source.right = std::min<long long>(source.right, image.width);
    source.bottom = std::min<long long>(source.bottom, image.height);

    const TRect64 corner = Wide(description.corner);
    if (corner.left < 0 || corner.top < 0 || corner.right < 0 || corner.bottom < 0 ||
        corner.left + corner.right > source.right - source.left ||
        corner.top + corner.bottom > source.bottom - source.top) {
        return false;
    }

    // Only what the DC lets through is walked: its clip box is usually far
    // smaller than the item.
    RECT clip{};
    RECT dcClip{};
    if (!::IntersectRect(&clip, &rcItem, &rcPaint)) return true;
    if (::GetClipBox(hdc, &dcClip) != ERROR && !::IntersectRect(&clip, &clip, &dcClip)) return true;
    clip = RECT{static_cast<LONG>(std::max<long long>(clip.left, dest.left)),
                static_cast<LONG>(std::max<long long>(clip.top, dest.top)),
                static_cast<LONG>(std::min<long long>(clip.right, dest.right)),
                static_cast<LONG>(std::min<long long>(clip.bottom, dest.bottom))};
    if (::IsRectEmpty(&clip)) return true;

    // From here the source and the corners lie within the image, so they fit an int.
    const int sourceLeft = static_cast<int>(source.left);
    const int sourceTop = static_cast<int>(source.top);
    const int sourceRight = static_cast<int>(source.right);
    const int sourceBottom = static_cast<int>(source.bottom);
    const RECT& c = description.corner;
    long long left = 0, right = 0, top = 0, bottom = 0;
    SplitEnds(dest.right - dest.left, c.left, c.right, &left, &right);
    SplitEnds(dest.bottom - dest.top, c.top, c.bottom, &top, &bottom);
    const long long destX[4] = {dest.left, dest.left + left, dest.right - right, dest.right};
    const long long destY[4] = {dest.top, dest.top + top, dest.bottom - bottom, dest.bottom};
    const LONG sourceX[4] = {sourceLeft, sourceLeft + c.left, sourceRight - c.right, sourceRight};
    const LONG sourceY[4] = {sourceTop, sourceTop + c.top, sourceBottom - c.bottom, sourceBottom};

    std::optional<CMemoryDC> ownSource;
    HDC imageDc = image.source;
    if (imageDc == nullptr) imageDc = ownSource.emplace(hdc, image.bitmap).Get();
    if (imageDc == nullptr) return false;
    // An image that lies wholly within the visible part needs no clipping of
    // its own; the DC's clipping applies to it as to everything.
    std::optional<CRenderClip> clipping;
    if (clip.left > dest.left || clip.top > dest.top || clip.right < dest.right || clip.bottom < dest.bottom) {
        clipping.emplace(hdc, clip);
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (description.hole && row == 1 && column == 1) continue;
            const TSlice slice{TRect64{destX[column], destY[row], destX[column + 1], destY[row + 1]},
                               RECT{sourceX[column], sourceY[row], sourceX[column + 1], sourceY[row + 1]},
                               description.xtiled && column == 1, description.ytiled && row == 1};
            if (!DrawSlice(hdc, imageDc, image, slice, clip, description.fade)) return false;
        }
    }
    return true;
}

bool CRenderEngine::DrawImageString(HDC hdc, IImageProvider* provider, const RECT& rcItem, const RECT& rcPaint,
                                    const wchar_t* description, const wchar_t* modify)
{
    if (provider == nullptr) return false;
    TImageDescription parsed;
    if (!ParseImageDescription(description, &parsed)) return false;
    const CDpiScale& scale = provider->GetScale();
    if (!scale.IsIdentity()) {
        if (parsed.hasDest) parsed.dest = scale.Scale(parsed.dest);
        if (parsed.hasSource) parsed.source = scale.Scale(parsed.source);
        // Nine-grid corners stay in proportion to the image.
        parsed.corner = scale.Scale(parsed.corner);
    }
    if (!ApplyImageModifier(modify, &parsed)) return false;
    const TImageData* image = provider->GetImage(parsed.file.c_str(), parsed.resType.c_str(), parsed.mask);
    if (image == nullptr) return false;
    return DrawImage(hdc, *image, rcItem, rcPaint, parsed);
}
