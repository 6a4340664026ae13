// Preset files: the whole mixer and front-panel state exported and imported.
#include "ui/main/MainFrame.h"

void MainFrame::ImportPreset() {}

void MainFrame::ExportPreset() {}

void MainFrame::ApplyMixerState(const MixerStateRecord& /*record*/) {}
