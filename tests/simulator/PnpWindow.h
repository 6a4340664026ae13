// A hidden window of a test that records the plug-and-play messages the
// driver posts to it, and pumps its messages until they arrive.
#pragma once

#include <windows.h>

#include <vector>

namespace vqt7sim {

class PnpWindow {
public:
    static constexpr UINT Message = 32771;
    PnpWindow() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VQT7SimPnpProbe";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(0, wc.lpszClassName, L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  wc.hInstance, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~PnpWindow() { DestroyWindow(window_); }
    HWND Get() const { return window_; }
    // Pumps messages until `count` have arrived or the deadline passed.
    const std::vector<WPARAM>& WaitFor(std::size_t count, DWORD timeoutMs = 5000) {
        ULONGLONG deadline = GetTickCount64() + timeoutMs;
        while (received_.size() < count && GetTickCount64() < deadline) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        }
        return received_;
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<PnpWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == Message) {
            self->received_.push_back(wParam);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    HWND window_ = nullptr;
    std::vector<WPARAM> received_;
};

}  // namespace vqt7sim
