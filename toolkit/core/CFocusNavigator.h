// Keyboard focus of one window, owned by its paint manager: which controls
// take the focus and in which order, the keys that move it (Tab, Shift+Tab,
// Ctrl+Tab and F6 between panes, F10 or a lone Alt into the menu bar, with
// Left and Right there, Down or Enter opening an item and leaving the bar), where it goes when its control leaves the tree
// or a new tree replaces a focused one (its first focusable control), and the
// focus ring. A window starts without focus; the first Tab brings it in. It moves the focus only
// through CPaintManagerUI::SetFocus, so controls see the usual
// UIEVENT_KILLFOCUS and UIEVENT_SETFOCUS and notifiers "killfocus" and
// "setfocus".
//
// To observe focus changes (an accessibility layer, say), register an
// IFocusObserverUI with AddObserver: it hears of every change, by keyboard,
// mouse or program, once the new control has its UIEVENT_SETFOCUS.
//
// Focusable are visible, enabled, keyboard-enabled controls whose
// GetControlFlags() include UIFLAG_TABSTOP, inside visible, enabled parents.
// The ring appears with the first key press and goes with a mouse click.
#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/core/CFocusRing.h"

class CControlUI;
class CPaintManagerUI;
class IFocusObserverUI;

class CFocusNavigator {
public:
    explicit CFocusNavigator(CPaintManagerUI& manager);
    CFocusNavigator(const CFocusNavigator&) = delete;
    CFocusNavigator& operator=(const CFocusNavigator&) = delete;

    bool AddObserver(IFocusObserverUI* observer);
    bool RemoveObserver(IFocusObserverUI* observer);

    static bool IsFocusable(const CControlUI* control);
    // The focusable controls of the attached tree in Tab order.
    std::vector<CControlUI*> TabOrder() const;
    CControlUI* FirstFocusable() const;
    // The control Tab (forward) or Shift+Tab moves to from 'from' (which need
    // not be focusable itself; null starts at either end), wrapping around.
    CControlUI* NextInTabOrder(const CControlUI* from, bool forward) const;
    // The first focusable control of the next (or previous) pane.
    CControlUI* NextPane(const CControlUI* from, bool forward) const;
    // Moves the focus as the keys do; false when there is nowhere to go.
    bool MoveFocus(bool forward);
    bool MovePane(bool forward);
    // The menu bar: entered with F10 or a lone Alt, left again by the same
    // keys, Escape or focus leaving it.
    bool IsMenuBarActive() const { return m_menuBarActive; }
    bool EnterMenuBar();
    void LeaveMenuBar(bool restoreFocus);
    // The menu-bar item after (or before) item, wrapping around; null when item is none of them.
    CControlUI* MenuBarNeighbour(const CControlUI* item, bool forward) const;

    CFocusRing& Ring() { return m_ring; }
    const CFocusRing& Ring() const { return m_ring; }
    // The ring's width in device pixels at the window's scale.
    int RingDeviceWidth() const;
    void ShowRing(bool shown);
    // A control whose focus rectangle moved inside it (a cell cursor) calls this.
    void FocusRectChanged(const CControlUI* control);

    // --- called by the paint manager
    // Keys of the window; true when the key was a navigation key and is handled.
    bool OnKeyDown(WPARAM key);
    bool OnKeyUp(WPARAM key);
    bool OnSysKeyDown(WPARAM key);
    bool OnSysKeyUp(WPARAM key);
    void OnMouseButton();
    void FocusChanged(CControlUI* previous, CControlUI* now);
    // Before a subtree that holds the focus leaves the tree: picks the
    // control that takes the focus over once it has gone.
    void ControlLeaving(CControlUI* subtree);
    // After the focused control has gone: hands the focus to the one picked.
    void FocusLost();
    // Every control of a subtree that left the tree: nothing here points to it after.
    void ControlForgotten(const CControlUI* control);
    // A new tree replaced the old one; hadFocus: a control of the old one had the focus.
    void TreeAttached(bool hadFocus);
    void TreeLaidOut();
    void Paint(HDC hdc) const;

private:
    std::vector<CControlUI*> MenuBarItems() const;
    void InvalidateRing();
    void SendContextMenuKey();

    CPaintManagerUI& m_manager;
    CFocusRing m_ring;
    std::vector<IFocusObserverUI*> m_observers;
    CControlUI* m_successor = nullptr;
    CControlUI* m_beforeMenuBar = nullptr;
    bool m_menuBarActive = false;
    bool m_focusFirstPending = false;
    bool m_altAlone = false;
    bool m_contextKeyDown = false;
};
