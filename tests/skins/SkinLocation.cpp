// Resource location of the skins beside the executable; see SkinLocation.h.
#include "tests/skins/SkinLocation.h"

#include <windows.h>

#include <string>

#include "toolkit/core/CPaintManagerUI.h"

namespace skins {

bool UseSkinsBesideExecutable(Source source)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // The last separator is kept: in C:\app\x.exe it sits at index 6, so seven characters remain.
    // Without a separator, npos + 1 wraps to 0 and the folder is empty.
    folder = folder.substr(0, folder.find_last_of(L"\\/") + 1);
    if (source == Source::Zip) {
        CPaintManagerUI::SetResourcePath(folder.c_str());
        return CPaintManagerUI::SetResourceZip(L"res_s.zip", false);
    }
    // Drops a zip set by an earlier call before the folder takes over.
    CPaintManagerUI::SetResourceZip(nullptr, false);
    CPaintManagerUI::SetResourcePath((folder + L"res_s\\").c_str());
    return true;
}

void ForgetSkinZip()
{
    CPaintManagerUI::SetResourceZip(nullptr, false);
}

}  // namespace skins
