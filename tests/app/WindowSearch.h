// Native windows found inside another: the boxes of a system dialog, which
// nests some of them in panes of its own.
#pragma once

#include <windows.h>

namespace testing_support {

// The first descendant of parent with that control id and window class
// (compared without case), or null.
HWND FindDescendant(HWND parent, int id, const wchar_t* className);

}  // namespace testing_support
