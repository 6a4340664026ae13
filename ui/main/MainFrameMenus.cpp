// Popup menus, their commands and the language switch.
#include "ui/main/MainFrame.h"

void MainFrame::ShowPopupMenu(UINT /*resourceId*/, POINT /*point*/) {}

void MainFrame::OnMenuCommand(const wchar_t* /*name*/) {}

void MainFrame::SetLanguage(int language)
{
    language_ = language;
}

void MainFrame::OpenVendorDownloadPage() {}

void MainFrame::OpenVendorHomePage() {}
