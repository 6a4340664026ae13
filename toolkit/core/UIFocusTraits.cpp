// Focus attributes of skins; see UIFocusTraits.h.
#include "toolkit/core/UIFocusTraits.h"

#include <cwchar>

#include "toolkit/base/UIParse.h"

bool ParseFocusAttribute(TFocusTraits& traits, LPCTSTR name, LPCTSTR value)
{
    if (wcscmp(name, L"tabindex") == 0) {
        traits.tabIndex = ParseIntInRange(value, -1, 32767);
    } else if (wcscmp(name, L"focuspane") == 0) {
        traits.pane = ParseBool(value);
    } else if (wcscmp(name, L"menubar") == 0) {
        traits.menuBar = ParseBool(value);
    } else {
        return false;
    }
    return true;
}
