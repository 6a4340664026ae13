// Resource location of the skins beside the executable; see SkinLocation.h.
#include "tests/skins/SkinLocation.h"

#include <windows.h>

#include <string>

#include "toolkit/core/CPaintManagerUI.h"

namespace skins {

std::wstring ExecutableFolder()
{
    // The buffer starts out zeroed, so it reads as an empty string if the call writes nothing into
    // it.
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring file(path);
    // The + 1 keeps the separator, so callers can append a name directly. A path without one gives
    // npos, which wraps to 0 and yields an empty string.
    return file.substr(0, file.find_last_of(L"\\/") + 1);
}

bool UseSkinsBesideExecutable(Source source)
{
    const std::wstring folder = ExecutableFolder();
    if (source == Source::Zip) {
        CPaintManagerUI::SetResourcePath(folder.c_str());
        return CPaintManagerUI::SetResourceZip(L"res_s.zip", false);
    }
    // Drops a zip set by an earlier call, so that the folder set next is read as plain files.
    CPaintManagerUI::SetResourceZip(nullptr, false);
    CPaintManagerUI::SetResourcePath((folder + L"res_s\\").c_str());
    return true;
}

void ForgetSkinZip()
{
    CPaintManagerUI::SetResourceZip(nullptr, false);
}

}  // namespace skins
