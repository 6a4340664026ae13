// The least a Win32 program could do for the panel's periodic job, to compare
// the panel's CPU time with: one plain window, the device opened through the
// same MixerCtrl, every 50 ms one meter-block read shown as 20 GDI bars, every
// 1000 ms the eight front-panel reads and the 172-byte settings file written.
#pragma once

#include <windows.h>

#include "bench/baseline/MeterBars.h"
#include "device/MixerCtrl.h"

namespace bench {

class BaselineWindow {
public:
    BaselineWindow() = default;
    ~BaselineWindow();
    BaselineWindow(const BaselineWindow&) = delete;
    BaselineWindow& operator=(const BaselineWindow&) = delete;

    // Opens the device, switches metering on, creates and shows the window
    // with the client size given and starts both timers; scale multiplies
    // the bars' sizes. False when the window cannot be made; a missing
    // device leaves the bars empty.
    bool Create(HINSTANCE instance, int clientWidth, int clientHeight, int scale);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnMeterTimer();
    void OnHardwareTimer();
    void OnPaint();

    HWND window_ = nullptr;
    MixerCtrl device_;
    MeterBars bars_;
};

}  // namespace bench
