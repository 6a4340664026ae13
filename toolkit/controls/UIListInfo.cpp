// Shared look of list elements; see UIListInfo.h.
#include "toolkit/controls/UIListInfo.h"

#include <cwchar>

#include "toolkit/core/CControlUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/controls/IListUI.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"

// Gives lists and combo boxes one look and one behaviour for their elements. Skin attributes are
// stored in the owner's TListInfoUI, from which the colour functions choose by element state, with
// 0 passing the choice on to a fallback. HandleListItemEvent turns a press into a SelectItem call
// on the owner. MoveListSelection marks the elements concerned and sends the notification from the
// owner.
bool SetListInfoAttribute(TListInfoUI* info, const wchar_t* name, const wchar_t* value)
{
    struct TColorName {
        const wchar_t* name;
        DWORD TListInfoUI::*field;
    };
    // Each row ties an attribute name to a member of TListInfoUI, so another colour attribute
    // needs only a row here and its field.
    static const TColorName colors[] = {
        {L"itemtextcolor", &TListInfoUI::textColor},
        {L"itembkcolor", &TListInfoUI::bkColor},
        {L"itemhottextcolor", &TListInfoUI::hotTextColor},
        {L"itemhotbkcolor", &TListInfoUI::hotBkColor},
        {L"itemselectedtextcolor", &TListInfoUI::selectedTextColor},
        {L"itemselectedbkcolor", &TListInfoUI::selectedBkColor},
        {L"itemdisabledtextcolor", &TListInfoUI::disabledTextColor},
        {L"itemdisabledbkcolor", &TListInfoUI::disabledBkColor},
        {L"itemlinecolor", &TListInfoUI::lineColor},
    };
    for (const TColorName& color : colors) {
        if (wcscmp(name, color.name) != 0) continue;
        DWORD argb = 0;
        // An unreadable colour leaves the field as it was, but the attribute still counts as taken
        // because its name matched.
        if (ParseColorString(value, &argb)) info->*color.field = argb;
        return true;
    }
    if (wcscmp(name, L"itemfont") == 0) {
        info->font = ParseInt(value);
    } else if (wcscmp(name, L"itemtextpadding") == 0) {
        RECT rc = {};
        if (ParseRect(value, &rc)) info->textPadding = rc;
    } else if (wcscmp(name, L"itemheight") == 0) {
        const int height = ParseIntInRange(value, 0, kMaxSkinCoordinate);
        // A height of 0 is ignored and the previous height stays.
        if (height > 0) info->itemHeight = height;
    } else if (wcscmp(name, L"itemalign") == 0) {
        // The old alignment is cleared first, since the flags would otherwise add up. DT_LEFT is
        // 0, so a value with neither "center" nor "right" in it means left.
        info->textStyle &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
        if (wcsstr(value, L"center") != nullptr) info->textStyle |= DT_CENTER;
        else if (wcsstr(value, L"right") != nullptr) info->textStyle |= DT_RIGHT;
    } else if (wcscmp(name, L"itemendellipsis") == 0) {
        if (ParseBool(value)) info->textStyle |= DT_END_ELLIPSIS;
        else info->textStyle &= ~DT_END_ELLIPSIS;
    } else {
        return false;
    }
    return true;
}

DWORD ListItemBkColor(const TListInfoUI& info, TListItemState state)
{
    // Disabled beats selected, and selected beats hot, but a state whose colour is 0 falls through
    // to the next. A disabled, selected element with no disabled colour thus gets the selected
    // background.
    if (!state.enabled && info.disabledBkColor != 0) return info.disabledBkColor;
    if (state.selected && info.selectedBkColor != 0) return info.selectedBkColor;
    if (state.hot && info.hotBkColor != 0) return info.hotBkColor;
    return info.bkColor;
}

