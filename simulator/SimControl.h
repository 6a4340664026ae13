// Drives the simulated V-QT7 from a test (or from vqt7sim.exe): loads
// tusbaudioapi.dll by path and calls its VQT7SIM_ test hooks. It acts from
// the hardware side (plugging, knobs, signals, faults) and reads the journal
// of what the driver API delivered to the device. It does not make driver
// API calls itself; a test reaches the device through the API as the panel
// does. Each method returns true when the hook succeeded.
//
//     vqt7sim::SimControl sim;            // the library beside the executable
//     ASSERT_TRUE(sim.ResetToFactory());
//     sim.FailFunction(vqt7sim::FnOpenDeviceByIndex, vqt7sim::StatusInjectedFailure);
//     ... run the code under test ...
//     auto requests = sim.Journal();
#pragma once

#include <windows.h>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "simulator/VQT7Sim.h"

namespace vqt7sim {

// Word 2 of DSP property 200: source type, source index, destination type,
// destination index, the first at the lowest address.
constexpr std::uint32_t CrosspointAddress(std::uint32_t sourceType, std::uint32_t sourceIndex,
                                          std::uint32_t destinationType, std::uint32_t destinationIndex) {
    return (sourceType & 0xFF) | (sourceIndex & 0xFF) << 8 | (destinationType & 0xFF) << 16 |
           (destinationIndex & 0xFF) << 24;
}

// Front-panel channel word: direction 0 output, 1 input; channels from 1.
constexpr std::uint16_t ChannelWord(std::uint32_t direction, std::uint32_t channel) {
    return static_cast<std::uint16_t>((direction & 0xFF) << 8 | (channel & 0xFF));
}

class SimControl {
public:
    // The library beside the running executable.
    SimControl() : SimControl(DefaultLibraryPath().c_str()) {}
    explicit SimControl(const wchar_t* libraryPath) {
        library_ = LoadLibraryW(libraryPath);
        if (library_) Bind();
    }
    ~SimControl() {
        if (library_) FreeLibrary(library_);
    }
    SimControl(const SimControl&) = delete;
    SimControl& operator=(const SimControl&) = delete;

    // True when the library is loaded and has every hook.
    bool IsLoaded() const { return bound_; }

    static std::wstring DefaultLibraryPath() {
        wchar_t path[MAX_PATH] = {};
        DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring folder(path, n);
        size_t slash = folder.find_last_of(L"\\/");
        folder.resize(slash == std::wstring::npos ? 0 : slash + 1);
        return folder + L"tusbaudioapi.dll";
    }

    // --- device --------------------------------------------------------
    // Factory state, plugged in; faults, overrides and the journal cleared.
    bool ResetToFactory() { return Ok(resetToFactory_ ? resetToFactory_() : StatusNotSupported); }
    bool Plug() { return Ok(setPlugged_ ? setPlugged_(1) : StatusNotSupported); }
    bool Unplug() { return Ok(setPlugged_ ? setPlugged_(0) : StatusNotSupported); }

    DeviceState State() const {
        DeviceState state = {};
        if (getState_) getState_(&state, sizeof state);
        return state;
    }

    // level and swing in hundredths of a dB; swing 0 = a steady level.
    bool SetSourceSignal(std::uint32_t type, std::uint32_t index, std::int32_t levelCentiDb,
                         std::int32_t swingCentiDb = 0, std::uint32_t periodMs = 0, std::uint32_t phaseMs = 0) {
        SourceSignal signal = {levelCentiDb, swingCentiDb, periodMs, phaseMs};
        return Ok(setSourceSignal_ ? setSourceSignal_(type, index, &signal) : StatusNotSupported);
    }
    bool SilenceSource(std::uint32_t type, std::uint32_t index) { return SetSourceSignal(type, index, SilentLevel); }

    // The level a meter entry would read now; SilentLevel on failure.
    std::int32_t Level(bool sourceSide, std::uint32_t type, std::uint32_t index) const {
        std::int32_t level = SilentLevel;
        if (getLevel_ && getLevel_(sourceSide ? 0 : 1, type, index, &level) != 0) level = SilentLevel;
        return level;
    }

