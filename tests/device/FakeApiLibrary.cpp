// A stand-in driver API library for the loader's tests: it exports every
// function by its name (the linker exports all of them; a build may withhold
// some with --exclude-symbols), reports FAKE_API_VERSION and accepts or
// refuses version 5.2 as FAKE_API_ACCEPTS says. Only the two version
// functions do anything.
#include "device/TUsbAudioApiFunctions.h"

#include <windows.h>

#include <cstdint>

extern "C" {

std::uint32_t WINAPI TUSBAUDIO_GetApiVersion() {
    return FAKE_API_VERSION;
}

std::uint32_t WINAPI TUSBAUDIO_CheckApiVersion(std::uint32_t major, std::uint32_t minor) {
    return FAKE_API_ACCEPTS && major == 5 && minor == 2 ? 1 : 0;
}

#define FAKE_STUB(name) \
    std::uint32_t WINAPI TUSBAUDIO_##name() { return 0; }
TUSBAUDIO_MAIN_GROUP(FAKE_STUB)
TUSBAUDIO_GROUP_5_1(FAKE_STUB)
TUSBAUDIO_GROUP_5_2(FAKE_STUB)
#undef FAKE_STUB

}  // extern "C"
