// Placeholder for ActiveX elements; see CActiveXUI.h.
#include "toolkit/controls/CActiveXUI.h"

LPCTSTR CActiveXUI::GetClass() const
{
    return L"ActiveXUI";
}

LPVOID CActiveXUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"ActiveX") == 0) return static_cast<CActiveXUI*>(this);
    return CControlUI::GetInterface(name);
}
