// Selectable list; see CListUI.h.
#include "toolkit/CListUI.h"

#include "toolkit/CListHeaderUI.h"
#include "toolkit/CPaintManagerUI.h"

// Keeps the items in an inner vertical layout, m_body, with an optional header above it in the
// outer layout. Item calls such as GetCount and GetItemAt go to the body, so index 0 is the first
// item, header or not. Adding, moving or removing an item ends in Reindex, which tells the items
// their owner and position, and m_curSel is then updated to follow the selected item. Keys run
// from DoEvent to SelectItem, which notifies through the paint manager.
CListUI::CListUI() : m_body(new CVerticalLayoutUI)
{
    // Qualified on purpose: the list's own AddAt would put m_body into itself.
    CVerticalLayoutUI::AddAt(m_body, 0);
}

LPCTSTR CListUI::GetClass() const
{
    return L"ListUI";
}

LPVOID CListUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"List") == 0) return static_cast<CListUI*>(this);
    if (wcscmp(name, L"IList") == 0) return static_cast<IListOwnerUI*>(this);
    return CVerticalLayoutUI::GetInterface(name);
}

UINT CListUI::GetControlFlags() const
{
    return UIFLAG_TABSTOP;
}

CControlUI* CListUI::GetItemAt(int index) const
{
    return m_body->GetItemAt(index);
}

int CListUI::GetItemIndex(CControlUI* control) const
{
    return m_body->GetItemIndex(control);
}

bool CListUI::SetItemIndex(CControlUI* control, int index)
{
    CControlUI* selected = GetItemAt(m_curSel);
    if (!m_body->SetItemIndex(control, index)) return false;
    Reindex();
    m_curSel = selected != nullptr ? GetItemIndex(selected) : -1;
    return true;
}

int CListUI::GetCount() const
{
    return m_body->GetCount();
}

bool CListUI::Add(CControlUI* control)
{
    return AddAt(control, GetCount());
}

bool CListUI::AddAt(CControlUI* control, int index)
{
    if (control == nullptr) return false;
    if (control->GetInterface(L"ListHeader") != nullptr) {
        if (m_header != nullptr) return false;
        // The index is ignored for a header: it goes to 0 and pushes m_body down to 1.
        if (!CVerticalLayoutUI::AddAt(control, 0)) return false;
        m_header = static_cast<CListHeaderUI*>(control->GetInterface(L"ListHeader"));
        return true;
    }
    CControlUI* selected = GetItemAt(m_curSel);
    if (!m_body->AddAt(control, index)) return false;
    Reindex();
    if (selected != nullptr) m_curSel = GetItemIndex(selected);
    return true;
}

bool CListUI::Remove(CControlUI* control, bool doNotDestroy)
{
    if (control != nullptr && control == m_header) {
        m_header = nullptr;
        return CVerticalLayoutUI::Remove(control, doNotDestroy);
    }
    return RemoveAt(GetItemIndex(control), doNotDestroy);
}

bool CListUI::RemoveAt(int index, bool doNotDestroy)
{
    CControlUI* selected = GetItemAt(m_curSel);
    CControlUI* removed = GetItemAt(index);
    if (removed == nullptr) return false;
    // Must precede the removal, which may destroy the item.
    if (auto* item = static_cast<IListItemUI*>(removed->GetInterface(L"ListItem"))) item->SetOwner(nullptr);
    if (!m_body->RemoveAt(index, doNotDestroy)) return false;
    Reindex();
    // Found again by pointer: with A, B, C and C selected, removing A moves m_curSel from 2 to 1,
    // while removing C gives -1. No select notification is sent from here.
    m_curSel = selected != nullptr && selected != removed ? GetItemIndex(selected) : -1;
    return true;
}

void CListUI::RemoveAll()
{
    m_curSel = -1;
    m_body->RemoveAll();
}

void CListUI::Reindex()
{
    // Elements without the ListItem interface are told no index but still take one up: an item
    // behind such an element at 0 gets index 1.
    for (int i = 0; i < GetCount(); ++i) {
        auto* item = static_cast<IListItemUI*>(GetItemAt(i)->GetInterface(L"ListItem"));
        if (item == nullptr) continue;
        item->SetOwner(this);
        item->SetIndex(i);
    }
}

bool CListUI::SelectItem(int index)
{
    // -1 is valid and clears the selection.
    if (index < -1 || index >= GetCount()) return false;
    if (index == m_curSel) return true;
    const int old = m_curSel;
    if (CControlUI* previous = GetItemAt(old)) {
        if (auto* item = static_cast<IListItemUI*>(previous->GetInterface(L"ListItem"))) item->Select(false);
    }
    // Set before Select and SendNotify, so code they call already finds the new index in the list;
    // the old one travels in the last argument.
    m_curSel = index;
    if (CControlUI* next = GetItemAt(index)) {
        if (auto* item = static_cast<IListItemUI*>(next->GetInterface(L"ListItem"))) item->Select(true);
    }
    if (m_pManager != nullptr) {
        m_pManager->SendNotify(this, UiNotify::kItemSelect, static_cast<WPARAM>(index), static_cast<LPARAM>(old));
    }
    return true;
}

void CListUI::DoEvent(TEventUI& event)
{
    if (event.Type == UIEVENT_KEYDOWN && IsEnabled() && GetCount() > 0) {
        switch (event.chKey) {
        // The targets stay within the list: with 3 items, Down at 2 picks 2 again and SelectItem
        // returns without notifying. With nothing selected (-1), Up and Down both pick 0.
        case VK_UP: SelectItem(m_curSel > 0 ? m_curSel - 1 : 0); return;
        case VK_DOWN: SelectItem(m_curSel + 1 < GetCount() ? m_curSel + 1 : GetCount() - 1); return;
        case VK_HOME: SelectItem(0); return;
        case VK_END: SelectItem(GetCount() - 1); return;
        default: break;
        }
    }
    CVerticalLayoutUI::DoEvent(event);
}

void CListUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    if (SetListInfoAttribute(&m_info, name, value)) {
        Invalidate();
        return;
    }
    if (wcscmp(name, L"vscrollbar") == 0 || wcscmp(name, L"hscrollbar") == 0) {
        // The elements scroll, not the header.
        m_body->SetAttribute(name, value);
        return;
    }
    CVerticalLayoutUI::SetAttribute(name, value);
}
