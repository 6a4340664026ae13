// Kernel handle ownership and the sliced wait used when joining threads.
#include "device/WnHandle.h"

WnHandle::~WnHandle() {
    // Not the virtual Close: a derived part is gone by now.
    if (handle_ != nullptr) CloseHandle(handle_);
}

void WnHandle::Close() {
    if (handle_ != nullptr) {
        CloseHandle(handle_);
        handle_ = nullptr;
    }
}

DWORD WnHandle::Wait(DWORD timeoutMs) {
    if (handle_ == nullptr) return 0;
    DWORD result;
    if (timeoutMs == INFINITE) {
        do {
            result = WaitForSingleObject(handle_, 1000);
        } while (result == WAIT_TIMEOUT);
    } else {
        result = WaitForSingleObject(handle_, timeoutMs);
    }
    if (result != WAIT_OBJECT_0) return result;
    Close();
    return 0;
}
