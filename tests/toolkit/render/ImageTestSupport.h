// Pictures made at test time (PNG and BMP files, encoded here), a 32-bit
// canvas to draw on and read back, and a count of free GDI handles.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PngChunk {
    std::string type;
    std::vector<unsigned char> data;
};

// The data of an IHDR chunk: no compression or filter method of its own.
std::vector<unsigned char> PngHeader(uint32_t width, uint32_t height, unsigned char depth, unsigned char colourType,
                                     unsigned char interlace = 0);
// The PNG signature and the chunks, each with its length and CRC.
std::vector<unsigned char> PngOf(const std::vector<PngChunk>& chunks);

// Pixels are 0xAARRGGBB, top row first.
std::vector<unsigned char> MakePng(int width, int height, const std::vector<DWORD>& pixels);
// 24-bit, alpha ignored.
std::vector<unsigned char> MakeBmp(int width, int height, const std::vector<DWORD>& pixels);

// Straight 0xAARRGGBB pixels as GDI+ decodes the data (GDI+ must be
// running), top row first; nothing when GDI+ refuses it.
std::optional<std::vector<uint32_t>> SystemDecodedArgb(const std::vector<unsigned char>& bytes);

class TestCanvas {
public:
    TestCanvas(int width, int height, DWORD fill);
    ~TestCanvas();
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    HDC Hdc() const { return dc_; }
    // RGB only: GDI leaves the alpha byte of a 32-bit DIB undefined.
    DWORD Rgb(int x, int y) const;
    // The set of distinct RGB values in a rectangle.
    std::vector<DWORD> RgbIn(const RECT& rc) const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::vector<unsigned char> ToPng() const;

private:
    int width_;
    int height_;
    DWORD* pixels_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

// How many more GDI objects this process could create: a leak lowers it.
// (Wine's GetGuiResources does not count GDI objects.)
size_t CountCreatableGdiObjects();
