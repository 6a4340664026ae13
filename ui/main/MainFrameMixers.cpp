// The two mixer matrices bound to the device's crosspoints, the meters marked
// for the hovered cell, and the two views.
#include "ui/main/MainFrame.h"

void MainFrame::BindMixers() {}

void MainFrame::OnMixerChanged(TNotifyUI& /*msg*/) {}

void MainFrame::SetCrosspoint(unsigned /*input*/, unsigned /*output*/, unsigned /*percentage*/, unsigned /*list*/) {}

void MainFrame::OnMixerHighlight(TNotifyUI& /*msg*/) {}

void MainFrame::SelectStackView() {}

void MainFrame::SelectMatrixView() {}

void MainFrame::ResetDirectRouting() {}
