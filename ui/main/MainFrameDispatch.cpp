// The toolkit's notifications of the main window, passed to their handlers.
#include "ui/main/MainFrame.h"

void MainFrame::Notify(TNotifyUI& /*msg*/) {}

void MainFrame::OnClick(TNotifyUI& /*msg*/) {}
