// Finding the running instance of the panel: the single-instance mutex, the
// wake-up of the first instance, and "-exitall", which asks every running
// instance to end.
#pragma once

#include <windows.h>

#include <memory>

#include "device/WnHandle.h"

namespace app {

constexpr wchar_t InstanceMutexName[] = L"MixerApp_{7923A8A9-CCB9-309C-0005-B32255451876}";

// Process exit codes besides the driver loader's status.
constexpr int ExitCodeNormal = 0;
constexpr int ExitCodeExitAllGaveUp = 100;
constexpr int ExitCodeSkinFailed = 101;
constexpr int ExitCodeWindowFailed = 102;

// How often one window that does not close is asked again, and how long apart.
constexpr unsigned ExitAllRepeats = 20;
constexpr DWORD ExitAllIntervalMs = 500;

// The running panel's main window, or null.
HWND FindRunningInstance();

// The instance mutex, claimed for as long as the caller keeps it; null when
// another instance holds it (or it cannot be created): that instance has
// then been told to show its window, and the caller ends.
std::unique_ptr<WnHandle> ClaimInstanceOrWakeFirst();

// Sends Exit to the running window until none is left (ExitCodeNormal) or the
// same window has been asked more than ExitAllRepeats times after the first
// (ExitCodeExitAllGaveUp).
int CloseAllInstances();

}  // namespace app
