// The per-process change worker (see ChangeWatcher.h).
#include "simulator/ChangeWatcher.h"

#include <memory>

namespace vqt7sim {

// Everything the thread uses, owned by the thread and freed when it ends.
struct ChangeWatcher::ThreadState {
    UniqueHandle wake;
    UniqueHandle stop;
    HMODULE module = nullptr;
    Callback onWake = nullptr;
    void* context = nullptr;
};

ChangeWatcher::~ChangeWatcher() {
    // Only reached at unload (no thread: it pins the library) or at process
    // exit (the thread is gone already); waiting here could only deadlock.
}

bool ChangeWatcher::Start(UniqueHandle wakeEvent, Callback onWake, void* context) {
    if (thread_) return true;
    if (!wakeEvent) return false;
    UniqueHandle stop(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!stop) return false;
    auto state = std::make_unique<ThreadState>();
    state->wake = DuplicateEvent(wakeEvent.Get());
    state->stop = DuplicateEvent(stop.Get());
    state->onWake = onWake;
    state->context = context;
    if (!state->wake || !state->stop) return false;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&ThreadMain),
                            &state->module))
        return false;
    const HMODULE module = state->module;
    UniqueHandle thread(CreateThread(nullptr, 0, &ThreadMain, state.get(), 0, nullptr));
    if (!thread) {
        FreeLibrary(module);
        return false;
    }
    state.release();   // the thread's now
    wake_ = std::move(wakeEvent);
    stop_ = std::move(stop);
    thread_ = std::move(thread);
    return true;
}

bool ChangeWatcher::Stop(DWORD timeoutMs) {
    if (!thread_) return true;
    SetEvent(stop_.Get());
    const bool ended = WaitForSingleObject(thread_.Get(), timeoutMs) == WAIT_OBJECT_0;
    thread_.Reset();
    wake_.Reset();
    stop_.Reset();
    return ended;
}

void ChangeWatcher::Wake() const {
    if (wake_) SetEvent(wake_.Get());
}

DWORD WINAPI ChangeWatcher::ThreadMain(void* parameter) {
    std::unique_ptr<ThreadState> state(static_cast<ThreadState*>(parameter));
    const HMODULE module = state->module;
    const HANDLE handles[2] = {state->stop.Get(), state->wake.Get()};
    for (;;) {
        const DWORD result = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (result != WAIT_OBJECT_0 + 1) break;   // stopped, or the wait failed
        state->onWake(state->context);
    }
    state.reset();
    FreeLibraryAndExitThread(module, 0);
}

}  // namespace vqt7sim
