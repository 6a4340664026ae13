// The device information bar (model, serial number, sample rate, ASIO buffer)
// and the main window's fixed texts in both languages, with the user's
// channel names in their boxes.
#include "ui/main/MainFrame.h"

#include <cwchar>
#include <string>

#include "device/TUsbAudioApiDll.h"
#include "toolkit/controls/CEditUI.h"
#include "toolkit/controls/CLabelUI.h"

namespace {

// Shown when the driver cannot give the real values, so the bar is never left blank.
constexpr std::uint32_t DefaultSampleRate = 44100;
constexpr std::uint32_t DefaultBufferSize = 128;

// One fixed text of the main window: the control's name in the skin, what to set on it, and the
// font index it gets. Adding a row is enough to translate another control, provided it has the
// "Label" interface.
struct LanguageText {
    const wchar_t* control;
    bool toolTip;   // else the text
    const wchar_t* chinese;
    const wchar_t* english;
    int font;
};

const LanguageText LanguageTexts[] = {
    {L"minbtn", true, L"最小化", L"Minimize", 1},
    {L"closebtn", true, L"关闭", L"Close", 1},
    {L"FileMenu", false, L"文件", L"File", 1},
    {L"ViewMenu", false, L"视图", L"View", 1},
    {L"SettingMenu", false, L"设置", L"Settings", 1},
    {L"AboutMenu", false, L"关于", L"About", 1},
    {L"LabelDI", false, L"硬件输入", L"Device Inputs", 3},
    {L"LabelAP", false, L"软件播放", L"Application Playback", 3},
    {L"LabelHO", false, L"硬件输出", L"Device Outputs", 3},
    {L"LabelVI", false, L"虚拟录制", L"Virtual Recording", 3},
};

constexpr int ChannelNameFont = 3;

bool IsChinese(int language)
{
    return language == LanguageChinese;
}

}  // namespace

// Fills the bar from the driver, in the language stored in the frame. All four labels must be
// present, otherwise nothing is read or changed, asioInstance_ included. ApplyLanguageTexts does
// not call this, so a language switch needs a separate call to renew the bar.
void MainFrame::UpdateDeviceInfo()
{
    auto* model = FindSkinControl<CLabelUI>(L"labelModel", L"Label");
    auto* serial = FindSkinControl<CLabelUI>(L"labelSerialno", L"Label");
    auto* sampleRate = FindSkinControl<CLabelUI>(L"labelSamplerate", L"Label");
    auto* bufferSize = FindSkinControl<CLabelUI>(L"labelBuffersz", L"Label");
    if (model == nullptr || serial == nullptr || sampleRate == nullptr || bufferSize == nullptr) return;

    const TUsbAudioApiDll& api = UsbAudioApi();
    std::uint32_t rate = DefaultSampleRate;
    // The tests run left to right, so the handle is used only with an open device. The default is
    // set again because a failed call may have written to the variable.
    if (api.TUSBAUDIO_GetCurrentSampleRate == nullptr || !device_.IsOpen() ||
        api.TUSBAUDIO_GetCurrentSampleRate(device_.DeviceHandle(), &rate) != 0) {
        rate = DefaultSampleRate;
    }

    std::uint32_t buffer = DefaultBufferSize;
    bool safe = false;
    if (api.TUSBAUDIO_GetASIOInstanceInfo != nullptr) {
        // Read into a local record so that a failed call leaves the last good one in
        // asioInstance_. The bar then shows the default of 128, not the older size.
        tusbaudio::AsioInstanceRecord record{};
        if (api.TUSBAUDIO_GetASIOInstanceInfo(0, &record) == 0) {
            asioInstance_ = record;
            buffer = record.currentBufferSize;
            safe = (record.options & tusbaudio::AsioOptionSafeMode) != 0;
        }
    }

    model->SetText(device_.ProductName().c_str());

    const bool chinese = IsChinese(language_);
    wchar_t text[128];
    std::uint8_t bytes[SerialNumberBytes] = {};
    // The bytes of a failed read mean nothing: the bar shows that there is no number.
    const std::wstring number =
        device_.IsOpen() && device_.ReadSerialNumber(bytes) ? FormatSerialNumber(bytes) : L"--------";
    serial->SetText(((chinese ? L"序列号: " : L"SN: ") + number).c_str());

    std::swprintf(text, std::size(text), chinese ? L"采样率: %uHz" : L"Sample Rate: %uHz", rate);
    sampleRate->SetText(text);

    // With 256 samples and the safe mode bit set, the English text reads "| Buffer Size:
    // 256samples / safe". The suffix is the same in both languages.
    std::swprintf(text, std::size(text), chinese ? L"| 缓冲区大小: %usamples%ls" : L"| Buffer Size: %usamples%ls",
                  buffer, safe ? L" / safe" : L"");
    bufferSize->SetText(text);
}

// Writes the fixed texts and the channel names into the loaded skin, finding each control by name.
// The captions follow the parameter but the tray tooltip follows language_, so a caller must set
// language_ first to keep them alike.
void MainFrame::ApplyLanguageTexts(int language)
{
    // All 20 boxes: the names of the last two slots are shown as well as stored.
    for (unsigned n = 0; n < ChannelNameSlots; ++n) {
        wchar_t name[32];
        std::swprintf(name, std::size(name), L"ChannelName%u", n);
        auto* edit = FindSkinControl<CEditUI>(name, L"Edit");
        if (edit == nullptr) continue;
        // OnChannelNameEdited stores every edit in the table, so refilling the boxes from it loses
        // nothing the user has typed.
        const std::wstring text = channelNames_.GetChannelName(n);
        edit->SetText(text.c_str());
        edit->SetFont(ChannelNameFont);
        // The placeholder gets no tooltip, the same rule as while typing.
        edit->SetToolTip(text == ChannelNamePlaceholder ? L"" : text.c_str());
    }

    for (const LanguageText& entry : LanguageTexts) {
        // Buttons are looked up as labels too. An entry the skin lacks is skipped, so one table
        // can serve different skins.
        auto* control = FindSkinControl<CLabelUI>(entry.control, L"Label");
        if (control == nullptr) continue;
        const wchar_t* text = IsChinese(language) ? entry.chinese : entry.english;
        if (entry.toolTip) control->SetToolTip(text);
        else control->SetText(text);
        control->SetFont(entry.font);
    }

    // The tray unit takes the tooltip of the language stored in the frame.
    ModifyTrayIcon();
}
