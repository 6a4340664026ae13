// Parsing of the small value forms skins write in attributes: integers,
// "a,b,c,d" rectangles, "cx,cy" sizes, fractions and "true"/"false". Numbers
// a skin writes are limited to what their meaning allows, never trusted.
#pragma once

#include <windows.h>

// Coordinates and sizes a skin writes lie within this (in pixels, either
// sign): far beyond any screen, and small enough that sums of a few of them
// cannot overflow an int.
constexpr int kMaxSkinCoordinate = 32767;

// Leading decimal integer (optional sign); 0 when there is none.
int ParseInt(LPCTSTR text);
// The leading decimal integer limited to low..high (0, limited so, when there is none).
int ParseIntInRange(LPCTSTR text, int low, int high);
// "l,t,r,b"; missing trailing numbers are 0; each number is limited to
// ±kMaxSkinCoordinate. False for empty text.
bool ParseRect(LPCTSTR text, RECT* out);
// "cx,cy"; a missing second number is 0; both are limited to
// ±kMaxSkinCoordinate. False for empty text.
bool ParseSize(LPCTSTR text, SIZE* out);
// A decimal fraction limited to 0..1; 0 for none or not a number. end, when
// given, receives where the number ended.
double ParseFraction(LPCTSTR text, LPCTSTR* end = nullptr);
// A window size limited to what the system's screens can show (Windows'
// largest tracking size), each side at least 0.
SIZE LimitWindowSize(SIZE size);
// True exactly for "true" (any case) and "1".
bool ParseBool(LPCTSTR text);
