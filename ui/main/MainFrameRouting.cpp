// The stack view's routing graph: sources dragged onto output rows.
#include "ui/main/MainFrame.h"

void MainFrame::RebuildRoutingGraph() {}

void MainFrame::UpdateRoutingIndicator(unsigned /*channel*/, unsigned /*group*/) {}

void MainFrame::SetNodeToolTip(CNodeUI* /*node*/, unsigned /*channel*/, unsigned /*group*/) {}

void MainFrame::OnDragBegin(TNotifyUI& /*msg*/) {}

void MainFrame::OnDragging(TNotifyUI& /*msg*/) {}

void MainFrame::OnDragEnd(TNotifyUI& /*msg*/) {}

void MainFrame::OnRemoveNode(TNotifyUI& /*msg*/) {}
