// List column title; see CListHeaderItemUI.h.
#include "toolkit/controls/CListHeaderItemUI.h"

#include "toolkit/core/CControlUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIColor.h"

// Extends the button with its own notification and a thin vertical line painted after the button's
// border. The line's colour arrives through SetAttribute or SetSepColor, and 0, the initial value,
// means no line.
CListHeaderItemUI::CListHeaderItemUI() = default;

LPCTSTR CListHeaderItemUI::GetClass() const
{
    return L"ListHeaderItemUI";
}

LPVOID CListHeaderItemUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"ListHeaderItem") == 0) return static_cast<CListHeaderItemUI*>(this);
    return CButtonUI::GetInterface(name);
}

bool CListHeaderItemUI::Activate()
{
    // Calls the CControlUI version directly, so CButtonUI's own activation step does not run for a
    // title.
    if (!CControlUI::Activate()) return false;
    if (m_pManager != nullptr) m_pManager->SendNotify(this, L"headerclick");
    return true;
}

void CListHeaderItemUI::SetSepColor(DWORD color)
{
    m_sepColor = color;
    Invalidate();
}

void CListHeaderItemUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    DWORD color = 0;
    if (wcscmp(name, L"sepcolor") == 0) {
        if (ParseColorString(value, &color)) SetSepColor(color);
    } else {
        CButtonUI::SetAttribute(name, value);
    }
}

void CListHeaderItemUI::PaintBorder(HDC hdc)
{
    CButtonUI::PaintBorder(hdc);
    if (m_sepColor == 0) return;
    // One pixel inside the right edge and 3 short of top and bottom: an item of 100 by 24 at 0,0
    // gets x 99, y 3 to 21.
    const RECT line = {m_rcItem.right - 1, m_rcItem.top + 3, m_rcItem.right - 1, m_rcItem.bottom - 3};
    CRenderEngine::DrawLine(hdc, line, 1, GetAdjustColor(m_sepColor));
}
