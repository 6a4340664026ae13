// The shared device section (see SharedSection.h). The section is backed by
// a file in the temporary folder so that the device keeps its state between
// processes: vqt7sim.exe unplug, then vqt7sim.exe status, shows it unplugged.
#include "simulator/SharedSection.h"

#include <cwctype>
#include <vector>

namespace vqt7sim {

SharedSection::~SharedSection() {
    if (view_) UnmapViewOfFile(view_);
}

std::wstring SharedSection::ObjectName(const std::wstring& what, const std::wstring& instance) {
    return L"Local\\VQT7SIM_" + what + L"_" + instance;
}

std::wstring SharedSection::InstanceFromEnvironment() {
    wchar_t value[128] = {};
    DWORD n = GetEnvironmentVariableW(L"VQT7SIM_INSTANCE", value, 128);
    if (n == 0 || n >= 128) return L"default";
    std::wstring instance;
    for (DWORD i = 0; i < n && instance.size() < 64; ++i) {
        wchar_t c = value[i];
        instance += (std::iswalnum(c) || c == L'-' || c == L'_') && c < 128 ? c : L'_';
    }
    return instance;
}

bool SharedSection::Open(const std::wstring& instance) {
    if (view_) return true;
    mutex_.Reset(CreateMutexW(nullptr, FALSE, ObjectName(L"lock", instance).c_str()));
    if (!mutex_) return false;

    std::vector<wchar_t> temp(MAX_PATH + 1);
    DWORD n = GetTempPathW(MAX_PATH + 1, temp.data());
    if (n == 0 || n > MAX_PATH) return false;
    std::wstring path(temp.data(), n);
    path += L"vqt7sim-" + instance + L".dev";

    // Creating the file and the mapping under the mutex keeps two first
    // processes from sizing the file at the same time.
    Lock lock(*this);
    file_.Reset(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_) return false;
    mapping_.Reset(CreateFileMappingW(file_.Get(), nullptr, PAGE_READWRITE, 0, sizeof(SharedLayout),
                                      ObjectName(L"state", instance).c_str()));
    if (!mapping_) return false;
    view_ = static_cast<SharedLayout*>(MapViewOfFile(mapping_.Get(), FILE_MAP_ALL_ACCESS, 0, 0, sizeof(SharedLayout)));
    return view_ != nullptr;
}

SharedSection::Lock::Lock(const SharedSection& section, bool lockNow) : mutex_(section.mutex_.Get()) {
    if (lockNow) Relock();
}

SharedSection::Lock::~Lock() { Unlock(); }

void SharedSection::Lock::Unlock() {
    if (held_) ReleaseMutex(mutex_);
    held_ = false;
}

void SharedSection::Lock::Relock() {
    if (held_ || !mutex_) return;
    DWORD result = WaitForSingleObject(mutex_, INFINITE);
    held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

}  // namespace vqt7sim
