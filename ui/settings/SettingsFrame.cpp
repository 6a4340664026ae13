// The settings window; see SettingsFrame.h. The user's choices are acted on
// only while notificationsEnabled is set: the window clears it around every
// change it makes to its own controls, whose "itemselect" and
// "selectchanged" would otherwise come back as choices.
#include "ui/settings/SettingsFrame.h"

#include <cstddef>
#include <memory>
#include <span>

#include "toolkit/controls/CComboUI.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/controls/CListLabelElementUI.h"
#include "toolkit/controls/COptionUI.h"
#include "ui/settings/SettingsTexts.h"

namespace {

constexpr wchar_t SkinFile[] = L"Settings.xml";
constexpr int LabelFont = 8;
// The two direction values are also the indexes into formats_, so they must stay 0 and 1.
constexpr std::uint32_t InputDirection = 1;
constexpr std::uint32_t OutputDirection = 0;
constexpr std::uint32_t BufferSizeWithoutChoice = 8;

constexpr wchar_t CloseButtonName[] = L"closebtn";

using tusbaudio::AsioInstanceRecord;
using tusbaudio::ClockSourceRecord;
using tusbaudio::StreamFormatRecord;
namespace offsets = settings::offsets;

// The decoders take raw bytes, so a field that moved in the driver's header would go unnoticed at
// run time. These checks turn such a move into a build error.
static_assert(offsetof(AsioInstanceRecord, preferredSizeReserved) == offsets::AsioPreferredSizeWord);
static_assert(offsetof(AsioInstanceRecord, isActive) == offsets::AsioActive);
static_assert(offsetof(AsioInstanceRecord, mode) == offsets::AsioMode);
static_assert(offsetof(AsioInstanceRecord, options) == offsets::AsioOptions);
static_assert(offsetof(AsioInstanceRecord, inputLatency) == offsets::AsioInputLatency);
static_assert(offsetof(AsioInstanceRecord, outputLatency) == offsets::AsioOutputLatency);
static_assert(offsetof(AsioInstanceRecord, currentBufferSize) == offsets::AsioCurrentBufferSize);
static_assert(offsetof(AsioInstanceRecord, bufferSizeCount) == offsets::AsioBufferSizeCount);
static_assert(offsetof(AsioInstanceRecord, bufferSizes) == offsets::AsioBufferSizes);
static_assert(tusbaudio::AsioMaxBufferSizes == settings::MaxAsioBufferSizes);
static_assert(tusbaudio::AsioOptionSafeMode == settings::AsioSafeModeBit);
static_assert(offsetof(StreamFormatRecord, bitsPerSample) == offsets::FormatBitsPerSample);
static_assert(offsetof(StreamFormatRecord, numberOfChannels) == offsets::FormatChannels);
static_assert(offsetof(ClockSourceRecord, clockIsValid) == offsets::ClockValid);
static_assert(offsetof(ClockSourceRecord, sampleRate) == offsets::ClockSampleRate);

// Views the record in place without copying, so the span must not outlive it. Bytes is given by
// the caller and Record deduced; a record of another size does not compile.
template <std::size_t Bytes, class Record>
std::span<const std::uint8_t, Bytes> BytesOf(const Record& record) {
    static_assert(sizeof(Record) == Bytes);
    return std::span<const std::uint8_t, Bytes>(reinterpret_cast<const std::uint8_t*>(&record), Bytes);
}

void AddItem(CComboUI* combo, const std::wstring& text) {
    auto item = std::make_unique<CListLabelElementUI>();
    item->SetText(text.c_str());
    // The item is let go only once the combo has accepted it; a refused item is destroyed here
    // with its unique_ptr.
    if (combo->Add(item.get())) item.release();
}

// The cast itself checks nothing, so interfaceName has to be the name that belongs to Control. A
// missing control gives null, which callers must test for.
template <class Control>
Control* FindAs(CPaintManagerUI& manager, const wchar_t* name, const wchar_t* interfaceName) {
    CControlUI* control = manager.FindControl(name);
    return control != nullptr ? static_cast<Control*>(control->GetInterface(interfaceName)) : nullptr;
}

}  // namespace

// The destructor sets the flag to true instead of restoring its earlier value, so these guards
// must not be nested: the end of an inner one would let notifications through while the outer one
// is still at work. The flag starts out false, and the first guard to end is what switches the
// user's choices on.
class SettingsFrame::QuietChanges {
public:
    explicit QuietChanges(SettingsFrame& frame) : enabled_(frame.notificationsEnabled_) { enabled_ = false; }
    ~QuietChanges() { enabled_ = true; }
    QuietChanges(const QuietChanges&) = delete;
    QuietChanges& operator=(const QuietChanges&) = delete;

private:
    bool& enabled_;
};

