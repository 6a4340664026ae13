// A private folder under the (sandboxed) temporary folder for test files,
// removed with everything the test wrote into it.
#pragma once

#include <string>
#include <vector>

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // Writes the file and returns its full path.
    std::wstring Write(const std::wstring& name, const std::vector<unsigned char>& bytes);
    std::wstring PathOf(const std::wstring& name) const { return path_ + name; }

private:
    std::wstring path_;
    std::vector<std::wstring> files_;
};
