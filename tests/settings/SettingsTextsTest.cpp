// The texts the settings window writes: item formats, latency lines in both
// languages, ASIO and clock states, and the label tables.
#include <gtest/gtest.h>

#include <string>

#include "ui/settings/SettingsTexts.h"

namespace {

using settings::Direction;

// Language 0 is English and 1 Chinese; the rate text takes no language.
TEST(SettingsTexts, ListItemsReadAsRatesSizesAndFormatsInTheLanguage) {
    EXPECT_EQ(settings::SampleRateText(44100), L"44100 Hz");
    EXPECT_EQ(settings::BufferSizeText(256, 0), L"256 samples");
    EXPECT_EQ(settings::StreamFormatText(6, 24, 0), L"6 channels, 24 bits");
    EXPECT_EQ(settings::BufferSizeText(256, 1), L"256 采样");
    EXPECT_EQ(settings::StreamFormatText(6, 24, 1), L"6 通道, 24 位");
}

struct LatencyLine {
    Direction direction;
    int language;
    std::uint32_t samples;
    std::uint32_t rateHz;
    const wchar_t* text;
};

class LatencyLines : public ::testing::TestWithParam<LatencyLine> {};

// Hundredths come from whole microseconds, and a last digit of 5 is dropped: 319 samples at 48000
// Hz are 6645 us and read 6.64, while 1006 us read 1.01. For 999 us the 99 hundredths round up and
// carry, giving 1.00.
TEST_P(LatencyLines, ReadAsTheLanguageWritesThem) {
    const LatencyLine& line = GetParam();
    EXPECT_EQ(settings::LatencyText(line.direction, line.language, line.samples, line.rateHz), line.text);
}

// Language 2 reads as English here. The Chinese lines translate the label but keep "samples" and
// "ms", unlike BufferSizeText. Rate 0 still shows the sample count, with 0.00ms.
INSTANTIATE_TEST_SUITE_P(
    Cases, LatencyLines,
    ::testing::Values(LatencyLine{Direction::Input, 0, 256, 44100, L"Input Latency:256 samples(5.80ms)"},
                      LatencyLine{Direction::Output, 0, 319, 48000, L"Output Latency:319 samples(6.64ms)"},
                      LatencyLine{Direction::Input, 2, 999, 1000000, L"Input Latency:999 samples(1.00ms)"},
                      LatencyLine{Direction::Input, 0, 12, 0, L"Input Latency:12 samples(0.00ms)"},
                      LatencyLine{Direction::Input, 1, 1006, 1000000, L"输入延时:1006 samples(1.01ms)"},
                      LatencyLine{Direction::Output, 1, 1005, 1000000, L"输出延时:1005 samples(1.00ms)"},
                      LatencyLine{Direction::Output, 0, 4800, 48000, L"Output Latency:4800 samples(100.00ms)"}));

// The first flag is active, the second DSD. While inactive the DSD flag has no effect, which the
// second line checks.
TEST(SettingsTexts, AsioStateNamesInactiveAndBothActiveModesInTheLanguage) {
    EXPECT_EQ(settings::AsioStateText(false, false, 0), L"ASIO not active");
    EXPECT_EQ(settings::AsioStateText(false, true, 0), L"ASIO not active");
    EXPECT_EQ(settings::AsioStateText(true, true, 0), L"ASIO active(DSD Mode)");
    EXPECT_EQ(settings::AsioStateText(true, false, 2), L"ASIO active(PCM Mode)");
    EXPECT_EQ(settings::AsioStateText(false, false, 1), L"ASIO 未启用");
    EXPECT_EQ(settings::AsioStateText(true, true, 1), L"ASIO 已启用(DSD 模式)");
}

// Both rate calls pass 48000, so the valid flag alone makes the difference.
TEST(SettingsTexts, AClockShowsItsRateOnlyWhileValid) {
    EXPECT_EQ(settings::ClockStateText(true, 0), L"stable");
    EXPECT_EQ(settings::ClockStateText(false, 0), L"not valid");
    EXPECT_EQ(settings::ClockStateText(true, 1), L"稳定");
    EXPECT_EQ(settings::ClockStateText(false, 1), L"无效");
    EXPECT_EQ(settings::ClockRateText(true, 48000), L"48000 Hz");
    EXPECT_EQ(settings::ClockRateText(false, 48000), L"");
}

TEST(SettingsTexts, TheLabelTablesNameEveryLabelOnce) {
    // Joined in table order with a space after each name, so a missing, extra, repeated or moved
    // entry changes the string. The "lable" spellings are part of the names compared.
    std::wstring names;
    for (const settings::LabelText& entry : settings::ChineseLabelTexts()) names += std::wstring(entry.control) + L" ";
    EXPECT_EQ(names, L"labelTitle labelBuffer labelSamplerate labelAsiobfsz labelSafeMode lableFormat labelInput "
                     L"labelOutput lableClocksource ");
    // Fatal on a wrong count, because the lines below index entries 0 and 1.
    ASSERT_EQ(settings::ClockLabelTexts().size(), 2u);
    EXPECT_EQ(settings::LabelTextOf(settings::ClockLabelTexts()[0], 0), L"V-QT7 Inner Clock");
    EXPECT_EQ(settings::LabelTextOf(settings::ClockLabelTexts()[1], 0), L"V-QT7 S/PDIF Clock");
    EXPECT_EQ(settings::LabelTextOf(settings::ClockLabelTexts()[1], 1), L"V-QT7 S/PDIF 时钟");
    // Index 3 relies on the order checked above, where labelAsiobfsz is the fourth name.
    EXPECT_EQ(settings::LabelTextOf(settings::ChineseLabelTexts()[3], 1), L"ASIO缓冲区大小:");
}

}  // namespace
