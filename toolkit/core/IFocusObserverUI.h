// Told of every change of a window's focused control, after the new one has
// received UIEVENT_SETFOCUS (see CFocusNavigator::AddObserver).
#pragma once

class CControlUI;

class IFocusObserverUI {
public:
    // previous may be leaving the tree and now may be null (nothing focused);
    // neither is to be kept beyond the next change.
    virtual void OnFocusChanged(CControlUI* previous, CControlUI* now) = 0;

protected:
    ~IFocusObserverUI() = default;
};
