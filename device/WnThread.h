// Owner of one thread handle and its id (0 when none).
#pragma once

#include "device/WnHandle.h"
#include "device/WnThreadCallbackInterface.h"

class WnThread : public WnHandle {
public:
    void Close() override;

    // Starts a thread that calls target.ThreadCallback(). Returns 0 or the
    // Win32 error (the id is then 0).
    [[nodiscard]] DWORD Create(WnThreadCallbackInterface& target, SIZE_T stackSize,
                               DWORD creationFlags);

    DWORD Id() const { return id_; }

private:
    DWORD id_ = 0;
};