    // Front panel as the hardware's own knobs and switches set it.
    bool SetFrontPanelByte(std::uint16_t selector, std::uint16_t channelWord, std::uint8_t value) {
        return Ok(setFrontPanelByte_ ? setFrontPanelByte_(selector, channelWord, value) : StatusNotSupported);
    }
    // Output pair 1 (outputs 1/2) or 2 (outputs 3/4), knob position 0..228.
    bool TurnOutputKnob(std::uint32_t pair, std::uint32_t position) {
        if (pair < 1 || pair > 2 || position > 228) return false;
        auto byte = static_cast<std::uint8_t>(228 - position);
        return SetFrontPanelByte(SelLevel, ChannelWord(0, 2 * pair - 1), byte) &&
               SetFrontPanelByte(SelLevel, ChannelWord(0, 2 * pair), byte);
    }
    // Input 1 gain step 0..18.
    bool TurnGainKnob(std::uint32_t step) {
        if (step > 18) return false;
        return SetFrontPanelByte(SelLevel, ChannelWordInput1, static_cast<std::uint8_t>(255 - step));
    }
    bool SetSerialNumber(const std::array<std::uint8_t, 4>& serial) {
        return Ok(setSerialNumber_ ? setSerialNumber_(serial.data()) : StatusNotSupported);
    }
    bool SetCrosspointGain(std::uint32_t address, std::uint32_t gain) {
        return Ok(setCrosspointGain_ ? setCrosspointGain_(address, gain) : StatusNotSupported);
    }
    bool SetSpdifLock(bool locked, std::uint32_t rate = 48000) {
        return Ok(setSpdifLock_ ? setSpdifLock_(locked ? 1 : 0, rate) : StatusNotSupported);
    }
    bool SetAsioState(bool active, bool dsd = false) {
        return Ok(setAsioState_ ? setAsioState_(active ? 1 : 0, dsd ? 1 : 0) : StatusNotSupported);
    }

    // --- faults and overrides ------------------------------------------
    bool AddFault(const Fault& fault) { return Ok(addFault_ ? addFault_(&fault) : StatusNotSupported); }
    // Every call of a function fails with status (times 0 = until cleared).
    bool FailFunction(std::uint32_t function, TUsbAudioStatus status, std::uint32_t times = 0) {
        return AddFault({function, Any, Any, Any, status, 0, times});
    }
    // Calls of a function with this request code or property id (and, unless
    // Any, this selector/address and channel word) fail with status.
    bool FailRequest(std::uint32_t function, std::uint32_t request, TUsbAudioStatus status,
                     std::uint32_t target = Any, std::uint32_t channel = Any, std::uint32_t times = 0) {
        return AddFault({function, request, target, channel, status, 0, times});
    }
    // Calls of a function (FnAny: all) answer only after delayMs.
    bool DelayRequests(std::uint32_t function, std::uint32_t delayMs, std::uint32_t times = 0) {
        return AddFault({function, Any, Any, Any, 0, delayMs, times});
    }
    bool ClearFaults() { return Ok(clearFaults_ ? clearFaults_() : StatusNotSupported); }
    std::vector<Fault> Faults() const {
        std::vector<Fault> faults(MaxFaults);
        std::uint32_t count = 0;
        if (!getFaults_ || getFaults_(faults.data(), MaxFaults, &count) != 0) count = 0;
        faults.resize(count);
        return faults;
    }

    bool SetDspVersion(std::uint32_t version) { return Ok(setDspVersion_ ? setDspVersion_(version) : StatusNotSupported); }
    // In the order of properties 100..105 (CountSlot).
    bool SetCounts(const std::array<std::uint32_t, CountSlots>& counts) {
        return Ok(setCounts_ ? setCounts_(counts.data()) : StatusNotSupported);
    }
    // apiCheck: -1 computed from the version, 0 refuses, 1 accepts.
    bool SetApiVersion(std::uint32_t version, std::int32_t apiCheck = -1) {
        return Ok(setApiVersion_ ? setApiVersion_(version, apiCheck) : StatusNotSupported);
    }
    bool SetNoDevice(bool noDevice) { return Ok(setNoDevice_ ? setNoDevice_(noDevice ? 1 : 0) : StatusNotSupported); }
    // Switching metering on fails with status; 0 accepts again.
    bool RefuseMetering(TUsbAudioStatus status = StatusRequestRejected) {
        return Ok(refuseMetering_ ? refuseMetering_(status) : StatusNotSupported);
    }
    // kind 0 cycles through the seven kinds.
    bool FloodNotifications(std::uint32_t kind, std::uint32_t count) {
        return Ok(floodNotifications_ ? floodNotifications_(kind, count) : StatusNotSupported);
    }

