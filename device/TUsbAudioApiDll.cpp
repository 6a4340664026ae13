// Locating, loading and binding the driver API library.
#include "device/TUsbAudioApiDll.h"

#include "device/DriverStatus.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Finds the driver library by class registration or beside the executable, loads it and fills a
// table of function pointers. Both routes end in Load, which binds the two version functions
// first, because the version they report decides which further groups are looked up. A failed
// lookup goes through FailBinding, which unloads everything again. Unload keeps the module, the
// stored version and the pointers in step, so no pointer outlives the module it points into.
#define VQT7_COUNT_ENTRY(name) +1
constexpr int EntryCount = 0 TUSBAUDIO_ALL_FUNCTIONS(VQT7_COUNT_ENTRY);
#undef VQT7_COUNT_ENTRY
// The four groups add up as 2 + 61 + 2 + 1 = 66, so a name dropped or added by accident stops the
// build.
static_assert(EntryCount == 66);

// An open registry key, closed when it goes out of scope.
class RegistryKey {
public:
    RegistryKey() = default;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey() {
        if (key_ != nullptr) RegCloseKey(key_);
    }

    // Call this once per object: a second Open would overwrite key_ and the first key would never
    // be closed.
    LSTATUS Open(HKEY parent, const wchar_t* name) {
        return RegOpenKeyExW(parent, name, 0, KEY_READ, &key_);
    }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

}  // namespace

DWORD TUsbAudioApiDll::FailBinding() {
    // Read before Unload, because freeing the library may replace the thread's last error.
    const DWORD error = GetLastError();
    Unload();
    return error != 0 ? error : ERROR_PROC_NOT_FOUND;
}

TUsbAudioApiDll::~TUsbAudioApiDll() {
    Unload();
}

// The major number is in the high 16 bits and the minor in the low 16: 0x00050001 passes for minor
// 1 and fails for minor 2, while 0x00060000 passes for any minor.
bool TUsbAudioApiDll::VersionIsAtLeast(std::uint32_t version, std::uint32_t minor) {
    const std::uint32_t major = version >> 16;
    return major > 5 || (major == 5 && (version & 0xFFFF) >= minor);
}

DWORD TUsbAudioApiDll::ReadInprocServerPath(const wchar_t* classId, std::wstring& path) {
    path.clear();
    // Declared outermost first, so they close innermost first.
    RegistryKey clsid, classKey, server;
    LSTATUS status = clsid.Open(HKEY_CLASSES_ROOT, L"CLSID");
    if (status != ERROR_SUCCESS) return status;
    status = classKey.Open(clsid.Get(), classId);
    if (status != ERROR_SUCCESS) return status;
    status = server.Open(classKey.Get(), L"InprocServer32");
    if (status != ERROR_SUCCESS) return status;

    // Room for 260 wide characters, 520 bytes; a longer value makes the query fail with its own
    // error, which is returned as it is.
    std::uint8_t value[DriverPathChars * sizeof(wchar_t)] = {};
    DWORD type = 0;
    DWORD bytes = sizeof value;
    status = RegQueryValueExW(server.Get(), nullptr, nullptr, &type, value, &bytes);
    if (status != ERROR_SUCCESS) return status;
    return ServerPathFromValue(type, value, bytes, path);
}

DWORD TUsbAudioApiDll::ServerPathFromValue(DWORD type, const std::uint8_t* value, DWORD bytes,
                                           std::wstring& path) {
    path.clear();
    if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_BAD_FORMAT;   // 11

    // REG_EXPAND_SZ is used as stored. The value need not carry a terminator.
    wchar_t buffer[DriverPathChars] = {};
    // An odd trailing byte is dropped: 7 bytes give 3 characters.
    DWORD chars = bytes / sizeof(wchar_t);
    if (chars > DriverPathChars) chars = DriverPathChars;
    if (chars == 0) return 0;
    std::memcpy(buffer, value, chars * sizeof(wchar_t));
    DWORD result = 0;
    // Three characters without a terminator get one at buffer[3]. With all 260 places used, the
    // last character gives way to it, and the path still receives the remaining 259 beside the
    // overflow status.
    if (buffer[chars - 1] != L'\0') {
        if (chars < DriverPathChars) {
            buffer[chars] = L'\0';
        } else {
            buffer[DriverPathChars - 1] = L'\0';
            result = ERROR_BUFFER_OVERFLOW;   // 111
        }
    }
    path = buffer;
    return result;
}

