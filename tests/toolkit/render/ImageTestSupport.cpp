// See ImageTestSupport.h.
#include "tests/toolkit/render/ImageTestSupport.h"

#include <zlib.h>

#include <shlwapi.h>
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <string>

#include "tests/toolkit/render/LittleEndian.h"
#include "toolkit/render/CGdiPlusSession.h"
#include "toolkit/render/CImageData.h"

namespace {

// Encodes pixel arrays as PNG and BMP bytes, provides a 32-bit GDI canvas whose pixels can be read
// back, and decodes image bytes through GDI+ for comparison. PNGs are assembled from chunks, with
// numbers written high byte first, whereas the BMP fields go through the little-endian helpers.
// Both encoders index their input as width times height pixels, so the array must hold at least
// that many. The canvas shares its pixel memory with GDI, so reads flush pending drawing first.
void Append32BigEndian(std::vector<unsigned char>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

// The length field counts the data alone, but the CRC covers type and data together, so both are
// joined in body first. An empty chunk such as IEND still gets length 0 and a CRC over its four
// letters. type must supply at least four characters.
void AppendChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    Append32BigEndian(out, static_cast<uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Append32BigEndian(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

} // namespace

std::vector<unsigned char> PngHeader(uint32_t width, uint32_t height, unsigned char depth, unsigned char colourType,
                                     unsigned char interlace)
{
    std::vector<unsigned char> header;
    Append32BigEndian(header, width);
    Append32BigEndian(header, height);
    // With the two four-byte sizes this makes 13 bytes. Nothing is validated, so a test can
    // describe kinds of image that a decoder refuses.
    header.insert(header.end(), {depth, colourType, 0, 0, interlace});
    return header;
}

std::vector<unsigned char> PngOf(const std::vector<PngChunk>& chunks)
{
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Chunks go out in the order given and none is added, so a caller can leave out IEND or
    // misplace a chunk on purpose.
    for (const PngChunk& chunk : chunks) AppendChunk(png, chunk.type.c_str(), chunk.data);
    return png;
}

std::vector<unsigned char> MakePng(int width, int height, const std::vector<DWORD>& pixels)
{
    std::vector<unsigned char> raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < width; ++x) {
            const DWORD p = pixels[static_cast<size_t>(y) * width + x];
            // The file wants red, green, blue, alpha: 0x80112233 is written as 11 22 33 80.
            raw.push_back(static_cast<unsigned char>(p >> 16));
            raw.push_back(static_cast<unsigned char>(p >> 8));
            raw.push_back(static_cast<unsigned char>(p));
            raw.push_back(static_cast<unsigned char>(p >> 24));
        }
    }
    // packedSize goes into compress as the room available and comes back as the bytes used, so the
    // buffer is trimmed afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> header;
    Append32BigEndian(header, static_cast<uint32_t>(width));
    Append32BigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", packed);
    AppendChunk(png, "IEND", {});
    return png;
}

std::vector<unsigned char> MakeBmp(int width, int height, const std::vector<DWORD>& pixels)
{
    // BMP rows are padded to a multiple of four bytes: width 3 needs 9 bytes and takes 12, width 4
    // needs 12 and stays at 12.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> bmp = {'B', 'M'};
    Append32(bmp, static_cast<uint32_t>(54 + stride * height));
    Append32(bmp, 0);
    // Pixels start after the 14-byte file header and the 40-byte info header, 54 bytes in.
    Append32(bmp, 54);
    Append32(bmp, 40);
    Append32(bmp, static_cast<uint32_t>(width));
    Append32(bmp, static_cast<uint32_t>(height));
    Append16(bmp, 1);
    Append16(bmp, 24);
    for (int i = 0; i < 6; ++i) Append32(bmp, 0);
    // A positive height in the header means the bottom row is stored first, so the rows are walked
    // backwards.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const DWORD p = pixels[static_cast<size_t>(y) * width + x];
            bmp.push_back(static_cast<unsigned char>(p));
            bmp.push_back(static_cast<unsigned char>(p >> 8));
            bmp.push_back(static_cast<unsigned char>(p >> 16));
        }
        for (int pad = width * 3; pad < stride; ++pad) bmp.push_back(0);
    }
    return bmp;
}