    // --- journal -------------------------------------------------------
    std::vector<JournalEntry> Journal() const {
        std::vector<JournalEntry> entries(JournalCapacity);
        std::uint32_t count = 0;
        if (!readJournal_ || readJournal_(entries.data(), JournalCapacity, &count) != 0) count = 0;
        entries.resize(count < JournalCapacity ? count : JournalCapacity);
        return entries;
    }
    // Only the entries of one function.
    std::vector<JournalEntry> Journal(std::uint32_t function) const {
        std::vector<JournalEntry> all = Journal(), some;
        for (const JournalEntry& entry : all)
            if (entry.function == function) some.push_back(entry);
        return some;
    }
    bool ClearJournal() { return Ok(clearJournal_ ? clearJournal_() : StatusNotSupported); }

private:
    static bool Ok(TUsbAudioStatus status) { return status == 0; }

    template <typename F>
    void BindOne(F& entry, const char* name) {
        entry = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library_, name)));
        if (!entry) bound_ = false;
    }

    void Bind() {
        bound_ = true;
        BindOne(resetToFactory_, "VQT7SIM_ResetToFactory");
        BindOne(setPlugged_, "VQT7SIM_SetPlugged");
        BindOne(getState_, "VQT7SIM_GetState");
        BindOne(setSourceSignal_, "VQT7SIM_SetSourceSignal");
        BindOne(getLevel_, "VQT7SIM_GetLevel");
        BindOne(setFrontPanelByte_, "VQT7SIM_SetFrontPanelByte");
        BindOne(setSerialNumber_, "VQT7SIM_SetSerialNumber");
        BindOne(setCrosspointGain_, "VQT7SIM_SetCrosspointGain");
        BindOne(setSpdifLock_, "VQT7SIM_SetSpdifLock");
        BindOne(setAsioState_, "VQT7SIM_SetAsioState");
        BindOne(addFault_, "VQT7SIM_AddFault");
        BindOne(clearFaults_, "VQT7SIM_ClearFaults");
        BindOne(getFaults_, "VQT7SIM_GetFaults");
        BindOne(setDspVersion_, "VQT7SIM_SetDspVersion");
        BindOne(setCounts_, "VQT7SIM_SetCounts");
        BindOne(setApiVersion_, "VQT7SIM_SetApiVersion");
        BindOne(setNoDevice_, "VQT7SIM_SetNoDevice");
        BindOne(refuseMetering_, "VQT7SIM_RefuseMetering");
        BindOne(floodNotifications_, "VQT7SIM_FloodNotifications");
        BindOne(readJournal_, "VQT7SIM_ReadJournal");
        BindOne(clearJournal_, "VQT7SIM_ClearJournal");
    }

    HMODULE library_ = nullptr;
    bool bound_ = false;
    VQT7SIM_ResetToFactory_t resetToFactory_ = nullptr;
    VQT7SIM_SetPlugged_t setPlugged_ = nullptr;
    VQT7SIM_GetState_t getState_ = nullptr;
    VQT7SIM_SetSourceSignal_t setSourceSignal_ = nullptr;
    VQT7SIM_GetLevel_t getLevel_ = nullptr;
    VQT7SIM_SetFrontPanelByte_t setFrontPanelByte_ = nullptr;
    VQT7SIM_SetSerialNumber_t setSerialNumber_ = nullptr;
    VQT7SIM_SetCrosspointGain_t setCrosspointGain_ = nullptr;
    VQT7SIM_SetSpdifLock_t setSpdifLock_ = nullptr;
    VQT7SIM_SetAsioState_t setAsioState_ = nullptr;
    VQT7SIM_AddFault_t addFault_ = nullptr;
    VQT7SIM_ClearFaults_t clearFaults_ = nullptr;
    VQT7SIM_GetFaults_t getFaults_ = nullptr;
    VQT7SIM_SetDspVersion_t setDspVersion_ = nullptr;
    VQT7SIM_SetCounts_t setCounts_ = nullptr;
    VQT7SIM_SetApiVersion_t setApiVersion_ = nullptr;
    VQT7SIM_SetNoDevice_t setNoDevice_ = nullptr;
    VQT7SIM_RefuseMetering_t refuseMetering_ = nullptr;
    VQT7SIM_FloodNotifications_t floodNotifications_ = nullptr;
    VQT7SIM_ReadJournal_t readJournal_ = nullptr;
    VQT7SIM_ClearJournal_t clearJournal_ = nullptr;
};

}  // namespace vqt7sim
