// Plain PNG decoding; see PngDecoder.h.
#include "toolkit/render/PngDecoder.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include <zlib.h>

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kHeaderLength = 13;
constexpr unsigned char kTruecolour = 2;
constexpr unsigned char kTruecolourAlpha = 6;

uint32_t BigEndian32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Takes the start of the chunk, where the length stands. The type follows at byte 4, so at least
// eight bytes must be there.
bool IsType(const unsigned char* chunk, const char* type)
{
    return std::memcmp(chunk + 4, type, 4) == 0;
}

// Chunks that change nothing of the pixels the system decoder gives.
bool IsPixelNeutral(const unsigned char* chunk)
{
    for (const char* type : {"tEXt", "zTXt", "iTXt", "tIME", "pHYs"}) {
        if (IsType(chunk, type)) return true;
    }
    return false;
}

// Inflates image data that arrives in pieces: Start once, Feed for each chunk in file order, then
// EndedAt to learn whether the stream finished at the expected size. It does not own the output
// buffer, which must outlive the feeding. Copying is barred because two objects would end the same
// zlib stream.
class CInflate {
public:
    CInflate() { ok_ = inflateInit(&stream_) == Z_OK; }
    ~CInflate() { if (ok_) inflateEnd(&stream_); }
    CInflate(const CInflate&) = delete;
    CInflate& operator=(const CInflate&) = delete;

    // The output is the rows and one spare byte, so that data beyond the
    // rows shows as output instead of as a full buffer.
    void Start(unsigned char* out, size_t size)
    {
        stream_.next_out = out;
        stream_.avail_out = static_cast<uInt>(size);
    }
    // False once the stream is broken.
    bool Feed(const unsigned char* in, uint32_t size)
    {
        // An empty chunk is legal, but inflate would report a buffer error for having nothing to
        // do.
        if (size == 0) return ok_;
        if (!ok_ || ended_) return false;
        stream_.next_in = const_cast<Bytef*>(in);
        stream_.avail_in = size;
        const int status = inflate(&stream_, Z_NO_FLUSH);
        ended_ = status == Z_STREAM_END;
        // Input left over after the end, or the output full before it, is data the image does not account for.
        return (status == Z_OK || ended_) && stream_.avail_in == 0;
    }
    // With the spare byte in the buffer, one byte too many makes total_out differ from size, as
    // does a stream that ended early.
    bool EndedAt(size_t size) const { return ok_ && ended_ && stream_.total_out == size; }

private:
    z_stream stream_{};
    bool ok_ = false;
    bool ended_ = false;
};

// Picks whichever of left, above and upper left is nearest to left + above - corner. For 100, 50
// and 60 the estimate is 90, the distances are 10, 40 and 30, and 100 is taken. Ties go to left,
// then above; another order would decode wrong pixels.
unsigned Paeth(unsigned a, unsigned b, unsigned c)
{
    const int p = static_cast<int>(a + b) - static_cast<int>(c);
    const int pa = std::abs(p - static_cast<int>(a));
    const int pb = std::abs(p - static_cast<int>(b));
    const int pc = std::abs(p - static_cast<int>(c));
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes one row's filter in place; previous is the row above, already
// unfiltered, or nullptr for the first row.
bool Unfilter(unsigned char filter, unsigned char* row, const unsigned char* previous, size_t length, size_t bpp)
{
    // Each filter adds a prediction to the stored byte modulo 256, so 250 + 10 gives 4. Going left
    // to right lets row[i - bpp] be the finished byte of the pixel before, and bytes outside the
    // image count as zero.
    switch (filter) {
    case 0:
        return true;
    case 1:
        // The first pixel has no left neighbour and stays as stored, so the loop starts at bpp.
        for (size_t i = bpp; i < length; ++i) row[i] = static_cast<unsigned char>(row[i] + row[i - bpp]);
        return true;
    case 2:
        if (previous == nullptr) return true;
        for (size_t i = 0; i < length; ++i) row[i] = static_cast<unsigned char>(row[i] + previous[i]);
        return true;
    case 3:
        for (size_t i = 0; i < length; ++i) {
            const unsigned left = i >= bpp ? row[i - bpp] : 0;
            const unsigned up = previous != nullptr ? previous[i] : 0;
            row[i] = static_cast<unsigned char>(row[i] + ((left + up) >> 1));
        }
        return true;
    case 4:
        for (size_t i = 0; i < length; ++i) {
            const unsigned left = i >= bpp ? row[i - bpp] : 0;
            const unsigned up = previous != nullptr ? previous[i] : 0;
            const unsigned corner = previous != nullptr && i >= bpp ? previous[i - bpp] : 0;
            row[i] = static_cast<unsigned char>(row[i] + Paeth(left, up, corner));
        }
        return true;
    default:
        return false;
    }
}

}  // namespace

