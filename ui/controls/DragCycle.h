// The drag cycle that routing end points and nodes share: idle, pressed
// (holding the capture), dragging once the pointer has left the control with
// the button still down, and idle again at the release. It only keeps the
// state and says which notification is due; the controls send them.
#pragma once

#include <windows.h>

class DragCycle {
public:
    // Button state bits (the toolkit's pushed and captured).
    UINT GetButtonState() const { return m_buttonState; }
    bool IsCaptured() const;
    bool IsDragging() const { return m_dragging; }

    void Press();
    // A mouse move; true when "draging" is due.
    bool Move(bool inside);
    // The pointer left the control; true when "dragbegin" is due.
    bool Leave();

    struct Release {
        bool wasCaptured;  // the control should activate (if inside) and redraw
        bool dragEnded;    // "dragend" is due
    };
    Release Up();

private:
    UINT m_buttonState = 0;
    bool m_dragging = false;
};
