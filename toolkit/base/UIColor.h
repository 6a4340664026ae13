// Colour values as skins write them: hexadecimal ARGB text, and the step down
// to GDI's alpha-less COLORREF.
#pragma once

#include <windows.h>

// Hexadecimal ARGB with at most one leading '#'. Returns false for empty or
// invalid text and leaves *argb untouched.
[[nodiscard]] bool ParseColorString(const wchar_t* text, DWORD* argb);

// GDI colour (0x00BBGGRR); the alpha byte is dropped.
COLORREF ArgbToColorRef(DWORD argb);
