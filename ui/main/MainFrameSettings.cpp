// The settings window, remembered while it is shown.
#include "ui/main/MainFrame.h"

void MainFrame::ShowSettingsWindow() {}
