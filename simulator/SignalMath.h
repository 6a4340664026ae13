// Level arithmetic of the simulated device: source signals as functions of
// time, and the conversions between levels (hundredths of a dB, 0 = full
// scale) and linear power that the mixer sums in. Plain C++.
#pragma once

#include <cstdint>

#include "simulator/VQT7Sim.h"

namespace vqt7sim {

// Linear power of a level; 0 for SilentLevel and below.
double LevelToPower(std::int32_t levelCentiDb);

// The level of a power, limited to SilentLevel..0 (a sum above full scale clips).
std::int32_t PowerToLevel(double power);

// Power weight of a crosspoint gain (2^24 = unity, a linear amplitude factor).
double GainToPowerWeight(std::uint32_t gain);

// The level a source signal has at a moment, limited to SilentLevel..0.
std::int32_t SignalLevelAt(const SourceSignal& signal, std::uint64_t nowMs);

// Output volume byte (0.5 dB of attenuation per step; 228 and above silent)
// applied to a level.
std::int32_t AttenuateByVolumeByte(std::int32_t levelCentiDb, std::uint8_t volumeByte);

// Input gain in hundredths of a dB for a gain byte (255 - step; step 0 = 0 dB,
// steps 1..18 = 3 * (step + 2) dB).
std::int32_t InputGainCentiDb(std::uint8_t gainByte);

}  // namespace vqt7sim
