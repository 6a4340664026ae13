// The look a list or combo box gives all its elements (font, text style and
// padding, text and background colours per state, separator line) and the
// helpers elements use to apply it. Colours of 0 mean "not set".
#pragma once

#include <windows.h>

class CPaintManagerUI;

struct TListInfoUI {
    int font = -1;
    UINT textStyle = DT_VCENTER | DT_SINGLELINE;
    RECT textPadding = {6, 0, 6, 0};
    int itemHeight = 24;
    DWORD textColor = 0;
    DWORD bkColor = 0;
    DWORD hotTextColor = 0;
    DWORD hotBkColor = 0;
    DWORD selectedTextColor = 0;
    DWORD selectedBkColor = 0;
    DWORD disabledTextColor = 0;
    DWORD disabledBkColor = 0;
    DWORD lineColor = 0;
};

// Takes the "item..." attributes of lists and combo boxes; false for other names.
bool SetListInfoAttribute(TListInfoUI* info, const wchar_t* name, const wchar_t* value);

struct TListItemState {
    bool selected;
    bool hot;
    bool enabled;
};

// The colours an element in this state is painted with (0: leave as is).
DWORD ListItemBkColor(const TListInfoUI& info, TListItemState state);
DWORD ListItemTextColor(const TListInfoUI& info, TListItemState state, const CPaintManagerUI* manager);
// Background and bottom line of an element's rectangle, clipped to rcPaint.
void PaintListItemFrame(HDC hdc, const RECT& rcItem, const RECT& rcPaint, const TListInfoUI& info,
                        TListItemState state);

class CControlUI;
class IListItemUI;
class IListOwnerUI;
struct TEventUI;

// The pointer and button behaviour every list element shares: hot while the
// pointer is over it, selected through its owner on a press ("itemclick"
// follows), "itemactivate" on a double click. True when the event was taken.
bool HandleListItemEvent(CControlUI* control, IListItemUI* item, TEventUI& event);

// Makes the element, when it is a list item, the owner's item at index.
void AttachListItem(CControlUI* element, IListOwnerUI* owner, int index);
// Moves an owner's selection from one element to another (either may be
// nullptr): marks both and sends "itemselect" from the owner, with the new
// index in wParam and the old one in lParam.
void MoveListSelection(CControlUI* owner, CControlUI* from, CControlUI* to, int index, int old);
