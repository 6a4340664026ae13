// The baseline's window procedure and its two timers. It does what the panel
// does per tick and per second on the device and the file, and nothing else.
#include "bench/baseline/BaselineWindow.h"

#include "data/HardwareSettingsRecord.h"

namespace bench {

namespace {

// Create builds the window, the bar bitmap and the device connection in that order, then starts
// the timers that drive all further work. Messages reach the object through a pointer kept in the
// window's user data. The meter tick pulls one block from the device and passes levels to the
// bars, which invalidate what changed, and painting copies that part to the screen. The hardware
// tick reads single bytes and saves them as one record. Everything runs on the thread that pumps
// the window's messages, so the device and the bars need no lock between ticks.
constexpr wchar_t WindowClass[] = L"VQT7_BaselinePanel";
constexpr UINT_PTR MeterTimer = 1, HardwareTimer = 2;

// Address of one meter in the block: the three values go unchanged to GetMeterLevel, and the
// entry's position in the table is the number of its bar.
struct MeterSource {
    bool isSource;
    std::uint32_t type;
    std::uint32_t index;
};

// The panel's 20 meters: inputs, both playback groups, outputs, recording.
constexpr MeterSource Meters[MeterBars::Count] = {
    {true, 1, 0},  {true, 1, 1},  {true, 1, 2},  {true, 1, 3},  {true, 0, 0},  {true, 0, 1},  {true, 0, 2},
    {true, 0, 3},  {true, 2, 0},  {true, 2, 1},  {false, 1, 0}, {false, 1, 1}, {false, 1, 2}, {false, 1, 3},
    {false, 2, 0}, {false, 2, 1}, {false, 2, 2}, {false, 2, 3}, {false, 2, 4}, {false, 2, 5},
};

// One front-panel byte, or 0 when the read fails.
std::uint8_t ReadByte(MixerCtrl& device, std::uint16_t selector, std::uint16_t channelWord) {
    std::uint8_t byte = 0;
    // A caller cannot tell a failed read from a real 0, so each conversion in OnHardwareTimer also
    // has to give a storable value for 0.
    if (!device.ReadFrontPanel(ReadOneByte(selector, channelWord), &byte)) return 0;
    return byte;
}

}  // namespace

BaselineWindow::~BaselineWindow() {
    if (window_) {
        // The timers stop before the device closes, so that no tick reads from a closed device.
        KillTimer(window_, MeterTimer);
        KillTimer(window_, HardwareTimer);
        DestroyWindow(window_);
    }
    device_.DisableMetering();
    device_.Close();
}

bool BaselineWindow::Create(HINSTANCE instance, int clientWidth, int clientHeight, int scale) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = WindowClass;
    if (!RegisterClassExW(&windowClass)) return false;

    RECT frame = {0, 0, clientWidth, clientHeight};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    window_ = CreateWindowExW(0, WindowClass, L"Baseline panel", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, this);
    if (!window_) return false;
    HDC screen = GetDC(window_);
    const bool drawn = bars_.Create(screen, clientWidth, clientHeight, scale);
    ReleaseDC(window_, screen);
    if (!drawn) return false;

    device_.SetTargetWindow(window_);
    if (device_.Open() == 0) (void)device_.EnableMetering();
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    SetTimer(window_, MeterTimer, 50, nullptr);
    SetTimer(window_, HardwareTimer, 1000, nullptr);
    return true;
}

LRESULT CALLBACK BaselineWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<BaselineWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        // Stored here because Handle uses window_ for messages that arrive before CreateWindowExW
        // has returned.
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<BaselineWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE, or after WM_NCDESTROY cleared the pointer, find no object
    // and get the default handling.
    if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT BaselineWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam == MeterTimer) OnMeterTimer();
        if (wParam == HardwareTimer) OnHardwareTimer();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased; the bitmap covers the client area, so erasing would
        // only add flicker.
        return 1;
    case WM_CLOSE:
        // Ends the message loop but leaves the window alive; the destructor destroys it.
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        window_ = nullptr;
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void BaselineWindow::OnMeterTimer() {
    (void)device_.ReadMeterBlock();
    for (int bar = 0; bar < MeterBars::Count; ++bar) {
        const MeterSource& meter = Meters[bar];
        const int level = static_cast<std::int16_t>(device_.GetMeterLevel(meter.isSource, meter.type, meter.index));
        // Shifts a level of -6000 to 0 onto the bar's range: -1500 becomes 4500, or 150 of the 200
        // pixels. SetValue clamps what lies outside.
        bars_.SetValue(window_, bar, level + MeterBars::MaxValue);
    }
}

void BaselineWindow::OnHardwareTimer() {
    // The panel's eight reads, in its order, and the file it stores them in.
    HardwareSettingsRecord record{};
    record.phantomInput1 = ReadByte(device_, SelPhantom, PhantomChannelWord) != 0;
    record.muteInput1 = ReadByte(device_, SelMute, Input1) != 0;
    record.muteOutputs12 = ReadByte(device_, SelMute, Output1) != 0;
    record.muteOutputs34 = ReadByte(device_, SelMute, Output3) != 0;
    record.add4dBuOutputs12 = ReadByte(device_, SelOutputLevel, OutputLevelChannelWord) != 0;
    const std::uint8_t gain = ReadByte(device_, SelLevel, Input1);
    // Counts down from 255 with a ceiling of 18: byte 250 gives 5, while byte 200 gives 55 and is
    // cut to 18. A failed read, 0, also gives 18.
    record.gainInput1 = 255 - gain < 18 ? 255 - gain : 18;
    // Byte 200 gives 28 and a failed read gives 228; a byte above 228 makes the result negative,
    // as the subtraction is done in int.
    record.volumeOutputs12 = 228 - ReadByte(device_, SelLevel, Output1);
    record.volumeOutputs34 = 228 - ReadByte(device_, SelLevel, Output3);
    (void)SaveHardwareSettings(record);
}

void BaselineWindow::OnPaint() {
    PAINTSTRUCT paint;
    HDC target = BeginPaint(window_, &paint);
    bars_.Paint(target, paint.rcPaint);
    EndPaint(window_, &paint);
}

}  // namespace bench
