// A worker thread owned by an object: started and stopped by the owner, it
// runs the owner's ThreadRoutine until the stop event is signalled.
#pragma once

#include "device/WnManualResetEvent.h"
#include "device/WnThread.h"
#include "device/WnThreadCallbackInterface.h"

class Thread : public WnThreadCallbackInterface {
public:
    DWORD ThreadCallback() override;
    ~Thread() override;

    // 183 (ERROR_ALREADY_EXISTS) while a worker runs; otherwise 0 or the Win32 error.
    virtual DWORD StartThread(int priority, SIZE_T stackSize, DWORD creationFlags);
    // Signals the stop event and waits for the worker (-1: without limit).
    virtual DWORD StopThread(DWORD timeoutMs);

    bool IsThreadRunning() const { return worker_.IsValid(); }
    DWORD ThreadId() const { return worker_.Id(); }

protected:
    // A non-zero result ends the thread at once with that exit code.
    virtual DWORD OnThreadStart() { return 0; }
    virtual DWORD ThreadRoutine() = 0;
    virtual void OnThreadEnd() {}

    const WnManualResetEvent& StopEvent() const { return stopEvent_; }

    WnManualResetEvent stopEvent_;
    WnThread worker_;
};
