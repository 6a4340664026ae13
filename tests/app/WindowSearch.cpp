// See WindowSearch.h.
#include "tests/app/WindowSearch.h"

#include <cwchar>

namespace testing_support {

// Walks all descendants of parent, nested ones included, passing the wanted id, class and result
// through the callback's parameter. Returning TRUE goes on to the next window; the first match is
// stored and FALSE ends the walk.
HWND FindDescendant(HWND parent, int id, const wchar_t* className)
{
    struct Search {
        int id;
        const wchar_t* className;
        HWND found;
    } search = {id, className, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            if (::GetDlgCtrlID(window) != s->id || ::_wcsicmp(name, s->className) != 0) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace testing_support
