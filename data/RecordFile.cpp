// Reading a record file at its exact size, and saving one through a
// temporary file so that a failed save leaves the previous file intact.
#include "data/RecordFile.h"

#include "device/WnHandle.h"

#include <cstdint>
#include <cstring>

namespace {

// Beside the target, so that the replacement stays on one volume.
std::wstring TemporaryPathFor(const std::wstring& path) {
    return path + L".tmp";
}

HANDLE OrNull(HANDLE file) {
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

bool ReadExactly(const std::wstring& path, void* record, std::size_t size) {
    WnHandle file(OrNull(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!file.IsValid()) return false;
    LARGE_INTEGER fileSize{};
    if (!GetFileSizeEx(file.Get(), &fileSize) ||
        static_cast<ULONGLONG>(fileSize.QuadPart) != size) {
        return false;
    }
    DWORD read = 0;
    return ReadFile(file.Get(), record, static_cast<DWORD>(size), &read, nullptr) && read == size;
}

bool WriteWhole(const std::wstring& path, const void* record, std::size_t size,
                FileWriter& writer) {
    WnHandle file(OrNull(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!file.IsValid()) return false;
    DWORD written = 0;
    const bool ok = writer.Write(file.Get(), static_cast<const std::uint8_t*>(record),
                                 static_cast<DWORD>(size), written) &&
                    written == size;
    // The data must be on disk before the file takes the old one's place.
    return ok && FlushFileBuffers(file.Get());
}

}  // namespace

bool ReadRecordFile(const std::wstring& path, void* record, std::size_t size) {
    if (ReadExactly(path, record, size)) return true;
    std::memset(record, 0, size);
    return false;
}

bool WriteRecordFile(const std::wstring& path, const void* record, std::size_t size,
                     FileWriter& writer) {
    if (path.empty()) return false;
    const std::wstring temporary = TemporaryPathFor(path);
    if (WriteWhole(temporary, record, size, writer) &&
        writer.Replace(temporary.c_str(), path.c_str())) {
        return true;
    }
    DeleteFileW(temporary.c_str());
    return false;
}
