// The system primitives: handles, events, threads with their start, stop and
// join, and library modules.
#include "device/Thread.h"
#include "device/WnAutoResetEvent.h"
#include "device/WnLibrary.h"
#include "device/WnManualResetEvent.h"
#include "tests/device/DeviceTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

// Runs until stopped, or returns at once with the result it is given.
class ProbeThread : public Thread {
public:
    // Joins the worker while the members and overrides of this class still exist. Left to the base
    // destructor, a worker still inside ThreadRoutine could use counters and an event that are
    // already destroyed.
    ~ProbeThread() override { StopThread(INFINITE); }

    // Must be set before StartThread. 0 lets the routine run; another value ends the thread and
    // becomes its exit code.
    DWORD startResult = 0;
    DWORD routineResult = 7;
    bool waitForStop = true;
    // Atomic because the worker counts while the test thread may read.
    std::atomic<int> routineRuns{0};
    std::atomic<int> endRuns{0};
    // Tests whose worker reaches the routine create this before StartThread, so that Set has an
    // event to signal.
    WnManualResetEvent started;

    // Waits on the worker without asking it to stop, which StopThread could not show.
    DWORD WaitForWorker(DWORD timeoutMs) { return worker_.Wait(timeoutMs); }

protected:
    DWORD OnThreadStart() override { return startResult; }
    DWORD ThreadRoutine() override {
        // Counted before the signal, so a test that has waited for started cannot still read 0.
        ++routineRuns;
        started.Set();
        if (waitForStop) WaitForSingleObject(StopEvent().Get(), INFINITE);
        return routineResult;
    }
    void OnThreadEnd() override { ++endRuns; }
};

// Call it only after a wait has seen the thread end: a running thread reports 259 (STILL_ACTIVE),
// and a failed query leaves 0.
DWORD ExitCodeOf(HANDLE thread) {
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    return code;
}

}  // namespace

TEST(WnHandle, WaitingWithoutAHandleReturns0) {
    WnHandle none;
    // 0 is also WAIT_OBJECT_0, so the result does not tell a missing handle from a signalled one.
    // WaitForSingleObject itself would give WAIT_FAILED for a null handle.
    EXPECT_EQ(none.Wait(INFINITE), 0u);
    EXPECT_EQ(none.Wait(10), 0u);
}

