// Reading a record file at its exact size, and saving one through a
// temporary file so that a failed save leaves the previous file intact.
#include "data/RecordFile.h"

#include "data/SideFile.h"
#include "device/WnHandle.h"

#include <cstdint>
#include <cstring>

namespace {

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

// The record in a new file beside the target (so that the replacement stays
// on one volume); temporary names the file, or is empty when none was made.
bool WriteTemporary(const std::wstring& target, const void* record, std::size_t size,
                    FileWriter& writer, std::wstring& temporary) {
    WnHandle file(CreateFileBeside(target, L"tmp", temporary));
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
    // A read-only file is the user's wish that it stays as it is.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        return false;
    }
    std::wstring temporary;
    if (WriteTemporary(path, record, size, writer, temporary) &&
        writer.Replace(temporary.c_str(), path.c_str())) {
        return true;
    }
    if (!temporary.empty()) DeleteFileW(temporary.c_str());
    return false;
}
