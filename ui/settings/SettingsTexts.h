// Every text the settings window writes into its skin: the item texts of its
// lists, the latency, ASIO and clock state lines, and the Chinese label
// texts. Language 1 is Chinese, any other value English. Plain C++ without
// Windows.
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
    const wchar_t* text;
};

// The labels that get a Chinese text with language 1; otherwise they keep the skin's.
std::span<const LabelText> ChineseLabelTexts();
// The two clock labels, the same in both languages.
std::span<const LabelText> ClockLabelTexts();

std::wstring SampleRateText(std::uint32_t rateHz);                               // "48000 Hz"
std::wstring BufferSizeText(std::uint32_t samples);                               // "256 samples"
std::wstring StreamFormatText(std::uint32_t channels, std::uint32_t bitsPerSample); // "6 channels, 24 bits"
// "Input Latency:315 samples(6.56ms)", or the Chinese line with language 1.
std::wstring LatencyText(Direction direction, int language, std::uint32_t samples, std::uint32_t rateHz);
const wchar_t* AsioStateText(bool active, bool dsd);
const wchar_t* ClockStateText(bool valid);
// The clock's rate, or nothing while it is not valid.
std::wstring ClockRateText(bool valid, std::uint32_t rateHz);

}  // namespace settings
