// Reads the resource zip that a skin may ship as: the archive is kept in
// memory or read from its file piece by piece, entries are found through the
// central directory and unpacked on demand. Only stored and deflated entries
// are supported; there is no zip64, no spanning and no encryption, which skin
// archives never need.
//
// Every size and offset read from the archive is checked against the
// archive's size before it is used, so a damaged or hostile archive fails
// cleanly.
#include "toolkit/base/CZipArchive.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include <zlib.h>

#ifdef _WIN32
#include <windows.h>
#include "toolkit/base/UIFile.h"
#else
#include <cwctype>
#endif

namespace {

static_assert(std::endian::native == std::endian::little, "zip records are little-endian");

#pragma pack(push, 1)
struct ZipEndOfDirectory {
    uint32_t signature;
    uint16_t diskNumber;
    uint16_t directoryDisk;
    uint16_t entriesOnDisk;
    uint16_t entryCount;
    uint32_t directorySize;
    uint32_t directoryOffset;
    uint16_t commentLength;
};

struct ZipDirectoryEntry {
    uint32_t signature;
    uint16_t versionMadeBy;
    uint16_t versionNeeded;
    uint16_t flags;
    uint16_t method;
    uint16_t modifiedTime;
    uint16_t modifiedDate;
    uint32_t crc;
    uint32_t compressedSize;
    uint32_t size;
    uint16_t nameLength;
    uint16_t extraLength;
    uint16_t commentLength;
    uint16_t startDisk;
    uint16_t internalAttributes;
    uint32_t externalAttributes;
    uint32_t localHeaderOffset;
};

struct ZipLocalHeader {
    uint32_t signature;
    uint16_t versionNeeded;
    uint16_t flags;
    uint16_t method;
    uint16_t modifiedTime;
    uint16_t modifiedDate;
    uint32_t crc;
    uint32_t compressedSize;
    uint32_t size;
    uint16_t nameLength;
    uint16_t extraLength;
};
#pragma pack(pop)

static_assert(sizeof(ZipEndOfDirectory) == 22);
static_assert(offsetof(ZipEndOfDirectory, entryCount) == 10);
static_assert(offsetof(ZipEndOfDirectory, directoryOffset) == 16);
static_assert(offsetof(ZipEndOfDirectory, commentLength) == 20);
static_assert(sizeof(ZipDirectoryEntry) == 46);
static_assert(offsetof(ZipDirectoryEntry, crc) == 16);
static_assert(offsetof(ZipDirectoryEntry, nameLength) == 28);
static_assert(offsetof(ZipDirectoryEntry, localHeaderOffset) == 42);
static_assert(sizeof(ZipLocalHeader) == 30);
static_assert(offsetof(ZipLocalHeader, nameLength) == 26);

constexpr uint32_t kEndOfDirectorySignature = 0x06054b50;
constexpr uint32_t kDirectoryEntrySignature = 0x02014b50;
constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr uint16_t kFlagEncrypted = 0x0001;
constexpr uint16_t kFlagUtf8Name = 0x0800;
constexpr uint16_t kMethodStored = 0;
constexpr uint16_t kMethodDeflated = 8;
constexpr size_t kMaxCommentLength = 0xFFFF;
// Deflate cannot expand data by more than about 1032:1; a size that claims
// more than that is a lie and must not size our output buffer.
constexpr uint64_t kMaxDeflateRatio = 1032;

template <typename Record>
bool ReadRecord(const std::vector<unsigned char>& bytes, size_t offset, Record* record)
{
    if (offset > bytes.size() || bytes.size() - offset < sizeof(Record)) return false;
    std::memcpy(record, bytes.data() + offset, sizeof(Record));
    return true;
}

std::wstring DecodeName(const unsigned char* text, size_t length, bool utf8)
{
    if (length == 0) return {};
#ifdef _WIN32
    // Without the UTF-8 flag, Windows' own zip tools write names in the OEM
    // code page (437 on western systems).
    const UINT codePage = utf8 ? CP_UTF8 : CP_OEMCP;
    const char* bytes = reinterpret_cast<const char*>(text);
    const int count = MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(length), nullptr, 0);
    if (count <= 0) return {};
    std::wstring name(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(codePage, 0, bytes, static_cast<int>(length), name.data(), count);
    return name;
#else
    // Native builds exist only to exercise the directory reader; a byte per
    // character is enough there.
    (void)utf8;
    return std::wstring(text, text + length);
#endif
}

class CInflater {
public:
    CInflater() { ok_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }
    ~CInflater() { if (ok_) inflateEnd(&stream_); }
    CInflater(const CInflater&) = delete;
    CInflater& operator=(const CInflater&) = delete;

