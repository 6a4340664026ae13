// What the package tests share: programs started as their own processes,
// conditions awaited with a deadline, whole files read and written.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/WineFaultWatch.h"

namespace package_test {

// The folder of the running test executable, with a trailing backslash.
std::wstring ExecutableFolder();

// A started program; ended by force only if it still runs when this goes. It
// runs with WINEDEBUG=err+seh, and what Wine reported of a swallowed
// exception, a crash or a crash dump meanwhile fails the test.
class ChildProcess {
public:
    ChildProcess(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return process_ != nullptr; }
    DWORD Id() const { return id_; }
    // The exit code once it has ended within the time, else 0xFFFFFFFF.
    DWORD WaitForExit(std::chrono::milliseconds timeout);

private:
    testing_support::WineFaultWatch watch_;
    std::wstring exe_;
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

constexpr DWORD NoExitCode = 0xFFFFFFFF;

// Runs a program to its end (at most a minute); its exit code or NoExitCode.
DWORD RunToEnd(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder);

// Polls the condition every 50 ms until it holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

bool ReadWholeFile(const std::wstring& path, std::vector<std::uint8_t>& bytes);
bool WriteWholeFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes);

}  // namespace package_test
