// A small process that installs the crash-dump handler and then, as its
// command line says, crashes on purpose ("crash") or checks that a second
// installation changes nothing ("install-twice", exit code 0 when it did not).
#include <windows.h>

#include <cwchar>

#include "app/CrashDumpHandler.h"

namespace {

LONG WINAPI MarkerFilter(EXCEPTION_POINTERS*)
{
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) return 2;
    InstallCrashDumpHandler();
    if (std::wcscmp(argv[1], L"install-twice") == 0) {
        const LPTOP_LEVEL_EXCEPTION_FILTER first = ::SetUnhandledExceptionFilter(MarkerFilter);
        InstallCrashDumpHandler();
        const LPTOP_LEVEL_EXCEPTION_FILTER after = ::SetUnhandledExceptionFilter(MarkerFilter);
        return first == CrashDumpFilter && after == MarkerFilter && CrashDumpHandlerInstalled() ? 0 : 1;
    }
    if (std::wcscmp(argv[1], L"crash") == 0) {
        ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    return 3;
}
