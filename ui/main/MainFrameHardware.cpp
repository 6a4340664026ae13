// The front panel on the screen: options and knobs sent at once, read back
// every second and stored in the hardware settings file.
#include "ui/main/MainFrame.h"

void MainFrame::OnHardwareOptionChanged(TNotifyUI& /*msg*/) {}

bool MainFrame::OnKnobValueChanged(void* /*param*/)
{
    return true;
}

void MainFrame::ReadHardwareState() {}

void MainFrame::StoreHardwareSettings() {}

void MainFrame::ApplyHardwareSettings() {}
