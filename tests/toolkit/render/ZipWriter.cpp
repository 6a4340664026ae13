// A minimal zip writer for test archives; see ZipWriter.h.
#include "tests/toolkit/render/ZipWriter.h"

#include <zlib.h>

namespace {

// Builds a zip archive in memory in two stages. Add compresses and checksums the content at once
// and queues the entry; Finish writes header, name and data of each entry, then the central
// directory, then the end record. Since sizes and checksum are known beforehand, they go straight
// into the local headers. Finish notes the offset of each part while writing, so Layout and
// EndRecordOffset describe its latest result.
std::vector<unsigned char> RawDeflate(const std::vector<unsigned char>& in)
{
    z_stream s{};
    // Negative window bits give a raw deflate stream without zlib header and checksum, which is
    // the form zip entries hold.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> out(deflateBound(&s, static_cast<uLong>(in.size())) + 16);
    unsigned char none = 0;
    // data() of an empty vector may be null, so empty input points at a dummy byte instead, with
    // avail_in at 0.
    s.next_in = in.empty() ? &none : const_cast<unsigned char*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    // deflateBound sized the buffer for the whole result, so one call with Z_FINISH is enough and
    // total_out is the final length.
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

} // namespace

// The fields that local header and central directory entry share, from
// "version needed" to the extra field length.
void ZipWriter::AppendSharedFields(std::vector<unsigned char>& out, const Pending& e)
{
    Append16(out, 20);
    Append16(out, e.flags);
    Append16(out, e.method);
    // Modification time and date. Left at zero, they make the same entries give the same bytes on
    // each run.
    Append16(out, 0);
    Append16(out, 0);
    Append32(out, e.crc);
    Append32(out, static_cast<uint32_t>(e.packed.size()));
    Append32(out, e.size);
    Append16(out, static_cast<uint16_t>(e.name.size()));
    Append16(out, 0);
}

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

void ZipWriter::Add(const std::string& name, const std::vector<unsigned char>& content, Method method,
                    bool utf8Flag)
{
    Pending e;
    e.name = name;
    e.packed = method == Method::Deflated ? RawDeflate(content) : content;
    // The checksum covers the content before compression, as zip readers compare it with what they
    // unpacked.
    e.crc = static_cast<uint32_t>(crc32(0, content.data(), static_cast<uInt>(content.size())));
    e.size = static_cast<uint32_t>(content.size());
    e.method = static_cast<uint16_t>(method);
    e.flags = utf8Flag ? 0x0800 : 0;
    entries_.push_back(std::move(e));
}

std::vector<unsigned char> ZipWriter::Finish()
{
    std::vector<unsigned char> out;
    // The entries stay queued, so Finish can run again; the old offsets must go first or they
    // would pile up.
    layout_.clear();
    for (const Pending& e : entries_) {
        EntryLayout l{};
        // One stored entry named "a" with 3 bytes: header at 0 (30 bytes), data at 31, directory
        // entry at 34 (46 bytes plus the name), end record at 81.
        l.localHeader = out.size();
        Append32(out, 0x04034b50);
        AppendSharedFields(out, e);
        out.insert(out.end(), e.name.begin(), e.name.end());
        l.data = out.size();
        l.dataSize = e.packed.size();
        out.insert(out.end(), e.packed.begin(), e.packed.end());
        layout_.push_back(l);
    }
    const size_t directory = out.size();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Pending& e = entries_[i];
        layout_[i].directoryEntry = out.size();
        Append32(out, 0x02014b50);
        Append16(out, 20); // version made by
        AppendSharedFields(out, e);
        // Comment length, disk number and internal attributes, then the 32-bit external
        // attributes.
        Append16(out, 0);
        Append16(out, 0);
        Append16(out, 0);
        Append32(out, 0);
        Append32(out, static_cast<uint32_t>(layout_[i].localHeader));
        out.insert(out.end(), e.name.begin(), e.name.end());
    }
    const size_t directorySize = out.size() - directory;
    endRecord_ = out.size();
    Append32(out, 0x06054b50);
    Append16(out, 0);
    Append16(out, 0);
    // The entry count appears twice, for this disk and for the whole archive; with a single disk
    // they are equal.
    Append16(out, static_cast<uint16_t>(entries_.size()));
    Append16(out, static_cast<uint16_t>(entries_.size()));
    Append32(out, static_cast<uint32_t>(directorySize));
    Append32(out, static_cast<uint32_t>(directory));
    Append16(out, static_cast<uint16_t>(comment_.size()));
    out.insert(out.end(), comment_.begin(), comment_.end());
    return out;
}