void SettingsFrame::RunModal(HWND owner, MixerCtrl& device, int language, SettingsFrame** shown) {
    SettingsFrame* frame = Open(owner, device, language, shown);
    if (frame == nullptr) return;
    // Taken before the loop because the frame frees itself with its window. Afterwards only this
    // handle can tell whether frame may still be touched.
    const HWND window = frame->GetHWND();
    frame->ShowModal();
    // A quit message ends the loop while the window still exists: it is no
    // longer the owner's settings window then, though it lives on until the
    // owner goes.
    if (::IsWindow(window)) frame->shownSlot_ = nullptr;
    if (shown != nullptr) *shown = nullptr;
}

SettingsFrame* SettingsFrame::Open(HWND owner, MixerCtrl& device, int language, SettingsFrame** shown) {
    SettingsFrame* frame = CreateOwned(std::make_unique<SettingsFrame>(device, language), owner,
                                       WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, Offset);
    // The slot is written only after creation has succeeded, so a failed Open leaves *shown as it
    // was.
    if (frame != nullptr && shown != nullptr) {
        frame->shownSlot_ = shown;
        *shown = frame;
    }
    return frame;
}

SettingsFrame::SettingsFrame(MixerCtrl& device, int language) : device_(device), language_(language) {}

SettingsFrame::~SettingsFrame() {
    // The comparison keeps a frame that goes late from clearing a slot that already points at
    // another window.
    if (shownSlot_ != nullptr && *shownSlot_ == this) *shownSlot_ = nullptr;
}

CStdString SettingsFrame::GetSkinFile() {
    return SkinFile;
}

// FindControls has to come before the fills, which use the stored pointers; SetLabelTexts looks
// its labels up by name and does not depend on it. Notifications are still off here, until the
// guard in FillSampleRates ends.
void SettingsFrame::InitWindow() {
    SetLabelTexts();
    FindControls();
    // FillAsioStatus returns before emptying its list when the driver read fails, so items already
    // in the buffer size box would stay without this. The sample rate box is left out because its
    // fill empties it first in any case.
    for (CComboUI* combo : {bufferSizes_, inputFormats_, outputFormats_})
        if (combo != nullptr) combo->RemoveAll();
    FillSampleRates();
    FillAsioStatus();
    FillStreamFormats();
    FillClockSources();
}

void SettingsFrame::RefreshFor(std::uint32_t kind) {
    switch (kind) {
    // Refills the rate list alone. The latencies are worked out from the rate inside the ASIO
    // record, so they change with the ASIO status kind.
    case tusbaudio::NotifySampleRateChanged: FillSampleRates(); break;
    // Both kinds rebuild the input and the output list, since the kind does not tell which
    // direction changed.
    case tusbaudio::NotifyStreamFormatChanged:
    case tusbaudio::NotifyStreamFormatListChanged: FillStreamFormats(); break;
    case tusbaudio::NotifyAsioStatusChanged: FillAsioStatus(); break;
    case tusbaudio::NotifyClockSourceChanged:
    case tusbaudio::NotifyClockSourceStatusChanged:
    case tusbaudio::NotifyClockListChanged: FillClockSources(); break;
    default: break;
    }
}

void SettingsFrame::ApplyLanguage(int language) {
    // Set first, because the label and fill steps below read language_ when they build their
    // texts. The fills ask the driver again instead of translating what is on screen.
    language_ = language;
    SetLabelTexts();
    FillSampleRates();
    FillAsioStatus();
    FillStreamFormats();
    FillClockSources();
}

void SettingsFrame::SetLabel(const wchar_t* name, const std::wstring& text) {
    if (auto* label = FindAs<CLabelUI>(m_pm, name, L"Label")) label->SetText(text.c_str());
}

