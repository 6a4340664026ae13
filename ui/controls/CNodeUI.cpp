// Routing node. The owner usually removes the node from its box while the
// node's own "removenode" is being handled; the toolkit disposes of it only
// after the event, and the manager is kept aside so that the "highlight"
// that follows still goes out.
#include "ui/controls/CNodeUI.h"
#include "ui/controls/AccessNames.h"

#include <algorithm>
#include <cwchar>

#include "toolkit/core/CPaintManagerUI.h"
#include "ui/controls/CNodeBoxUI.h"
#include "ui/controls/ControlNotify.h"
#include "ui/controls/LevelArithmetic.h"

namespace {
constexpr unsigned kFullLevel = 100;
}

LPCTSTR CNodeUI::GetClass() const
{
    return L"NodeUI";
}

LPVOID CNodeUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"Node") == 0) return static_cast<CNodeUI*>(this);
    return CLabelUI::GetInterface(name);
}

void CNodeUI::SetFixedWidth(int cx)
{
    m_nominalWidth = cx;
    if (cx >= 0) CLabelUI::SetFixedWidth(cx);
    // In a crowded row the new width is narrowed at once.
    if (m_pParent != nullptr) {
        auto* row = static_cast<CNodeBoxUI*>(m_pParent->GetInterface(L"NodeBox"));
        if (row != nullptr) row->FitNodes();
    }
}

void CNodeUI::ShowWidth(int cx)
{
    // Unchanged widths ask for no new layout: the row fits its nodes on every layout.
    if (cx != GetFixedWidth()) CLabelUI::SetFixedWidth(cx);
}

void CNodeUI::SetRoute(int input, int output, int group)
{
    m_input = input;
    m_output = output;
    m_group = group;
}

void CNodeUI::SetLevel(unsigned level)
{
    m_level = std::min(level, kFullLevel);
}

UINT CNodeUI::GetControlFlags() const
{
    return IsEnabled() && IsMouseEnabled() ? static_cast<UINT>(UIFLAG_TABSTOP) : 0u;
}

WPARAM CNodeUI::Crosspoint() const
{
    return static_cast<WPARAM>((m_input << 8) | m_output);
}

void CNodeUI::DoEvent(TEventUI& event)
{
    CPaintManagerUI* manager = m_pManager;
    auto send = [this, manager](LPCTSTR type, WPARAM wParam, LPARAM lParam) {
        if (manager != nullptr) manager->SendNotify(this, type, wParam, lParam);
    };
    const bool inside = ::PtInRect(&m_rcItem, event.ptMouse) != FALSE;
    // A wheel notch away from (false) or towards the user (true).
    auto trim = [&](bool down) {
        if (!controls::StepLevel(m_level, down, kFullLevel)) return;
        send(notify::kMixerChanged, Crosspoint(), m_level);
        if (m_level == 0) send(notify::kRemoveNode, Crosspoint(), m_group);
    };
    switch (event.Type) {
    case UIEVENT_KEYDOWN:
        if (!IsEnabled()) break;
        switch (event.wParam) {
        case VK_DELETE:
            send(notify::kRemoveNode, Crosspoint(), m_group);
            send(notify::kHighlight, notify::kNoCrosspoint, 0);
            return;
        case VK_ADD:
        case VK_OEM_PLUS: trim(false); return;
        case VK_SUBTRACT:
        case VK_OEM_MINUS: trim(true); return;
        default: break;
        }
        break;
    case UIEVENT_MOUSEMOVE:
        m_lastMouse = event.ptMouse;
        if (m_drag.Move(inside)) send(notify::kDragging, Crosspoint(), m_group);
        if (inside) send(notify::kHighlight, Crosspoint(), m_group);
        Invalidate();
        return;
    case UIEVENT_MOUSELEAVE:
        if (m_drag.Leave()) send(notify::kDragBegin, Crosspoint(), m_group);
        send(notify::kHighlight, notify::kNoCrosspoint, 0);
        return;
    case UIEVENT_MOUSEENTER:
        return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (inside && IsEnabled()) {
            m_drag.Press();
            if (event.Type == UIEVENT_DBLCLICK) {
                send(notify::kRemoveNode, Crosspoint(), m_group);
                send(notify::kHighlight, notify::kNoCrosspoint, 0);
            }
        }
        return;
    case UIEVENT_BUTTONUP: {
        const DragCycle::Release release = m_drag.Up();
        if (release.wasCaptured) {
            if (inside) Activate();
            Invalidate();
        }
        if (release.dragEnded) send(notify::kDragEnd, Crosspoint(), m_group);
        return;
    }
    case UIEVENT_SCROLLWHEEL:
        if (::PtInRect(&m_rcItem, m_lastMouse) && IsEnabled()) trim(event.wParam == 1);
        return;
    default:
        CLabelUI::DoEvent(event);
        return;
    }
}

void CNodeUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    info.role = ROLE_SYSTEM_LISTITEM;
    info.name = controls::NodeName(controls::SourceName(m_group, m_input), controls::DestinationName(m_output), m_level);
    info.value = controls::PercentText(m_level);
}
