// See WineFaultWatch.h.
#include "tests/app/WineFaultWatch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace testing_support {

namespace {

// Collects signs of crashes that appear while a watch exists. The constructor notes the size of
// the log and the names of the dumps already in the temporary folder; Faults later reads the log
// from that offset, keeps the lines with one of these marks and adds the dumps that are new.
// ChildWineDebugScope sets the environment that child processes inherit, so it must exist before
// they are started.
constexpr const char* FaultMarks[] = {"ignoring exception", "Unhandled"};
constexpr wchar_t DumpPattern[] = L"*.dmp";

std::wstring LogPath()
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"VQT7_WINE_LOG", path, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, which is not below
    // MAX_PATH, so such a path is treated like an unset variable.
    return length > 0 && length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

ULONGLONG FileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // A log that does not exist yet counts as empty, so a watch begun before it is created reads
    // it from the start.
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string ReadFrom(const std::wstring& path, ULONGLONG offset)
{
    // Sharing for writing is needed because Wine processes may still hold the log open for output.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    LARGE_INTEGER at = {};
    at.QuadPart = static_cast<LONGLONG>(offset);
    std::string text;
    if (::SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) {
        char buffer[65536];
        DWORD read = 0;
        while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
    }
    ::CloseHandle(file);
    return text;
}

std::wstring TempFolder()
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    return temp;
}

std::vector<std::wstring> Dumps()
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    const HANDLE search = ::FindFirstFileW((TempFolder() + DumpPattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.emplace_back(found.cFileName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

}  // namespace

WineFaultWatch::WineFaultWatch() : log_(LogPath()), dumpsBefore_(Dumps())
{
    if (!log_.empty()) start_ = FileSize(log_);
}

std::string WineFaultWatch::Faults() const
{
    if (log_.empty()) return "VQT7_WINE_LOG is not set: run the test through the test command (tools/wine_log.sh)\n";
    std::string faults;
    const std::string text = ReadFrom(log_, start_);
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        // The last line may lack its line break; it then runs to the end of the text and is still
        // examined.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(begin, end - begin);
        for (const char* mark : FaultMarks) {
            if (line.find(mark) != std::string::npos) {
                faults += line + "\n";
                // A line that holds both marks is reported once.
                break;
            }
        }
        begin = end + 1;
    }
    for (const std::wstring& dump : Dumps()) {
        // Dumps are compared by name, so one that overwrites an older file of the same name is not
        // reported.
        if (std::find(dumpsBefore_.begin(), dumpsBefore_.end(), dump) == dumpsBefore_.end()) {
            faults += "crash dump " + Narrow(dump) + "\n";
        }
    }
    return faults;
}

void WineFaultWatch::ExpectNone(const char* what) const
{
    const std::string faults = Faults();
    if (!faults.empty()) ADD_FAILURE() << what << ": Wine reported a fault\n" << faults;
}

ChildWineDebugScope::ChildWineDebugScope()
{
    wchar_t old[256] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"WINEDEBUG", old, 256);
    had_ = length > 0 && length < 256;
    if (had_) saved_.assign(old, length);
    ::SetEnvironmentVariableW(L"WINEDEBUG", ChildWineDebug);
}

// A null value removes the variable instead of leaving it empty.
ChildWineDebugScope::~ChildWineDebugScope()
{
    ::SetEnvironmentVariableW(L"WINEDEBUG", had_ ? saved_.c_str() : nullptr);
}

}  // namespace testing_support
