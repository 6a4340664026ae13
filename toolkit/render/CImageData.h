// Decoded images: a 32-bit top-down DIB section with premultiplied alpha,
// ready for AlphaBlend, owned by CImageData together with the memory DC it
// is drawn from.
#pragma once

#include <windows.h>

#include <cstddef>

// Far beyond any skin image; keeps a lying header from sizing a huge bitmap.
constexpr int kMaxImageSide = 16384;
constexpr unsigned long long kMaxImagePixels = 32u << 20;

struct TImageData {
    HBITMAP bitmap = nullptr;
    // A memory DC with the bitmap selected, kept for drawing from: making one
    // for every draw costs more than the blend. nullptr where none is kept.
    HDC source = nullptr;
    // The premultiplied pixels, width × height, top row first; nullptr where
    // they are not at hand.
    const DWORD* pixels = nullptr;
    int width = 0;
    int height = 0;
    bool hasAlpha = false; // some pixel is not fully opaque
    DWORD mask = 0;        // the colour made transparent at decoding, 0 for none
};

class CImageData {
public:
    CImageData() = default;
    ~CImageData() { Reset(); }
    CImageData(CImageData&& other) noexcept;
    CImageData& operator=(CImageData&& other) noexcept;
    CImageData(const CImageData&) = delete;
    CImageData& operator=(const CImageData&) = delete;

    const TImageData& Get() const { return data_; }
    bool IsValid() const { return data_.bitmap != nullptr; }
    // width × height premultiplied 0xAARRGGBB values, top row first.
    const DWORD* GetPixels() const { return pixels_; }
    void Reset();

private:
    friend bool DecodeImage(const void* bytes, size_t size, DWORD mask, CImageData* out);
    friend bool MakeImageFromPixels(const DWORD* premultiplied, int width, int height, DWORD mask, CImageData* out);

    // Selects the bitmap into a source DC of its own; without one the image
    // is still drawn, through a DC made for each draw.
    void KeepSourceDC();

    TImageData data_;
    DWORD* pixels_ = nullptr;
    HGDIOBJ sourcePrevious_ = nullptr;
};

// PNG, BMP, GIF or baseline and progressive JPEG (GDI+ must be running).
// Pixels whose RGB equals the mask's become fully transparent when the mask
// is not 0. False, with *out left as it was, for data GDI+ cannot decode,
// any other format, a header that lies about the file (checked before GDI+
// sees it, see CheckImageHeader) and an image larger than 16384 pixels a
// side or 32 Mpixels in all.
[[nodiscard]] bool DecodeImage(const void* bytes, size_t size, DWORD mask, CImageData* out);

// An image of width × height premultiplied pixels (top row first), such as a
// decoded image resampled to another size. False, with *out as it was, for a
// size beyond the limits above or a failed bitmap.
[[nodiscard]] bool MakeImageFromPixels(const DWORD* premultiplied, int width, int height, DWORD mask,
                                       CImageData* out);
// A copy of a decoded image with the mask applied as DecodeImage applies it;
// the colour of a translucent pixel is compared as the premultiplied pixel
// gives it back (to within rounding). False, with *out left as it was, when
// the source holds no pixels or the copy cannot be made.
[[nodiscard]] bool CopyImageWithMask(const CImageData& source, DWORD mask, CImageData* out);

// 0xAARRGGBB with the colour scaled by its alpha, as AlphaBlend wants it.
DWORD PremultiplyArgb(DWORD argb);

// A 32-bit top-down DIB section; *pixels receives its bits. nullptr on failure.
HBITMAP CreateDib32(int width, int height, DWORD** pixels);
