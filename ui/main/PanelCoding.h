// The arithmetic of the live panel that needs no window: where each level
// meter sits in the meter block and on what scale it shows, the knob
// positions and gain text read back from front-panel bytes, the crosspoint
// of each mixer cell and the meters marked for a hovered cell. Plain C++; the
// byte codings themselves are those of device/FrontPanel.h and the gain
// coding that of device/DspProperty.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device/ChannelCounts.h"
#include "device/DspProperty.h"

// --- level meters ----------------------------------------------------------

constexpr wchar_t MeterFamilyInputs[] = L"levelmeterDI%u";
constexpr wchar_t MeterFamilyPlayback[] = L"levelmeterSO%u";
constexpr wchar_t MeterFamilyOutputs[] = L"levelmeterDO%u";
constexpr wchar_t MeterFamilyRecord[] = L"levelmeterVI%u";

constexpr int MeterMaximum = 6000;

// A level of the meter block (hundredths of a dB, 0 full scale) as a meter
// value: level + 6000 within 0..6000.
constexpr int MeterValueFromLevel(int level)
{
    const int value = level + MeterMaximum;
    return value < 0 ? 0 : value > MeterMaximum ? MeterMaximum : value;
}

// One meter of the skin and the block entry it shows.
struct MeterPlace {
    const wchar_t* family;   // one of the MeterFamily names
    unsigned number;         // the %u of the family, from 1
    bool source;             // source side (inputs, playback) or destination side
    std::uint8_t type;
    std::uint8_t index;
};

// The source meters in binding order: device inputs, the first playback
// group, then the second group, whose numbers continue the first's while its
// index starts again at 0.
std::vector<MeterPlace> SourceMeterPlaces(const ChannelCounts& counts);
// The destination meters in binding order: device outputs, then virtual
// recording channels.
std::vector<MeterPlace> DestinationMeterPlaces(const ChannelCounts& counts);

// --- front panel read-back -------------------------------------------------

// The knob position an output volume byte gives: 228 - b, at most the knob's
// maximum; a byte above 228 would be below the scale and shows 0.
constexpr unsigned VolumePositionFromByte(std::uint8_t level, unsigned knobMax)
{
    const unsigned position = level > 228 ? 0u : 228u - level;
    return position < knobMax ? position : knobMax;
}

// "Mic 1: %ddB" for a gain step in the language: 0 dB for step 0, 3 x (step + 2) above.
std::wstring GainLabelText(unsigned step, int language);

// --- mixers ----------------------------------------------------------------

enum MixerList : unsigned {
    MixerListInputs = 1,     // "mixer1": the device inputs
    MixerListPlayback = 2,   // "mixer2": both playback groups
};

// Columns of a mixer: device inputs, or both playback groups; 0 for another list.
unsigned MixerInputCount(unsigned list, const ChannelCounts& counts);
// Rows of either mixer: device outputs, then virtual recording channels.
unsigned MixerOutputCount(const ChannelCounts& counts);

// The crosspoint of a cell: the source from the list and column (the second
// playback group after the first), the destination from the row (virtual
// recording channels after the device outputs).
CrosspointAddress MixerCellAddress(unsigned list, unsigned input, unsigned output, const ChannelCounts& counts);

// The meters marked for the cell (input, output) of a list: the output's
// meter when the row is a device output or recording channel, the input's
// when the column is a channel of that list. 255 (the pointer left) marks none.
struct MarkedMeters {
    std::optional<MeterPlace> output;
    std::optional<MeterPlace> input;
};
MarkedMeters MetersForCell(unsigned list, unsigned input, unsigned output, const ChannelCounts& counts);
