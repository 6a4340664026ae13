// Registration of the driver library under its class id (see DriverRegistration.h).
#include "simulator/tool/DriverRegistration.h"

#include <windows.h>

namespace vqt7sim {

const wchar_t* const DriverClassId = L"{EEBAC841-AAB2-4DB5-B6C3-181E288CC43B}";

namespace {

// Owns one open key and closes it when the scope ends, so the early returns below leak no handle.
// Copying is deleted because two owners would close the same handle twice.
class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey() {
        if (key_) RegCloseKey(key_);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    HKEY* Out() { return &key_; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

std::wstring ServerKeyPath() { return std::wstring(L"CLSID\\") + DriverClassId + L"\\InprocServer32"; }

}  // namespace

long RegisterDriverLibrary(const std::wstring& libraryPath) {
    RegistryKey key;
    LONG result = RegCreateKeyExW(HKEY_CLASSES_ROOT, ServerKeyPath().c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                  key.Out(), nullptr);
    if (result != ERROR_SUCCESS) return result;
    // REG_SZ data is sized in bytes and includes the terminating null: a path of 20 characters
    // gives (20 + 1) * 2 = 42.
    DWORD bytes = static_cast<DWORD>((libraryPath.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(libraryPath.c_str()), bytes);
}

long UnregisterDriverLibrary() {
    RegistryKey key;
    LONG result = RegOpenKeyExW(HKEY_CLASSES_ROOT, ServerKeyPath().c_str(), 0, KEY_SET_VALUE, key.Out());
    if (result == ERROR_FILE_NOT_FOUND) return 0;
    if (result != ERROR_SUCCESS) return result;
    // A null name means the key's default value. The key itself stays, so a second unregister
    // opens it, finds no value here and still returns 0.
    result = RegDeleteValueW(key.Get(), nullptr);
    return result == ERROR_FILE_NOT_FOUND ? 0 : result;
}

}  // namespace vqt7sim
