// Shared by the settings and loading window tests: the dialog skins beside
// the test executable, a stand-in for the main window that owns the dialogs
// and passes device notifications on to the settings window as the main
// window's dispatch does, and a few helpers that drive real windows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "device/MixerCtrl.h"
#include "toolkit/core/CWindowWnd.h"

class CComboUI;
class CControlUI;
class CPaintManagerUI;
class SettingsFrame;

// Points the toolkit at the skins beside the executable, as the program finds them.
void UseDialogSkins();

class PanelStandIn : public CWindowWnd {
public:
    explicit PanelStandIn(MixerCtrl& device) : device_(device) {}
    ~PanelStandIn() override;

    // A visible top-level window at (40, 40), the device connection's target window.
    bool Open();

    // The settings window while it is shown, as the main window keeps it.
    SettingsFrame* settings = nullptr;
    // Each waiting notification kind once, in the order it first came, as the
    // main window's dispatch passes them on.
    std::function<void(std::uint32_t kind)> dispatch;
    // How often each kind was passed on.
    std::map<std::uint32_t, int> dispatched;

protected:
    LPCTSTR GetWindowClassName() const override { return L"VQT7PanelStandIn"; }
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void DrainNotifications();

    MixerCtrl& device_;
};

// Clicks the centre of a control of a window.
void ClickControl(HWND window, const CControlUI* control);
// Opens the combo box's drop-down and clicks its row index; false when the
// row could not be reached.
bool ChooseItem(HWND window, CComboUI* combo, int index);
// The texts of a combo box's items, and of its selected one ("" for none).
std::wstring ItemTexts(CComboUI* combo);
// The hit-test answer of a window for a point in its client area.
LRESULT HitTestAt(HWND window, POINT client);
// Pumps until the window is gone or the time is up.
bool WaitUntilGone(HWND window, DWORD timeoutMs = 3000);
// Pumps (with the toolkit's keyboard filters) until a quit message arrives; its code.
bool WaitForQuit(int& code, DWORD timeoutMs = 3000);
// Invalidates the manager's window and pumps until it has painted again and
// the display shows what it painted (Wine hands window contents to the X
// server a little later).
bool RepaintNow(CPaintManagerUI& manager);
// Posts a key-down to the window, to be taken from the queue as typed keys are.
void PostKey(HWND window, WPARAM key);
