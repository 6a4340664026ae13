// Loading and freeing of a library module.
#include "device/WnLibrary.h"

// Holds at most one module: Load frees the previous one first, so after a failed load nothing is
// held.
DWORD WnLibrary::Load(const wchar_t* path, DWORD flags) {
    Free();
    HMODULE module = LoadLibraryExW(path, nullptr, flags);
    if (module == nullptr) return GetLastError();
    module_ = module;
    return 0;
}

void WnLibrary::Free() {
    if (module_ != nullptr) {
        FreeLibrary(module_);
        module_ = nullptr;
    }
}
