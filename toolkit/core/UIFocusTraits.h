// What a skin says about a control's place in keyboard navigation:
// "tabindex" (positive values come first, in ascending order, then 0 in tree
// order; negative leaves the control out of the Tab order), "focuspane"
// (a container that F6 and Ctrl+Tab step between) and "menubar" (an item of
// the window's menu bar, reached with F10 or a lone Alt).
#pragma once

#include <windows.h>

struct TFocusTraits {
    int tabIndex = 0;
    bool pane = false;
    bool menuBar = false;
};

// True when name is one of the attributes above; value is then taken.
bool ParseFocusAttribute(TFocusTraits& traits, LPCTSTR name, LPCTSTR value);
