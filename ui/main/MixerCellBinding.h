// One mixer cell bound to the device crosspoint it shows.
#pragma once

#include <cstdint>

#include "device/DspProperty.h"

class CMixerMatrixUI;
class MixerCtrl;

struct MixerCellBinding {
    CMixerMatrixUI* mixer = nullptr;
    std::uint32_t input = 0;
    std::uint32_t output = 0;
    std::uint32_t list = 0;   // 1 "mixer1", 2 "mixer2"
    MixerCtrl* device = nullptr;
    CrosspointAddress address{};
    std::uint32_t gain = 0;   // last gain read or written
};
