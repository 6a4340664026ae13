// The system's message boxes, file dialogs and shell.
#include "ui/main/MainFrameShell.h"

#include <shellapi.h>

int SystemShell::ShowMessage(const wchar_t* text, const wchar_t* caption, UINT flags)
{
    return ::MessageBoxW(nullptr, text, caption, flags);
}

bool SystemShell::ChoosePresetFile(HWND /*owner*/, bool /*save*/, std::wstring& /*path*/)
{
    return false;
}

void SystemShell::OpenWebPage(const wchar_t* url)
{
    ::ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, SW_SHOW);
}
