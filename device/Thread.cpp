// Start, stop and join of an object's worker thread.
#include "device/Thread.h"

DWORD Thread::ThreadCallback() {
    const DWORD start = OnThreadStart();
    if (start != 0) return start;
    const DWORD result = ThreadRoutine();
    OnThreadEnd();
    return result;
}

Thread::~Thread() {
    // The routine belongs to the derived class, which must have stopped its
    // worker in its own destructor; this only keeps a forgotten one from
    // outliving the stop event.
    StopThread(INFINITE);
}

DWORD Thread::StartThread(int priority, SIZE_T stackSize, DWORD creationFlags) {
    if (worker_.IsValid()) return ERROR_ALREADY_EXISTS;
    const DWORD created = stopEvent_.Create();
    if (created != 0) return created;
    const DWORD started = worker_.Create(*this, stackSize, creationFlags);
    if (started != 0) return started;
    SetThreadPriority(worker_.Get(), priority);
    return 0;
}

DWORD Thread::StopThread(DWORD timeoutMs) {
    if (!worker_.IsValid()) return 0;
    if (!stopEvent_.Set()) return GetLastError();
    return worker_.Wait(timeoutMs);
}
