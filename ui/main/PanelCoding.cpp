// The live panel's arithmetic; see PanelCoding.h.
#include "ui/main/PanelCoding.h"

#include "device/FrontPanel.h"
#include "ui/texts/PanelTexts.h"

namespace {

// Keeps the low eight bits, so an index of 256 would come out as 0.
std::uint8_t Byte(unsigned value)
{
    return static_cast<std::uint8_t>(value);
}

MeterPlace InputMeter(unsigned i)
{
    // The skin numbers meters from 1 and the device from 0: input 0 is meter 1 with index 0.
    return {MeterFamilyInputs, i + 1, true, SourceInput, Byte(i)};
}

// Column i of the playback mixer, numbered across both groups.
MeterPlace PlaybackMeter(unsigned i, const ChannelCounts& counts)
{
    if (i < counts.playback) return {MeterFamilyPlayback, i + 1, true, SourcePlayback, Byte(i)};
    // With 8 channels in the first group, column 9 is meter 10 of the family but index 1 of the
    // second group.
    return {MeterFamilyPlayback, i + 1, true, SourcePlayback2, Byte(i - counts.playback)};
}

// Row o of either mixer.
MeterPlace OutputMeter(unsigned o, const ChannelCounts& counts)
{
    if (o < counts.outputs) return {MeterFamilyOutputs, o + 1, false, DestinationOutput, Byte(o)};
    // Recording channels have a family of their own, so here the number starts again too: with 8
    // outputs, row 8 is recording meter 1, index 0.
    return {MeterFamilyRecord, o - counts.outputs + 1, false, DestinationRecord, Byte(o - counts.outputs)};
}

}  // namespace

std::vector<MeterPlace> SourceMeterPlaces(const ChannelCounts& counts)
{
    std::vector<MeterPlace> places;
    for (unsigned i = 0; i < counts.inputs; ++i) places.push_back(InputMeter(i));
    for (unsigned i = 0; i < counts.playback + counts.playback2; ++i) places.push_back(PlaybackMeter(i, counts));
    return places;
}

std::vector<MeterPlace> DestinationMeterPlaces(const ChannelCounts& counts)
{
    std::vector<MeterPlace> places;
    for (unsigned o = 0; o < counts.outputs + counts.record; ++o) places.push_back(OutputMeter(o, counts));
    return places;
}

std::wstring GainLabelText(unsigned step, int language)
{
    return texts::Format(L"front.gainReadout", language, {std::to_wstring(InputGainDecibels(step))});
}

unsigned MixerInputCount(unsigned list, const ChannelCounts& counts)
{
    if (list == MixerListInputs) return counts.inputs;
    if (list == MixerListPlayback) return counts.playback + counts.playback2;
    return 0;
}

unsigned MixerOutputCount(const ChannelCounts& counts)
{
    return counts.outputs + counts.record;
}

CrosspointAddress MixerCellAddress(unsigned list, unsigned input, unsigned output, const ChannelCounts& counts)
{
    // Nothing is checked here: input and output must lie below MixerInputCount and
    // MixerOutputCount, and a list other than MixerListInputs is taken as playback.
    const MeterPlace source = list == MixerListInputs ? InputMeter(input) : PlaybackMeter(input, counts);
    const MeterPlace destination = OutputMeter(output, counts);
    return {source.type, source.index, destination.type, destination.index};
}

MarkedMeters MetersForCell(unsigned list, unsigned input, unsigned output, const ChannelCounts& counts)
{
    MarkedMeters marked;
    // Row and column are tested separately, so one meter can be marked without the other. The
    // tests come before the places are worked out because OutputMeter and PlaybackMeter would give
    // a place for a number past the end as well.
    if (output < MixerOutputCount(counts)) marked.output = OutputMeter(output, counts);
    if (list == MixerListInputs && input < counts.inputs) marked.input = InputMeter(input);
    if (list == MixerListPlayback && input < MixerInputCount(list, counts)) {
        marked.input = PlaybackMeter(input, counts);
    }
    return marked;
}
