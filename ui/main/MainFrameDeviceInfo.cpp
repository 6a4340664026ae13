// The device information bar and the interface texts of both languages.
#include "ui/main/MainFrame.h"

void MainFrame::UpdateDeviceInfo() {}

void MainFrame::ApplyLanguageTexts(int /*language*/) {}
