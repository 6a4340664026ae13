// The device information bar (model, serial number, sample rate, ASIO buffer)
// and the main window's fixed texts in both languages, with the user's
// channel names in their boxes.
#include "ui/main/MainFrame.h"

#include <cwchar>
#include <string>

#include "device/TUsbAudioApiDll.h"
#include "toolkit/controls/CEditUI.h"
#include "toolkit/controls/CLabelUI.h"
#include "ui/controls/CVolumeCtrlEXUI.h"
#include "ui/texts/PanelTexts.h"

namespace {

// Shown when the driver cannot give the real values, so the bar is never left blank.
constexpr std::uint32_t DefaultSampleRate = 44100;
constexpr std::uint32_t DefaultBufferSize = 128;

struct LanguageText {
    const wchar_t* control;
    bool toolTip;   // else the text
    const wchar_t* textId;
    int font;
};

const LanguageText LanguageTexts[] = {
    {L"minbtn", true, L"title.minimize", 1},
    {L"closebtn", true, L"title.close", 1},
    {L"FileMenu", false, L"menu.file", 1},
    {L"ViewMenu", false, L"menu.view", 1},
    {L"SettingMenu", false, L"menu.settings", 1},
    {L"AboutMenu", false, L"menu.about", 1},
    {L"LabelDI", false, L"section.deviceInputs", 3},
    {L"LabelAP", false, L"section.playback", 3},
    {L"LabelHO", false, L"section.deviceOutputs", 3},
    {L"LabelVI", false, L"section.virtualRecording", 3},
};

constexpr int ChannelNameFont = 3;

}  // namespace

void MainFrame::UpdateDeviceInfo()
{
    auto* model = FindSkinControl<CLabelUI>(L"labelModel", L"Label");
    auto* serial = FindSkinControl<CLabelUI>(L"labelSerialno", L"Label");
    auto* sampleRate = FindSkinControl<CLabelUI>(L"labelSamplerate", L"Label");
    auto* bufferSize = FindSkinControl<CLabelUI>(L"labelBuffersz", L"Label");
    if (model == nullptr || serial == nullptr || sampleRate == nullptr || bufferSize == nullptr) return;

    const TUsbAudioApiDll& api = UsbAudioApi();
    std::uint32_t rate = DefaultSampleRate;
    if (api.TUSBAUDIO_GetCurrentSampleRate == nullptr || !device_.IsOpen() ||
        api.TUSBAUDIO_GetCurrentSampleRate(device_.DeviceHandle(), &rate) != 0) {
        rate = DefaultSampleRate;
    }

    std::uint32_t buffer = DefaultBufferSize;
    bool safe = false;
    if (api.TUSBAUDIO_GetASIOInstanceInfo != nullptr) {
        tusbaudio::AsioInstanceRecord record{};
        if (api.TUSBAUDIO_GetASIOInstanceInfo(0, &record) == 0) {
            asioInstance_ = record;
            buffer = record.currentBufferSize;
            safe = (record.options & tusbaudio::AsioOptionSafeMode) != 0;
        }
    }

    model->SetText(device_.ProductName().c_str());

    std::uint8_t bytes[SerialNumberBytes] = {};
    // The bytes of a failed read mean nothing: the bar shows that there is no number.
    const std::wstring number =
        device_.IsOpen() && device_.ReadSerialNumber(bytes) ? FormatSerialNumber(bytes) : L"--------";
    serial->SetText(texts::Format(L"info.serial", language_, {number}).c_str());
    sampleRate->SetText(texts::Format(L"info.sampleRate", language_, {std::to_wstring(rate)}).c_str());
    const std::wstring safeMark = safe ? texts::Format(L"info.safe", language_) : std::wstring();
    bufferSize->SetText(
        texts::Format(L"info.bufferSize", language_, {std::to_wstring(buffer), safeMark}).c_str());
}

void MainFrame::ApplyLanguageTexts(int language)
{
    // Every window's captions and tooltips that the skins name by id.
    texts_.SetLanguage(language);
    CPaintManagerUI::ReapplyTexts();

    // All 20 boxes: the names of the last two slots are shown as well as stored.
    for (unsigned n = 0; n < ChannelNameSlots; ++n) {
        wchar_t name[32];
        std::swprintf(name, std::size(name), L"ChannelName%u", n);
        auto* edit = FindSkinControl<CEditUI>(name, L"Edit");
        if (edit == nullptr) continue;
        const std::wstring text = channelNames_.GetChannelName(n);
        edit->SetText(text.c_str());
        edit->SetFont(ChannelNameFont);
        edit->SetToolTip(text == ChannelNamePlaceholder ? L"" : text.c_str());
    }

    for (const LanguageText& entry : LanguageTexts) {
        auto* control = FindSkinControl<CLabelUI>(entry.control, L"Label");
        if (control == nullptr) continue;
        const wchar_t* text = texts::Find(entry.textId, language);
        if (entry.toolTip) control->SetToolTip(text);
        else control->SetText(text);
        control->SetFont(entry.font);
    }

    if (gainLabel_ != nullptr && gainInput1_ != nullptr) {
        gainLabel_->SetText(GainLabelText(gainInput1_->GetLevel(), language).c_str());
    }
    SetNodeToolTips();

    ApplyAccessNames();
    // The tray unit takes the tooltip of the language stored in the frame.
    FollowTrayLanguage();
}
