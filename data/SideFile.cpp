// Unique names beside a target, taken with CREATE_NEW so that the file
// system, not a guess, decides that the name was free.
#include "data/SideFile.h"

#include <cwchar>

namespace {

constexpr unsigned AttemptsPerName = 64;

}  // namespace

HANDLE CreateFileBeside(const std::wstring& target, const wchar_t* extension, std::wstring& name) {
    static unsigned next = 0;
    for (unsigned attempt = 0; attempt < AttemptsPerName; ++attempt) {
        wchar_t suffix[48];
        std::swprintf(suffix, sizeof suffix / sizeof suffix[0], L".%lx-%x.%ls", GetCurrentProcessId(), ++next,
                      extension);
        name = target + suffix;
        const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    name.clear();
    return nullptr;
}
