// The system's file-system steps for saving a record.
#include "data/FileWriter.h"

bool FileWriter::Write(HANDLE file, const std::uint8_t* data, DWORD size, DWORD& written) {
    written = 0;
    return WriteFile(file, data, size, &written, nullptr) != FALSE;
}

bool FileWriter::Replace(const wchar_t* temporary, const wchar_t* target) {
    return MoveFileExW(temporary, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

FileWriter& SystemFileWriter() {
    static FileWriter writer;
    return writer;
}
