// Level arithmetic of the simulated device (see SignalMath.h).
#include "simulator/SignalMath.h"

#include <algorithm>
#include <cmath>

namespace vqt7sim {

namespace {
constexpr double Pi = 3.14159265358979323846;
// Lowest volume byte that mutes: 227 still attenuates by 113.5 dB, 228 goes straight to
// SilentLevel.
constexpr std::uint8_t SilentVolumeByte = 228;
constexpr std::int32_t CentiDbPerVolumeStep = 50;
}  // namespace

double LevelToPower(std::int32_t levelCentiDb) {
    if (levelCentiDb <= SilentLevel) return 0.0;
    // Ten dB is a factor of ten in power and levels count hundredths of a dB, hence the 1000:
    // -2000 gives 0.01.
    return std::pow(10.0, levelCentiDb / 1000.0);
}

std::int32_t PowerToLevel(double power) {
    // Written as a negation so that NaN is caught here too, along with zero and negative power.
    if (!(power > 0.0)) return SilentLevel;
    double level = std::round(1000.0 * std::log10(power));
    return static_cast<std::int32_t>(std::clamp(level, double(SilentLevel), 0.0));
}

double GainToPowerWeight(std::uint32_t gain) {
    // The gain scales amplitude, so it is squared for power: half of UnityGain weighs 0.25.
    double amplitude = gain / double(UnityGain);
    return amplitude * amplitude;
}

std::int32_t SignalLevelAt(const SourceSignal& signal, std::uint64_t nowMs) {
    if (signal.levelCentiDb <= SilentLevel) return SilentLevel;
    double level = signal.levelCentiDb;
    if (signal.swingCentiDb != 0 && signal.periodMs != 0) {
        // The remainder is taken in integers so that a large nowMs costs the sine no precision.
        // With periodMs 1000, a time of 250 is the peak.
        std::uint64_t t = (nowMs + signal.phaseMs) % signal.periodMs;
        level += signal.swingCentiDb * std::sin(2.0 * Pi * double(t) / double(signal.periodMs));
    }
    return static_cast<std::int32_t>(std::clamp(std::round(level), double(SilentLevel), 0.0));
}

std::int32_t AttenuateByVolumeByte(std::int32_t levelCentiDb, std::uint8_t volumeByte) {
    if (volumeByte >= SilentVolumeByte || levelCentiDb <= SilentLevel) return SilentLevel;
    return std::max(levelCentiDb - CentiDbPerVolumeStep * volumeByte, SilentLevel);
}

std::int32_t InputGainCentiDb(std::uint8_t gainByte) {
    // Byte 252 is step 3 and gives 1500; bytes below 237 are held at step 18, which is 6000.
    int step = std::min(255 - gainByte, 18);
    return step == 0 ? 0 : 300 * (step + 2);
}

}  // namespace vqt7sim
