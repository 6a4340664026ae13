// GDI+ started for the lifetime of the object: one in the process entry, one
// in each test executable that decodes images or draws with GDI+.
#pragma once

#include <windows.h>

class CGdiPlusSession {
public:
    CGdiPlusSession();
    ~CGdiPlusSession();
    CGdiPlusSession(const CGdiPlusSession&) = delete;
    CGdiPlusSession& operator=(const CGdiPlusSession&) = delete;

    bool IsStarted() const { return token_ != 0; }

private:
    ULONG_PTR token_ = 0;
};
