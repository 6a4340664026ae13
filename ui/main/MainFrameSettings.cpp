// The settings window, remembered while it is shown.
#include "ui/main/MainFrame.h"

#include "ui/settings/SettingsFrame.h"

void MainFrame::ShowSettingsWindow() {
    // settingsWindow_ is the window while the modal loop runs, for the
    // device notifications; RunModal clears it again.
    SettingsFrame::RunModal(m_hWnd, device_, language_, &settingsWindow_);
}
