// Multi-line label; see CTextUI.h.
#include "toolkit/controls/CTextUI.h"

// Sets word wrapping with top-left alignment as the starting text style, and answers to "Text"
// before asking the label class.
CTextUI::CTextUI()
{
    m_textStyle = DT_WORDBREAK | DT_TOP | DT_LEFT;
}

LPCTSTR CTextUI::GetClass() const
{
    return L"TextUI";
}

LPVOID CTextUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"Text") == 0) return static_cast<CTextUI*>(this);
    return CLabelUI::GetInterface(name);
}
