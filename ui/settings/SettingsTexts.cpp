// The settings window's texts; see SettingsTexts.h.
#include "ui/settings/SettingsTexts.h"

#include "ui/texts/PanelTexts.h"

namespace settings {

namespace {

// Builds the settings window's strings by choosing an id of the text table and letting
// texts::Format put the numbers in. The two label arrays pair a control with a text id; a caller
// walks one of the spans and passes each pair to LabelTextOf for its words. Nothing is kept
// between calls, so after a language switch the strings have to be asked for again.
constexpr LabelText ChineseLabels[] = {
    {L"labelTitle", L"settings.title"},
    {L"labelBuffer", L"settings.buffer"},
    {L"labelSamplerate", L"settings.sampleRate"},
    {L"labelAsiobfsz", L"settings.asioBufferSize"},
    {L"labelSafeMode", L"settings.safeMode"},
    {L"lableFormat", L"settings.format"},
    {L"labelInput", L"settings.input"},
    {L"labelOutput", L"settings.output"},
    {L"lableClocksource", L"settings.clockSource"},
};

constexpr LabelText ClockLabels[] = {
    {L"labelInternalClock", L"settings.internalClock"},
    {L"labelSPDIFClock", L"settings.spdifClock"},
};

// Keeps the leading zero of a decimal fraction: 5 becomes "05", so 6 ms and 5 hundredths reads
// 6.05 and not 6.5; 56 stays "56".
std::wstring TwoDigits(std::uint32_t value) {
    return (value < 10 ? L"0" : L"") + std::to_wstring(value);
}

}  // namespace

std::span<const LabelText> ChineseLabelTexts() {
    return ChineseLabels;
}

std::span<const LabelText> ClockLabelTexts() {
    return ClockLabels;
}

std::wstring LabelTextOf(const LabelText& label, int language) {
    return texts::Format(label.textId, language);
}

// Passes language 0 because the rate entry reads "{1} Hz" in both languages.
std::wstring SampleRateText(std::uint32_t rateHz) {
    return texts::Format(L"settings.rateItem", 0, {std::to_wstring(rateHz)});
}

std::wstring BufferSizeText(std::uint32_t samples, int language) {
    return texts::Format(L"settings.bufferItem", language, {std::to_wstring(samples)});
}

std::wstring StreamFormatText(std::uint32_t channels, std::uint32_t bitsPerSample, int language) {
    return texts::Format(L"settings.formatItem", language, {std::to_wstring(channels), std::to_wstring(bitsPerSample)});
}

std::wstring LatencyText(Direction direction, int language, std::uint32_t samples, std::uint32_t rateHz) {
    const LatencyTime time = LatencyOf(samples, rateHz);
    // Whole and fraction go in as separate arguments around the pattern's own point: 315, 6 and 56
    // give "315 samples(6.56ms)".
    return texts::Format(direction == Direction::Input ? L"settings.inputLatency" : L"settings.outputLatency", language,
                         {std::to_wstring(samples), std::to_wstring(time.wholeMs), TwoDigits(time.hundredths)});
}

// dsd counts only while active is true.
std::wstring AsioStateText(bool active, bool dsd, int language) {
    const wchar_t* id = !active ? L"settings.asioNotActive" : dsd ? L"settings.asioDsd" : L"settings.asioPcm";
    return texts::Format(id, language);
}

std::wstring ClockStateText(bool valid, int language) {
    return texts::Format(valid ? L"settings.clockStable" : L"settings.clockNotValid", language);
}

std::wstring ClockRateText(bool valid, std::uint32_t rateHz) {
    return valid ? SampleRateText(rateHz) : std::wstring();
}

}  // namespace settings
