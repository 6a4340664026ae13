// The pointer handling that the knobs and the mixers share: hot while the
// pointer is over the control, pushed and captured from a press until the
// release, "click" on a release inside, wheel notches while the pointer is
// inside, and mouse events handed to the parent while the control's own
// mouse input is off. They take the keyboard focus; what a press, a move, a
// notch or a key does is the derived control's.
#pragma once

#include "toolkit/core/CControlUI.h"

class CPointerControlUI : public CControlUI {
public:
    bool Activate() override;
    UINT GetControlFlags() const override;
    void SetEnabled(bool enabled = true) override;
    void DoEvent(TEventUI& event) override;

    UINT GetButtonState() const { return m_buttonState; }

protected:
    CPointerControlUI() = default;

    // A left press or double-click inside the enabled control, before it
    // becomes pushed and captured.
    virtual void OnPress(POINT pt) = 0;
    // Every mouse move, once it is recorded and the pushed state follows it.
    virtual void OnPointerMoved(POINT pt, bool inside);
    // The pointer left the control.
    virtual void OnPointerLeft();
    // A wheel notch while the last mouse position is inside the enabled control.
    virtual void OnWheel(bool towardsUser) = 0;
    // A key pressed while the enabled control has the focus; true when used.
    virtual bool OnKey(WPARAM key);
    // The focus arrived or left.
    virtual void OnFocus(bool focused);

    void Notify(LPCTSTR type, WPARAM wParam, LPARAM lParam);
    bool IsCaptured() const { return (m_buttonState & UISTATE_CAPTURED) != 0; }

    UINT m_buttonState = 0;
    POINT m_lastMouse = {0, 0};
};
