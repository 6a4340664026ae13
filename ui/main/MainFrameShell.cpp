// The system's message boxes, file dialogs and shell.
#include "ui/main/MainFrameShell.h"

#include <commdlg.h>
#include <shellapi.h>

#include "data/DataFolder.h"
#include "data/MixerStateRecord.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/core/ITextResolverUI.h"
#include "ui/texts/PanelTexts.h"

namespace {

// A text of the panel's table in the language the windows show (English while no window resolves texts).
std::wstring DialogText(const wchar_t* id)
{
    CStdString text = texts::Find(id, 0);
    if (const ITextResolverUI* resolver = CPaintManagerUI::GetTextResolver()) (void)resolver->ResolveText(id, text);
    return text.Str();
}

// Pairs of caption and pattern, the list ending in an empty caption.
std::wstring PresetFilter()
{
    std::wstring filter = DialogText(L"dialog.presetFiles");
    filter += L'\0';
    filter += L"*.cfqt7";
    filter += L'\0';
    filter += DialogText(L"dialog.allFiles");
    filter += L'\0';
    filter += L"*.*";
    filter += L'\0';
    return filter;   // the string's own terminator ends the list
}

}  // namespace

int SystemShell::ShowMessage(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags)
{
    return ::MessageBoxW(owner, text, caption, flags);
}

bool SystemShell::ChoosePresetFile(HWND owner, bool save, std::wstring& path)
{
    const std::wstring folder = GetDataFolder();
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    const std::wstring filter = PresetFilter();
    const std::wstring saveTitle = DialogText(L"dialog.saveTitle");
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 0;
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = PresetFileExtension;
    bool chosen = false;
    if (save) {
        dialog.lpstrTitle = saveTitle.c_str();
        // A slip of the mouse must not replace a saved preset unasked.
        dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
        dialog.FlagsEx = OFN_EX_NOPLACESBAR;
        chosen = ::GetSaveFileNameW(&dialog) != FALSE;
    } else {
        dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
        chosen = ::GetOpenFileNameW(&dialog) != FALSE;
    }
    if (!chosen) return false;
    path = file;
    return true;
}

void SystemShell::OpenWebPage(const wchar_t* url)
{
    ::ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, SW_SHOW);
}
