// Helpers of the dialog window tests; see DialogTestSupport.h.
#include "DialogTestSupport.h"

#include <vector>

#include "ToolkitTestSupport.h"
#include "StdTestSupport.h"
#include "toolkit/controls/CComboUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CGdiObject.h"

void UseDialogSkins() {
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath().GetData());
    CPaintManagerUI::SetResourceZip(L"res_s.zip");
}

PanelStandIn::~PanelStandIn() {
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

bool PanelStandIn::Open() {
    if (Create(nullptr, L"panel stand-in", WS_POPUP | WS_VISIBLE, 0, 40, 40, 900, 720) == nullptr) return false;
    // The connection needs a valid window handle, so this can only follow a successful Create.
    device_.SetTargetWindow(m_hWnd);
    return true;
}

LRESULT PanelStandIn::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // One message may stand for several waiting notifications, so the handler empties the whole
    // queue.
    if (msg == DeviceNotificationMessage) {
        DrainNotifications();
        return 0;
    }
    if (msg == WM_ERASEBKGND) {
        RECT rc = {};
        ::GetClientRect(m_hWnd, &rc);
        CGdiObject<HBRUSH> brush(::CreateSolidBrush(RGB(0x20, 0x23, 0x29)));
        ::FillRect(reinterpret_cast<HDC>(wParam), &rc, brush.Get());
        // A nonzero answer tells Windows that the background is already erased.
        return 1;
    }
    return CWindowWnd::HandleMessage(msg, wParam, lParam);
}

void PanelStandIn::DrainNotifications() {
    // As the main window does: every kind once, in the order it first came.
    const auto read = device_.Api().TUSBAUDIO_ReadDeviceNotification;
    if (!device_.IsOpen() || read == nullptr) return;
    // The queue is emptied before anything is dispatched. If kinds 3, 5 and 3 are waiting, the
    // handler is called for 3 and then for 5. The notification's data is read but not passed on.
    std::vector<std::uint32_t> kinds;
    std::uint32_t kind = 0;
    std::uint8_t data[64];
    std::uint32_t length = 0;
    while (read(device_.DeviceHandle(), &kind, data, sizeof data, &length) == 0) {
        bool seen = false;
        for (std::uint32_t k : kinds) seen = seen || k == kind;
        if (!seen) kinds.push_back(kind);
    }
    for (std::uint32_t k : kinds) {
        // The count goes up before the handler runs, and also when no handler is set.
        ++dispatched[k];
        if (dispatch) dispatch(k);
    }
}

void ClickControl(HWND window, const CControlUI* control) {
    ClickAt(window, CentreOf(control));
}

bool ChooseItem(HWND window, CComboUI* combo, int index) {
    ClickControl(window, combo);
    const HWND drop = combo->GetDropWindow();
    // The drop-down's handle is read right after the click, so a list that did not open at once
    // counts as a failure, as does an index without an item.
    if (drop == nullptr || combo->GetItemAt(index) == nullptr) return false;
    RECT client = {};
    ::GetClientRect(drop, &client);
    // The rows are placed in the drop-down once it has laid itself out. A
    // device notification may refill the list meanwhile: the item is looked
    // up afresh each time.
    const bool placed = PumpUntil([&] {
        const CControlUI* item = combo->GetItemAt(index);
        if (item == nullptr) return false;
        const RECT& rc = item->GetPos();
        // An empty rectangle means the row has not been laid out yet. The row must also lie wholly
        // inside the drop-down: one that could only be reached by scrolling never qualifies, and
        // the wait ends with false after a second.
        return rc.bottom > rc.top && rc.top >= client.top && rc.bottom <= client.bottom;
    }, 1000);
    if (!placed) return false;
    ClickAt(drop, CentreOf(combo->GetItemAt(index)));
    // The choice counts as made only when the drop-down window has been destroyed.
    return PumpUntil([&] { return !::IsWindow(drop); }, 2000);
}

std::wstring ItemTexts(CComboUI* combo) {
    std::wstring texts;
    // Items are joined in row order, as in "A | B"; an empty list gives an empty string.
    for (int i = 0; i < combo->GetCount(); ++i) {
        if (i > 0) texts += L" | ";
        texts += combo->GetItemAt(i)->GetText().Str();
    }
    return texts;
}

LRESULT HitTestAt(HWND window, POINT client) {
    POINT screen = client;
    ::ClientToScreen(window, &screen);
    // WM_NCHITTEST takes screen coordinates, unlike the client-area mouse messages, hence the
    // conversion above.
    return ::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
}

bool WaitUntilGone(HWND window, DWORD timeoutMs) {
    return PumpUntil([window] { return !::IsWindow(window); }, timeoutMs);
}

bool WaitForQuit(int& code, DWORD timeoutMs) {
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        // Waiting messages are drained before the clock is checked, so a quit already in the queue
        // is found even with a timeout of 0.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // PeekMessageW hands out WM_QUIT like any other message, so it has to be recognised
            // here. The code is written only when the function returns true.
            if (msg.message == WM_QUIT) {
                code = static_cast<int>(msg.wParam);
                return true;
            }
            if (!CPaintManagerUI::TranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        const ULONGLONG now = ::GetTickCount64();
        // Returning at the deadline keeps the difference below positive; an unsigned subtraction
        // past it would wrap into a very long wait.
        if (now >= deadline) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now), QS_ALLINPUT);
    }
}

bool RepaintNow(CPaintManagerUI& manager) {
    // The count is taken before the invalidation, so that the paint it causes is certain to raise
    // it.
    const int paintsBefore = manager.GetPaintCount();
    ::InvalidateRect(manager.GetPaintWindow(), nullptr, FALSE);
    if (!PumpUntil([&] { return manager.GetPaintCount() > paintsBefore; })) return false;
    const HWND window = manager.GetPaintWindow();
    const TCapture painted = CaptureClient(window);
    RECT screen = {};
    ::GetClientRect(window, &screen);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&screen), 2);
    // Compared away from the round corners, which the window region cuts.
    constexpr int inset = 10;
    // The screen is captured afresh on each try and must match pixel for pixel, so another window
    // covering this one makes the wait fail.
    return PumpUntil([&] {
        const TCapture shown = CaptureScreen(screen);
        if (shown.width != painted.width || shown.height != painted.height) return false;
        for (int y = inset; y < shown.height - inset; ++y)
            for (int x = inset; x < shown.width - inset; ++x)
                if (shown.At(x, y) != painted.At(x, y)) return false;
        return true;
    });
}

// The lParam of 1 is a repeat count of one. No key-up follows.
void PostKey(HWND window, WPARAM key) {
    ::PostMessageW(window, WM_KEYDOWN, key, 1);
}
