// Owner of one loaded library module: frees it when destroyed, ignoring a failure.
#pragma once

#include <windows.h>

class WnLibrary {
public:
    WnLibrary() = default;
    WnLibrary(const WnLibrary&) = delete;
    WnLibrary& operator=(const WnLibrary&) = delete;
    ~WnLibrary() { Free(); }

    // Frees a module already held, then loads. Returns 0 or the Win32 error.
    [[nodiscard]] DWORD Load(const wchar_t* path, DWORD flags = 0);
    void Free();

    HMODULE Get() const { return module_; }
    bool IsLoaded() const { return module_ != nullptr; }

    // The export of that name as a function of type T, or null (GetLastError tells why).
    template <typename T>
    T Find(const char* name) const {
        if (module_ == nullptr) return nullptr;
        return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_ = nullptr;
};
