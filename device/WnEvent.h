// An unnamed Win32 event, auto or manual reset.
#pragma once

#include "device/WnHandle.h"

class WnEvent : public WnHandle {
public:
    explicit WnEvent(bool manualReset) : manualReset_(manualReset) {}

    // Closes a handle already held, then creates the event non-signalled.
    // Returns 0 or the Win32 error.
    [[nodiscard]] DWORD Create();

    bool Set() const { return handle_ != nullptr && SetEvent(handle_) != FALSE; }
    bool Reset() const { return handle_ != nullptr && ResetEvent(handle_) != FALSE; }
    bool IsManualReset() const { return manualReset_; }

private:
    bool manualReset_;
};
