// One visible page at a time; see CTabLayoutUI.h.
#include "toolkit/layout/CTabLayoutUI.h"

#include <algorithm>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/base/UIParse.h"

// Keeps one child visible by index: m_curSel names the page, and after an add, a removal or a
// selection ShowOnly sets the visibility of every child to match. Adding and removing shift
// indexes, so both methods remember the selected page by pointer and look its index up again
// afterwards.
LPCTSTR CTabLayoutUI::GetClass() const
{
    return L"TabLayoutUI";
}

LPVOID CTabLayoutUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"TabLayout") == 0) return static_cast<CTabLayoutUI*>(this);
    return CContainerUI::GetInterface(name);
}

bool CTabLayoutUI::AddAt(CControlUI* control, int index)
{
    CControlUI* selected = GetItemAt(m_curSel);
    if (!CContainerUI::AddAt(control, index)) return false;
    if (selected == nullptr) {
        // The first page is shown until another is selected.
        m_curSel = GetItemIndex(control);
    } else {
        // With page 1 selected, an insert at 0 moves that page to index 2; the lookup by pointer
        // keeps the same page shown.
        m_curSel = GetItemIndex(selected);
    }
    ShowOnly(m_curSel);
    return true;
}

bool CTabLayoutUI::RemoveAt(int index, bool doNotDestroy)
{
    CControlUI* selected = GetItemAt(m_curSel);
    CControlUI* removed = GetItemAt(index);
    if (removed == nullptr) return false;
    // ShowOnly has hidden this page unless it was selected, so a caller that keeps the control
    // gets it back visible.
    if (doNotDestroy) removed->SetVisible(true);
    if (!CContainerUI::RemoveAt(index, doNotDestroy)) return false;
    // The page that slides into the gap takes over, or the new last one: removing index 2 of 3
    // leaves a count of 2 and selects 1.
    if (selected == removed) m_curSel = GetCount() > 0 ? std::min(index, GetCount() - 1) : -1;
    else m_curSel = GetItemIndex(selected);
    ShowOnly(m_curSel);
    return true;
}

void CTabLayoutUI::RemoveAll()
{
    m_curSel = -1;
    CContainerUI::RemoveAll();
}

void CTabLayoutUI::ShowOnly(int index)
{
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == index);
    NeedUpdate();
}

bool CTabLayoutUI::SelectItem(int index)
{
    if (index < 0 || index >= GetCount()) return false;
    if (index == m_curSel) return true;
    const int old = m_curSel;
    m_curSel = index;
    ShowOnly(index);
    if (m_pManager != nullptr) {
        // The focused control may sit on the page just hidden, so the focus is dropped before
        // listeners hear of the change.
        m_pManager->SetFocus(nullptr);
        m_pManager->SendNotify(this, L"tabselect", static_cast<WPARAM>(index), static_cast<LPARAM>(old));
    }
    return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* control)
{
    return SelectItem(GetItemIndex(control));
}

void CTabLayoutUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    // Works only for pages already added, because SelectItem refuses an index at or beyond the
    // current count.
    if (wcscmp(name, L"selectedid") == 0) SelectItem(ParseInt(value));
    else CContainerUI::SetAttribute(name, value);
}
