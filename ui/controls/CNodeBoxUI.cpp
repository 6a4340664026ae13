// Routing row with crowding: a full row of ten nodes would not fit at full
// width, so the single-digit nodes give up a quarter of theirs.
#include "ui/controls/CNodeBoxUI.h"
#include "ui/controls/AccessNames.h"

#include <cwchar>

#include "toolkit/base/UIParse.h"
#include "ui/controls/CNodeUI.h"
#include "ui/controls/NodeRowWidth.h"

namespace {

// Finds a child's node interface by its exact class name, then through GetInterface. Null and
// children of other classes give null, which FitNodes skips, though such children still count
// towards crowding.
CNodeUI* AsNode(CControlUI* control)
{
    if (control == nullptr || wcscmp(control->GetClass(), L"NodeUI") != 0) return nullptr;
    return static_cast<CNodeUI*>(control->GetInterface(L"Node"));
}

}  // namespace

LPCTSTR CNodeBoxUI::GetClass() const
{
    return L"NodeBoxUI";
}

LPVOID CNodeBoxUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"NodeBox") == 0) return static_cast<CNodeBoxUI*>(this);
    return CHorizontalLayoutUI::GetInterface(name);
}

bool CNodeBoxUI::Add(CControlUI* control)
{
    // The fit follows the base call so that GetCount already includes the new child: the eighth
    // child also narrows the nodes that were there before it.
    const bool added = CHorizontalLayoutUI::Add(control);
    FitNodes();
    return added;
}

bool CNodeBoxUI::Remove(CControlUI* control, bool doNotDestroy)
{
    const bool removed = CHorizontalLayoutUI::Remove(control, doNotDestroy);
    FitNodes();
    return removed;
}

void CNodeBoxUI::SetPos(RECT rc, bool needInvalidate)
{
    // Widths are settled before the base class lays the row out, so this pass already places the
    // children with them.
    FitNodes();
    CHorizontalLayoutUI::SetPos(rc, needInvalidate);
}

void CNodeBoxUI::FitNodes()
{
    const bool crowded = controls::IsCrowdedRow(static_cast<size_t>(GetCount()));
    for (int i = 0; i < GetCount(); ++i) {
        CNodeUI* node = AsNode(GetItemAt(i));
        if (node == nullptr) continue;
        // The shown width is worked out from the nominal one, so repeated fits do not add up: a
        // nominal 40 for input 3 in a crowded row gives 30 every time.
        const int width = controls::ShownWidth(node->GetNominalWidth(), node->GetInput(), crowded);
        // A negative nominal width can be stored, and a negative result leaves the node as it is.
        // ShowWidth is needed here because SetFixedWidth would overwrite the nominal width and
        // call FitNodes again without end.
        if (width >= 0) node->ShowWidth(width);
    }
}

void CNodeBoxUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_MOUSELEAVE:
    case UIEVENT_MOUSEENTER:
        return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (::PtInRect(&m_rcItem, event.ptMouse) && IsEnabled()) m_buttonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
        return;
    case UIEVENT_BUTTONUP:
        // Only a press that began on this enabled row counts. A release outside ends it without
        // activating.
        if ((m_buttonState & UISTATE_CAPTURED) != 0) {
            if (::PtInRect(&m_rcItem, event.ptMouse)) Activate();
            m_buttonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
            Invalidate();
        }
        return;
    default:
        CHorizontalLayoutUI::DoEvent(event);
        return;
    }
}

void CNodeBoxUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    // The row's output travels in a byte of its nodes' crosspoints.
    if (key == L"type") m_type = ParseIntInRange(value, 0, 255);
    else if (key == L"channel") m_channel = ParseIntInRange(value, 0, 255);
    else CHorizontalLayoutUI::SetAttribute(name, value);
}

void CNodeBoxUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    info.role = ROLE_SYSTEM_OUTLINEITEM;
    info.name = controls::DestinationName(m_channel);
}