void SettingsFrame::SetLabelTexts() {
    auto setWithFont = [this](const settings::LabelText& entry, int font) {
        if (auto* label = FindAs<CLabelUI>(m_pm, entry.control, L"Label")) {
            label->SetText(settings::LabelTextOf(entry, language_).c_str());
            label->SetFont(font);
        }
    };
    const std::span<const settings::LabelText> labels = settings::ChineseLabelTexts();
    // The fonts are recorded once, on the first call, before Chinese can overwrite them. A later
    // recording could pick up font 8 as if the skin had chosen it.
    if (skinFonts_.empty()) {
        for (const settings::LabelText& entry : labels) {
            const auto* label = FindAs<CLabelUI>(m_pm, entry.control, L"Label");
            // A label the skin lacks still gets an entry, so that skinFonts_[i] keeps belonging to
            // labels[i].
            skinFonts_.push_back(label != nullptr ? label->GetFont() : LabelFont);
        }
    }
    const bool chinese = language_ == settings::LanguageChinese;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto* label = FindAs<CLabelUI>(m_pm, labels[i].control, L"Label");
        if (chinese) setWithFont(labels[i], LabelFont);
        // English keeps the skin's texts; after a switch back from Chinese they come back with their fonts.
        else if (label != nullptr && label->GetFont() != skinFonts_[i]) setWithFont(labels[i], skinFonts_[i]);
    }
    // Unlike the labels above, these are written in either language and keep the same font.
    for (const settings::LabelText& entry : settings::ClockLabelTexts()) setWithFont(entry, LabelFont);
}

// A control that is missing or of another class leaves its pointer null, and the fill steps then
// skip it.
void SettingsFrame::FindControls() {
    sampleRates_ = FindAs<CComboUI>(m_pm, L"comboCSR", L"Combo");
    bufferSizes_ = FindAs<CComboUI>(m_pm, L"comboPABS", L"Combo");
    safeMode_ = FindAs<COptionUI>(m_pm, L"optionSafeMode", L"Option");
    inputFormats_ = FindAs<CComboUI>(m_pm, L"comboInput", L"Combo");
    outputFormats_ = FindAs<CComboUI>(m_pm, L"comboOutput", L"Combo");
    internalClock_ = FindAs<COptionUI>(m_pm, L"optionInternalClock", L"Option");
    spdifClock_ = FindAs<COptionUI>(m_pm, L"optionSPDIFClock", L"Option");
}

void SettingsFrame::FillSampleRates() {
    QuietChanges quiet(*this);
    if (sampleRates_ != nullptr) sampleRates_->RemoveAll();
    // rates_ runs parallel to the list: the selected index is looked up in it when the user
    // chooses. Both are emptied before the driver is asked, so a failed read leaves no old rate to
    // pick.
    rates_.clear();
    std::uint32_t rates[settings::MaxSampleRates] = {};
    std::uint32_t reported = 0;
    if (device_.SupportedSampleRates(rates, reported) != 0) return;
    // The driver's count may exceed the array: a reported 9 is held to 6, which keeps the loop and
    // the copy inside rates.
    const std::uint32_t count = settings::UsableCount(reported, settings::MaxSampleRates);
    if (count == 0) return;
    std::uint32_t current = 0;
    (void)device_.CurrentSampleRate(current);   // 44100 when it cannot be read
    rates_.assign(rates, rates + count);
    if (sampleRates_ == nullptr) return;
    for (std::uint32_t i = 0; i < count; ++i) {
        AddItem(sampleRates_, settings::SampleRateText(rates[i]));
        // Only the first match is selected, even if a rate is listed twice. With 44100, 48000 and
        // 96000 and a current rate of 48000, item 1 is selected; a current rate outside the list
        // selects nothing.
        if (rates[i] == current && sampleRates_->GetCurSel() < 0) sampleRates_->SelectItem(static_cast<int>(i));
    }
}

void SettingsFrame::FillAsioStatus() {
    AsioInstanceRecord record = {};
    // Asked before anything is cleared, so a failed read keeps the old list, the labels and the
    // last good record.
    if (device_.AsioInstance(record) != 0) return;
    asio_ = settings::DecodeAsioStatus(BytesOf<settings::AsioRecordBytes>(record));
    // Not reset by a later failed read: ApplyAsioBuffer then goes on working with the last record
    // that was read.
    asioKnown_ = true;

    QuietChanges quiet(*this);
    if (bufferSizes_ != nullptr) {
        bufferSizes_->RemoveAll();
        for (std::size_t i = 0; i < asio_.bufferSizes.size(); ++i) {
            AddItem(bufferSizes_, settings::BufferSizeText(asio_.bufferSizes[i], language_));
            // Sizes 64, 128 and 256 with a current size of 256 select item 2; the test on
            // GetCurSel lets the first match win.
            if (asio_.bufferSizes[i] == asio_.currentBufferSize && bufferSizes_->GetCurSel() < 0)
                bufferSizes_->SelectItem(static_cast<int>(i));
        }
    }
    // Without the guard above, this could come back as a selectchanged and send the buffer
    // settings to the driver again.
    if (safeMode_ != nullptr) safeMode_->Selected(asio_.IsSafeMode());
    // Samples and rate come from the same record, so they fit together: 480 samples at 48000 Hz
    // last 10 ms.
    SetLabel(L"labelInputLatency",
             settings::LatencyText(settings::Direction::Input, language_, asio_.inputLatency, asio_.sampleRate));
    SetLabel(L"labelOutputLatency",
             settings::LatencyText(settings::Direction::Output, language_, asio_.outputLatency, asio_.sampleRate));
    SetLabel(L"labelASIOState", settings::AsioStateText(asio_.IsActive(), asio_.IsDsd(), language_));
}

