// The settings window, remembered while it is shown.
#include "ui/main/MainFrame.h"

#include "ui/settings/SettingsFrame.h"

void MainFrame::ShowSettingsWindow() {
    // One at a time: a second one would clear the slot while the first is
    // still shown, and device notifications would stop reaching it.
    if (settingsWindow_ != nullptr) return;
    // settingsWindow_ is the window while the modal loop runs, for the
    // device notifications; RunModal clears it again.
    SettingsFrame::RunModal(m_hWnd, device_, language_, &settingsWindow_);
}
