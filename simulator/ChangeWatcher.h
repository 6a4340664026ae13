// The worker each process's copy of the library runs while something is
// registered for plug-and-play or device notifications: it waits on the
// process's named wake-up event and lets the driver deliver the changes that
// other processes recorded. The thread holds a reference on the library and
// leaves through FreeLibraryAndExitThread, so the library can never be
// unmapped under it; Stop is called outside DllMain (when the last
// registration goes away), and at process exit there is nothing to stop.
#pragma once

#include <windows.h>

#include "simulator/UniqueHandle.h"

namespace vqt7sim {

class ChangeWatcher {
public:
    using Callback = void (*)(void* context);

    ChangeWatcher() = default;
    ~ChangeWatcher();
    ChangeWatcher(const ChangeWatcher&) = delete;
    ChangeWatcher& operator=(const ChangeWatcher&) = delete;

    // Starts the thread; it calls onWake(context) every time wakeEvent is set.
    bool Start(UniqueHandle wakeEvent, Callback onWake, void* context);
    // Ends the thread and waits for it (at most a few seconds).
    void Stop();
    bool IsRunning() const { return static_cast<bool>(thread_); }

private:
    static DWORD WINAPI ThreadMain(void* self);

    UniqueHandle wake_;
    UniqueHandle stop_;
    UniqueHandle thread_;
    HMODULE module_ = nullptr;
    Callback onWake_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace vqt7sim
