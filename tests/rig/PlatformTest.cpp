// Guards the assumptions the whole build stands on: threads and Win32 events
// work together, and a window can be created on the display.
#include <gtest/gtest.h>
#include <windows.h>
#include <thread>

TEST(Platform, AThreadSetsAnEventTheMainThreadWaitsFor) {
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    std::thread worker([event] { SetEvent(event); });
    EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_OBJECT_0);
    worker.join();
    CloseHandle(event);
}

TEST(Platform, AWindowCanBeCreatedOnTheDisplay) {
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    EXPECT_TRUE(DestroyWindow(hwnd));
}
