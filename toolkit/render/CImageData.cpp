// Image decoding into premultiplied DIB sections, the form that AlphaBlend
// draws and that needs no GDI+ at drawing time: plain PNGs (what skins are
// made of) by the toolkit's own decoder, everything else through GDI+.
#include "toolkit/render/CImageData.h"

#include "toolkit/render/ImageHeaderCheck.h"
#include "toolkit/render/PngDecoder.h"

#include <shlwapi.h>
#include <wrl/client.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include <objidl.h>
#include <gdiplus.h>

using Microsoft::WRL::ComPtr;

namespace {

// Turns encoded bytes into a bitmap of premultiplied pixels. DecodeImage checks the input, lets
// GDI+ decode it, and copies the locked pixels through PremultiplyArgb into a section from
// CreateDib32; KeepSourceDC then selects that bitmap into a memory DC. CImageData owns the bitmap,
// the DC and the DC's previous object as one set, which moves transfer whole and Reset releases.
constexpr UINT kMaxSide = kMaxImageSide;
constexpr UINT64 kMaxPixels = kMaxImagePixels;

} // namespace

DWORD PremultiplyArgb(DWORD argb)
{
    const DWORD a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    // Adding 127 rounds to the nearest value: c = 200 with a = 127 gives (25400 + 127) / 255 =
    // 100, where plain division would give 99.
    auto scale = [a](DWORD c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) | scale(argb & 0xFF);
}

HBITMAP CreateDib32(int width, int height, DWORD** pixels)
{
    if (pixels == nullptr) return nullptr;
    *pixels = nullptr;
    if (width <= 0 || height <= 0) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first, and 32-bit rows need no padding, so pixel (x, y)
    // is at index y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    *pixels = bitmap != nullptr ? static_cast<DWORD*>(bits) : nullptr;
    return bitmap;
}

CImageData::CImageData(CImageData&& other) noexcept
    : data_(std::exchange(other.data_, TImageData{})), pixels_(std::exchange(other.pixels_, nullptr)),
      sourcePrevious_(std::exchange(other.sourcePrevious_, nullptr))
{
}

CImageData& CImageData::operator=(CImageData&& other) noexcept
{
    if (this != &other) {
        // This object's own handles go first; the exchanges then leave other empty, so its
        // destructor frees nothing.
        Reset();
        data_ = std::exchange(other.data_, TImageData{});
        pixels_ = std::exchange(other.pixels_, nullptr);
        sourcePrevious_ = std::exchange(other.sourcePrevious_, nullptr);
    }
    return *this;
}

void CImageData::Reset()
{
    // The bitmap has to leave the DC before DeleteObject below, which fails on a bitmap that is
    // still selected.
    if (data_.source != nullptr) {
        ::SelectObject(data_.source, sourcePrevious_);
        ::DeleteDC(data_.source);
    }
    if (data_.bitmap != nullptr) ::DeleteObject(data_.bitmap);
    data_ = TImageData{};
    pixels_ = nullptr;
    sourcePrevious_ = nullptr;
}

void CImageData::KeepSourceDC()
{
    if (data_.bitmap == nullptr || data_.source != nullptr) return;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr) return;
    HGDIOBJ previous = ::SelectObject(dc, data_.bitmap);
    if (previous == nullptr || previous == HGDI_ERROR) {
        ::DeleteDC(dc);
        return;
    }
    data_.source = dc;
    sourcePrevious_ = previous;
}

