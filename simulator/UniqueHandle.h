// Owns one kernel handle and closes it; for handles whose "none" value is
// null (events, mutexes, threads, mappings). Files use INVALID_HANDLE_VALUE
// for none, which Reset also treats as none. Also the duplication of events.
#pragma once

#include <windows.h>
#include <utility>

namespace vqt7sim {

class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    HANDLE Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    void Reset(HANDLE handle = nullptr) {
        if (*this) CloseHandle(handle_);
        handle_ = handle;
    }
    HANDLE Release() { return std::exchange(handle_, nullptr); }

private:
    HANDLE handle_ = nullptr;
};

// A second handle of this process on an event, with the rights to set and
// wait on it; none when the handle is not one or lacks those rights.
inline UniqueHandle DuplicateEvent(HANDLE event) {
    HANDLE copy = nullptr;
    if (!event || !DuplicateHandle(GetCurrentProcess(), event, GetCurrentProcess(), &copy,
                                   EVENT_MODIFY_STATE | SYNCHRONIZE, FALSE, 0))
        return UniqueHandle();
    return UniqueHandle(copy);
}

}  // namespace vqt7sim
