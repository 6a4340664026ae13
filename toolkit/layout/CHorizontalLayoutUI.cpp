// Row layout; see CHorizontalLayoutUI.h.
#include "toolkit/layout/CHorizontalLayoutUI.h"

// Runs the shared LayOutLine pass along the horizontal axis, which SetPos picks by passing false;
// the class and interface names let callers identify the type.
LPCTSTR CHorizontalLayoutUI::GetClass() const
{
    return L"HorizontalLayoutUI";
}

LPVOID CHorizontalLayoutUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"HorizontalLayout") == 0) return static_cast<CHorizontalLayoutUI*>(this);
    return CContainerUI::GetInterface(name);
}

void CHorizontalLayoutUI::SetPos(RECT rc, bool needInvalidate)
{
    LayOutLine(rc, false, needInvalidate);
}
