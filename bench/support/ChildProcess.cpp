// Starting, finding and ending the processes the bench measures.
#include "bench/support/ChildProcess.h"

#include <vector>

namespace bench {

// Only differences between two calls mean anything, since the counter's zero point is arbitrary.
double NowMilliseconds() {
    // The frequency is fixed while the system runs, so it is queried once.
    static const LONGLONG frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Working in double keeps fractions: at 10,000,000 ticks a second, 25,000 ticks give 2.5 ms.
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency);
}

std::wstring ExecutableFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    const std::size_t slash = folder.find_last_of(L"\\/");
    // Keeping the separator lets callers append a file name directly; a path without one gives an
    // empty folder.
    folder.resize(slash == std::wstring::npos ? 0 : slash + 1);
    return folder;
}

ChildProcess::~ChildProcess() {
    if (IsRunning()) Terminate();
    // Handles are closed last because IsRunning and Terminate need process_.
    Release();
}

bool ChildProcess::Start(const std::wstring& executable, const std::wstring& arguments) {
    // An object holds one process at a time, so starting again ends the previous one.
    if (IsRunning()) Terminate();
    Release();
    std::wstring commandLine = L"\"" + executable + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    // CreateProcessW may write to its command line, so it gets a mutable, null-terminated copy.
    std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
    writable.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Taken before the call so that process creation counts towards the start-up time.
    QueryPerformanceCounter(&started_);
    if (!CreateProcessW(executable.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return false;
    process_ = info.hProcess;
    thread_ = info.hThread;
    processId_ = info.dwProcessId;
    return true;
}

bool ChildProcess::IsRunning() const {
    // A process handle is signalled once the process ends, so a zero wait that times out means it
    // is still running.
    return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

double ChildProcess::MillisecondsSinceStart() const {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - started_.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

HWND ChildProcess::FindWindowOfClass(const wchar_t* className, bool visibleOnly) const {
    struct Search {
        DWORD processId;
        const wchar_t* className;
        bool visibleOnly;
        HWND found;
    } search{processId_, className, visibleOnly, nullptr};
    // Returning TRUE moves on to the next window and FALSE stops at the first match, which also
    // makes EnumWindows itself return FALSE; the result is therefore read from search.found.
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != s->processId || (s->visibleOnly && !IsWindowVisible(window))) return TRUE;
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (lstrcmpW(name, s->className) != 0) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ChildProcess::WaitForExit(DWORD timeoutMs) {
    // With no process held there is nothing to wait for, which counts as ended.
    return process_ == nullptr || WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0;
}

void ChildProcess::Terminate() {
    if (process_ == nullptr) return;
    TerminateProcess(process_, 1);
    // TerminateProcess returns before the process is gone, so this waits up to 10 seconds; the
    // handles stay open until Release.
    WaitForSingleObject(process_, 10000);
}

void ChildProcess::Release() {
    if (thread_) CloseHandle(thread_);
    if (process_) CloseHandle(process_);
    // Cleared handles make a second Release harmless and let IsRunning report false.
    thread_ = process_ = nullptr;
    processId_ = 0;
}

}  // namespace bench
