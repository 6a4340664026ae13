// A program of the build started as a process of its own, with its windows
// found by process id, for the tests that meet the program as a user does.
// It runs with WINEDEBUG=err+seh, and the test fails when Wine reported a
// swallowed exception, a crash or a crash dump while it ran.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/WineFaultWatch.h"

namespace testing_support {

// The folder of the running test executable, with a trailing backslash.
std::wstring BinaryFolder();

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // A process still running is ended; then what Wine reported is checked.
    ~ChildProcess();

    // commandTail is appended to the quoted program path exactly as given
    // (the program sees it as its command line). Extra variables are set
    // for the child only.
    bool Start(const std::wstring& program, const std::wstring& commandTail,
               const std::vector<std::pair<std::wstring, std::wstring>>& environment = {},
               const std::wstring& folder = {});
    // True once the process has ended within the time; exitCode then holds its code.
    bool WaitForExit(std::chrono::milliseconds timeout, DWORD& exitCode);
    bool Running() const;
    // Until the process waits for input in its message loop.
    bool WaitForInputIdle(std::chrono::milliseconds timeout) const;
    DWORD Id() const { return id_; }
    // What Wine reported since the start (see WineFaultWatch::Faults).
    std::string Faults() const { return watch_ ? watch_->Faults() : std::string(); }
    // For a program that crashes on purpose: its faults are not checked.
    void ExpectCrash() { crashExpected_ = true; }

    // Top-level windows of the process of that class (null: any) and title (null: any).
    std::vector<HWND> Windows(const wchar_t* className, const wchar_t* title = nullptr) const;
    HWND WaitForWindow(const wchar_t* className, const wchar_t* title, std::chrono::milliseconds timeout) const;

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
    std::optional<WineFaultWatch> watch_;
    std::wstring program_;
    bool crashExpected_ = false;
};

// Waits for the condition while pumping this thread's messages.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

}  // namespace testing_support
