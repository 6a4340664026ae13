// A native window owned by a C++ object: registers its class (or superclasses
// an existing one), creates the window, routes its messages to HandleMessage
// and calls OnFinalMessage after WM_NCDESTROY, where an object that owns itself
// may delete itself. Also the modal loop used by dialogs.
#pragma once

#include <windows.h>

class CWindowWnd {
public:
    CWindowWnd();
    virtual ~CWindowWnd();
    CWindowWnd(const CWindowWnd&) = delete;
    CWindowWnd& operator=(const CWindowWnd&) = delete;

    HWND GetHWND() const;
    operator HWND() const;

    bool RegisterWindowClass();
    bool RegisterSuperclass();

    HWND Create(HWND parent, LPCTSTR name, DWORD style, DWORD exStyle, const RECT& rc, HMENU menu = nullptr);
    HWND Create(HWND parent, LPCTSTR name, DWORD style, DWORD exStyle, int x = CW_USEDEFAULT,
                int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT, HMENU menu = nullptr);
    HWND Subclass(HWND hwnd);
    void Unsubclass();

    void ShowWindow(bool show = true, bool takeFocus = true);
    // Runs a message loop until this window is destroyed, with its owner
    // disabled meanwhile; an owner that was enabled when the loop began is
    // enabled and focused again when the window goes (one that an outer modal
    // window keeps disabled stays disabled). A WM_QUIT ends the loop and is posted again for the outer
    // loop. Returns the code passed to Close. The object may be gone when
    // this returns (OnFinalMessage may delete it).
    UINT ShowModal();
    // Posts WM_CLOSE with the code as wParam.
    void Close(UINT code = IDOK);
    void CenterWindow();
    void SetIcon(UINT resourceId);
    void ResizeClient(int cx = -1, int cy = -1);

    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

protected:
    virtual LPCTSTR GetWindowClassName() const = 0;
    virtual LPCTSTR GetSuperClassName() const;
    virtual UINT GetClassStyle() const;
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual void OnFinalMessage(HWND hwnd);

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    WNDPROC m_oldWndProc;
    bool m_subclassed = false;

private:
    static LRESULT Dispatch(CWindowWnd* self, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_modalOwner = nullptr;
};
