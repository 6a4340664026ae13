/*
 * Starts programs as child processes, waits on them or on a polled condition, and reads and writes
 * whole files for the package tests. A ChildProcess owns its process handle from constructor to
 * destructor, and RunToEnd keeps one just for a single run, so a program still running after a
 * minute is ended as it returns. A start that fails leaves the handle null, which WaitForExit and
 * the destructor test before they use it.
 */
#include "PackageTestSupport.h"

#include <thread>

namespace package_test {

std::wstring ExecutableFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    // The + 1 keeps the separator, so names can be appended directly: C:\build\test.exe gives
    // C:\build\.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

ChildProcess::ChildProcess(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder)
    : exe_(exe)
{
    // The child takes over this process's environment as it is created (the environment argument
    // is null), so this scope must still be alive at CreateProcessW.
    const testing_support::ChildWineDebugScope debug;
    // The quotes keep a path with spaces one argument. CreateProcessW may write into the command
    // line, hence a string of its own.
    std::wstring line = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (::CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                         &process)) {
        ::CloseHandle(process.hThread);
        process_ = process.hProcess;
        id_ = process.dwProcessId;
    }
}

ChildProcess::~ChildProcess()
{
    if (process_ == nullptr) return;
    // A zero timeout only asks whether it still runs. TerminateProcess does not wait for the end,
    // so a second wait follows it.
    if (::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(process_, 1);
        ::WaitForSingleObject(process_, 5000);
    }
    ::CloseHandle(process_);
    // The bare file name; without a separator npos + 1 wraps to 0 and the whole string is taken.
    const std::string name(exe_.begin() + static_cast<std::ptrdiff_t>(exe_.find_last_of(L"\\/") + 1), exe_.end());
    watch_.ExpectNone(name.c_str());
}

DWORD ChildProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    DWORD code = NoExitCode;
    if (process_ != nullptr && ::WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0) {
        ::GetExitCodeProcess(process_, &code);
    }
    return code;
}

DWORD RunToEnd(const std::wstring& exe, const std::wstring& arguments, const std::wstring& folder)
{
    ChildProcess process(exe, arguments, folder);
    return process.WaitForExit(std::chrono::minutes(1));
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so it runs at least once even with a zero timeout.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool ReadWholeFile(const std::wstring& path, std::vector<std::uint8_t>& bytes)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size = {};
    bool ok = ::GetFileSizeEx(file, &size) != FALSE && size.QuadPart < 0x7FFFFFFF;
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // An empty file succeeds without a read; otherwise a short read counts as a failure.
        ok = bytes.empty() || (::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                               read == bytes.size());
    }
    ::CloseHandle(file);
    return ok;
}

bool WriteWholeFile(const std::wstring& path, const std::vector<std::uint8_t>& bytes)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == bytes.size();
}

}  // namespace package_test
