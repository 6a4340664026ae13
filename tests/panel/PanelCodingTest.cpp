// The live panel's arithmetic: meter scale, read-back positions and gain
// text, the bytes the knobs send, the crosspoint gain both ways, the
// crosspoint of each mixer cell, the meters bound and the meters marked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/DspProperty.h"
#include "device/FrontPanel.h"
#include "ui/main/PanelCoding.h"

namespace {

// Each test runs a table of inputs and expected results through the conversion functions of
// PanelCoding, with no window or device. Bytes, positions and gains are plain numbers, while the
// cell and meter tests take their group sizes from kVqt7. Changing a count there shifts the
// expected addresses, meter names and totals together. Meter places are compared as text through
// Name and Describe, so a failed comparison shows control names.
const ChannelCounts kVqt7 = [] {
    ChannelCounts counts;
    counts.outputs = 4;
    counts.inputs = 4;
    counts.playback = 4;
    counts.direct = 4;
    counts.playback2 = 2;
    counts.record = 6;
    return counts;
}();

// The family is itself a printf format that takes the number, so family levelmeterSO%u with number
// 5 gives levelmeterSO5. The buffer holds 32 characters with the terminator.
std::wstring Name(const MeterPlace& place)
{
    wchar_t name[32];
    std::swprintf(name, 32, place.family, place.number);
    return name;
}

// An empty place becomes a word, so a table can state a missing meter in the same column as a
// found one.
std::wstring Describe(const std::optional<MeterPlace>& place)
{
    return place.has_value() ? Name(*place) : L"none";
}

}  // namespace

TEST(PanelCoding, AMeterShowsTheLevelPlus6000WithinItsScale)
{
    // Level -5999 gives -5999 + 6000 = 1. The rows on both sides of -6000 and 0 pin the two
    // clamps, and the last two are the limits of a signed 16-bit level.
    const struct {
        int level;
        int value;
    } cases[] = {{-12000, 0}, {-7000, 0}, {-6001, 0}, {-6000, 0}, {-5999, 1}, {-3000, 3000},
                 {-1, 5999},  {0, 6000},  {1, 6000},   {32767, 6000}, {-32768, 0}};
    for (const auto& c : cases) EXPECT_EQ(MeterValueFromLevel(c.level), c.value) << "level " << c.level;
}

