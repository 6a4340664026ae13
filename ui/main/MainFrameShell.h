// What the main window asks of the desktop around it: message boxes, the
// preset file dialogs, web pages and the notification area. The system's own is the default; tests
// put in their own to answer the dialogs and record what was asked.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

class MainFrameShell {
public:
    virtual ~MainFrameShell() = default;

    // MessageBoxW, modal to the owner window.
    virtual int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) = 0;
    // The preset open or save dialog; false when the user cancels.
    virtual bool ChoosePresetFile(HWND owner, bool save, std::wstring& path) = 0;
    // ShellExecuteW with the "open" verb; a failure is not reported.
    virtual void OpenWebPage(const wchar_t* url) = 0;
    // Shell_NotifyIconW; tests that need a shell which is not ready yet override it.
    virtual bool NotifyIcon(DWORD message, NOTIFYICONDATAW& data) { return ::Shell_NotifyIconW(message, &data) != FALSE; }
};

// The real desktop.
class SystemShell : public MainFrameShell {
public:
    int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) override;
    bool ChoosePresetFile(HWND owner, bool save, std::wstring& path) override;
    void OpenWebPage(const wchar_t* url) override;
};
