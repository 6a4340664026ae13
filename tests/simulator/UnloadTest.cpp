// Loading and unloading the library: its change worker ends when the last
// registration goes away, so the library unloads cleanly and leaves no
// thread or handle behind; while something is registered the worker keeps
// the library loaded instead of being torn out from under it.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include "simulator/SimControl.h"
#include "simulator/UniqueHandle.h"
#include "tests/simulator/DriverApi.h"
#include "tests/simulator/PnpWindow.h"

namespace vqt7sim {
namespace {

int ThreadsOfThisProcess() {
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry = {sizeof entry};
    int count = 0;
    for (BOOL more = Thread32First(snapshot.Get(), &entry); more; more = Thread32Next(snapshot.Get(), &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    return count;
}

DWORD HandlesOfThisProcess() {
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count;
}

bool LibraryLoaded() { return GetModuleHandleW(L"tusbaudioapi.dll") != nullptr; }

// Waits until a condition holds (the worker leaves asynchronously).
template <typename F>
bool Eventually(F&& condition, DWORD timeoutMs = 5000) {
    ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() > deadline) return false;
        Sleep(10);
    }
    return true;
}

// One session as the panel has it: open, register for both kinds of
// notification, see a change arrive, then undo everything in order.
void Session(PnpWindow& window) {
    DriverApi api;
    ASSERT_TRUE(api.IsLoaded());
    SimControl sim;
    ASSERT_TRUE(sim.ResetToFactory());
    TUsbAudioHandle handle = nullptr;
    ASSERT_EQ(api.OpenDeviceByIndex(0, &handle), 0u);
    UniqueHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    ASSERT_EQ(api.RegisterPnpNotification(nullptr, nullptr, window.Get(), PnpWindow::Message, 0), 0u);
    ASSERT_EQ(api.RegisterDeviceNotification(handle, 0xFFFFFFFF, event.Get(), 0), 0u);
    ASSERT_EQ(api.SetSampleRate(handle, 44100), 0u);
    EXPECT_EQ(WaitForSingleObject(event.Get(), 5000), WAIT_OBJECT_0);
    ASSERT_EQ(api.RegisterDeviceNotification(handle, 0, nullptr, 0), 0u);
    ASSERT_EQ(api.CloseDevice(handle), 0u);
    api.UnregisterPnpNotification();
}

TEST(Unloading, LoadAndUnloadCyclesLeaveNoLibraryThreadOrHandleBehind) {
    PnpWindow window;
    Session(window);   // the first load sets up what stays (the device file, Wine's own caches)
    ASSERT_TRUE(Eventually([] { return !LibraryLoaded(); }));
    int threads = ThreadsOfThisProcess();
    DWORD handles = HandlesOfThisProcess();
    for (int cycle = 0; cycle < 20; ++cycle) {
        Session(window);
        ASSERT_TRUE(Eventually([] { return !LibraryLoaded(); })) << "cycle " << cycle;
    }
    EXPECT_TRUE(Eventually([&] { return ThreadsOfThisProcess() <= threads; }));
    EXPECT_LE(HandlesOfThisProcess(), handles + 2);
}

TEST(Unloading, ARegistrationKeepsTheLibraryLoadedUntilItIsUndone) {
    PnpWindow window;
    {
        DriverApi api;
        ASSERT_EQ(api.RegisterPnpNotification(nullptr, nullptr, window.Get(), PnpWindow::Message, 0), 0u);
    }
    EXPECT_TRUE(LibraryLoaded()) << "the worker still runs in it";
    {
        SimControl sim;
        ASSERT_TRUE(sim.Unplug());
        ASSERT_TRUE(sim.Plug());
        EXPECT_EQ(window.WaitFor(2).size(), 2u) << "the worker still posts";
        DriverApi api;
        api.UnregisterPnpNotification();
    }
    EXPECT_TRUE(Eventually([] { return !LibraryLoaded(); }));
}

}  // namespace
}  // namespace vqt7sim
