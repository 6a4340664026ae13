// One level meter bound to its place in the device's meter block.
#pragma once

#include <cstdint>

class CLevelMeterUI;
class MixerCtrl;

struct MeterBinding {
    MixerCtrl* device = nullptr;
    std::uint8_t side = 0;   // 1 source side (inputs, playback), 0 destination side
    std::uint8_t type = 0;
    std::uint8_t index = 0;
    CLevelMeterUI* meter = nullptr;
};
