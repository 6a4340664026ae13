// Column layout; see CVerticalLayoutUI.h.
#include "toolkit/layout/CVerticalLayoutUI.h"

// Runs the shared LayOutLine pass along the vertical axis, which SetPos picks by passing true; the
// class and interface names identify the type.
LPCTSTR CVerticalLayoutUI::GetClass() const
{
    return L"VerticalLayoutUI";
}

LPVOID CVerticalLayoutUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"VerticalLayout") == 0) return static_cast<CVerticalLayoutUI*>(this);
    return CContainerUI::GetInterface(name);
}

void CVerticalLayoutUI::SetPos(RECT rc, bool needInvalidate)
{
    LayOutLine(rc, true, needInvalidate);
}
