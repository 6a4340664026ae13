// The panel's one device connection: opens the first device, checks its DSP
// interface version, reads its channel counts and properties, and runs a
// worker that turns driver notification signals into message 32773 for the
// main window. It also holds the meter block and wraps every device request.
// Everything but the worker's wait loop runs on the UI thread.
#pragma once

#include "device/ChannelCounts.h"
#include "device/DspProperty.h"
#include "device/FrontPanel.h"
#include "device/Thread.h"
#include "device/TUsbAudioApiDll.h"
#include "device/WnAutoResetEvent.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

constexpr UINT DeviceNotificationMessage = 0x8005;   // 32773, posted by the worker

class MixerCtrl : public Thread {
public:
    explicit MixerCtrl(const TUsbAudioApiDll& api = UsbAudioApi());
    ~MixerCtrl() override;

    // Opens device 0 and starts the worker. A connection already open is
    // first closed exactly as by Close. A failure leaves nothing open.
    [[nodiscard]] TUsbAudioStatus Open();
    void Close();

    bool IsOpen() const { return device_ != nullptr; }
    // The driver API table this connection calls, for parts that make driver calls of their own.
    const TUsbAudioApiDll& Api() const { return api_; }
    TUsbAudioHandle DeviceHandle() const { return device_; }
    const ChannelCounts& Counts() const { return counts_; }
    const tusbaudio::DeviceProperties& Properties() const { return properties_; }
    // The product string, read no further than its field: a driver may fill
    // all of it without a terminator.
    std::wstring ProductName() const;

    // The window that receives message 32773; set once it exists.
    void SetTargetWindow(HWND window) { targetWindow_.store(window); }

    bool EnableMetering();
    void DisableMetering();
    // False (and no block) for counts beyond the limits.
    bool BuildMeterBlock();
    bool MetersAvailable() const { return metersAvailable_; }
    const std::vector<std::uint8_t>& MeterBlockBytes() const { return meterBlock_; }

    // Front-panel requests: true on status 0. A read fills data only then.
    bool WriteFrontPanel(const FrontPanelWrite& write);
    bool ReadFrontPanel(const FrontPanelRead& read, std::uint8_t* data);

    // Selector 0 with the complement of value: pass OutputVolumeValue(position)
    // or InputGainValue(step).
    bool WriteLevelControl(std::uint8_t direction, std::uint8_t channel, std::uint32_t value);
    bool WriteMuteControl(std::uint8_t direction, std::uint8_t channel, std::uint32_t value);
    bool WritePhantomPower(std::uint32_t value);
    bool WriteOutputLevel(std::uint32_t value);
    bool ReadSerialNumber(std::uint8_t (&serial)[SerialNumberBytes]);

    // 0 when the read fails.
    std::uint32_t GetCrosspointGain(const CrosspointAddress& address);
    TUsbAudioStatus SetCrosspointGain(const CrosspointAddress& address, std::uint32_t gain);

    // Refreshes the levels; a failure keeps the previous ones.
    bool ReadMeterBlock();
    // The level from the last block read, or -12000.
    int GetMeterLevel(bool isSource, std::uint32_t type, std::uint32_t index) const;

protected:
    DWORD ThreadRoutine() override;

private:
    TUsbAudioStatus OpenDevice();
    TUsbAudioStatus GetDsp(DspPropertyRecord& record) const;
    TUsbAudioStatus SetDsp(const DspPropertyRecord& record) const;

    const TUsbAudioApiDll& api_;
    tusbaudio::DeviceProperties properties_{};
    TUsbAudioHandle device_ = nullptr;
    ChannelCounts counts_;
    std::vector<std::uint8_t> meterBlock_;
    std::vector<std::uint8_t> meterScratch_;   // read target, so a failed read keeps the old levels
    bool metersAvailable_ = false;
    WnAutoResetEvent notificationEvent_;
    std::atomic<HWND> targetWindow_{nullptr};
};
