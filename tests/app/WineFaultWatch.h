// What Wine reports about the programs a test starts. The test command
// (tools/wine_log.sh) sends the standard error of every Wine process of a
// test executable to one file and names it in VQT7_WINE_LOG; a program
// started with WINEDEBUG=err+seh reports there each exception Wine swallows in
// a window procedure ("ignoring exception") and each crash ("Unhandled").
// A watch reads what was written after it began, and the crash dumps that
// appeared in the temporary folder meanwhile.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

// The debug setting for every program a test starts.
constexpr wchar_t ChildWineDebug[] = L"err+seh";

class WineFaultWatch {
public:
    WineFaultWatch();

    // The reported lines and new crash dumps since the watch began, one a
    // line; empty when there were none. Names the missing log when the test
    // did not run through the test command.
    std::string Faults() const;
    // A test failure that names the faults, if there are any.
    void ExpectNone(const char* what) const;

private:
    std::wstring log_;
    ULONGLONG start_ = 0;
    std::vector<std::wstring> dumpsBefore_;
};

// Starts the programs of this process with WINEDEBUG=err+seh while it lives.
class ChildWineDebugScope {
public:
    ChildWineDebugScope();
    ~ChildWineDebugScope();
    ChildWineDebugScope(const ChildWineDebugScope&) = delete;
    ChildWineDebugScope& operator=(const ChildWineDebugScope&) = delete;

private:
    std::wstring saved_;
    bool had_ = false;
};

}  // namespace testing_support
