// The user's channel names in their edit boxes: read from "cn.chn" at each
// initialisation of the full skin, followed on every keystroke, written by
// Exit. A box whose text is cleared shows the placeholder "</>" again.
#include "ui/main/MainFrame.h"

#include <string>

#include "toolkit/controls/CEditUI.h"

namespace {

// The tooltip of a box: its name, none for the placeholder.
const wchar_t* ToolTipFor(const std::wstring& name)
{
    return name == ChannelNamePlaceholder ? L"" : name.c_str();
}

}  // namespace

void MainFrame::LoadChannelNames()
{
    // A missing file, or one of another size, leaves the table as it is; the
    // language texts then put the names into their boxes.
    channelNames_.LoadChannelNames();
    channelNamesShown_ = true;
}

void MainFrame::SaveChannelNames()
{
    // A program that never showed the names (no device since start) has none
    // to save. A file that cannot be written loses the names silently.
    if (!channelNamesShown_) return;
    (void)channelNames_.SaveChannelNames();
}

void MainFrame::OnChannelNameEdited(TNotifyUI& msg)
{
    for (unsigned n = 0; n < ChannelNameSlots; ++n) {
        CEditUI* edit = channelNameEdits_[n];
        if (edit == nullptr || edit != msg.pSender) continue;
        const std::wstring text = edit->GetText().GetData();
        channelNames_.SetChannelName(n, text);
        if (text.empty()) {
            edit->SetText(channelNames_.GetChannelName(n).c_str());
            edit->SetToolTip(L"");
        } else {
            edit->SetToolTip(ToolTipFor(text));
        }
        ApplyAccessNames();
        return;
    }
}
