// Locating and creating the data folder under the user's documents folder.
#include "data/DataFolder.h"

#include <windows.h>
#include <shlobj.h>

std::wstring GetDataFolder() {
    wchar_t documents[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, FALSE)) return {};
    std::wstring folder = std::wstring(documents) + DataFolderName;
    // An existing folder is fine; any other failure shows when a file is opened.
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
    return folder;
}

std::wstring DataFilePath(const wchar_t* fileName) {
    const std::wstring folder = GetDataFolder();
    if (folder.empty()) return {};
    return folder + L"\\" + fileName;
}
