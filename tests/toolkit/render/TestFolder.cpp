// See TestFolder.h.
#include "tests/toolkit/render/TestFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

// Makes a separate folder for each object, writes test files into it and removes them at
// destruction. The process id keeps parallel test runs apart, and the static counter keeps folders
// of one process apart. Write remembers each file it created, which is the list the destructor
// works from.
TestFolder::TestFolder()
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    static unsigned counter = 0;
    path_ = std::wstring(temp) + L"toolkit_base_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
            std::to_wstring(++counter) + L"\\";
    EXPECT_TRUE(CreateDirectoryW(path_.c_str(), nullptr));
}

TestFolder::~TestFolder()
{
    // RemoveDirectoryW removes only an empty folder, so the files go first.
    for (const std::wstring& file : files_) DeleteFileW(file.c_str());
    RemoveDirectoryW(path_.c_str());
}

std::wstring TestFolder::Write(const std::wstring& name, const std::vector<unsigned char>& bytes)
{
    const std::wstring path = path_ + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        CloseHandle(file);
        files_.push_back(path);
    }
    // The path comes back even when creation failed; the failed EXPECT has already marked the
    // test.
    return path;
}
