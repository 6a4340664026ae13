// The process-wide table of the driver API: finds the library through the
// driver's class registration (or beside the executable), loads it by its full
// path, checks its API version and binds every function the panel knows.
// Callers test an entry for null before calling it.
#pragma once

#include "device/TUsbAudioApi.h"
#include "device/TUsbAudioApiFunctions.h"
#include "device/WnLibrary.h"

#include <cstdint>
#include <string>

constexpr wchar_t DriverClassId[] = L"{EEBAC841-AAB2-4DB5-B6C3-181E288CC43B}";
constexpr wchar_t DriverApiFileName[] = L"tusbaudioapi.dll";
constexpr unsigned DriverPathChars = 260;

class TUsbAudioApiDll {
public:
    TUsbAudioApiDll() = default;
    TUsbAudioApiDll(const TUsbAudioApiDll&) = delete;
    TUsbAudioApiDll& operator=(const TUsbAudioApiDll&) = delete;
    virtual ~TUsbAudioApiDll();

    // Statuses: 0 loaded; 1 a library is loaded already; 2 no such file, folder
    // or registry key; 0xEE000060 version 5.2 refused (the library stays
    // loaded); otherwise the Win32 error of the failed step.
    [[nodiscard]] DWORD LoadByClassId(const wchar_t* classId);
    [[nodiscard]] DWORD LoadFromModuleFolder();
    [[nodiscard]] DWORD Load(const wchar_t* path);
    void Unload();

    // The stored version is at least 5.minor.
    bool IsVersionAtLeast(std::uint32_t minor) const { return VersionIsAtLeast(apiVersion_, minor); }
    static bool VersionIsAtLeast(std::uint32_t version, std::uint32_t minor);

    std::uint32_t ApiVersion() const { return apiVersion_; }
    bool IsLoaded() const { return library_.IsLoaded(); }
    HMODULE Module() const { return library_.Get(); }

    // The registry step of LoadByClassId on its own: the default value of
    // HKCR\CLSID\<classId>\InprocServer32. Statuses: 0 (path may be empty),
    // the registry error, 11 for a value that is not text, 111 for a value
    // that fills all 260 characters without a terminator.
    [[nodiscard]] static DWORD ReadInprocServerPath(const wchar_t* classId, std::wstring& path);
    // How a value read into the 260-character buffer becomes the path:
    // bytes is what the query reported.
    [[nodiscard]] static DWORD ServerPathFromValue(DWORD type, const std::uint8_t* value, DWORD bytes,
                                                   std::wstring& path);

#define VQT7_DECLARE_ENTRY(name) TUSBAUDIO_##name##_t TUSBAUDIO_##name = nullptr;
    TUSBAUDIO_ALL_FUNCTIONS(VQT7_DECLARE_ENTRY)
#undef VQT7_DECLARE_ENTRY

private:
    // The error of the binding that just failed, after unloading.
    DWORD FailBinding();

    WnLibrary library_;
    std::uint32_t apiVersion_ = 0;
};

// The one table of the process.
TUsbAudioApiDll& UsbAudioApi();