TEST(PanelCoding, AVolumeByteReadBackGivesItsPositionWithinTheKnobsRange)
{
    // The position is 228 minus the byte, then capped at max: byte 27 gives 201, which max 200
    // cuts to 200. Bytes above 228 must give 0, not wrap round in unsigned arithmetic.
    const struct {
        std::uint8_t byte;
        unsigned max;
        unsigned position;
    } cases[] = {{228, 228, 0}, {128, 228, 100}, {48, 228, 180}, {0, 228, 228}, {0, 100, 100},
                 {27, 200, 200}, {229, 228, 0},  {255, 228, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(VolumePositionFromByte(c.byte, c.max), c.position) << "byte " << int(c.byte) << " max " << c.max;
    }
}

TEST(PanelCoding, TheKnobsSendTheComplementOfTheirCode)
{
    // Position 180 sends 228 - 180 = 48, the same byte that reads back as 180 in the test above.
    const struct {
        std::uint32_t position;
        std::uint8_t byte;
    } volumes[] = {{0, 228}, {100, 128}, {180, 48}, {228, 0}};
    for (const auto& v : volumes) EXPECT_EQ(OutputVolumeByte(v.position), v.byte) << "position " << v.position;
    // A step sends 255 minus itself, with steps above 18 held at 18, hence 237 for 25. Just the
    // low byte of the step counts and is taken before that limit: 0x105 becomes 5 and sends 250,
    // not 237.
    const struct {
        std::uint32_t step;
        std::uint8_t byte;
    } gains[] = {{0, 255}, {1, 254}, {18, 237}, {25, 237}, {0x105, 250}};
    for (const auto& g : gains) EXPECT_EQ(InputGainByte(g.step), g.byte) << "step " << g.step;
}

TEST(PanelCoding, TheGainLabelReadsThreeDecibelsAStepFromNine)
{
    // Step 0 reads 0dB, and from step 1 the label is 6 + 3 * step: byte 246 is step 9, so 33dB.
    // Byte 200 would be step 55 but stays at the top step 18, which reads 60dB.
    const struct {
        std::uint8_t byte;
        const wchar_t* text;
    } cases[] = {{255, L"Mic 1: 0dB"}, {254, L"Mic 1: 9dB"}, {246, L"Mic 1: 33dB"},
                 {237, L"Mic 1: 60dB"}, {200, L"Mic 1: 60dB"}, {0, L"Mic 1: 60dB"}};
    for (const auto& c : cases) EXPECT_EQ(GainLabelText(InputGainFromByte(c.byte), 0), c.text) << "byte " << int(c.byte);
    // The second argument selects the language of the label; the decibels stay the same.
    EXPECT_EQ(GainLabelText(InputGainFromByte(246), 1), L"话筒 1: 33dB");
}

TEST(PanelCoding, ACellPercentageAndItsGainTruncateBothWays)
{
    // 100 percent is 1 << 24, and larger percentages are held there. One percent is 16777216 /
    // 100, cut to 167772.
    const struct {
        int percent;
        std::uint32_t gain;
    } written[] = {{100, 0x1000000}, {50, 1u << 23}, {1, (1u << 24) / 100}, {0, 0}, {150, 0x1000000}, {75, 12582912}};
    for (const auto& w : written) EXPECT_EQ(GainFromPercent(w.percent), w.gain) << "percent " << w.percent;
    // Because both directions truncate, 33 percent does not survive the round trip: it is written
    // as 5536481, which reads back as 32.99 and so 32. The gains with the top bit set must still
    // read 100, which a signed or overflowing 32-bit calculation would miss.
    const struct {
        std::uint32_t gain;
        int percent;
    } read[] = {{1u << 23, 50}, {0x1000000, 100}, {0x2000000, 100}, {0x80000000, 100}, {0xFFFFFFFF, 100},
                {GainFromPercent(33), 32}, {0, 0}};
    for (const auto& r : read) EXPECT_EQ(PercentFromGain(r.gain), r.percent) << std::hex << "gain " << r.gain;
}

TEST(PanelCoding, EachMixerCellAddressesItsSourceAndDestination)
{
    // The expected address lists source type, source index, destination type, destination index.
    // Output 5 lies past the 4 outputs, so it is index 5 - 4 = 1 of destination type 2. In list 2,
    // input 4 likewise becomes index 0 of source type 2.
    const struct {
        unsigned list, input, output;
        CrosspointAddress address;
    } cases[] = {
        {1, 0, 0, {1, 0, 1, 0}}, {1, 2, 5, {1, 2, 2, 1}}, {1, 3, 3, {1, 3, 1, 3}}, {1, 3, 9, {1, 3, 2, 5}},
        {2, 0, 0, {0, 0, 1, 0}}, {2, 3, 4, {0, 3, 2, 0}}, {2, 4, 3, {2, 0, 1, 3}}, {2, 5, 9, {2, 1, 2, 5}},
    };
    for (const auto& c : cases) {
        const CrosspointAddress a = MixerCellAddress(c.list, c.input, c.output, kVqt7);
        EXPECT_EQ(CrosspointWord(a), CrosspointWord(c.address))
            << "list " << c.list << " cell " << c.input << "," << c.output;
    }
    // List 2 joins both playback groups, 4 + 2 = 6, and an unknown list has no inputs. The output
    // count, 4 + 6 = 10, does not depend on the list.
    EXPECT_EQ(MixerInputCount(1, kVqt7), 4u);
    EXPECT_EQ(MixerInputCount(2, kVqt7), 6u);
    EXPECT_EQ(MixerInputCount(3, kVqt7), 0u);
    EXPECT_EQ(MixerOutputCount(kVqt7), 10u);
}

TEST(PanelCoding, TheSecondPlaybackGroupContinuesTheMeterNumbersWhileItsIndexStartsAgain)
{
    // Each place is written as name=type.index, so one comparison covers the number, the address
    // and the order of the places.
    std::vector<std::wstring> sources;
    for (const MeterPlace& p : SourceMeterPlaces(kVqt7)) {
        EXPECT_TRUE(p.source);
        sources.push_back(Name(p) + L"=" + std::to_wstring(p.type) + L"." + std::to_wstring(p.index));
    }
    EXPECT_EQ(sources, (std::vector<std::wstring>{L"levelmeterDI1=1.0", L"levelmeterDI2=1.1", L"levelmeterDI3=1.2",
                                                  L"levelmeterDI4=1.3", L"levelmeterSO1=0.0", L"levelmeterSO2=0.1",
                                                  L"levelmeterSO3=0.2", L"levelmeterSO4=0.3", L"levelmeterSO5=2.0",
                                                  L"levelmeterSO6=2.1"}));
    // Unlike the second playback group, the recording meters have their own family, so their
    // numbers start again at 1 along with their index.
    std::vector<std::wstring> destinations;
    for (const MeterPlace& p : DestinationMeterPlaces(kVqt7)) {
        EXPECT_FALSE(p.source);
        destinations.push_back(Name(p) + L"=" + std::to_wstring(p.type) + L"." + std::to_wstring(p.index));
    }
    EXPECT_EQ(destinations,
              (std::vector<std::wstring>{L"levelmeterDO1=1.0", L"levelmeterDO2=1.1", L"levelmeterDO3=1.2",
                                         L"levelmeterDO4=1.3", L"levelmeterVI1=2.0", L"levelmeterVI2=2.1",
                                         L"levelmeterVI3=2.2", L"levelmeterVI4=2.3", L"levelmeterVI5=2.4",
                                         L"levelmeterVI6=2.5"}));
}

TEST(PanelCoding, AHoveredCellMarksTheMetersOfItsInputAndOutput)
{
    // Input and output are looked up independently, so a cell can mark one meter without the
    // other: input 6 is past the 6 playback sources, yet output 2 still marks levelmeterDO3.
    // Output 4 is the first past the 4 outputs and marks levelmeterVI1.
    const struct {
        unsigned list, input, output;
        const wchar_t* output_meter;
        const wchar_t* input_meter;
    } cases[] = {
        {2, 4, 3, L"levelmeterDO4", L"levelmeterSO5"},
        {2, 5, 9, L"levelmeterVI6", L"levelmeterSO6"},
        {1, 3, 4, L"levelmeterVI1", L"levelmeterDI4"},
        {1, 0, 0, L"levelmeterDO1", L"levelmeterDI1"},
        {1, 4, 10, L"none", L"none"},        // beyond both counts
        {2, 6, 2, L"levelmeterDO3", L"none"},
        {1, 255, 255, L"none", L"none"},     // 0xFFFF: the pointer left
        {0, 1, 1, L"levelmeterDO2", L"none"},  // a node without a group
        {3, 1, 1, L"levelmeterDO2", L"none"},
    };
    for (const auto& c : cases) {
        const MarkedMeters marked = MetersForCell(c.list, c.input, c.output, kVqt7);
        EXPECT_EQ(Describe(marked.output), c.output_meter) << "list " << c.list << " cell " << c.input << "," << c.output;
        EXPECT_EQ(Describe(marked.input), c.input_meter) << "list " << c.list << " cell " << c.input << "," << c.output;
    }
}
