// The change worker on its own: a callback held up past Stop's time-out must
// not leave the thread waiting on handles the watcher has closed, which the
// process then hands out again for other objects.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <vector>

#include "simulator/ChangeWatcher.h"

namespace vqt7sim {
namespace {

// What the callback reaches from the worker's thread. Static, so that it
// outlives a thread that does not end.
struct HeldUpCallback {
    UniqueHandle entered{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    UniqueHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::atomic<int> calls{0};
    std::atomic<DWORD> threadId{0};

    static void OnWake(void* self) {
        auto* probe = static_cast<HeldUpCallback*>(self);
        probe->threadId = GetCurrentThreadId();
        ++probe->calls;
        SetEvent(probe->entered.Get());
        WaitForSingleObject(probe->release.Get(), INFINITE);
    }
};

TEST(ChangeWatcher, AWorkerHeldUpPastTheStopTimeOutEndsOnItsOwnOnceReleased) {
    static HeldUpCallback probe;
    ChangeWatcher watcher;
    UniqueHandle wake(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const HANDLE wakeHandle = wake.Get();
    ASSERT_TRUE(watcher.Start(std::move(wake), &HeldUpCallback::OnWake, &probe));
    SetEvent(wakeHandle);
    ASSERT_EQ(WaitForSingleObject(probe.entered.Get(), 5000), WAIT_OBJECT_0);
    UniqueHandle thread(OpenThread(SYNCHRONIZE, FALSE, probe.threadId));
    ASSERT_TRUE(thread);

    EXPECT_FALSE(watcher.Stop(50)) << "the callback still holds the thread";
    EXPECT_FALSE(watcher.IsRunning());
    // The process hands the lowest free handle values out first: whatever the
    // watcher closed now names these, a signalled event first.
    std::vector<UniqueHandle> reused;
    reused.emplace_back(CreateEventW(nullptr, TRUE, TRUE, nullptr));
    for (int i = 0; i < 7; ++i) reused.emplace_back(CreateEventW(nullptr, TRUE, FALSE, nullptr));

    const int calls = probe.calls;
    SetEvent(probe.release.Get());
    EXPECT_EQ(WaitForSingleObject(thread.Get(), 5000), WAIT_OBJECT_0) << "the thread ends";
    EXPECT_EQ(probe.calls, calls) << "without calling back again";
}

TEST(ChangeWatcher, AStoppedWatcherStartsAgainAndCallsBackOnEveryWake) {
    static HeldUpCallback probe;
    SetEvent(probe.release.Get());   // callbacks return at once
    ChangeWatcher watcher;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(watcher.Start(UniqueHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
                                  &HeldUpCallback::OnWake, &probe));
        EXPECT_TRUE(watcher.IsRunning());
        watcher.Wake();
        EXPECT_EQ(WaitForSingleObject(probe.entered.Get(), 5000), WAIT_OBJECT_0) << round;
        EXPECT_TRUE(watcher.Stop()) << round;
        EXPECT_FALSE(watcher.IsRunning());
    }
    EXPECT_EQ(probe.calls, 3);
}

}  // namespace
}  // namespace vqt7sim
