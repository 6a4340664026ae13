// A hook that sees window messages before the paint manager handles them, or
// (as a pre-message filter) keyboard messages before they are dispatched.
// Setting handled stops the message there and the result is used.
#pragma once

#include <windows.h>

class IMessageFilterUI {
public:
    virtual LRESULT MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) = 0;

protected:
    ~IMessageFilterUI() = default;
};