DWORD ListItemTextColor(const TListInfoUI& info, TListItemState state, const CPaintManagerUI* manager)
{
    DWORD color = info.textColor;
    // Unlike the background, a disabled element never takes the selected or hot text colour; if
    // its own is 0, the manager's disabled default is used below.
    if (!state.enabled) color = info.disabledTextColor;
    else if (state.selected && info.selectedTextColor != 0) color = info.selectedTextColor;
    else if (state.hot && info.hotTextColor != 0) color = info.hotTextColor;
    // Without a manager an unset colour is returned as 0.
    if (color == 0 && manager != nullptr) {
        color = state.enabled ? manager->GetDefaultFontColor() : manager->GetDefaultDisabledColor();
    }
    return color;
}

void PaintListItemFrame(HDC hdc, const RECT& rcItem, const RECT& rcPaint, const TListInfoUI& info,
                        TListItemState state)
{
    const DWORD bk = ListItemBkColor(info, state);
    RECT visible;
    if (bk != 0 && ::IntersectRect(&visible, &rcItem, &rcPaint)) CRenderEngine::DrawColor(hdc, visible, bk);
    if (info.lineColor != 0) {
        // The bottom edge is exclusive, so an element from 0 to 24 has its line at 23, inside its
        // own rectangle.
        const RECT line = {rcItem.left, rcItem.bottom - 1, rcItem.right, rcItem.bottom - 1};
        CRenderEngine::DrawLine(hdc, line, 1, info.lineColor);
    }
}

bool HandleListItemEvent(CControlUI* control, IListItemUI* item, TEventUI& event)
{
    CPaintManagerUI* manager = control->GetManager();
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_RBUTTONDOWN:
        // A press on a disabled element is swallowed: it neither selects nor notifies.
        if (!control->IsEnabled()) return true;
        // Selecting comes before "itemclick", so a handler of the click finds the owner's
        // selection already updated.
        if (item->GetOwner() != nullptr) item->GetOwner()->SelectItem(item->GetIndex());
        if (manager != nullptr) manager->SendNotify(control, L"itemclick", static_cast<WPARAM>(item->GetIndex()));
        return true;
    case UIEVENT_DBLCLICK:
        // The double click does not select by itself; the press before it has done so.
        if (control->IsEnabled() && manager != nullptr) {
            manager->SendNotify(control, L"itemactivate", static_cast<WPARAM>(item->GetIndex()));
        }
        return true;
    case UIEVENT_BUTTONUP:
    case UIEVENT_RBUTTONUP:
        return true;
    case UIEVENT_MOUSEENTER:
        if (control->IsEnabled()) item->SetHot(true);
        return true;
    case UIEVENT_MOUSELEAVE:
        // Unlike entering, leaving is not tied to the enabled state, so an element disabled while
        // hot still loses its highlight.
        item->SetHot(false);
        return true;
    default:
        return false;
    }
}

void AttachListItem(CControlUI* element, IListOwnerUI* owner, int index)
{
    // The pointer passes through a void pointer, so GetInterface must return exactly an
    // IListItemUI pointer for "ListItem". Null elements and elements that are no list items are
    // skipped.
    auto* item = element != nullptr ? static_cast<IListItemUI*>(element->GetInterface(L"ListItem")) : nullptr;
    if (item == nullptr) return;
    item->SetOwner(owner);
    item->SetIndex(index);
}

void MoveListSelection(CControlUI* owner, CControlUI* from, CControlUI* to, int index, int old)
{
    for (CControlUI* element : {from, to}) {
        auto* item = element != nullptr ? static_cast<IListItemUI*>(element->GetInterface(L"ListItem")) : nullptr;
        // Only the target ends up selected. If from and to are the same element, it is marked
        // selected twice and stays so; if to is null, from is just deselected.
        if (item != nullptr) item->Select(element == to);
    }
    owner->Invalidate();
    if (CPaintManagerUI* manager = owner->GetManager()) {
        // Sent last, when both elements carry their new marks. An index of -1 for no selection
        // arrives as a large unsigned wParam, so the receiver must cast it back to int.
        manager->SendNotify(owner, UiNotify::kItemSelect, static_cast<WPARAM>(index), static_cast<LPARAM>(old));
    }
}
