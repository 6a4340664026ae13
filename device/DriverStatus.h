// Status values the panel adds to the driver's own (0 = success): a driver
// function the loaded library does not provide, and an API or DSP interface
// version the panel cannot work with.
#pragma once

#include "device/TUsbAudioApi.h"

constexpr TUsbAudioStatus StatusFunctionNotBound = 0xEE000030;
constexpr TUsbAudioStatus StatusVersionNotCompatible = 0xEE000060;