    // Inflates a raw deflate stream that must produce exactly outSize bytes.
    bool InflateExactly(const unsigned char* in, size_t inSize, unsigned char* out, size_t outSize)
    {
        if (!ok_) return false;
        unsigned char spare = 0;
        stream_.next_in = const_cast<unsigned char*>(in);
        stream_.avail_in = static_cast<uInt>(inSize);
        stream_.next_out = outSize != 0 ? out : &spare; // zlib refuses a null output
        stream_.avail_out = static_cast<uInt>(outSize);
        return inflate(&stream_, Z_FINISH) == Z_STREAM_END && stream_.total_out == outSize;
    }

private:
    z_stream stream_{};
    bool ok_ = false;
};

} // namespace

void CZipArchive::TFileCloser::operator()(void* handle) const
{
#ifdef _WIN32
    ::CloseHandle(handle);
#else
    (void)handle;
#endif
}

bool CZipArchive::OpenFile(const wchar_t* path)
{
    Close();
#ifdef _WIN32
    if (!ReadFileBytes(path, kMaxArchiveSize, bytes_)) return false;
    size_ = bytes_.size();
    return ParseDirectory();
#else
    (void)path;
    return false;
#endif
}

bool CZipArchive::OpenFileOnDisk(const wchar_t* path)
{
    Close();
#ifdef _WIN32
    if (path == nullptr || *path == L'\0') return false;
    HANDLE handle = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    file_.reset(handle);
    // Nothing but the directory and the entries read are held, so the
    // archive may be larger than one held in memory; zip offsets reach 4 GB.
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handle, &size) || size.QuadPart < 0 || size.QuadPart > 0xFFFFFFFFLL) {
        Close();
        return false;
    }
    size_ = static_cast<uint64_t>(size.QuadPart);
    return ParseDirectory();
#else
    (void)path;
    return false;
#endif
}

bool CZipArchive::OpenMemory(const void* data, size_t size)
{
    Close();
    if (data == nullptr || size > kMaxArchiveSize) return false;
    const unsigned char* begin = static_cast<const unsigned char*>(data);
    bytes_.assign(begin, begin + size);
    size_ = size;
    return ParseDirectory();
}

void CZipArchive::Close()
{
    bytes_.clear();
    bytes_.shrink_to_fit();
    file_.reset();
    size_ = 0;
    entries_.clear();
    index_.clear();
    open_ = false;
}

bool CZipArchive::ReadAt(uint64_t offset, size_t size, unsigned char* out) const
{
    if (offset > size_ || size_ - offset < size) return false;
    if (size == 0) return true;
    if (!file_) {
        std::memcpy(out, bytes_.data() + offset, size);
        return true;
    }
#ifdef _WIN32
    size_t done = 0;
    while (done < size) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset + done);
        at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(file_.get(), out + done, chunk, &got, &at) || got == 0) return false;
        done += got;
    }
    return true;
#else
    return false;
#endif
}

