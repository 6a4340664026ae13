// See ChildProcess.h.
#include "tests/app/ChildProcess.h"

#include <functional>

namespace testing_support {

std::wstring BinaryFolder()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // The separator is kept: in C:\b\t.exe the last backslash is at index 4, so five characters
    // remain. Without any separator, npos + 1 wraps to 0 and the result is empty.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

ChildProcess::~ChildProcess()
{
    // After a failed Start there is no process to end, and the faults are not checked either.
    if (process_ == nullptr) return;
    // TerminateProcess only initiates the end, so the wait of at most five seconds lets the
    // process finish before its faults are judged.
    if (Running()) {
        ::TerminateProcess(process_, 1);
        ::WaitForSingleObject(process_, 5000);
    }
    ::CloseHandle(process_);
    if (watch_ && !crashExpected_) {
        const std::string program(program_.begin(), program_.end());
        watch_->ExpectNone(program.substr(program.find_last_of("\\/") + 1).c_str());
    }
}

bool ChildProcess::Start(const std::wstring& program, const std::wstring& commandTail,
                         const std::vector<std::pair<std::wstring, std::wstring>>& environment,
                         const std::wstring& folder)
{
    std::wstring commandLine = L"\"" + program + L"\"";
    if (!commandTail.empty()) commandLine += L" " + commandTail;

    // The child's block: this process's variables with the extra ones set over them.
    std::vector<std::pair<std::wstring, std::wstring>> variables = {{L"WINEDEBUG", ChildWineDebug}};
    variables.insert(variables.end(), environment.begin(), environment.end());
    // Filled in the order of setting and restored in reverse: if the caller passes WINEDEBUG too,
    // the second entry holds ChildWineDebug and the first the earlier value, which must be written
    // back last.
    std::vector<std::pair<std::wstring, std::wstring>> saved;
    for (const auto& [name, value] : variables) {
        wchar_t old[4096] = {};
        const DWORD length = ::GetEnvironmentVariableW(name.c_str(), old, 4096);
        // A lone NUL, which no variable's value can contain, marks a length of 0; restoring turns
        // it into a null pointer, which deletes the variable.
        saved.emplace_back(name, length > 0 ? std::wstring(old, length) : std::wstring(1, L'\0'));
        ::SetEnvironmentVariableW(name.c_str(), value.c_str());
    }
    watch_.emplace();
    program_ = program;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // CreateProcessW may write to the command line, hence the mutable buffer. With a null
    // environment the child inherits this process's variables, so the call must come between
    // setting and restoring them.
    const BOOL started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                                          CREATE_UNICODE_ENVIRONMENT, nullptr,
                                          folder.empty() ? nullptr : folder.c_str(), &startup, &info);
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        const auto& [name, value] = *it;
        ::SetEnvironmentVariableW(name.c_str(), value == std::wstring(1, L'\0') ? nullptr : value.c_str());
    }
    if (!started) return false;
    ::CloseHandle(info.hThread);
    // The open handle keeps the system from reusing the id, which the window search relies on.
    process_ = info.hProcess;
    id_ = info.dwProcessId;
    return true;
}

bool ChildProcess::WaitForExit(std::chrono::milliseconds timeout, DWORD& exitCode)
{
    if (process_ == nullptr) return false;
    // Polling through WaitUntil keeps this thread's messages flowing; on a timeout exitCode stays
    // untouched.
    if (!WaitUntil([this] { return !Running(); }, timeout)) return false;
    return ::GetExitCodeProcess(process_, &exitCode) != FALSE;
}

bool ChildProcess::Running() const
{
    // A zero wait only asks: WAIT_TIMEOUT means the process has not ended.
    return process_ != nullptr && ::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

bool ChildProcess::WaitForInputIdle(std::chrono::milliseconds timeout) const
{
    // Blocks without pumping messages, unlike WaitUntil; a timeout and a failed wait both give
    // false.
    return process_ != nullptr && ::WaitForInputIdle(process_, static_cast<DWORD>(timeout.count())) == 0;
}

std::vector<HWND> ChildProcess::Windows(const wchar_t* className, const wchar_t* title) const
{
    struct Search {
        DWORD id;
        const wchar_t* className;
        const wchar_t* title;
        std::vector<HWND> found;
    } search{id_, className, title, {}};
    ::EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner != s->id) return TRUE;
            wchar_t text[256] = {};
            if (s->className != nullptr) {
                ::GetClassNameW(window, text, 256);
                if (wcscmp(text, s->className) != 0) return TRUE;
            }
            if (s->title != nullptr) {
                ::GetWindowTextW(window, text, 256);
                if (wcscmp(text, s->title) != 0) return TRUE;
            }
            s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND ChildProcess::WaitForWindow(const wchar_t* className, const wchar_t* title,
                                 std::chrono::milliseconds timeout) const
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            const std::vector<HWND> windows = Windows(className, title);
            found = windows.empty() ? nullptr : windows.front();
            // An ended process opens no more windows, so the wait stops early and null is
            // returned.
            return found != nullptr || !Running();
        },
        timeout);
    return found;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so it runs once even with a zero timeout. With 25
    // ms and no messages, the tests fall near 0, 10, 20 and 30 ms, and the last one gives up.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

}  // namespace testing_support