DWORD TUsbAudioApiDll::LoadByClassId(const wchar_t* classId) {
    std::wstring path;
    const DWORD status = ReadInprocServerPath(classId, path);
    if (status != 0) return status;
    return Load(path.c_str());
}

DWORD TUsbAudioApiDll::LoadFromModuleFolder() {
    wchar_t module[DriverPathChars] = {};
    const DWORD length = GetModuleFileNameW(nullptr, module, DriverPathChars);
    if (length == 0) return GetLastError();

    wchar_t drive[_MAX_DRIVE] = {};
    wchar_t folder[_MAX_DIR] = {};
    _wsplitpath_s(module, drive, _MAX_DRIVE, folder, _MAX_DIR, nullptr, 0, nullptr, 0);
    std::wstring path = std::wstring(drive) + folder + DriverApiFileName;
    if (path.size() > DriverPathChars - 1) path.resize(DriverPathChars - 1);
    return Load(path.c_str());
}

DWORD TUsbAudioApiDll::Load(const wchar_t* path) {
    // Refused here because library_.Load would free the old module while the table still points
    // into it.
    if (library_.IsLoaded()) return 1;

    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return 2;
    }

    // A full path with the library's own folder and the system folder as the
    // only places searched, for the library and whatever it loads.
    const DWORD fullLength = GetFullPathNameW(path, 0, nullptr, nullptr);
    if (fullLength == 0) return GetLastError();
    // The size-only call counts the terminator, so the buffer fits the whole path.
    std::vector<wchar_t> full(fullLength);
    if (GetFullPathNameW(path, fullLength, full.data(), nullptr) == 0) return GetLastError();
    const DWORD loaded = library_.Load(
        full.data(), LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (loaded != 0) return loaded;

    // The first missing export stops all later lookups, which keeps its error as the last one for
    // FailBinding to read.
    bool bound = true;
#define VQT7_BIND_ENTRY(name)                                                         \
    if (bound) {                                                                      \
        TUSBAUDIO_##name = library_.Find<TUSBAUDIO_##name##_t>("TUSBAUDIO_" #name);   \
        bound = TUSBAUDIO_##name != nullptr;                                          \
    }
    TUSBAUDIO_VERSION_FUNCTIONS(VQT7_BIND_ENTRY)
    if (!bound) return FailBinding();

    apiVersion_ = TUSBAUDIO_GetApiVersion();
    // After a refusal the version functions stay bound and the library stays held, so another Load
    // returns 1 until Unload is called.
    if (TUSBAUDIO_CheckApiVersion(5, 2) == 0) return StatusVersionNotCompatible;

    if (IsVersionAtLeast(0)) {
        TUSBAUDIO_MAIN_GROUP(VQT7_BIND_ENTRY)
    }
    if (bound && IsVersionAtLeast(1)) {
        TUSBAUDIO_GROUP_5_1(VQT7_BIND_ENTRY)
    }
    if (bound && IsVersionAtLeast(2)) {
        TUSBAUDIO_GROUP_5_2(VQT7_BIND_ENTRY)
    }
#undef VQT7_BIND_ENTRY
    if (!bound) return FailBinding();
    return 0;
}

// Also works with nothing loaded, as when the destructor runs after a failed load.
void TUsbAudioApiDll::Unload() {
    library_.Free();
    apiVersion_ = 0;
#define VQT7_CLEAR_ENTRY(name) TUSBAUDIO_##name = nullptr;
    TUSBAUDIO_ALL_FUNCTIONS(VQT7_CLEAR_ENTRY)
#undef VQT7_CLEAR_ENTRY
}

TUsbAudioApiDll& UsbAudioApi() {
    // Built on the first call; its destructor unloads the library at process exit.
    static TUsbAudioApiDll api;
    return api;
}
