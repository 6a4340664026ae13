// The table of processes that watch the device for changes: with all of its
// 64 slots held by live processes a further process is refused and no entry
// is overwritten; a slot whose process has gone is taken over.
#include <algorithm>
#include <array>
#include <string>

#include "simulator/SharedSection.h"
#include "tests/simulator/SimTest.h"

namespace vqt7sim {
namespace {

constexpr std::uint32_t FirstCrowdId = 0x7F000000;

// Fills the whole listener table with processes that are alive for as long
// as this object holds their wake-up events; clears the table at the end.
class ListenerCrowd {
public:
    ListenerCrowd() {
        if (!section_.Open(SharedSection::InstanceFromEnvironment())) return;
        const std::wstring instance = SharedSection::InstanceFromEnvironment();
        SharedSection::Lock lock(section_);
        for (std::uint32_t i = 0; i < MaxListeners; ++i) {
            entries_[i] = {0x4000 + i, FirstCrowdId + i};
            wakes_[i].Reset(CreateEventW(nullptr, FALSE, FALSE,
                                         SharedSection::ObjectName(L"wake" + std::to_wstring(FirstCrowdId + i),
                                                                   instance).c_str()));
        }
        std::copy(entries_.begin(), entries_.end(), section_.Layout().listeners);
    }
    ~ListenerCrowd() {
        if (!section_.IsOpen()) return;
        SharedSection::Lock lock(section_);
        for (Listener& listener : section_.Layout().listeners) listener = {};
    }

    bool IsReady() const {
        return section_.IsOpen() && std::all_of(wakes_.begin(), wakes_.end(), [](auto& w) { return bool(w); });
    }
    // The process of slot i ends: its wake-up event goes away.
    void End(std::uint32_t i) { wakes_[i].Reset(); }

    std::array<Listener, MaxListeners> Table() {
        std::array<Listener, MaxListeners> table{};
        SharedSection::Lock lock(section_);
        std::copy(section_.Layout().listeners, section_.Layout().listeners + MaxListeners, table.begin());
        return table;
    }
    const Listener& Entry(std::uint32_t i) const { return entries_[i]; }

private:
    SharedSection section_;
    std::array<Listener, MaxListeners> entries_{};
    std::array<UniqueHandle, MaxListeners> wakes_;
};

bool Same(const Listener& a, const Listener& b) { return a.processId == b.processId && a.id == b.id; }

using ListenerTable = SimTest;

TEST_F(ListenerTable, AFullTableOfLiveProcessesRefusesTheNextAndKeepsEveryEntry) {
    ListenerCrowd crowd;
    ASSERT_TRUE(crowd.IsReady());
    UniqueHandle arrival(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    UniqueHandle removal(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    UniqueHandle notification(CreateEventW(nullptr, FALSE, FALSE, nullptr));

    EXPECT_EQ(api.RegisterPnpNotification(arrival.Get(), removal.Get(), nullptr, 0, 0), StatusNoListenerSlot);
    EXPECT_EQ(api.RegisterDeviceNotification(handle, 0xFFFFFFFF, notification.Get(), 0), StatusNoListenerSlot);
    const auto table = crowd.Table();
    for (std::uint32_t i = 0; i < MaxListeners; ++i) EXPECT_TRUE(Same(table[i], crowd.Entry(i))) << "slot " << i;

    // The refused registrations are not half made: nothing is delivered.
    ASSERT_TRUE(sim.Unplug());
    EXPECT_EQ(WaitForSingleObject(removal.Get(), 200), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_TRUE(sim.Plug());
}

TEST_F(ListenerTable, TheSlotOfAProcessThatHasGoneIsTakenOverAndWorks) {
    ListenerCrowd crowd;
    ASSERT_TRUE(crowd.IsReady());
    constexpr std::uint32_t Gone = 17;
    crowd.End(Gone);
    UniqueHandle removal(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    ASSERT_EQ(api.RegisterPnpNotification(nullptr, removal.Get(), nullptr, 0, 0), 0u);

    const auto table = crowd.Table();
    for (std::uint32_t i = 0; i < MaxListeners; ++i) {
        if (i == Gone) continue;
        EXPECT_TRUE(Same(table[i], crowd.Entry(i))) << "slot " << i;
    }
    EXPECT_EQ(table[Gone].processId, GetCurrentProcessId());
    EXPECT_NE(table[Gone].id, crowd.Entry(Gone).id);

    ASSERT_TRUE(sim.Unplug());
    EXPECT_EQ(WaitForSingleObject(removal.Get(), 5000), WAIT_OBJECT_0);
    ASSERT_TRUE(sim.Plug());
    api.UnregisterPnpNotification();
    EXPECT_EQ(crowd.Table()[Gone].id, 0u) << "given back";
}

}  // namespace
}  // namespace vqt7sim
