// Real key presses for another process's window, through the system's input
// queue (SendInput), and a look at the screen for the focus ring.
#pragma once

#include <windows.h>

#include <chrono>
#include <vector>

namespace keyboard_testing {

// Brings the window to the front, so that it receives the keys.
bool BringToFront(HWND window, std::chrono::milliseconds timeout);
// Presses and releases a key with the modifiers held around it.
void Press(WORD key, const std::vector<WORD>& modifiers = {});
// Alt pressed and released with nothing in between.
void PressAltAlone();

// The ring's colour (the skin's default) as the screen shows it.
constexpr COLORREF RingColour = RGB(0x4D, 0xA8, 0xFF);
// Whether the screen shows the ring around a rectangle in the window's client
// coordinates: above its top edge and left of its left edge.
bool RingAround(HWND window, const RECT& rc);
bool AwaitRing(HWND window, const RECT& rc, std::chrono::milliseconds timeout);

}  // namespace keyboard_testing
