// Menu button: focus follows the pointer; everything else is the button's.
#include "ui/controls/CMenuButtonUI.h"

#include <cwchar>

// An enabled button turns hot, takes the focus and repaints when the pointer enters, and drops the
// hot mark when it leaves; the event then goes on to the base button.
LPCTSTR CMenuButtonUI::GetClass() const
{
    return L"MenuButtonUI";
}

LPVOID CMenuButtonUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"MenuButton") == 0) return static_cast<CMenuButtonUI*>(this);
    return CButtonUI::GetInterface(name);
}

void CMenuButtonUI::DoEvent(TEventUI& event)
{
    if (event.Type == UIEVENT_MOUSEENTER && IsEnabled()) {
        m_buttonState |= UISTATE_HOT;
        SetFocus();
        Invalidate();
    } else if (event.Type == UIEVENT_MOUSELEAVE && IsEnabled()) {
        m_buttonState &= ~UISTATE_HOT;
        Invalidate();
    }
    CButtonUI::DoEvent(event);
}

void CMenuButtonUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    // The base answers first, so that for part 0 the role and action below replace its own and the
    // popup state is added.
    CButtonUI::GetAccessInfo(part, info);
    if (part != 0) return;
    info.role = ROLE_SYSTEM_BUTTONMENU;
    info.defaultAction = L"Open";
    info.states |= STATE_SYSTEM_HASPOPUP;
}
