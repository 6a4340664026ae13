// What a control tells assistive technology about itself or about a part it
// draws (a matrix's rows and cells), and the service a window may carry for
// it. toolkit/access/ turns this into accessible objects; the controls only
// describe themselves. Roles and states are those of MSAA (ROLE_SYSTEM_*,
// STATE_SYSTEM_*).
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <memory>
#include <vector>

#include "toolkit/base/CStdString.h"

class CPaintManagerUI;

struct TAccessInfoUI {
    // 0: the control is not presented; a container's children then take its place.
    LONG role = 0;
    // Empty: the text table entry the skin names, else the text, else the tooltip.
    CStdString name;
    // Whether the control's text may serve as its name (not for an edit box,
    // whose text is its value).
    bool nameFromText = true;
    CStdString value;
    CStdString description;
    // Empty when the control has no default action.
    CStdString defaultAction;
    CStdString shortcut;
    // Added to what the access layer knows by itself (focus, availability,
    // visibility).
    DWORD states = 0;
    // A value that changes too often to announce (a meter's level): read when asked, never announced.
    bool liveValue = false;
    // Parts only: where the part is, in client coordinates.
    RECT location = {0, 0, 0, 0};
    // The parts shown inside this control or part, in order (ids > 0, unique within the control).
    std::vector<int> parts;
};

// A per-window service that lives as long as the paint manager's window.
class IWindowServiceUI {
public:
    virtual ~IWindowServiceUI() = default;
};

using WindowServiceFactory = std::unique_ptr<IWindowServiceUI> (*)(CPaintManagerUI& manager);
