// The worker each process's copy of the library runs while something is
// registered for plug-and-play or device notifications: it waits on the
// process's named wake-up event and lets the driver deliver the changes that
// other processes recorded. The thread holds a reference on the library and
// leaves through FreeLibraryAndExitThread, so the library can never be
// unmapped under it; Stop is called outside DllMain (when the last
// registration goes away), and at process exit there is nothing to stop.
//
// The thread owns copies of the events it waits on. A thread that does not
// end within Stop's time-out (its callback is held up) still finds them
// valid, sees the stop and ends on its own, whatever the watcher does next.
#pragma once

#include <windows.h>

#include "simulator/UniqueHandle.h"

namespace vqt7sim {

class ChangeWatcher {
public:
    using Callback = void (*)(void* context);
    static constexpr DWORD StopWaitMs = 10000;

    ChangeWatcher() = default;
    ~ChangeWatcher();
    ChangeWatcher(const ChangeWatcher&) = delete;
    ChangeWatcher& operator=(const ChangeWatcher&) = delete;

    // Starts the thread; it calls onWake(context) every time wakeEvent is set.
    bool Start(UniqueHandle wakeEvent, Callback onWake, void* context);
    // Tells the thread to end and waits for it at most timeoutMs; false when
    // it had not ended by then. Either way the watcher is stopped afterwards.
    bool Stop(DWORD timeoutMs = StopWaitMs);
    bool IsRunning() const { return static_cast<bool>(thread_); }
    // Sets the wake-up event, as another process would.
    void Wake() const;

private:
    struct ThreadState;
    static DWORD WINAPI ThreadMain(void* state);

    UniqueHandle wake_;
    UniqueHandle stop_;
    UniqueHandle thread_;
};

}  // namespace vqt7sim
