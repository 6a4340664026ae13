// What the system says about a window's display: its dpi and its monitor's
// work area, on every Windows version the program runs on.
#pragma once

#include <windows.h>

// The dpi of the monitor the window is on (per-monitor aware processes), else
// the system dpi; 96 when nothing can be asked.
int WnGetWindowDpi(HWND hwnd);
// The system dpi the process started with.
int WnGetSystemDpi();
// The work area of the monitor nearest the window (the primary one for nullptr).
RECT WnGetWorkArea(HWND hwnd);
