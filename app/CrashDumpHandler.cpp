// Writing a crash dump. The filter runs on the crashing thread while others go
// on, so it keeps to its own settings and local buffers and takes no lock.
#include "app/CrashDumpHandler.h"

#include <dbghelp.h>

#include <cwchar>
#include <iterator>

#include "device/WnHandle.h"
#include "device/WnLibrary.h"

namespace {

// Installation stores a file prefix and a folder pattern in the shared settings, and only then
// registers the filter that reads them. On an unhandled exception the filter loads the dump
// function, takes the local time, expands and creates the folder, opens the file and writes the
// dump. Every step depends on the one before, so the first failure returns at once and leaves no
// dump. All paths return the same value, so success and failure look alike to the system.
constexpr unsigned SettingChars = 260;

struct CrashDumpSettings {
    wchar_t prefix[SettingChars];
    wchar_t folder[SettingChars];
    bool installed;
};

CrashDumpSettings settings{};

using MiniDumpWriteDumpFunction = BOOL(WINAPI*)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE,
                                                PMINIDUMP_EXCEPTION_INFORMATION,
                                                PMINIDUMP_USER_STREAM_INFORMATION,
                                                PMINIDUMP_CALLBACK_INFORMATION);

// Creates every level of the folder from the start; levels that exist already
// (and pieces such as a drive that cannot be created) fail harmlessly.
// False for a path without any backslash.
bool CreateFolderLevels(const wchar_t* folder)
{
    // An undefined environment variable stays unexpanded, so a bare "%TEMP%" has no backslash and
    // ends here instead of becoming a relative folder.
    if (std::wcschr(folder, L'\\') == nullptr) return false;
    wchar_t built[SettingChars + 1] = {};
    size_t length = 0;
    const wchar_t* piece = folder;
    while (*piece != L'\0') {
        const wchar_t* end = std::wcschr(piece, L'\\');
        const size_t pieceLength = end != nullptr ? static_cast<size_t>(end - piece) : std::wcslen(piece);
        // The extra 1 keeps room for the backslash added below, and >= keeps room for the
        // terminator after it.
        if (length + pieceLength + 1 >= std::size(built)) return false;
        std::wmemcpy(built + length, piece, pieceLength);
        length += pieceLength;
        built[length] = L'\0';
        // Single-letter folders are created too: "C:\T" must become a folder.
        if (pieceLength > 0) ::CreateDirectoryW(built, nullptr);
        // For "C:\Users\T" the calls get "C:", "C:\Users" and "C:\Users\T"; the last piece has no
        // backslash after it and ends the loop.
        if (end == nullptr) break;
        built[length++] = L'\\';
        built[length] = L'\0';
        piece = end + 1;
    }
    // True means only that the path was walked to its end; a folder that could not be created
    // shows up when the file is opened.
    return true;
}

}  // namespace

void InstallCrashDumpHandler()
{
    if (settings.installed) return;
    std::swprintf(settings.prefix, SettingChars, L"%ls", L"TESSALYUsbAudioMixerControlPanel");
    std::swprintf(settings.folder, SettingChars, L"%ls", L"%TEMP%");
    ::SetUnhandledExceptionFilter(CrashDumpFilter);
    settings.installed = true;
}

bool CrashDumpHandlerInstalled()
{
    return settings.installed;
}

LONG WINAPI CrashDumpFilter(EXCEPTION_POINTERS* exception)
{
    WnLibrary dbghelp;
    if (dbghelp.Load(L"DBGHELP.DLL") != 0) return EXCEPTION_CONTINUE_SEARCH;
    const auto writeDump = dbghelp.Find<MiniDumpWriteDumpFunction>("MiniDumpWriteDump");
    if (writeDump == nullptr) return EXCEPTION_CONTINUE_SEARCH;

    FILETIME utc = {};
    FILETIME local = {};
    SYSTEMTIME time = {};
    ::GetSystemTimeAsFileTime(&utc);
    if (!::FileTimeToLocalFileTime(&utc, &local) || !::FileTimeToSystemTime(&local, &time)) {
        return EXCEPTION_CONTINUE_SEARCH;
    }

    wchar_t folder[SettingChars] = {};
    const DWORD expanded = ::ExpandEnvironmentStringsW(settings.folder, folder, SettingChars);
    // A result above SettingChars is the size that would have been needed, so the buffer holds no
    // usable path.
    if (expanded == 0 || expanded > SettingChars || folder[0] == L'\0') return EXCEPTION_CONTINUE_SEARCH;
    if (!CreateFolderLevels(folder)) return EXCEPTION_CONTINUE_SEARCH;

    wchar_t file[SettingChars] = {};
    // Padding to two digits keeps the fields apart and lets names sort by time within a year:
    // month 3 gives 03.
    const int written = std::swprintf(file, SettingChars, L"%ls\\%ls_%d%02d%02d%02d%02d%02d.dmp", folder,
                                      settings.prefix, time.wYear, time.wMonth, time.wDay, time.wHour,
                                      time.wMinute, time.wSecond);
    if (written < 0) return EXCEPTION_CONTINUE_SEARCH;

    // CREATE_ALWAYS replaces an existing file, so a second dump within the same second overwrites
    // the first.
    const HANDLE created = ::CreateFileW(file, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) return EXCEPTION_CONTINUE_SEARCH;
    WnHandle dump(created);

    MINIDUMP_EXCEPTION_INFORMATION information = {};
    information.ThreadId = ::GetCurrentThreadId();
    information.ExceptionPointers = exception;
    // FALSE because the exception pointers belong to this process's own address space.
    information.ClientPointers = FALSE;
    (void)writeDump(::GetCurrentProcess(), ::GetCurrentProcessId(), dump.Get(), MiniDumpWithFullMemory,
                    &information, nullptr, nullptr);
    return EXCEPTION_CONTINUE_SEARCH;
}
