// Owner of one kernel handle (null when none): closes it when destroyed.
#pragma once

#include <windows.h>

class WnHandle {
public:
    WnHandle() = default;
    explicit WnHandle(HANDLE handle) : handle_(handle) {}
    WnHandle(const WnHandle&) = delete;
    WnHandle& operator=(const WnHandle&) = delete;
    virtual ~WnHandle();

    virtual void Close();

    // Meant for threads: waits for the handle to be signalled and then closes it.
    // -1 waits without limit, in slices of 1000 ms. Returns 0 when signalled
    // (and with no handle), otherwise the wait result (258 after a time-out).
    DWORD Wait(DWORD timeoutMs);

    HANDLE Get() const { return handle_; }
    bool IsValid() const { return handle_ != nullptr; }

protected:
    HANDLE handle_ = nullptr;
};
