// The system's message boxes, file dialogs and shell.
#include "ui/main/MainFrameShell.h"

#include <commdlg.h>
#include <shellapi.h>

#include "data/DataFolder.h"
#include "data/MixerStateRecord.h"

namespace {

// Pairs of caption and pattern, the list ending in an empty caption.
constexpr wchar_t PresetFilter[] = L"Text Files(*.cfqt7)\0*.cfqt7\0All Files(*.*)\0*.*\0";
constexpr wchar_t SaveTitle[] = L"Save To";

}  // namespace

int SystemShell::ShowMessage(const wchar_t* text, const wchar_t* caption, UINT flags)
{
    return ::MessageBoxW(nullptr, text, caption, flags);
}

// Both dialogs share one prepared structure and differ in title and flags. The path is written
// after a confirmed choice, so otherwise the caller's string stays as it was.
bool SystemShell::ChoosePresetFile(HWND owner, bool save, std::wstring& path)
{
    // The dialog structure keeps a bare pointer into this string, so it has to live until the
    // dialog call returns.
    const std::wstring folder = GetDataFolder();
    // Zeroed because the dialogs read this buffer first as the suggested file name; empty suggests
    // none.
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = PresetFilter;
    dialog.nFilterIndex = 0;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = PresetFileExtension;
    bool chosen = false;
    if (save) {
        dialog.lpstrTitle = SaveTitle;
        dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
        dialog.FlagsEx = OFN_EX_NOPLACESBAR;
        chosen = ::GetSaveFileNameW(&dialog) != FALSE;
    } else {
        dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
        chosen = ::GetOpenFileNameW(&dialog) != FALSE;
    }
    // A failed dialog, for instance a path too long for the buffer, also returns FALSE and ends
    // here like a cancel.
    if (!chosen) return false;
    path = file;
    return true;
}

void SystemShell::OpenWebPage(const wchar_t* url)
{
    ::ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, SW_SHOW);
}