TestCanvas::TestCanvas(int width, int height, DWORD fill) : width_(width), height_(height)
{
    bitmap_ = CreateDib32(width, height, &pixels_);
    std::fill(pixels_, pixels_ + static_cast<size_t>(width) * height, fill);
    dc_ = CreateCompatibleDC(nullptr);
    // The object selected before is kept because the destructor has to put it back.
    previous_ = SelectObject(dc_, bitmap_);
}

TestCanvas::~TestCanvas()
{
    // A bitmap cannot be deleted properly while a DC still holds it, so it is deselected first.
    // pixels_ points into the bitmap's memory and ends with it.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
}

DWORD TestCanvas::Rgb(int x, int y) const
{
    // GDI may batch drawing calls; without the flush the memory could still show the old pixels. x
    // and y must lie inside the canvas.
    GdiFlush();
    return pixels_[static_cast<size_t>(y) * width_ + x] & 0x00FFFFFF;
}

std::vector<DWORD> TestCanvas::RgbIn(const RECT& rc) const
{
    std::vector<DWORD> found;
    for (int y = rc.top; y < rc.bottom; ++y) {
        for (int x = rc.left; x < rc.right; ++x) {
            const DWORD c = Rgb(x, y);
            if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        }
    }
    // Sorting makes the result independent of where each colour was met first. The right and
    // bottom edges are excluded, so an empty rectangle gives an empty list.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<unsigned char> TestCanvas::ToPng() const
{
    GdiFlush();
    std::vector<DWORD> opaque(pixels_, pixels_ + static_cast<size_t>(width_) * height_);
    // GDI drawing can leave alpha at zero, which would make the saved picture transparent. The
    // change is made on a copy, so the canvas keeps its bytes.
    for (DWORD& p : opaque) p |= 0xFF000000;
    return MakePng(width_, height_, opaque);
}

size_t CountCreatableGdiObjects()
{
    std::vector<HBRUSH> brushes;
    for (;;) {
        HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        if (brush == nullptr) break;
        brushes.push_back(brush);
    }
    // Brushes are freed after the loop, since it ends by exhausting the handles; the process then
    // has them back.
    for (HBRUSH brush : brushes) DeleteObject(brush);
    return brushes.size();
}

// Decoding needs GDI+ running for the whole test run.
static const CGdiPlusSession g_gdiplus;

std::optional<std::vector<uint32_t>> SystemDecodedArgb(const std::vector<unsigned char>& bytes)
{
    IStream* stream = SHCreateMemStream(bytes.data(), static_cast<UINT>(bytes.size()));
    if (stream == nullptr) return std::nullopt;
    std::optional<std::vector<uint32_t>> pixels;
    {
        // The enclosing braces destroy the bitmap before the stream reference is released, as GDI+
        // may read from the stream for as long as the bitmap lives.
        Gdiplus::Bitmap bitmap(stream, FALSE);
        Gdiplus::Rect all(0, 0, static_cast<INT>(bitmap.GetWidth()), static_cast<INT>(bitmap.GetHeight()));
        Gdiplus::BitmapData locked{};
        if (bitmap.GetLastStatus() == Gdiplus::Ok &&
            bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &locked) == Gdiplus::Ok) {
            pixels.emplace();
            for (UINT y = 0; y < locked.Height; ++y) {
                // Stride is in bytes and can be negative, so the row offset is computed with a
                // signed type.
                const auto* row =
                    reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(locked.Scan0) + INT_PTR(y) * locked.Stride);
                pixels->insert(pixels->end(), row, row + locked.Width);
            }
            bitmap.UnlockBits(&locked);
        }
    }
    stream->Release();
    return pixels;
}
