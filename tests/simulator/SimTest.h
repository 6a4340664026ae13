// Fixture of the simulator's tests: the device reset to factory state and
// opened through the driver API as the panel opens it, plus small helpers
// for DSP records and front-panel requests.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "simulator/SimControl.h"
#include "tests/simulator/DriverApi.h"

namespace vqt7sim {

// The DSP calls get this struct's raw bytes as their buffer, so the order and width of the four
// words matter. The tag comes first and is filled in by default; a braced list that sets id or
// word2 must still begin with the tag.
struct DspRecord {
    std::uint32_t tag = DspPropertyTag;
    std::uint32_t id = 0;
    std::uint32_t word2 = 0;
    std::uint32_t word3 = 0;
};
static_assert(sizeof(DspRecord) == 16);

class SimTest : public ::testing::Test {
protected:
    // A failed assertion here skips the test body but still runs TearDown. The load checks come
    // before the first calls, and the reset comes before the open, so each test opens a device in
    // factory state.
    void SetUp() override {
        ASSERT_TRUE(sim.IsLoaded());
        ASSERT_TRUE(api.IsLoaded());
        ASSERT_TRUE(sim.ResetToFactory());
        ASSERT_EQ(api.OpenDeviceByIndex(0, &handle), 0u);
    }
    void TearDown() override {
        // The handle is still null when SetUp stopped before or at the open.
        if (handle) api.CloseDevice(handle);
        api.UnregisterPnpNotification();
    }

    TUsbAudioStatus GetDsp(DspRecord& record, std::uint32_t length = 16) {
        return api.GetDspProperty(handle, &record, length);
    }
    TUsbAudioStatus SetDsp(std::uint32_t id, std::uint32_t word2, std::uint32_t word3 = 0, std::uint32_t length = 16) {
        DspRecord record{DspPropertyTag, id, word2, word3};
        return api.SetDspProperty(handle, &record, length);
    }
    std::uint32_t Gain(std::uint32_t address) {
        // The address goes out in word2 and the gain comes back in word3 of the same record. A
        // failed call is recorded, but the test goes on with whatever word3 then holds.
        DspRecord record{DspPropertyTag, PropCrosspointGain, address};
        EXPECT_EQ(GetDsp(record), 0u);
        return record.word3;
    }
    // Length 12 covers tag, id and word2 only, so word3 is not part of this request.
    TUsbAudioStatus EnableMetering(bool on = true) { return SetDsp(PropMeteringEnable, on ? 1 : 0, 0, 12); }

    TUsbAudioStatus WriteFrontPanel(std::uint16_t selector, std::uint16_t channelWord, std::uint8_t value) {
        return api.ClassVendorRequestOut(handle, 0, 0, FrontPanelWriteRequest, selector, channelWord, 1, &value,
                                         nullptr, 500);
    }
    TUsbAudioStatus ReadFrontPanel(std::uint16_t selector, std::uint16_t channelWord, std::uint8_t& value) {
        std::uint32_t transferred = 0;
        return api.ClassVendorRequestIn(handle, 0, 0, FrontPanelReadRequest, selector, channelWord, 1, &value,
                                        &transferred, 500);
    }

    // One meter entry per (side, type, index), laid out as the panel lays them out.
    struct MeterEntry {
        std::uint32_t side;
        std::uint8_t type;
        std::uint8_t index;
        std::int16_t level;
    };
    static_assert(sizeof(MeterEntry) == 8);
    // Builds one block of an 8-byte header and 8 bytes per entry, so two entries make 24 bytes.
    // The entries are copied back even when the call fails, so check the status before using a
    // level.
    TUsbAudioStatus ReadMeters(std::vector<MeterEntry>& entries) {
        std::vector<std::uint8_t> block(8 + 8 * entries.size());
        const std::uint32_t header[2] = {DspPropertyTag, PropMeterBlock};
        std::memcpy(block.data(), header, 8);
        std::memcpy(block.data() + 8, entries.data(), 8 * entries.size());
        TUsbAudioStatus status = api.GetDspProperty(handle, block.data(), static_cast<std::uint32_t>(block.size()));
        std::memcpy(entries.data(), block.data() + 8, 8 * entries.size());
        return status;
    }
    // The level of one meter entry read through the meter block; SilentLevel - 1 on failure.
    int MeterLevel(std::uint32_t side, std::uint8_t type, std::uint8_t index) {
        std::vector<MeterEntry> entries = {{side, type, index, 0}};
        if (ReadMeters(entries) != 0) return SilentLevel - 1;
        return entries[0].level;
    }

    // Members are destroyed in reverse order, api before sim, and TearDown has closed the handle
    // before either goes.
    SimControl sim;
    DriverApi api;
    TUsbAudioHandle handle = nullptr;
};

}  // namespace vqt7sim
