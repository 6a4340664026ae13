// One program started by the bench or a test: its process and thread handles,
// the moment it was started, and its main window once it has one. Ends the
// process when destroyed if it is still running.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace bench {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts executable (a full path) with arguments; it inherits the
    // environment, so VQT7SIM_INSTANCE reaches it. False when it cannot start.
    [[nodiscard]] bool Start(const std::wstring& executable, const std::wstring& arguments = L"");

    DWORD Id() const { return processId_; }
    bool IsRunning() const;
    // Milliseconds since the call that started the process, from the
    // performance counter.
    double MillisecondsSinceStart() const;

    // The top-level window of this process with the given class name (only
    // a visible one when visibleOnly), or null.
    HWND FindWindowOfClass(const wchar_t* className, bool visibleOnly = false) const;

    // Waits for the process to end; true when it did within the time.
    bool WaitForExit(DWORD timeoutMs);
    // Ends it at once and waits for that.
    void Terminate();

private:
    void Release();

    HANDLE process_ = nullptr;
    HANDLE thread_ = nullptr;
    DWORD processId_ = 0;
    LARGE_INTEGER started_{};
};

// Milliseconds on the performance counter, for intervals.
double NowMilliseconds();

// Folder of the running executable, with a trailing backslash.
std::wstring ExecutableFolder();

}  // namespace bench
