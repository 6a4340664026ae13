// The settings window's texts; see SettingsTexts.h.
#include "ui/settings/SettingsTexts.h"

namespace settings {

namespace {

// Pairs of control name and text. The names are plain strings, so the compiler won't notice one
// that no longer matches its control.
constexpr LabelText ChineseLabels[] = {
    {L"labelTitle", L"硬件配置"},
    {L"labelBuffer", L"缓冲区"},
    {L"labelSamplerate", L"采样率:"},
    {L"labelAsiobfsz", L"ASIO缓冲区大小:"},
    {L"labelSafeMode", L"安全模式"},
    {L"lableFormat", L"格式"},
    {L"labelInput", L"输入:"},
    {L"labelOutput", L"输出:"},
    {L"lableClocksource", L"时钟源"},
};

constexpr LabelText ClockLabels[] = {
    {L"labelInternalClock", L"V-QT7 Inner Clock"},
    {L"labelSPDIFClock", L"V-QT7 S/PDIF Clock"},
};

// Pads to at least two digits: 5 becomes "05" and 56 stays "56". A value of 100 or more is not cut
// and would give three digits.
std::wstring TwoDigits(std::uint32_t value) {
    return (value < 10 ? L"0" : L"") + std::to_wstring(value);
}

}  // namespace

// The span views a constant array with static lifetime, so callers may keep it and nothing is
// copied.
std::span<const LabelText> ChineseLabelTexts() {
    return ChineseLabels;
}

std::span<const LabelText> ClockLabelTexts() {
    return ClockLabels;
}

std::wstring SampleRateText(std::uint32_t rateHz) {
    return std::to_wstring(rateHz) + L" Hz";
}

std::wstring BufferSizeText(std::uint32_t samples) {
    return std::to_wstring(samples) + L" samples";
}

std::wstring StreamFormatText(std::uint32_t channels, std::uint32_t bitsPerSample) {
    return std::to_wstring(channels) + L" channels, " + std::to_wstring(bitsPerSample) + L" bits";
}

std::wstring LatencyText(Direction direction, int language, std::uint32_t samples, std::uint32_t rateHz) {
    const bool chinese = language == LanguageChinese;
    // Language changes only this lead; the number and its units below are the same in both.
    const wchar_t* lead = direction == Direction::Input ? (chinese ? L"输入延时:" : L"Input Latency:")
                                                        : (chinese ? L"输出延时:" : L"Output Latency:");
    const LatencyTime time = LatencyOf(samples, rateHz);
    // The hundredths need the padding: 6 whole and 5 hundredths must read 6.05, not 6.5.
    return lead + std::to_wstring(samples) + L" samples(" + std::to_wstring(time.wholeMs) + L"." +
           TwoDigits(time.hundredths) + L"ms)";
}

const wchar_t* AsioStateText(bool active, bool dsd) {
    // Tested first, so dsd has no effect while ASIO is inactive.
    if (!active) return L"ASIO not active";
    return dsd ? L"ASIO active(DSD Mode)" : L"ASIO active(PCM Mode)";
}

const wchar_t* ClockStateText(bool valid) {
    return valid ? L"stable" : L"not valid";
}

std::wstring ClockRateText(bool valid, std::uint32_t rateHz) {
    return valid ? SampleRateText(rateHz) : std::wstring();
}

}  // namespace settings
