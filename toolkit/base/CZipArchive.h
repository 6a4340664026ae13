// Read-only zip archive: the skin's resource zip, held in memory or read from
// its file as entries are asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CZipArchive {
public:
    CZipArchive() = default;
    CZipArchive(const CZipArchive&) = delete;
    CZipArchive& operator=(const CZipArchive&) = delete;
    CZipArchive(CZipArchive&&) = default;
    CZipArchive& operator=(CZipArchive&&) = default;

    // Each replaces what was open before; on failure the archive is closed.
    // OpenFile reads the whole archive into memory. OpenFileOnDisk reads only
    // its directory and keeps the file open: an entry's bytes are read from
    // the file when the entry is read.
    [[nodiscard]] bool OpenFile(const wchar_t* path);
    [[nodiscard]] bool OpenFileOnDisk(const wchar_t* path);
    [[nodiscard]] bool OpenMemory(const void* data, size_t size); // copies the bytes
    void Close();
    bool IsOpen() const { return open_; }

    // Names compare without regard to case, with '/' and '\' alike.
    bool Contains(const wchar_t* name) const;
    // Fails (out emptied) for a missing entry or one that is damaged, encrypted
    // or compressed with anything but store or deflate.
    [[nodiscard]] bool ReadEntry(const wchar_t* name, std::vector<unsigned char>& out) const;

    size_t GetEntryCount() const { return entries_.size(); }

    static constexpr size_t kMaxArchiveSize = 256u << 20; // held in memory
    static constexpr size_t kMaxDirectorySize = 16u << 20;
    static constexpr size_t kMaxEntrySize = 64u << 20;

private:
    struct Entry {
        uint16_t method;
        uint16_t flags;
        uint32_t crc;
        uint32_t compressedSize;
        uint32_t size;
        uint32_t localHeaderOffset;
    };

    struct TFileCloser {
        void operator()(void* handle) const;
    };

    // Exactly size bytes at offset of the archive, from memory or the file.
    bool ReadAt(uint64_t offset, size_t size, unsigned char* out) const;
    bool ParseDirectory();
    bool FindData(const Entry& entry, uint64_t* offset) const;
    static std::wstring LookupKey(const std::wstring& name);

    std::vector<unsigned char> bytes_;                  // the archive, when held in memory
    std::unique_ptr<void, TFileCloser> file_;           // the archive's file, when read from disk
    uint64_t size_ = 0;
    std::vector<Entry> entries_;
    std::unordered_map<std::wstring, size_t> index_;
    bool open_ = false;
};
