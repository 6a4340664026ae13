// Selectable list; see CListUI.h.
#include "toolkit/controls/CListUI.h"

#include "toolkit/controls/CListHeaderUI.h"
#include "toolkit/core/CPaintManagerUI.h"

// Keeps a selection over the children of a vertical layout, in which an optional header takes
// child 0. Element indices are therefore child indices minus FirstElement(). Adding or removing an
// element renumbers them all and then finds the selected control again, while keys and program
// calls change the selection through SelectItem.
CListUI::CListUI() = default;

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

int CListUI::GetElementCount() const
{
    return GetCount() - FirstElement();
}

CControlUI* CListUI::GetElementAt(int index) const
{
    return index >= 0 ? GetItemAt(index + FirstElement()) : nullptr;
}

bool CListUI::AddAt(CControlUI* control, int index)
{
    if (control == nullptr) return false;
    if (control->GetInterface(L"ListHeader") != nullptr) {
        if (m_header != nullptr || !CVerticalLayoutUI::AddAt(control, 0)) return false;
        // Set only once the layout has taken the header. m_curSel stays right, because it does not
        // count the header.
        m_header = static_cast<CListHeaderUI*>(control->GetInterface(L"ListHeader"));
        return true;
    }
    // Nothing goes above the header.
    if (index < FirstElement()) index = FirstElement();
    // Holds the control, not its index, since an insertion can shift it: with element 2 selected,
    // a new element 0 makes it 3.
    CControlUI* selected = GetElementAt(m_curSel);
    if (!CVerticalLayoutUI::AddAt(control, index)) return false;
    Reindex();
    if (selected != nullptr) m_curSel = GetItemIndex(selected) - FirstElement();
    return true;
}

bool CListUI::RemoveAt(int index, bool doNotDestroy)
{
    CControlUI* removed = GetItemAt(index);
    if (removed == nullptr) return false;
    CControlUI* selected = GetElementAt(m_curSel);
    // Done before the layout's removal, which may destroy the control.
    if (auto* item = static_cast<IListItemUI*>(removed->GetInterface(L"ListItem"))) item->SetOwner(nullptr);
    if (removed == m_header) m_header = nullptr;
    if (!CVerticalLayoutUI::RemoveAt(index, doNotDestroy)) return false;
    Reindex();
    // Removing element 0 while 2 is selected gives 1. Removing the selected element gives -1
    // without passing through SelectItem.
    m_curSel = selected != nullptr && selected != removed ? GetItemIndex(selected) - FirstElement() : -1;
    return true;
}

void CListUI::RemoveAll()
{
    m_curSel = -1;
    m_header = nullptr;
    CVerticalLayoutUI::RemoveAll();
}

void CListUI::Reindex()
{
    for (int i = 0; i < GetElementCount(); ++i) AttachListItem(GetElementAt(i), this, i);
}

bool CListUI::SelectItem(int index)
{
    // An index of -1 is valid and clears the selection; GetElementAt then returns null for the new
    // element.
    if (index < -1 || index >= GetElementCount()) return false;
    if (index == m_curSel) return true;
    const int old = m_curSel;
    // Stored before MoveListSelection runs, so GetCurSel already gives the new index during that
    // call.
    m_curSel = index;
    MoveListSelection(this, GetElementAt(old), GetElementAt(index), index, old);
    return true;
}

void CListUI::DoEvent(TEventUI& event)
{
    const int count = GetElementCount();
    if (event.Type == UIEVENT_KEYDOWN && IsEnabled() && count > 0) {
        switch (event.chKey) {
        // With nothing selected (-1), both Up and Down pick element 0. At either end the index
        // stays the same and SelectItem returns early.
        case VK_UP: SelectItem(m_curSel > 0 ? m_curSel - 1 : 0); return;
        case VK_DOWN: SelectItem(m_curSel + 1 < count ? m_curSel + 1 : count - 1); return;
        case VK_HOME: SelectItem(0); return;
        case VK_END: SelectItem(count - 1); return;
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
    CVerticalLayoutUI::SetAttribute(name, value);
}

void CListUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part == 0) info.role = ROLE_SYSTEM_LIST;
}
