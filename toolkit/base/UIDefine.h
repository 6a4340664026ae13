// Records and constants shared by every part of the toolkit: the event record a
// control receives in DoEvent, the notification record notifiers receive, event
// types (mouse events between begin and end markers), state bits, control flags
// and find flags, and the notification type names.
#pragma once

#include <windows.h>

#include "toolkit/base/CStdString.h"

class CControlUI;

enum EVENTTYPE_UI {
    UIEVENT__FIRST = 1,
    UIEVENT__KEYBEGIN,
    UIEVENT_KEYDOWN,
    UIEVENT_KEYUP,
    UIEVENT_CHAR,
    UIEVENT_SYSKEY,
    UIEVENT__KEYEND,
    UIEVENT__MOUSEBEGIN,
    UIEVENT_MOUSEMOVE,
    UIEVENT_MOUSELEAVE,
    UIEVENT_MOUSEENTER,
    UIEVENT_MOUSEHOVER,
    UIEVENT_BUTTONDOWN,
    UIEVENT_BUTTONUP,
    UIEVENT_RBUTTONDOWN,
    UIEVENT_RBUTTONUP,
    UIEVENT_DBLCLICK,
    UIEVENT_CONTEXTMENU,
    UIEVENT_SCROLLWHEEL,
    UIEVENT__MOUSEEND,
    UIEVENT_KILLFOCUS,
    UIEVENT_SETFOCUS,
    UIEVENT_WINDOWSIZE,
    UIEVENT_SETCURSOR,
    UIEVENT_TIMER,
    UIEVENT_NOTIFY,
    UIEVENT_COMMAND,
    UIEVENT__LAST,
};

inline bool IsMouseEvent(int type)
{
    return type > UIEVENT__MOUSEBEGIN && type < UIEVENT__MOUSEEND;
}

inline bool IsKeyEvent(int type)
{
    return type > UIEVENT__KEYBEGIN && type < UIEVENT__KEYEND;
}

// State bits of controls that track the pointer and the buttons.
enum : UINT {
    UISTATE_FOCUSED = 0x01,
    UISTATE_SELECTED = 0x02,
    UISTATE_DISABLED = 0x04,
    UISTATE_HOT = 0x08,
    UISTATE_PUSHED = 0x10,
    UISTATE_READONLY = 0x20,
    UISTATE_CAPTURED = 0x40,
};

// What a control asks of the paint manager (GetControlFlags).
enum : UINT {
    UIFLAG_TABSTOP = 0x01,
    UIFLAG_SETCURSOR = 0x02,
    UIFLAG_WANTRETURN = 0x04,
};

// Filters of CControlUI::FindControl.
enum : UINT {
    UIFIND_ALL = 0x00,
    UIFIND_VISIBLE = 0x01,
    UIFIND_ENABLED = 0x02,
    UIFIND_HITTEST = 0x04,
    UIFIND_TOP_FIRST = 0x08,
    UIFIND_ME_FIRST = 0x80000000,
};

// What a control receives in DoEvent. ptMouse is in client coordinates; for
// UIEVENT_SCROLLWHEEL wParam is 1 when the wheel turned towards the user and 0
// away from the user; for UIEVENT_TIMER wParam is the control's timer id.
struct TEventUI {
    int Type = 0;
    CControlUI* pSender = nullptr;
    DWORD dwTimestamp = 0;
    POINT ptMouse = {0, 0};
    wchar_t chKey = 0;
    WORD wKeyState = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// What notifiers receive from CPaintManagerUI::SendNotify.
struct TNotifyUI {
    CStdString sType;
    CControlUI* pSender = nullptr;
    DWORD dwTimestamp = 0;
    POINT ptMouse = {0, 0};
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Notification types sent by the toolkit itself.
namespace UiNotify {
inline constexpr const wchar_t* kWindowInit = L"windowinit";
inline constexpr const wchar_t* kClick = L"click";
inline constexpr const wchar_t* kTimer = L"timer";
inline constexpr const wchar_t* kSetFocus = L"setfocus";
inline constexpr const wchar_t* kKillFocus = L"killfocus";
inline constexpr const wchar_t* kMenu = L"menu";
inline constexpr const wchar_t* kReturn = L"return";
inline constexpr const wchar_t* kSelectChanged = L"selectchanged";
inline constexpr const wchar_t* kItemSelect = L"itemselect";
inline constexpr const wchar_t* kTextChanged = L"textchanged";
inline constexpr const wchar_t* kValueChanged = L"valuechanged";
}  // namespace UiNotify
