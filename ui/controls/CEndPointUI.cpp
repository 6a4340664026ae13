// Routing source terminal. A drag starts when the pointer leaves the
// terminal with the button still down; the toolkit keeps sending mouse moves
// to it while it holds the capture, so "draging" follows the pointer
// anywhere until the release.
#include "ui/controls/CEndPointUI.h"
#include "ui/controls/AccessNames.h"

#include <algorithm>
#include <cwchar>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIParse.h"
#include "ui/controls/ControlNotify.h"

LPCTSTR CEndPointUI::GetClass() const
{
    return L"EndPointUI";
}

LPVOID CEndPointUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"EndPoint") == 0) return static_cast<CEndPointUI*>(this);
    return CLabelUI::GetInterface(name);
}

UINT CEndPointUI::GetControlFlags() const
{
    return IsEnabled() && IsMouseEnabled() ? static_cast<UINT>(UIFLAG_TABSTOP) : 0u;
}

void CEndPointUI::SetHighlight(bool on)
{
    m_highlighted = on;
    Invalidate();
}

void CEndPointUI::Notify(LPCTSTR type)
{
    if (m_pManager != nullptr) m_pManager->SendNotify(this, type, static_cast<WPARAM>(m_group), m_channel);
}

void CEndPointUI::NotifyKey(LPCTSTR type, WPARAM wParam)
{
    if (m_pManager != nullptr) m_pManager->SendNotify(this, type, wParam, m_channel);
}

bool CEndPointUI::OnKey(WPARAM key)
{
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (!m_carried) {
        if (key != VK_RETURN && key != VK_SPACE) return false;
        m_carried = true;
        NotifyKey(notify::kKeyDragBegin, 0);
        return true;
    }
    switch (key) {
    case VK_UP:
    case VK_DOWN: NotifyKey(notify::kKeyDragMove, key == VK_DOWN ? 1 : 0); return true;
    case VK_RETURN:
        m_carried = false;
        NotifyKey(notify::kKeyDrop, shift ? 1 : 0);
        return true;
    case VK_ESCAPE:
        m_carried = false;
        NotifyKey(notify::kKeyDragCancel, 0);
        return true;
    default: return false;
    }
}

void CEndPointUI::DoEvent(TEventUI& event)
{
    const bool inside = ::PtInRect(&m_rcItem, event.ptMouse) != FALSE;
    switch (event.Type) {
    case UIEVENT_KEYDOWN:
        if (IsEnabled() && OnKey(event.wParam)) return;
        break;
    case UIEVENT_KILLFOCUS:
        // Focus going elsewhere puts a carried source back.
        if (m_carried) {
            m_carried = false;
            NotifyKey(notify::kKeyDragCancel, 0);
        }
        break;
    case UIEVENT_MOUSEMOVE:
        if (m_drag.Move(inside)) Notify(notify::kDragging);
        Invalidate();
        return;
    case UIEVENT_MOUSELEAVE:
        if (m_drag.Leave()) Notify(notify::kDragBegin);
        return;
    case UIEVENT_MOUSEENTER:
        return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (inside && IsEnabled()) m_drag.Press();
        return;
    case UIEVENT_BUTTONUP: {
        const DragCycle::Release release = m_drag.Up();
        if (release.wasCaptured) {
            if (inside) Activate();
            Invalidate();
        }
        if (release.dragEnded) Notify(notify::kDragEnd);
        return;
    }
    default:
        CLabelUI::DoEvent(event);
        return;
    }
}

void CEndPointUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    // Both travel in a byte of the crosspoint the panel makes of them.
    if (key == L"group") m_group = ParseIntInRange(value, 0, 255);
    else if (key == L"channel") m_channel = ParseIntInRange(value, 0, 255);
    else CLabelUI::SetAttribute(name, value);
}

void CEndPointUI::PaintBorder(HDC hdc)
{
    if (!m_highlighted) {
        CLabelUI::PaintBorder(hdc);
        return;
    }
    if (m_borderSize <= 0) return;
    const DWORD white = GetAdjustColor(0xFFFFFFFF);
    const CDpiScale& scale = GetScale();
    const int size = std::max(1, scale.Scale(m_borderSize));
    const SIZE round = scale.Scale(m_borderRound);
    if (round.cx > 0 || round.cy > 0)
        CRenderEngine::DrawRoundRect(hdc, m_rcItem, size, round.cx, round.cy, white);
    else
        CRenderEngine::DrawRect(hdc, m_rcItem, size, white);
}

void CEndPointUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    info.role = ROLE_SYSTEM_LISTITEM;
    info.name = controls::SourceName(m_group, m_channel);
}
