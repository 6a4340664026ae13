// The one table from skin element names to control classes. The toolkit's own
// names are in it from the start; the program registers its controls with
// RegisterControl. Names are matched exactly, with regard to case.
#pragma once

#include <windows.h>

class CControlUI;

class CControlFactory {
public:
    using CreateFunction = CControlUI* (*)();

    // Adds a name or replaces what creates it. False for an empty name or no function.
    static bool RegisterControl(LPCTSTR elementName, CreateFunction create);
    // A new control for the name, or nullptr when the name is not in the table.
    static CControlUI* CreateControl(LPCTSTR elementName);
    static bool IsRegistered(LPCTSTR elementName);
};
