// What the native edit windows of text controls share: which messages can
// change a window's text (the windows compare their text after those, because
// the system's change notices go to the parent window, which the toolkit does
// not own) and reading the text.
#pragma once

#include <windows.h>

#include <string>

bool MayChangeNativeText(UINT msg);
std::wstring ReadNativeText(HWND hwnd);
