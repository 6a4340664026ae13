// Plug and play and the device's notifications.
#include "ui/main/MainFrame.h"

void MainFrame::OnDeviceArrivalOrRemoval(WPARAM /*kind*/) {}

void MainFrame::OnDeviceNotification() {}

void MainFrame::DispatchDeviceNotification(std::uint32_t /*type*/) {}
