// Shared by the device connection's tests: the simulated device reset and
// the driver API loaded from beside the executable, a real message-only
// window that counts the connection's messages, and journal helpers.
#pragma once

#include "device/MixerCtrl.h"
#include "device/TUsbAudioApiDll.h"
#include "simulator/SimControl.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <cstdint>
#include <vector>

// A message-only window on the test's thread.
class MessageWindow {
public:
    MessageWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"DeviceTestsMessageTarget";
        RegisterClassW(&wc);   // already registered by an earlier test: fine
        window_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  wc.hInstance, nullptr);
    }
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;
    ~MessageWindow() { DestroyWindow(window_); }

    HWND Get() const { return window_; }

    // Pumps until a 32773 arrives (true) or the time is up (false).
    bool WaitForNotificationMessage(DWORD timeoutMs) {
        return Pump(DeviceNotificationMessage, timeoutMs, true) > 0;
    }

    // The messages of that number that arrive within the period.
    int CountNotificationMessages(DWORD periodMs) { return Pump(DeviceNotificationMessage, periodMs, false); }
    int CountMessages(UINT message, DWORD periodMs) { return Pump(message, periodMs, false); }

    // wParam and lParam of the last message counted.
    WPARAM lastWParam = 0;
    LPARAM lastLParam = 0;

private:
    int Pump(UINT message, DWORD periodMs, bool stopAtFirst) {
        const ULONGLONG deadline = GetTickCount64() + periodMs;
        int count = 0;
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, window_, 0, 0, PM_REMOVE)) {
                if (msg.message == message) {
                    ++count;
                    lastWParam = msg.wParam;
                    lastLParam = msg.lParam;
                    if (stopAtFirst) return count;
                } else {
                    DispatchMessageW(&msg);
                }
            }
            const ULONGLONG now = GetTickCount64();
            if (now >= deadline) return count;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
        }
    }

    HWND window_ = nullptr;
};

// The handles this process holds, from the system's handle list
// (GetProcessHandleCount is a stub under Wine); -1 when it cannot be read.
inline int HandlesOfThisProcess() {
    struct HandleEntry {
        ULONG processId;   // the low 16 bits: Windows keeps a back-trace index above them
        UCHAR objectType;
        UCHAR flags;
        USHORT handle;
        PVOID object;
        ACCESS_MASK access;
    };
    struct HandleList {
        ULONG count;
        HandleEntry entries[1];
    };
    using Query = LONG(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
    constexpr ULONG SystemHandleInformation = 16;
    constexpr LONG InfoLengthMismatch = static_cast<LONG>(0xC0000004);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    if (query == nullptr) return -1;
    std::vector<std::uint8_t> buffer(1 << 20);
    LONG status;
    ULONG length = 0;
    while ((status = query(SystemHandleInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                           &length)) == InfoLengthMismatch) {
        buffer.resize(buffer.size() * 2);
    }
    if (status != 0) return -1;
    const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
    const ULONG self = GetCurrentProcessId() & 0xFFFF;
    int count = 0;
    for (ULONG i = 0; i < list->count; ++i) count += (list->entries[i].processId & 0xFFFF) == self;
    return count;
}

inline int ThreadsOfThisProcess() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    }
    CloseHandle(snapshot);
    return count;
}

// Polls a count until it equals the expected one or the time is up; the last
// value read. Threads and handles of a thread that has just ended can take a
// moment to leave the system's lists.
template <typename Count>
auto CountSettlingAt(Count count, decltype(count()) expected, DWORD timeoutMs = 3000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    auto value = count();
    while (value != expected && GetTickCount64() < deadline) {
        Sleep(10);
        value = count();
    }
    return value;
}

// One step of the journal: the function and its request code or property id.
struct Step {
    std::uint32_t function;
    std::uint32_t request;
    std::uint32_t target;
    bool operator==(const Step&) const = default;
};

inline void PrintTo(const Step& step, std::ostream* out) {
    *out << vqt7sim::FunctionName(step.function) << "(" << step.request << ", 0x" << std::hex
         << step.target << std::dec << ")";
}

inline std::vector<Step> Steps(const std::vector<vqt7sim::JournalEntry>& journal) {
    std::vector<Step> steps;
    for (const auto& e : journal) steps.push_back({e.function, e.request, e.target});
    return steps;
}

// One front-panel request as the journal holds it.
struct VendorStep {
    std::uint32_t function;
    std::uint32_t request;
    std::uint32_t selector;
    std::uint32_t channelWord;
    std::uint32_t length;
    std::uint8_t data;
};

inline void ExpectVendorSteps(const std::vector<vqt7sim::JournalEntry>& journal,
                              const std::vector<VendorStep>& steps) {
    ASSERT_EQ(journal.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const vqt7sim::JournalEntry& e = journal[i];
        const VendorStep& s = steps[i];
        EXPECT_EQ(e.function, s.function) << "step " << i;
        EXPECT_EQ(e.request, s.request) << "step " << i;
        EXPECT_EQ(e.target, s.selector) << "step " << i;
        EXPECT_EQ(e.channel, s.channelWord) << "step " << i;
        EXPECT_EQ(e.length, s.length) << "step " << i;
        EXPECT_EQ(e.data[0], s.data) << "step " << i;
        EXPECT_EQ(e.status, 0u) << "step " << i;
    }
}

// The simulated device in factory state and the driver API beside the executable.
class SimulatedDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.IsLoaded());
        ASSERT_TRUE(sim.ResetToFactory());
        ASSERT_EQ(api.LoadFromModuleFolder(), 0u);
    }

    vqt7sim::SimControl sim;
    TUsbAudioApiDll api;
};
