// Helpers for driving real toolkit windows in tests: a frameless test window
// built from a skin that records its notifications, a probe control that
// records the events it receives, mouse and wheel messages sent to a window,
// message pumping with a deadline, and capturing the client area to pixels
// and PNG files.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/controls/CButtonUI.h"
#include "toolkit/skin/WindowImplBase.h"

struct TRecordedNotify {
    std::wstring type;
    std::wstring sender;
    WPARAM wParam;
    LPARAM lParam;
    POINT pt;
};

class CTestFrame : public WindowImplBase {
public:
    // skin: a file name under the test skin folder or XML text.
    explicit CTestFrame(std::wstring skin);
    ~CTestFrame() override;

    void Notify(TNotifyUI& msg) override;
    CControlUI* CreateControl(LPCTSTR className) override;
    int CountOf(const wchar_t* type) const;
    template <class T>
    T* Find(const wchar_t* name)
    {
        return static_cast<T*>(m_pm.FindControl(name));
    }

    std::vector<TRecordedNotify> notifications;
    bool finalMessageSeen = false;
    int escapeHookCalls = 0;
    // A hook run for every notification, after it was recorded.
    std::function<void(TNotifyUI&)> onNotify;

protected:
    LPCTSTR GetWindowClassName() const override;
    CStdString GetSkinFile() override;
    void OnFinalMessage(HWND hwnd) override;
    LRESULT ResponseDefaultKeyEvent(WPARAM key) override;

private:
    std::wstring m_skin;
};

// A button that records every event type it receives and counts live objects.
class CProbeUI : public CButtonUI {
public:
    CProbeUI();
    ~CProbeUI() override;
    LPCTSTR GetClass() const override;
    void DoEvent(TEventUI& event) override;
    void PaintBkColor(HDC hdc) override;
    void PaintBkImage(HDC hdc) override;
    void PaintStatusImage(HDC hdc) override;
    void PaintText(HDC hdc) override;
    void PaintBorder(HDC hdc) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

    int CountOf(int eventType) const;

    std::vector<TEventUI> events;
    std::vector<std::wstring> paintPasses;
    std::vector<std::wstring> attributeLog;
    // Children and parent at the moment the first attribute arrived.
    int parentAtFirstAttribute = -1;
    std::function<void(CProbeUI*, TEventUI&)> onEvent;
    static int liveCount;
};

// The folder the test skins and images were copied to, with a backslash.
std::wstring SkinFolder();

// Creates the window at (x, y) and pumps until its first "windowinit".
std::unique_ptr<CTestFrame> OpenFrame(const std::wstring& skin, int x = 60, int y = 60);
void CloseFrame(std::unique_ptr<CTestFrame>& frame);

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
void PumpPending();

void SendMouseMove(HWND hwnd, int x, int y, WPARAM keys = 0);
void SendLButtonDown(HWND hwnd, int x, int y);
void SendLButtonUp(HWND hwnd, int x, int y);
void SendLButtonDblClk(HWND hwnd, int x, int y);
// delta is the raw wheel delta (WHEEL_DELTA is one notch); negative turns
// towards the user.
void SendWheel(HWND hwnd, int x, int y, int delta);
POINT CentreOf(const CControlUI* control);

struct TCapture {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;  // 0x00RRGGBB, top-down
    DWORD At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};

TCapture CaptureClient(HWND hwnd);
bool SavePng(const TCapture& capture, const std::wstring& path);
int Red(DWORD rgb);
int Green(DWORD rgb);
int Blue(DWORD rgb);
