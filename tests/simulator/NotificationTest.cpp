// Device notifications queue per registration and drain one per read;
// plug-and-play messages reach the registered window; unplugging and closing
// end a handle.
#include <functional>
#include <utility>

#include "simulator/UniqueHandle.h"
#include "tests/simulator/PnpWindow.h"
#include "tests/simulator/SimTest.h"

namespace vqt7sim {
namespace {

using Queued = std::vector<std::pair<std::uint32_t, std::uint32_t>>;   // kind, payload (or ~0u)

// Registers one event for all kinds of notification before each test, so whatever a test changes
// is queued on the fixture's handle.
class Notifications : public SimTest {
protected:
    void SetUp() override {
        SimTest::SetUp();
        event.Reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
        ASSERT_EQ(api.RegisterDeviceNotification(handle, 0xFFFFFFFF, event.Get(), 0), 0u);
    }
    // Empties the queue and returns it in order, so the next change starts from nothing. Only a
    // payload of exactly four bytes is decoded; any other length is recorded as ~0u. The limit of
    // 10000 ends the loop if reads never stop succeeding, and it must not be lower than
    // MaxQueuedNotifications, or the flood test would count too few.
    Queued Drain() {
        Queued queued;
        std::uint32_t kind = 0, length = 0;
        std::uint8_t data[64];
        while (queued.size() < 10000 && api.ReadDeviceNotification(handle, &kind, data, 64, &length) == 0) {
            std::uint32_t payload = ~0u;
            if (length == 4) std::memcpy(&payload, data, 4);
            queued.push_back({kind, payload});
        }
        return queued;
    }
    // Auto-reset: a successful wait clears it, so a later wait reports a new signal.
    UniqueHandle event;
};

TEST_F(Notifications, AChangeQueuesNotificationsThatDrainOnePerRead) {
    // Registering alone must not signal the event, otherwise the wait after the rate change would
    // prove nothing.
    ASSERT_EQ(WaitForSingleObject(event.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ASSERT_EQ(api.SetSampleRate(handle, 96000), 0u);
    EXPECT_EQ(WaitForSingleObject(event.Get(), 0), WAIT_OBJECT_0);
    std::uint32_t kind = 0, length = 0, rate = 0;
    ASSERT_EQ(api.ReadDeviceNotification(handle, &kind, reinterpret_cast<std::uint8_t*>(&rate), 4, &length), 0u);
    EXPECT_EQ(kind, 1u);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(rate, 96000u);
    // Kinds 7 and 100 are read without a buffer, which is accepted with a size of 0.
    ASSERT_EQ(api.ReadDeviceNotification(handle, &kind, nullptr, 0, &length), 0u);
    EXPECT_EQ(kind, 7u);
    ASSERT_EQ(api.ReadDeviceNotification(handle, &kind, nullptr, 0, &length), 0u);
    EXPECT_EQ(kind, 100u);
    EXPECT_EQ(api.ReadDeviceNotification(handle, &kind, nullptr, 0, &length), StatusNoMoreNotifications);
}

TEST_F(Notifications, EachSettingQueuesItsKind) {
    struct Case {
        const char* what;
        std::function<void()> change;
        Queued expected;
    };
    // The rows build on each other and must keep their order. The rate of 176400 set in the second
    // row is the one the S/PDIF lock uses and the one the last row sets again without effect.
    // Losing the lock reports a change to the internal clock because the row before had selected
    // S/PDIF. Crossing 96 kHz reports kinds 5 and 2 once per direction, 1 before 0.
    const Case cases[] = {
        {"input format", [&] { ASSERT_EQ(api.SetCurrentStreamFormat(handle, 1, FormatMulti16), 0u); }, {{2, 1}}},
        {"rate across 96 kHz", [&] { ASSERT_EQ(api.SetSampleRate(handle, 176400), 0u); },
         {{1, 176400}, {7, ~0u}, {100, ~0u}, {5, 1}, {2, 1}, {5, 0}, {2, 0}}},
        {"buffer size", [&] { ASSERT_EQ(api.SetASIOBufferPreferredSize(0, AsioPreferredSizeWord, 64, 0), 0u); }, {{7, ~0u}}},
        {"ASIO host", [&] { ASSERT_TRUE(sim.SetAsioState(true)); }, {{7, ~0u}}},
        {"S/PDIF lock", [&] { ASSERT_TRUE(sim.SetSpdifLock(true, 176400)); }, {{9, ClockSpdif}, {100, ~0u}}},
        {"S/PDIF clock", [&] { ASSERT_EQ(api.SetCurrentClockSource(handle, ClockSpdif), 0u); }, {{8, ClockSpdif}}},
        {"S/PDIF lost", [&] { ASSERT_TRUE(sim.SetSpdifLock(false)); }, {{9, ClockSpdif}, {100, ~0u}, {8, ClockInternal}}},
        {"nothing changes", [&] { ASSERT_EQ(api.SetSampleRate(handle, 176400), 0u); }, {}},
    };
    for (const Case& c : cases) {
        // An assertion that fails inside the lambda leaves only the lambda, so the queue is still
        // drained and compared for that row.
        c.change();
        EXPECT_EQ(Drain(), c.expected) << c.what;
    }
}

TEST_F(Notifications, CancellingTheRegistrationStopsTheQueue) {
    // An empty mask with no event withdraws the registration made in SetUp.
    ASSERT_EQ(api.RegisterDeviceNotification(handle, 0, nullptr, 0), 0u);
    ASSERT_EQ(api.SetSampleRate(handle, 44100), 0u);
    EXPECT_TRUE(Drain().empty());
    EXPECT_EQ(WaitForSingleObject(event.Get(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST_F(Notifications, AFloodQueuesEveryNotificationInTurn) {
    ASSERT_TRUE(sim.FloodNotifications(0, 700));
    Queued queued = Drain();
    ASSERT_EQ(queued.size(), 700u);
    // Kind 0 asks the simulator for a rotation through these seven kinds, so 700 notifications are
    // exactly 100 rounds.
    const std::uint32_t cycle[] = {1, 2, 5, 7, 8, 9, 100};
    for (std::size_t i = 0; i < queued.size(); ++i) ASSERT_EQ(queued[i].first, cycle[i % 7]) << i;
    ASSERT_TRUE(sim.FloodNotifications(9, MaxQueuedNotifications));
    // The call itself succeeds although the queue is already full; the ten extra notifications are
    // dropped, as the count below shows.
    ASSERT_TRUE(sim.FloodNotifications(9, 10));   // beyond what a queue holds
    EXPECT_EQ(Drain().size(), MaxQueuedNotifications);
    // Kind 3 is not in the rotation above and is refused.
    EXPECT_FALSE(sim.FloodNotifications(3, 1));
}

TEST_F(Notifications, UnpluggingEndsEveryRequestOnTheOldHandle) {
    ASSERT_TRUE(sim.Unplug());
    EXPECT_EQ(api.GetDeviceCount(), 0u);
    std::uint32_t rate = 0;
    EXPECT_EQ(api.GetCurrentSampleRate(handle, &rate), StatusDeviceRemoved);
    TUsbAudioHandle other = nullptr;
    EXPECT_EQ(api.OpenDeviceByIndex(0, &other), StatusNoSuchDevice);
    ASSERT_TRUE(sim.Plug());
    EXPECT_EQ(api.GetDeviceCount(), 1u);
    // Plugging the device in again does not revive the old handle; a new one has to be opened.
    // Until it is closed, the old handle answers that the device was removed, whereas a closed
    // handle is reported as invalid.
    EXPECT_EQ(api.GetCurrentSampleRate(handle, &rate), StatusDeviceRemoved);
    std::uint8_t byte = 0;
    EXPECT_EQ(ReadFrontPanel(SelMute, 1, byte), StatusDeviceRemoved);
    EXPECT_EQ(api.ReadDeviceNotification(handle, &rate, nullptr, 0, nullptr), StatusDeviceRemoved);
    ASSERT_EQ(api.OpenDeviceByIndex(0, &other), 0u);
    EXPECT_EQ(api.GetCurrentSampleRate(other, &rate), 0u);
    EXPECT_EQ(api.CloseDevice(other), 0u);
    EXPECT_EQ(api.GetCurrentSampleRate(other, &rate), StatusInvalidHandle);
    EXPECT_EQ(api.CloseDevice(other), StatusInvalidHandle);
}

TEST_F(Notifications, AWindowReceivesArrivalAndRemovalMessages) {
    PnpWindow window;
    ASSERT_NE(window.Get(), nullptr);
    // Manual reset, so the signal from unplugging is still there when it is checked after both
    // messages have been pumped.
    UniqueHandle removal(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    ASSERT_EQ(api.RegisterPnpNotification(nullptr, removal.Get(), window.Get(), PnpWindow::Message, 0), 0u);
    ASSERT_TRUE(sim.Unplug());
    ASSERT_TRUE(sim.Plug());
    // The messages are dispatched while WaitFor pumps on this thread, so both can wait in the
    // queue until here. The vector also fixes their order.
    EXPECT_EQ(window.WaitFor(2), (std::vector<WPARAM>{tusbaudio::PnpDeviceRemoved, tusbaudio::PnpDeviceArrived}));
    EXPECT_EQ(WaitForSingleObject(removal.Get(), 0), WAIT_OBJECT_0);
    api.UnregisterPnpNotification();
    ASSERT_TRUE(sim.Unplug());
    // Asks for a third message that must not come, so this waits the full 300 ms and returns the
    // two from before.
    EXPECT_EQ(window.WaitFor(3, 300).size(), 2u);
}

}  // namespace
}  // namespace vqt7sim