TEST(WnEvent, AnAutoResetEventLetsOneWaitThroughPerSignal) {
    WnAutoResetEvent event;
    ASSERT_EQ(event.Create(), 0u);
    EXPECT_FALSE(event.IsManualReset());
    // A timeout of 0 only polls, and here shows that the event is created unsignalled.
    EXPECT_EQ(WaitForSingleObject(event.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_TRUE(event.Set());
    EXPECT_EQ(WaitForSingleObject(event.Get(), 0), WAIT_OBJECT_0);
    // The wait just before consumed the signal.
    EXPECT_EQ(WaitForSingleObject(event.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST(WnEvent, AManualResetEventStaysSignalledUntilReset) {
    WnManualResetEvent event;
    ASSERT_EQ(event.Create(), 0u);
    EXPECT_TRUE(event.IsManualReset());
    ASSERT_TRUE(event.Set());
    EXPECT_EQ(WaitForSingleObject(event.Get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event.Get(), 0), WAIT_OBJECT_0);
    ASSERT_TRUE(event.Reset());
    EXPECT_EQ(WaitForSingleObject(event.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST(WnEvent, CreatingAgainReplacesTheHandleWithoutLeakingIt) {
    WnAutoResetEvent event;
    ASSERT_EQ(event.Create(), 0u);
    ASSERT_TRUE(event.Set());
    // Counted while one event is already held, so ten clean replacements leave the number equal
    // and ten leaked handles would raise it by 10.
    const int before = HandlesOfThisProcess();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(event.Create(), 0u);
    EXPECT_EQ(HandlesOfThisProcess(), before);
    // The signal set earlier belonged to the replaced event; the new one starts unsignalled.
    EXPECT_EQ(WaitForSingleObject(event.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST(Thread, StoppingWithoutAWorkerReturns0) {
    ProbeThread thread;
    EXPECT_EQ(thread.StopThread(INFINITE), 0u);
    EXPECT_FALSE(thread.IsThreadRunning());
}

TEST(Thread, AWorkerRunsTheRoutineUntilStoppedAndIsJoined) {
    ProbeThread thread;
    ASSERT_EQ(thread.started.Create(), 0u);
    ASSERT_EQ(thread.StartThread(THREAD_PRIORITY_NORMAL, 0, 0), 0u);
    EXPECT_TRUE(thread.IsThreadRunning());
    EXPECT_NE(thread.ThreadId(), 0u);
    ASSERT_EQ(WaitForSingleObject(thread.started.Get(), 5000), WAIT_OBJECT_0);

    // Opened before the stop, because ThreadId is 0 afterwards. This separate handle keeps the
    // exit code readable once the thread has ended.
    WnHandle observer(OpenThread(SYNCHRONIZE | THREAD_QUERY_LIMITED_INFORMATION, FALSE, thread.ThreadId()));
    ASSERT_TRUE(observer.IsValid());
    EXPECT_EQ(thread.StopThread(INFINITE), 0u);
    // With no time to wait, this passes only if the thread had already ended when StopThread
    // returned.
    EXPECT_EQ(WaitForSingleObject(observer.Get(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(ExitCodeOf(observer.Get()), 7u);
    EXPECT_FALSE(thread.IsThreadRunning());
    EXPECT_EQ(thread.ThreadId(), 0u);
    EXPECT_EQ(thread.routineRuns, 1);
    EXPECT_EQ(thread.endRuns, 1);
}

TEST(Thread, StartingWhileAWorkerRunsReturns183AndKeepsIt) {
    ProbeThread thread;
    ASSERT_EQ(thread.started.Create(), 0u);
    ASSERT_EQ(thread.StartThread(THREAD_PRIORITY_NORMAL, 0, 0), 0u);
    const DWORD id = thread.ThreadId();
    // 183 is ERROR_ALREADY_EXISTS; the unchanged id below shows that no second worker took the
    // first one's place.
    EXPECT_EQ(thread.StartThread(THREAD_PRIORITY_NORMAL, 0, 0), 183u);
    EXPECT_EQ(thread.ThreadId(), id);
    ASSERT_EQ(WaitForSingleObject(thread.started.Get(), 5000), WAIT_OBJECT_0);
    EXPECT_EQ(thread.StopThread(INFINITE), 0u);
    EXPECT_EQ(thread.routineRuns, 1);
}

TEST(Thread, AWaitThatTimesOutReturns258AndKeepsTheWorker) {
    ProbeThread thread;
    ASSERT_EQ(thread.started.Create(), 0u);
    ASSERT_EQ(thread.StartThread(THREAD_PRIORITY_NORMAL, 0, 0), 0u);
    ASSERT_EQ(WaitForSingleObject(thread.started.Get(), 5000), WAIT_OBJECT_0);
    // The stop event is not set, so the worker cannot end within the wait.
    EXPECT_EQ(thread.WaitForWorker(50), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(thread.IsThreadRunning());
    EXPECT_EQ(thread.StopThread(INFINITE), 0u);
}

TEST(Thread, ANonZeroStartResultEndsTheThreadWithoutTheRoutine) {
    ProbeThread thread;
    // The started event is not created here, since only the routine uses it and the routine must
    // not run.
    thread.startResult = 42;
    // The start itself still succeeds; 42 shows up only as the thread's exit code.
    ASSERT_EQ(thread.StartThread(THREAD_PRIORITY_NORMAL, 0, 0), 0u);
    WnHandle observer(OpenThread(SYNCHRONIZE | THREAD_QUERY_LIMITED_INFORMATION, FALSE, thread.ThreadId()));
    ASSERT_EQ(WaitForSingleObject(observer.Get(), 5000), WAIT_OBJECT_0);
    EXPECT_EQ(ExitCodeOf(observer.Get()), 42u);
    EXPECT_EQ(thread.routineRuns, 0);
    EXPECT_EQ(thread.endRuns, 0);
    EXPECT_EQ(thread.StopThread(INFINITE), 0u);
}

TEST(Thread, ARestartedWorkerGetsAFreshStopEvent) {
    ProbeThread thread;
    ASSERT_EQ(thread.started.Create(), 0u);
    ASSERT_EQ(thread.StartThread(THREAD_PRIORITY_NORMAL, 0, 0), 0u);
    ASSERT_EQ(thread.StopThread(INFINITE), 0u);
    // The event is manual-reset, so the first run's signal would otherwise satisfy the wait for
    // the second run.
    ASSERT_TRUE(thread.started.Reset());
    ASSERT_EQ(thread.StartThread(THREAD_PRIORITY_NORMAL, 0, 0), 0u);
    ASSERT_EQ(WaitForSingleObject(thread.started.Get(), 5000), WAIT_OBJECT_0);
    WnHandle observer(OpenThread(SYNCHRONIZE, FALSE, thread.ThreadId()));
    // Were the first run's stop signal still in force, the routine would return at once and this
    // wait would see the thread end.
    EXPECT_EQ(WaitForSingleObject(observer.Get(), 100), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(thread.StopThread(INFINITE), 0u);
    EXPECT_EQ(thread.routineRuns, 2);
}

TEST(WnLibrary, LoadsFindsAndFreesAModule) {
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path = exe;
    path = path.substr(0, path.find_last_of(L'\\') + 1) + L"fakeapi\\fakeapi_v52.dll";
    {
        // The inner block ends the library's life, so its destructor has run before the module is
        // looked up again.
        WnLibrary library;
        ASSERT_EQ(library.Load(path.c_str()), 0u);
        using Version = std::uint32_t(WINAPI*)();
        const Version version = library.Find<Version>("TUSBAUDIO_GetApiVersion");
        ASSERT_NE(version, nullptr);
        // The high word holds the major version and the low word the minor: 0x00050002 is 5.2.
        EXPECT_EQ(version(), 0x00050002u);
        EXPECT_EQ(library.Find<Version>("NoSuchExport"), nullptr);
        // GetModuleHandleW adds no reference, so this check does not itself keep the module
        // loaded.
        EXPECT_NE(GetModuleHandleW(path.c_str()), nullptr);
    }
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);

    WnLibrary missing;
    EXPECT_NE(missing.Load(L"C:\\no\\such\\library.dll"), 0u);
    EXPECT_FALSE(missing.IsLoaded());
}
