// The two file-system steps of saving a record, behind an interface so that a
// test can make either fail part way. The system's own steps are the default.
#pragma once

#include <windows.h>

#include <cstdint>

class FileWriter {
public:
    virtual ~FileWriter() = default;

    // Writes to an open file; false on failure. written tells how much went out.
    virtual bool Write(HANDLE file, const std::uint8_t* data, DWORD size, DWORD& written);

    // Puts the finished temporary file in the target's place in one step,
    // replacing the target and keeping its attributes; false (with the target
    // untouched) on failure.
    virtual bool Replace(const wchar_t* temporary, const wchar_t* target);
};

FileWriter& SystemFileWriter();
