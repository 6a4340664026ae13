// Drag state of the routing controls. A press that is released without the
// pointer having left the control ends the cycle with no notification.
#include "ui/controls/DragCycle.h"

#include "toolkit/base/UIDefine.h"

bool DragCycle::IsCaptured() const
{
    return (m_buttonState & UISTATE_CAPTURED) != 0;
}

void DragCycle::Press()
{
    m_buttonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
    m_dragging = false;
}

bool DragCycle::Move(bool inside)
{
    if (IsCaptured()) {
        if (inside) m_buttonState |= UISTATE_PUSHED;
        else m_buttonState &= ~UISTATE_PUSHED;
    }
    return m_dragging;
}

bool DragCycle::Leave()
{
    if (!IsCaptured()) return false;
    m_dragging = true;
    return true;
}

DragCycle::Release DragCycle::Up()
{
    Release release = {IsCaptured(), m_dragging};
    m_buttonState &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
    m_dragging = false;
    return release;
}
