// What the main window tells assistive technology that its skin cannot say:
// the names of the channel-name boxes and of the meters, which carry the
// channel's number and the user's name for it, and the gain knob's value in
// dB. Set again whenever the language or a channel's name changes; the access
// layer announces what changed.
#include "ui/main/MainFrame.h"

#include <string>

#include "toolkit/controls/CEditUI.h"
#include "toolkit/core/ITextResolverUI.h"
#include "ui/controls/CLevelMeterUI.h"
#include "ui/controls/CVolumeCtrlEXUI.h"
#include "ui/texts/PanelTexts.h"

namespace {

struct ChannelGroup {
    texts::Channel channel;
    unsigned count;
    const wchar_t* meterFormat;
};

// The channel-name slots in their order, with the meters of the same channels.
constexpr ChannelGroup ChannelGroups[] = {
    {texts::Channel::Input, 4, L"levelmeterDI%u"},
    {texts::Channel::Playback, 6, L"levelmeterSO%u"},
    {texts::Channel::Output, 4, L"levelmeterDO%u"},
    {texts::Channel::VirtualRecording, 6, L"levelmeterVI%u"},
};

CStdString GainValueText(unsigned step)
{
    const CStdString decibels[] = {std::to_wstring(InputGainDecibels(step)).c_str()};
    CStdString text = decibels[0] + L" dB";
    if (const ITextResolverUI* texts = CPaintManagerUI::GetTextResolver()) {
        (void)texts->ResolveText(L"value.decibels", decibels, text);
    }
    return text;
}

}  // namespace

void MainFrame::ApplyAccessNames()
{
    unsigned slot = 0;
    for (const ChannelGroup& group : ChannelGroups) {
        for (unsigned number = 1; number <= group.count; ++number, ++slot) {
            const std::wstring user = channelNames_.GetChannelName(slot);
            const std::wstring userName = user == ChannelNamePlaceholder ? std::wstring() : user;
            wchar_t boxName[32];
            std::swprintf(boxName, std::size(boxName), L"ChannelName%u", slot);
            if (auto* box = FindSkinControl<CEditUI>(boxName, L"Edit")) {
                box->SetAccessName(texts::ChannelNameBoxName(group.channel, number, language_).c_str());
            }
            wchar_t meterName[32];
            std::swprintf(meterName, std::size(meterName), group.meterFormat, number);
            if (auto* meter = FindSkinControl<CLevelMeterUI>(meterName, L"LevelMeter")) {
                meter->SetAccessName(texts::MeterName(group.channel, number, userName, language_).c_str());
            }
        }
    }
    if (gainInput1_ != nullptr) gainInput1_->SetValueFormat(GainValueText);
}
