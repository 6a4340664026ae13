// A folder of a test's own under the temporary folder (inside the Wine
// prefix, so inside the build tree), removed with everything in it.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Gives each test a private directory and the helpers to fill and inspect it. The constructor
// creates the directory, File builds paths inside it, and the free functions below read and write
// whole files at such paths. The destructor deletes the tree, so handles to files in it should be
// closed before the object goes.
class TempFolder {
public:
    TempFolder() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        static unsigned counter = 0;
        // GetTempPathW ends its result with a backslash, so none is added. The process id
        // separates parallel runs and the counter separates folders within one run.
        path_ = std::wstring(temp) + L"vqt7test_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                std::to_wstring(++counter);
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    // A copy would share the path, and the first destructor would remove the folder under the
    // other object.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() { RemoveTree(path_); }

    const std::wstring& Path() const { return path_; }
    // Only joins the path; nothing is created, so it also serves for files that should be missing.
    std::wstring File(const wchar_t* name) const { return path_ + L"\\" + name; }

    // Names of the files in the folder.
    std::vector<std::wstring> Files() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((path_ + L"\\*").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            // Skipping directories also drops the "." and ".." entries.
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
        } while (FindNextFileW(find, &data));
        FindClose(find);
        return names;
    }

    // The same, in alphabetical order.
    std::vector<std::wstring> SortedFiles() const {
        std::vector<std::wstring> names = Files();
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    static void RemoveTree(const std::wstring& folder) {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = data.cFileName;
                // Without this the recursion would enter the same folder again or climb into its
                // parent.
                if (name == L"." || name == L"..") continue;
                const std::wstring full = folder + L"\\" + name;
                if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(full);
                } else {
                    // DeleteFileW refuses read-only files, which some tests create.
                    SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileW(full.c_str());
                }
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
        // RemoveDirectoryW removes only empty directories, so the contents go first and the search
        // handle is closed before.
        RemoveDirectoryW(folder.c_str());
    }

    std::wstring path_;
};

inline std::vector<std::uint8_t> ReadBytes(const std::wstring& path) {
    std::vector<std::uint8_t> bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that cannot be opened gives the same result as an empty one.
    if (file == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size{};
    GetFileSizeEx(file, &size);
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes.empty()) ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    // Keeps only what was really read; a failed read gives an empty vector.
    bytes.resize(read);
    CloseHandle(file);
    return bytes;
}

inline bool WriteBytes(const std::wstring& path, const std::vector<std::uint8_t>& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // With no bytes the write is skipped and written stays 0, which matches the size, so creating
    // an empty file counts as success.
    const BOOL ok = bytes.empty() ||
                    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

// True for directories as well, since only the presence of attributes is tested.
inline bool FileExists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}
