// Thread creation: the new thread enters its owner through the callback interface.
#include "device/WnThread.h"

namespace {

DWORD WINAPI ThreadEntry(LPVOID target) {
    return static_cast<WnThreadCallbackInterface*>(target)->ThreadCallback();
}

}  // namespace

void WnThread::Close() {
    WnHandle::Close();
    id_ = 0;
}

DWORD WnThread::Create(WnThreadCallbackInterface& target, SIZE_T stackSize, DWORD creationFlags) {
    Close();
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, stackSize, ThreadEntry, &target, creationFlags, &id);
    if (thread == nullptr) return GetLastError();
    handle_ = thread;
    id_ = id;
    return 0;
}