void SettingsFrame::FillStreamFormats() {
    // The directions are independent: a failed read for the input does not keep the output list
    // from being filled.
    FillStreamFormats(InputDirection, inputFormats_);
    FillStreamFormats(OutputDirection, outputFormats_);
}

void SettingsFrame::FillStreamFormats(std::uint32_t direction, CComboUI* combo) {
    QuietChanges quiet(*this);
    if (combo != nullptr) combo->RemoveAll();
    // The list for this direction runs parallel to the combo's items. It is filled even when the
    // skin has no such combo.
    std::vector<settings::StreamFormat>& formats = formats_[direction];
    formats.clear();
    StreamFormatRecord records[settings::MaxStreamFormats] = {};
    std::uint32_t reported = 0;
    if (device_.SupportedStreamFormats(direction, records, reported) != 0) return;
    const std::uint32_t count = settings::UsableCount(reported, settings::MaxStreamFormats);
    for (std::uint32_t i = 0; i < count; ++i)
        formats.push_back(settings::DecodeStreamFormat(BytesOf<settings::StreamFormatRecordBytes>(records[i])));
    if (combo == nullptr) return;
    // A single format leaves nothing to choose. The box follows every fill,
    // so that it opens again when the device offers more formats.
    combo->SetEnabled(count != 1);
    // With no formats the box stays enabled but empty, and there is no current format to look for.
    if (count == 0) return;
    StreamFormatRecord current = {};
    const bool currentKnown = device_.CurrentStreamFormat(direction, current) == 0;
    // Id 0 stands for no format, so a failed read lists the formats with none selected instead of
    // marking a wrong one.
    const std::uint32_t currentId =
        currentKnown ? settings::DecodeStreamFormat(BytesOf<settings::StreamFormatRecordBytes>(current)).id : 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        AddItem(combo, settings::StreamFormatText(formats[i].channels, formats[i].bitsPerSample, language_));
        if (currentId != 0 && formats[i].id == currentId && combo->GetCurSel() < 0)
            combo->SelectItem(static_cast<int>(i));
    }
}

void SettingsFrame::FillClockSources() {
    ClockSourceRecord records[settings::MaxClockSources] = {};
    std::uint32_t reported = 0;
    if (device_.SupportedClockSources(records, reported) != 0) return;
    ClockSourceRecord current = {};
    // Both reads must succeed before clocks_ is touched. If either fails, the old list, the
    // options and the state labels stay together as they were.
    if (device_.CurrentClockSource(current) != 0) return;
    const std::uint32_t count = settings::UsableCount(reported, settings::MaxClockSources);
    clocks_.clear();
    for (std::uint32_t i = 0; i < count; ++i)
        clocks_.push_back(settings::DecodeClockSource(BytesOf<settings::ClockSourceRecordBytes>(records[i])));
    const std::uint32_t currentId = settings::DecodeClockSource(BytesOf<settings::ClockSourceRecordBytes>(current)).id;

    QuietChanges quiet(*this);
    // A clock's position in the driver's list decides its slot: the first is the internal clock,
    // the second S/PDIF. Further sources are kept in clocks_ but not shown, and with a single
    // source the S/PDIF controls are left unchanged.
    if (count >= 1) {
        // The current clock is matched by id, not by position. If it is neither of the first two,
        // the options keep their marks.
        if (currentId == clocks_[InternalClock].id) SelectClockOption(InternalClock);
        ShowClock(InternalClock, L"labelInternalState", L"labelInternalSR");
    }
    if (count >= 2) {
        if (currentId == clocks_[SpdifClock].id) SelectClockOption(SpdifClock);
        ShowClock(SpdifClock, L"labelSPDIFState", L"labelSPDIFSR");
    }
}

// Indexes clocks_ unchecked, so the caller first makes sure that the list reaches as far as slot.
void SettingsFrame::ShowClock(ClockSlot slot, const wchar_t* stateName, const wchar_t* rateName) {
    const settings::ClockSource& clock = clocks_[slot];
    if (auto* state = FindAs<CLabelUI>(m_pm, stateName, L"Label")) {
        state->SetText(settings::ClockStateText(clock.valid, language_).c_str());
        // The skin colours a clock that is not valid with the label's disabled text colour.
        state->SetEnabled(clock.valid);
    }
    SetLabel(rateName, settings::ClockRateText(clock.valid, clock.sampleRate));
}