bool DecodeImage(const void* bytes, size_t size, DWORD mask, CImageData* out)
{
    if (bytes == nullptr || size == 0 || size > UINT_MAX || out == nullptr) return false;
    const auto* data = static_cast<const unsigned char*>(bytes);
    if (CheckImageHeader(data, size, kMaxSide, kMaxPixels) != nullptr) return false;

    // Straight ARGB rows to the premultiplied image, with the mask applied.
    auto convert = [mask, out](const unsigned char* rows, INT_PTR stride, UINT width, UINT height) {
        CImageData image;
        image.data_.bitmap = CreateDib32(static_cast<int>(width), static_cast<int>(height), &image.pixels_);
        if (image.data_.bitmap == nullptr) return false;
        image.data_.width = static_cast<int>(width);
        image.data_.height = static_cast<int>(height);
        image.data_.mask = mask;
        image.data_.pixels = image.pixels_;
        const DWORD key = mask & 0x00FFFFFF;
        for (UINT y = 0; y < height; ++y) {
            const DWORD* row = reinterpret_cast<const DWORD*>(rows + INT_PTR(y) * stride);
            DWORD* target = image.pixels_ + size_t(y) * width;
            for (UINT x = 0; x < width; ++x) {
                DWORD argb = row[x];
                if (mask != 0 && (argb & 0x00FFFFFF) == key) argb = 0;
                if ((argb >> 24) != 255) image.data_.hasAlpha = true;
                target[x] = PremultiplyArgb(argb);
            }
        }
        image.KeepSourceDC();
        *out = std::move(image);
        return true;
    };

    PlainPng plain;
    if (DecodePlainPng(data, size, kMaxSide, kMaxPixels, &plain)) {
        return convert(reinterpret_cast<const unsigned char*>(plain.argb.data()), INT_PTR(plain.width) * 4,
                       plain.width, plain.height);
    }

    ComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(data, static_cast<UINT>(size)));
    if (stream == nullptr) return false;
    Gdiplus::Bitmap decoded(stream.Get(), FALSE);
    if (decoded.GetLastStatus() != Gdiplus::Ok) return false;
    const UINT width = decoded.GetWidth();
    const UINT height = decoded.GetHeight();
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || UINT64(width) * height > kMaxPixels) {
        return false;
    }

    Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData locked{};
    if (decoded.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &locked) != Gdiplus::Ok) return false;
    const bool made = convert(static_cast<const unsigned char*>(locked.Scan0), locked.Stride, width, height);
    decoded.UnlockBits(&locked);
    return made;
}

bool MakeImageFromPixels(const DWORD* premultiplied, int width, int height, DWORD mask, CImageData* out)
{
    if (premultiplied == nullptr || out == nullptr || width <= 0 || height <= 0 || width > kMaxImageSide ||
        height > kMaxImageSide || static_cast<unsigned long long>(width) * height > kMaxImagePixels) {
        return false;
    }
    CImageData image;
    image.data_.bitmap = CreateDib32(width, height, &image.pixels_);
    if (image.data_.bitmap == nullptr) return false;
    image.data_.width = width;
    image.data_.height = height;
    image.data_.mask = mask;
    image.data_.pixels = image.pixels_;
    const size_t count = static_cast<size_t>(width) * height;
    std::copy(premultiplied, premultiplied + count, image.pixels_);
    image.data_.hasAlpha = std::any_of(premultiplied, premultiplied + count, [](DWORD p) { return (p >> 24) != 255; });
    image.KeepSourceDC();
    *out = std::move(image);
    return true;
}

namespace {

// The straight colour of a premultiplied pixel, to within rounding.
DWORD UnpremultipliedRgb(DWORD pixel)
{
    const DWORD a = pixel >> 24;
    if (a == 255 || a == 0) return pixel & 0x00FFFFFF;
    auto unscale = [a](DWORD c) { return std::min<DWORD>(255, (c * 255 + a / 2) / a); };
    return (unscale((pixel >> 16) & 0xFF) << 16) | (unscale((pixel >> 8) & 0xFF) << 8) | unscale(pixel & 0xFF);
}

}  // namespace

bool CopyImageWithMask(const CImageData& source, DWORD mask, CImageData* out)
{
    const TImageData& from = source.Get();
    if (source.GetPixels() == nullptr || from.width <= 0 || from.height <= 0) return false;
    const size_t count = size_t(from.width) * size_t(from.height);
    std::vector<DWORD> pixels(source.GetPixels(), source.GetPixels() + count);
    const DWORD key = mask & 0x00FFFFFF;
    if (mask != 0) {
        for (DWORD& pixel : pixels)
            if ((pixel >> 24) != 0 && UnpremultipliedRgb(pixel) == key) pixel = 0;
    }
    return MakeImageFromPixels(pixels.data(), from.width, from.height, mask, out);
}
