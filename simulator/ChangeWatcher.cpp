// The per-process change worker (see ChangeWatcher.h).
#include "simulator/ChangeWatcher.h"

namespace vqt7sim {

namespace {
constexpr DWORD StopWaitMs = 10000;
}

ChangeWatcher::~ChangeWatcher() {
    // Only reached at unload (no thread: it pins the library) or at process
    // exit (the thread is gone already); waiting here could only deadlock.
}

bool ChangeWatcher::Start(UniqueHandle wakeEvent, Callback onWake, void* context) {
    if (thread_) return true;
    stop_.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!stop_ || !wakeEvent) return false;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&ThreadMain), &module_))
        return false;
    wake_ = std::move(wakeEvent);
    onWake_ = onWake;
    context_ = context;
    thread_.Reset(CreateThread(nullptr, 0, &ThreadMain, this, 0, nullptr));
    if (!thread_) {
        FreeLibrary(module_);
        module_ = nullptr;
        return false;
    }
    return true;
}

void ChangeWatcher::Stop() {
    if (!thread_) return;
    SetEvent(stop_.Get());
    WaitForSingleObject(thread_.Get(), StopWaitMs);
    thread_.Reset();
    wake_.Reset();
    stop_.Reset();
    module_ = nullptr;
}

DWORD WINAPI ChangeWatcher::ThreadMain(void* self) {
    auto* watcher = static_cast<ChangeWatcher*>(self);
    HMODULE module = watcher->module_;
    HANDLE handles[2] = {watcher->stop_.Get(), watcher->wake_.Get()};
    for (;;) {
        DWORD result = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (result == WAIT_OBJECT_0 + 1) {
            watcher->onWake_(watcher->context_);
        } else {
            break;   // stopped, or the handles are gone
        }
    }
    FreeLibraryAndExitThread(module, 0);
}

}  // namespace vqt7sim