// Sets both options so that one mark at most remains. Changing them can raise selectchanged, so
// callers hold a QuietChanges.
void SettingsFrame::SelectClockOption(ClockSlot slot) {
    COptionUI* chosen = slot == InternalClock ? internalClock_ : spdifClock_;
    COptionUI* other = slot == InternalClock ? spdifClock_ : internalClock_;
    if (chosen != nullptr) chosen->Selected(true);
    if (other != nullptr) other->Selected(false);
}

void SettingsFrame::Notify(TNotifyUI& msg) {
    // Clicks are handled ahead of the flag, so the close button works even while the window is
    // changing its own controls.
    if (msg.sType == UiNotify::kClick) {
        if (msg.pSender != nullptr && msg.pSender->GetName() == CloseButtonName) Close(1);
        return;
    }
    // A null sender has to be dropped here: it would equal the pointer of a control the skin
    // lacks, and the handlers below would then use that null pointer.
    if (!notificationsEnabled_ || msg.pSender == nullptr) return;
    if (msg.sType == UiNotify::kItemSelect) {
        if (msg.pSender == sampleRates_) OnSampleRateChosen();
        else if (msg.pSender == bufferSizes_) ApplyAsioBuffer();
        else if (msg.pSender == inputFormats_) OnStreamFormatChosen(InputDirection, inputFormats_);
        else if (msg.pSender == outputFormats_) OnStreamFormatChosen(OutputDirection, outputFormats_);
    } else if (msg.sType == UiNotify::kSelectChanged) {
        // Safe mode shares the buffer size's handler because one driver call carries both the size
        // and the option bits.
        if (msg.pSender == safeMode_) ApplyAsioBuffer();
        else if (msg.pSender == internalClock_) SelectClockSource(InternalClock);
        else if (msg.pSender == spdifClock_) SelectClockSource(SpdifClock);
    }
}

void SettingsFrame::OnSampleRateChosen() {
    // The rate list is refilled by the device's sample-rate notification, not here.
    const int index = sampleRates_->GetCurSel();
    // An index of -1 means no selection, and a rate of 0 is not sent to the driver.
    if (index < 0 || static_cast<std::size_t>(index) >= rates_.size() || rates_[index] == 0) return;
    (void)device_.SetSampleRate(rates_[index]);
}

// Notify calls this only when combo is the sender, so it is not null here. The index is checked
// against formats_ because that list, not the combo, holds the id to send.
void SettingsFrame::OnStreamFormatChosen(std::uint32_t direction, CComboUI* combo) {
    const int index = combo->GetCurSel();
    const std::vector<settings::StreamFormat>& formats = formats_[direction];
    if (index < 0 || static_cast<std::size_t>(index) >= formats.size() || formats[index].id == 0) return;
    (void)device_.SetStreamFormat(direction, formats[index].id);
}

void SettingsFrame::ApplyAsioBuffer() {
    // Without a record there is no word to hand back and no option bits to keep.
    if (!asioKnown_) return;
    const int index = bufferSizes_ != nullptr ? bufferSizes_->GetCurSel() : -1;
    // With no usable selection the call still goes out, with a size of 8, so that a safe-mode
    // change can reach the driver on its own.
    const std::uint32_t size = index >= 0 && static_cast<std::size_t>(index) < asio_.bufferSizes.size()
                                   ? asio_.bufferSizes[index]
                                   : BufferSizeWithoutChoice;
    // The option already shows its new state when the notification arrives. The other option bits
    // are kept: 0x10001 with safe mode off becomes 0x1.
    const bool safeMode = safeMode_ != nullptr && safeMode_->IsSelected();
    (void)device_.SetAsioBuffer(asio_.preferredSizeWord, size, settings::OptionsWithSafeMode(asio_.options, safeMode));
}

void SettingsFrame::SelectClockSource(ClockSlot slot) {
    QuietChanges quiet(*this);
    // Whether the option was just marked or unmarked is not looked at. Unmarking a valid clock
    // therefore marks it again and sends its id once more.
    if (static_cast<std::size_t>(slot) < clocks_.size() && clocks_[slot].valid) {
        SelectClockOption(slot);
        (void)device_.SetClockSource(clocks_[slot].id);
        return;
    }
    // The clock is absent or not valid, so the mark the user set is taken back and the driver is
    // not called.
    COptionUI* option = slot == InternalClock ? internalClock_ : spdifClock_;
    if (option != nullptr) option->Selected(false);
}