// Checks the header, gathers the inflated rows from the data chunks, then unfilters them and packs
// the pixels. The image is built in a local and moved to *out only after the last row, so a
// failure at any point leaves *out alone.
bool DecodePlainPng(const unsigned char* data, size_t size, uint32_t maxSide, uint64_t maxPixels, PlainPng* out)
{
    // The signature's 8 bytes, a chunk's 12 bytes of length, type and CRC, and the header's 13
    // data bytes make 33, which covers the fixed reads below.
    if (data == nullptr || out == nullptr || size < sizeof(kSignature) + 12 + kHeaderLength ||
        std::memcmp(data, kSignature, sizeof(kSignature)) != 0) {
        return false;
    }
    const unsigned char* header = data + sizeof(kSignature);
    if (BigEndian32(header) != kHeaderLength || !IsType(header, "IHDR")) return false;
    // The header's data starts 8 bytes into its chunk: width at 8, height at 12 and the five
    // single-byte fields from 16.
    const uint32_t width = BigEndian32(header + 8);
    const uint32_t height = BigEndian32(header + 12);
    const unsigned char depth = header[16], colour = header[17];
    const unsigned char compression = header[18], filtering = header[19], interlace = header[20];
    if (width == 0 || height == 0 || width > maxSide || height > maxSide ||
        static_cast<uint64_t>(width) * height > maxPixels) {
        return false;
    }
    if (depth != 8 || (colour != kTruecolour && colour != kTruecolourAlpha) || compression != 0 || filtering != 0 ||
        interlace != 0) {
        return false;
    }
    const size_t bpp = colour == kTruecolourAlpha ? 4 : 3;
    const uint64_t rowLength = static_cast<uint64_t>(width) * bpp;
    // Each row has one filter byte in front. A picture 3 wide and 2 high with alpha needs (12 + 1)
    // * 2 = 26 bytes.
    const uint64_t rowsSize = (rowLength + 1) * height;
    // The size with its spare byte must fit zlib's 32-bit output counter.
    if (rowsSize >= UINT32_MAX) return false;

    std::vector<unsigned char> rows(static_cast<size_t>(rowsSize) + 1);
    CInflate inflater;
    inflater.Start(rows.data(), rows.size());
    size_t offset = sizeof(kSignature);
    bool ended = false;
    bool seenData = false;
    bool dataOver = false;  // the image data is one run of IDAT chunks
    while (!ended) {
        // Offset never exceeds size, because each length is checked against what is left after the
        // chunk's 12 other bytes. That keeps these subtractions from wrapping.
        if (size - offset < 12) return false;
        const unsigned char* chunk = data + offset;
        const uint32_t length = BigEndian32(chunk);
        if (length > size - offset - 12) return false;
        // The first chunk is the header read above and is only stepped over. A second one would
        // fall to the refusal below.
        if (offset > sizeof(kSignature)) {
            if (IsType(chunk, "IDAT")) {
                if (dataOver) return false;
                seenData = true;
                if (!inflater.Feed(chunk + 8, length)) return false;
            } else if (IsType(chunk, "IEND")) {
                ended = true;
            } else if (!IsPixelNeutral(chunk)) {
                return false;
            } else {
                // Text before the data leaves this false. Text after it closes the run, so an IDAT
                // that follows is refused.
                dataOver = seenData;
            }
        }
        offset += 12 + static_cast<size_t>(length);
    }
    // Must pass before the rows are read: a short stream would leave the rest of the buffer as
    // zeros that look like pixels.
    if (!seenData || !inflater.EndedAt(static_cast<size_t>(rowsSize))) return false;

    PlainPng image;
    image.width = width;
    image.height = height;
    image.argb.resize(static_cast<size_t>(width) * height);
    const size_t stride = static_cast<size_t>(rowLength) + 1;
    for (uint32_t y = 0; y < height; ++y) {
        unsigned char* row = rows.data() + y * stride;
        // Points past the filter byte of the row above, so that both rows are indexed alike. That
        // row is already unfiltered because the loop runs from the top.
        const unsigned char* previous = y > 0 ? row - stride + 1 : nullptr;
        if (!Unfilter(row[0], row + 1, previous, static_cast<size_t>(rowLength), bpp)) return false;
        uint32_t* target = image.argb.data() + static_cast<size_t>(y) * width;
        const unsigned char* p = row + 1;
        for (uint32_t x = 0; x < width; ++x, p += bpp) {
            const uint32_t alpha = bpp == 4 ? p[3] : 0xFF;
            target[x] = alpha << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
        }
    }
    *out = std::move(image);
    return true;
}
