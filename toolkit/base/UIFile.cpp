// Reads a whole file in one go. The size is checked before anything is
// allocated, so a huge or growing file cannot make us reserve memory blindly.
#include "toolkit/base/UIFile.h"

#include <windows.h>

#include <algorithm>

namespace {

// Opens a path for reading, checks its size against the caller's limit, then fills the vector
// piece by piece, while a scope guard closes the handle on each way out.
class CFileHandle {
public:
    explicit CFileHandle(HANDLE handle) : handle_(handle) {}
    ~CFileHandle() { if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_); }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    HANDLE Get() const { return handle_; }
    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

} // namespace

bool ReadFileBytes(const wchar_t* path, size_t maxSize, std::vector<unsigned char>& out)
{
    out.clear();
    if (path == nullptr || *path == L'\0') return false;

    CFileHandle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return false;

    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > maxSize) {
        return false;
    }

    // An empty file gives size 0: the loop is skipped and the call succeeds with out empty.
    out.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < out.size()) {
        // ReadFile takes a 32-bit count, so one request asks for at most 1 GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(out.size() - done, 1u << 30));
        DWORD got = 0;
        // A successful read of 0 bytes means the file ended before the size measured above; the
        // partial contents are dropped.
        if (!ReadFile(file.Get(), out.data() + done, chunk, &got, nullptr) || got == 0) {
            out.clear();
            return false;
        }
        done += got;
    }
    return true;
}