bool CZipArchive::ParseDirectory()
{
    // The central directory is found through the end-of-central-directory
    // record, the last record of the file, which may be followed only by the
    // archive comment. Searching backwards, the first signature whose comment
    // length reaches exactly to the end of the file is the real record; a
    // signature inside the comment does not fit that way. Only the tail that
    // can hold the record and the directory itself are read.
    if (size_ < sizeof(ZipEndOfDirectory)) {
        Close();
        return false;
    }
    const size_t tailSize = static_cast<size_t>(std::min<uint64_t>(size_, sizeof(ZipEndOfDirectory) + kMaxCommentLength));
    const uint64_t tailStart = size_ - tailSize;
    std::vector<unsigned char> tail(tailSize);
    if (!ReadAt(tailStart, tailSize, tail.data())) {
        Close();
        return false;
    }
    ZipEndOfDirectory end{};
    bool found = false;
    uint64_t endOffset = 0;
    for (size_t pos = tailSize - sizeof(ZipEndOfDirectory) + 1; pos-- > 0;) {
        if (ReadRecord(tail, pos, &end) && end.signature == kEndOfDirectorySignature &&
            pos + sizeof(end) + end.commentLength == tailSize) {
            found = true;
            endOffset = tailStart + pos;
            break;
        }
    }
    const bool singleDisk = end.diskNumber == 0 && end.directoryDisk == 0 && end.entriesOnDisk == end.entryCount;
    const uint64_t directoryEnd = uint64_t(end.directoryOffset) + end.directorySize;
    std::vector<unsigned char> directory;
    if (found && singleDisk && directoryEnd <= endOffset && end.directorySize <= kMaxDirectorySize &&
        uint64_t(end.entryCount) * sizeof(ZipDirectoryEntry) <= end.directorySize) {
        directory.resize(end.directorySize);
        found = ReadAt(end.directoryOffset, directory.size(), directory.data());
    } else {
        found = false;
    }
    if (!found) {
        Close();
        return false;
    }

    entries_.reserve(end.entryCount);
    size_t offset = 0;
    for (unsigned i = 0; i < end.entryCount; ++i) {
        ZipDirectoryEntry record{};
        if (!ReadRecord(directory, offset, &record) || record.signature != kDirectoryEntrySignature) {
            Close();
            return false;
        }
        const size_t nameOffset = offset + sizeof(record);
        const uint64_t next = uint64_t(nameOffset) + record.nameLength + record.extraLength + record.commentLength;
        if (next > directory.size()) {
            Close();
            return false;
        }
        const std::wstring name = DecodeName(directory.data() + nameOffset, record.nameLength,
                                             (record.flags & kFlagUtf8Name) != 0);
        index_.emplace(LookupKey(name), entries_.size());
        entries_.push_back(Entry{record.method, record.flags, record.crc, record.compressedSize, record.size,
                                 record.localHeaderOffset});
        offset = static_cast<size_t>(next);
    }
    open_ = true;
    return true;
}

std::wstring CZipArchive::LookupKey(const std::wstring& name)
{
    std::wstring key = name;
    for (wchar_t& c : key) {
        if (c == L'\\') c = L'/';
    }
#ifdef _WIN32
    if (!key.empty()) CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
#else
    for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(c));
#endif
    return key;
}

bool CZipArchive::Contains(const wchar_t* name) const
{
    return open_ && name != nullptr && index_.count(LookupKey(name)) != 0;
}

bool CZipArchive::FindData(const Entry& entry, uint64_t* offset) const
{
    // The local header repeats the name and may carry a different extra field,
    // so the data starts after the local lengths, not the directory's. The
    // sizes come from the directory: a local header may leave them zero.
    ZipLocalHeader local{};
    if (!ReadAt(entry.localHeaderOffset, sizeof(local), reinterpret_cast<unsigned char*>(&local)) ||
        local.signature != kLocalHeaderSignature) {
        return false;
    }
    const uint64_t data = uint64_t(entry.localHeaderOffset) + sizeof(local) + local.nameLength + local.extraLength;
    if (data > size_ || size_ - data < entry.compressedSize) return false;
    *offset = data;
    return true;
}

bool CZipArchive::ReadEntry(const wchar_t* name, std::vector<unsigned char>& out) const
{
    out.clear();
    if (!Contains(name)) return false;
    const Entry& entry = entries_[index_.at(LookupKey(name))];
    if ((entry.flags & kFlagEncrypted) != 0 || entry.size > kMaxEntrySize) return false;

    uint64_t offset = 0;
    if (!FindData(entry, &offset)) return false;

    if (entry.method == kMethodStored) {
        if (entry.compressedSize != entry.size) return false;
        out.resize(entry.size);
        if (!ReadAt(offset, out.size(), out.data())) {
            out.clear();
            return false;
        }
    } else if (entry.method == kMethodDeflated) {
        if (entry.size > uint64_t(entry.compressedSize) * kMaxDeflateRatio + 64) return false;
        std::vector<unsigned char> packed(entry.compressedSize);
        if (!ReadAt(offset, packed.size(), packed.data())) return false;
        out.resize(entry.size);
        CInflater inflater;
        if (!inflater.InflateExactly(packed.data(), packed.size(), out.data(), out.size())) {
            out.clear();
            return false;
        }
    } else {
        return false;
    }

    if (crc32(0, out.data(), static_cast<uInt>(out.size())) != entry.crc) {
        out.clear();
        return false;
    }
    return true;
}
