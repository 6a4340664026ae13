// Notification types the panel's controls send besides the toolkit's own,
// and the word parameter that means "no crosspoint".
#pragma once

#include <windows.h>

namespace notify {

inline constexpr const wchar_t* kDragBegin = L"dragbegin";
inline constexpr const wchar_t* kDragging = L"draging";
inline constexpr const wchar_t* kDragEnd = L"dragend";
inline constexpr const wchar_t* kHighlight = L"highlight";
inline constexpr const wchar_t* kRemoveNode = L"removenode";
inline constexpr const wchar_t* kMixerChanged = L"mixerchanged";
// A source end point carried by keyboard: picked up, moved a row down
// (wParam 1) or up (0), dropped (wParam 1 for a stereo pair) or put back.
inline constexpr const wchar_t* kKeyDragBegin = L"keydragbegin";
inline constexpr const wchar_t* kKeyDragMove = L"keydragmove";
inline constexpr const wchar_t* kKeyDrop = L"keydrop";
inline constexpr const wchar_t* kKeyDragCancel = L"keydragcancel";

// The "highlight" word parameter when nothing is pointed at.
inline constexpr WPARAM kNoCrosspoint = 0xFFFF;

}  // namespace notify
