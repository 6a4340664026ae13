// The process-wide unhandled-exception filter: on a crash it writes a full
// memory dump of the process into the user's temporary folder, named after the
// program and the local time, and lets the system's usual crash handling go
// on. It never reports a failure of its own.
#pragma once

#include <windows.h>

// Makes CrashDumpFilter the unhandled-exception filter; a second call does nothing.
void InstallCrashDumpHandler();
bool CrashDumpHandlerInstalled();

// Always EXCEPTION_CONTINUE_SEARCH.
LONG WINAPI CrashDumpFilter(EXCEPTION_POINTERS* exception);
