// A client of the panel's accessibility in another process, as a screen
// reader is one: objects read through oleacc, their children walked as the
// server enumerates them, and WinEvents of the program collected by an
// out-of-context hook and read back only after the callback has returned.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace access_testing {

// One counted reference to an accessible object.
class AccPtr {
public:
    AccPtr() = default;
    explicit AccPtr(IAccessible* adopted) : p_(adopted) {}
    AccPtr(const AccPtr& other) : p_(other.p_) { if (p_ != nullptr) p_->AddRef(); }
    AccPtr& operator=(AccPtr other) { std::swap(p_, other.p_); return *this; }
    ~AccPtr() { if (p_ != nullptr) p_->Release(); }
    IAccessible* get() const { return p_; }
    IAccessible* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    IAccessible* p_ = nullptr;
};

// What an object answers about itself.
struct AccInfo {
    std::wstring name;
    std::wstring value;
    std::wstring defaultAction;
    std::wstring shortcut;
    LONG role = 0;
    DWORD state = 0;
    RECT location = {0, 0, 0, 0};  // screen coordinates
    HRESULT nameResult = S_OK;
};
AccInfo Describe(const AccPtr& object);

// The client area of a window.
AccPtr FromWindow(HWND window);
std::vector<AccPtr> Children(const AccPtr& object);

// Every object below the root, depth first, with what it answered.
struct Found {
    AccPtr object;
    AccInfo info;
    int depth;
};
std::vector<Found> Walk(const AccPtr& root);
// The first object of that name and role (0: any role), or an empty pointer.
AccPtr FindNamed(const AccPtr& root, const std::wstring& name, LONG role = 0);
// Polls the window's tree until an object of that name and role shows.
AccPtr AwaitNamed(HWND window, const std::wstring& name, LONG role, std::chrono::milliseconds timeout);

// WinEvents of one process, in the order they came.
struct WinEvent {
    DWORD event;
    HWND window;
    LONG objectId;
    LONG childId;
};

class EventLog {
public:
    explicit EventLog(DWORD processId);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<WinEvent> Events() const;
    void Clear();
    // Pumps this thread's messages until an event matching the filter came.
    bool Await(const std::function<bool(const WinEvent&)>& match, std::chrono::milliseconds timeout);
    // The object an event names, read now (never inside the callback).
    static AccPtr ObjectOf(const WinEvent& event);

private:
    static void CALLBACK OnEvent(HWINEVENTHOOK hook, DWORD event, HWND window, LONG objectId, LONG childId,
                                 DWORD thread, DWORD time);
    HWINEVENTHOOK hook_ = nullptr;
};

}  // namespace access_testing
