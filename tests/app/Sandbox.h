// A folder of one test under the temporary folder (inside the test run's Wine
// prefix), emptied when the test starts and removed when it ends.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

class Sandbox {
public:
    explicit Sandbox(const std::wstring& name);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const std::wstring& Path() const { return path_; }

    // Names (not paths) of the files in folder that match the pattern.
    std::vector<std::wstring> FilesIn(const std::wstring& folder, const wchar_t* pattern) const;
    std::vector<char> Read(const std::wstring& file) const;
    bool Write(const std::wstring& file, const std::string& content) const;
    bool Copy(const std::wstring& from, const std::wstring& to) const;
    // Copies a folder with its subfolders.
    bool CopyFolder(const std::wstring& from, const std::wstring& to) const;

private:
    std::wstring path_;
};

// Removes a folder with everything in it.
void RemoveTree(const std::wstring& folder);

}  // namespace testing_support
