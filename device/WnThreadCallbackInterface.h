// The entry through which a new thread enters the object that started it.
#pragma once

#include <windows.h>

class WnThreadCallbackInterface {
public:
    // The result becomes the thread's exit code.
    virtual DWORD ThreadCallback() = 0;
    virtual ~WnThreadCallbackInterface() = default;
};
