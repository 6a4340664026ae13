// The driver API of the simulated library, bound by name at run time the way
// the panel binds it: one entry per export, typed by the shared contract.
#pragma once

#include <windows.h>

#include "device/TUsbAudioApi.h"
#include "simulator/SimControl.h"
#include "simulator/VQT7Sim.h"

namespace vqt7sim {

class DriverApi {
public:
    DriverApi() : DriverApi(SimControl::DefaultLibraryPath().c_str()) {}
    explicit DriverApi(const wchar_t* path) : module_(LoadLibraryW(path)) {
        if (!module_) return;
        bound_ = true;
#define VQT7SIM_BIND(name)                                                                          \
    name = reinterpret_cast<TUSBAUDIO_##name##_t>(                                                  \
        reinterpret_cast<void*>(GetProcAddress(module_, "TUSBAUDIO_" #name)));                      \
    bound_ = bound_ && name != nullptr;
        VQT7SIM_FOR_EACH_FUNCTION(VQT7SIM_BIND)
#undef VQT7SIM_BIND
    }
    ~DriverApi() {
        if (module_) FreeLibrary(module_);
    }
    DriverApi(const DriverApi&) = delete;
    DriverApi& operator=(const DriverApi&) = delete;

    bool IsLoaded() const { return bound_; }

#define VQT7SIM_ENTRY(name) TUSBAUDIO_##name##_t name = nullptr;
    VQT7SIM_FOR_EACH_FUNCTION(VQT7SIM_ENTRY)
#undef VQT7SIM_ENTRY

private:
    HMODULE module_ = nullptr;
    bool bound_ = false;
};

}  // namespace vqt7sim
