// Parsing of the small value forms skins write in attributes: integers,
// "a,b,c,d" rectangles, "cx,cy" sizes and "true"/"false".
#pragma once

#include <windows.h>

// Leading decimal integer (optional sign); 0 when there is none.
int ParseInt(LPCTSTR text);
// "l,t,r,b"; missing trailing numbers are 0. False for empty text.
bool ParseRect(LPCTSTR text, RECT* out);
// "cx,cy"; a missing second number is 0. False for empty text.
bool ParseSize(LPCTSTR text, SIZE* out);
// True exactly for "true" (any case) and "1".
bool ParseBool(LPCTSTR text);
