// The user's channel names in their edit boxes.
#include "ui/main/MainFrame.h"

void MainFrame::LoadChannelNames() {}

void MainFrame::SaveChannelNames() {}

void MainFrame::OnChannelNameEdited(TNotifyUI& /*msg*/) {}
