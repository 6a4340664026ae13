// Every text the settings window writes into its skin: the item texts of its
// lists, the latency, ASIO and clock state lines, and the label texts, all
// entries of the panel's text table. Language 1 is Chinese, any other value
// English. Plain C++ without Windows.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ui/settings/SettingsLatency.h"

namespace settings {

constexpr int LanguageChinese = 1;

enum class Direction { Input, Output };

struct LabelText {
    const wchar_t* control;
    const wchar_t* textId;   // entry of the panel's text table
};

// The labels that get a Chinese text with language 1; otherwise they keep the skin's.
std::span<const LabelText> ChineseLabelTexts();
// The two clock labels, set in both languages.
std::span<const LabelText> ClockLabelTexts();
// The text of a label's entry in the language.
std::wstring LabelTextOf(const LabelText& label, int language);

std::wstring SampleRateText(std::uint32_t rateHz);                                              // "48000 Hz"
std::wstring BufferSizeText(std::uint32_t samples, int language);                               // "256 samples"
std::wstring StreamFormatText(std::uint32_t channels, std::uint32_t bitsPerSample, int language); // "6 channels, 24 bits"
// "Input Latency:315 samples(6.56ms)", or the Chinese line with language 1.
std::wstring LatencyText(Direction direction, int language, std::uint32_t samples, std::uint32_t rateHz);
std::wstring AsioStateText(bool active, bool dsd, int language);
std::wstring ClockStateText(bool valid, int language);
// The clock's rate, or nothing while it is not valid.
std::wstring ClockRateText(bool valid, std::uint32_t rateHz);

}  // namespace settings
