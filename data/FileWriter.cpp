// The system's file-system steps for saving a record.
#include "data/FileWriter.h"

#include "data/SideFile.h"

namespace {

// The attributes a user may give a data file that a save carries over.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                 FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// ReplaceFileW keeps the target's identity (attributes, security, creation
// time). With a backup name it never leaves the old content without a name:
// should the new file fail to move in, the old one is found at the backup.
bool ReplaceExisting(const wchar_t* temporary, const wchar_t* target, DWORD attributes) {
    std::wstring backup;
    const HANDLE reserved = CreateFileBeside(target, L"old", backup);
    if (reserved == nullptr) return false;
    CloseHandle(reserved);
    if (!ReplaceFileW(target, temporary, backup.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        const DWORD error = GetLastError();
        if (GetFileAttributesW(target) == INVALID_FILE_ATTRIBUTES) {
            MoveFileExW(backup.c_str(), target, MOVEFILE_WRITE_THROUGH);
        } else {
            DeleteFileW(backup.c_str());
        }
        SetLastError(error);
        return false;
    }
    DeleteFileW(backup.c_str());
    // Not every ReplaceFileW carries the attributes over (Wine's does not).
    const DWORD wanted = attributes & KeptAttributes;
    if ((GetFileAttributesW(target) & KeptAttributes) != wanted) {
        SetFileAttributesW(target, wanted != 0 ? wanted : FILE_ATTRIBUTE_NORMAL);
    }
    return true;
}

}  // namespace

bool FileWriter::Write(HANDLE file, const std::uint8_t* data, DWORD size, DWORD& written) {
    written = 0;
    return WriteFile(file, data, size, &written, nullptr) != FALSE;
}

bool FileWriter::Replace(const wchar_t* temporary, const wchar_t* target) {
    const DWORD attributes = GetFileAttributesW(target);
    if (attributes != INVALID_FILE_ATTRIBUTES) return ReplaceExisting(temporary, target, attributes);
    return MoveFileExW(temporary, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

FileWriter& SystemFileWriter() {
    static FileWriter writer;
    return writer;
}
