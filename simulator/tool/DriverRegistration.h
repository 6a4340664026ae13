// Points the driver's class id at a library, or removes that pointer: the
// default value of HKCR\CLSID\{EEBAC841-AAB2-4DB5-B6C3-181E288CC43B}\InprocServer32,
// which the panel reads to find tusbaudioapi.dll.
#pragma once

#include <string>

namespace vqt7sim {

extern const wchar_t* const DriverClassId;

// 0 or the Win32 error.
long RegisterDriverLibrary(const std::wstring& libraryPath);
// 0 (also when nothing was registered) or the Win32 error.
long UnregisterDriverLibrary();

}  // namespace vqt7sim
