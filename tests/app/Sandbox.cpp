// See Sandbox.h.
#include "tests/app/Sandbox.h"

#include <windows.h>

namespace testing_support {

// Gives a test a folder of its own on disk, with helpers to list, read, write and copy files
// there. The constructor clears whatever an earlier run left under the same name before creating
// the folder, and the destructor removes it again, both through the recursive delete below. Two
// live sandboxes with one name would therefore delete each other's files. The helpers take full
// paths, not paths relative to the sandbox, and report failure by an empty result or false.
void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found = {};
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // Every listing contains these two entries; following them would recurse without end
            // or climb out of the folder. In a do-while loop, continue still evaluates the
            // condition, so the search moves on.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(path);
            else ::DeleteFileW(path.c_str());
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(folder.c_str());
}

Sandbox::Sandbox(const std::wstring& name)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring root = temp;
    // GetTempPathW ends its result with a backslash, which is dropped because the next line brings
    // its own.
    if (!root.empty() && root.back() == L'\\') root.pop_back();
    root += L"\\vqt7-app-tests";
    ::CreateDirectoryW(root.c_str(), nullptr);
    path_ = root + L"\\" + name;
    RemoveTree(path_);
    ::CreateDirectoryW(path_.c_str(), nullptr);
}

Sandbox::~Sandbox()
{
    RemoveTree(path_);
}

std::vector<std::wstring> Sandbox::FilesIn(const std::wstring& folder, const wchar_t* pattern) const
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    const HANDLE search = ::FindFirstFileW((folder + L"\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

std::vector<char> Sandbox::Read(const std::wstring& file) const
{
    std::vector<char> bytes;
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    // A file that can't be opened and an empty file both give an empty vector, so a caller can't
    // tell them apart here.
    if (handle == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size = {};
    // Below 2 GiB the size fits the DWORD that ReadFile takes; a larger file gives an empty
    // result.
    if (::GetFileSizeEx(handle, &size) && size.QuadPart < (1LL << 31)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        if (!bytes.empty() && !::ReadFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)) {
            bytes.clear();
        }
    }
    ::CloseHandle(handle);
    return bytes;
}

bool Sandbox::Write(const std::wstring& file, const std::string& content) const
{
    const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(handle, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    ::CloseHandle(handle);
    return ok && written == content.size();
}

bool Sandbox::Copy(const std::wstring& from, const std::wstring& to) const
{
    return ::CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
}

bool Sandbox::CopyFolder(const std::wstring& from, const std::wstring& to) const
{
    // An existing target is accepted, so the copy merges into it and overwrites files of the same
    // name.
    if (!::CreateDirectoryW(to.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    WIN32_FIND_DATAW found = {};
    const HANDLE search = ::FindFirstFileW((from + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        // The call stands before "&& ok" so that the remaining entries are still copied after one
        // has failed.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ok = CopyFolder(from + L"\\" + name, to + L"\\" + name) && ok;
        else ok = Copy(from + L"\\" + name, to + L"\\" + name) && ok;
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return ok;
}

}  // namespace testing_support
