// The texts the settings window writes: item formats, latency lines in both
// languages, ASIO and clock states, and the label tables.
#include <gtest/gtest.h>

#include <string>

#include "ui/settings/SettingsTexts.h"

namespace {

using settings::Direction;

TEST(SettingsTexts, ListItemsReadAsRatesSizesAndFormats) {
    EXPECT_EQ(settings::SampleRateText(44100), L"44100 Hz");
    EXPECT_EQ(settings::BufferSizeText(256), L"256 samples");
    EXPECT_EQ(settings::StreamFormatText(6, 24), L"6 channels, 24 bits");
}

// One case of the latency line. Language 1 expects the Chinese label, while 0 and 2 both expect
// the English one; the unit stays "samples" in either.
struct LatencyLine {
    Direction direction;
    int language;
    std::uint32_t samples;
    std::uint32_t rateHz;
    const wchar_t* text;
};

class LatencyLines : public ::testing::TestWithParam<LatencyLine> {};

TEST_P(LatencyLines, ReadAsTheLanguageWritesThem) {
    const LatencyLine& line = GetParam();
    EXPECT_EQ(settings::LatencyText(line.direction, line.language, line.samples, line.rateHz), line.text);
}

// The time is samples * 1000 / rate, and the cases pin its rounding. 319 samples at 48000 Hz last
// 6.6458 ms, which rounded directly would be 6.65; 6.64 results when the value is first cut to
// 6.645 and the final 5 then goes down, as it does for 1.005. 999 and 1006 show that the last step
// does round up otherwise. A rate of 0 must give 0.00 and not divide.
INSTANTIATE_TEST_SUITE_P(
    Cases, LatencyLines,
    ::testing::Values(LatencyLine{Direction::Input, 0, 256, 44100, L"Input Latency:256 samples(5.80ms)"},
                      LatencyLine{Direction::Output, 0, 319, 48000, L"Output Latency:319 samples(6.64ms)"},
                      LatencyLine{Direction::Input, 2, 999, 1000000, L"Input Latency:999 samples(1.00ms)"},
                      LatencyLine{Direction::Input, 0, 12, 0, L"Input Latency:12 samples(0.00ms)"},
                      LatencyLine{Direction::Input, 1, 1006, 1000000, L"输入延时:1006 samples(1.01ms)"},
                      LatencyLine{Direction::Output, 1, 1005, 1000000, L"输出延时:1005 samples(1.00ms)"},
                      LatencyLine{Direction::Output, 0, 4800, 48000, L"Output Latency:4800 samples(100.00ms)"}));

TEST(SettingsTexts, AsioStateNamesInactiveAndBothActiveModes) {
    EXPECT_STREQ(settings::AsioStateText(false, false), L"ASIO not active");
    // Being inactive wins over the DSD flag, so a leftover mode is not shown.
    EXPECT_STREQ(settings::AsioStateText(false, true), L"ASIO not active");
    EXPECT_STREQ(settings::AsioStateText(true, true), L"ASIO active(DSD Mode)");
    EXPECT_STREQ(settings::AsioStateText(true, false), L"ASIO active(PCM Mode)");
}

TEST(SettingsTexts, AClockShowsItsRateOnlyWhileValid) {
    EXPECT_STREQ(settings::ClockStateText(true), L"stable");
    EXPECT_STREQ(settings::ClockStateText(false), L"not valid");
    // Both calls pass the same rate, so the different texts come from the validity alone.
    EXPECT_EQ(settings::ClockRateText(true, 48000), L"48000 Hz");
    EXPECT_EQ(settings::ClockRateText(false, 48000), L"");
}

TEST(SettingsTexts, TheLabelTablesNameEveryLabelOnce) {
    std::wstring names;
    // Joining the names, each followed by a space, lets one comparison check their spelling, order
    // and number. The expected text therefore ends in a space too.
    for (const settings::LabelText& entry : settings::ChineseLabelTexts()) names += std::wstring(entry.control) + L" ";
    EXPECT_EQ(names, L"labelTitle labelBuffer labelSamplerate labelAsiobfsz labelSafeMode lableFormat labelInput "
                     L"labelOutput lableClocksource ");
    // Has to stop the test on a mismatch, since the next lines index both entries.
    ASSERT_EQ(settings::ClockLabelTexts().size(), 2u);
    EXPECT_STREQ(settings::ClockLabelTexts()[0].text, L"V-QT7 Inner Clock");
    EXPECT_STREQ(settings::ClockLabelTexts()[1].text, L"V-QT7 S/PDIF Clock");
    EXPECT_STREQ(settings::ChineseLabelTexts()[3].text, L"ASIO缓冲区大小:");
}

}  // namespace
