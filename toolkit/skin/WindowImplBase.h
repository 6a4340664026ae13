// The usual base of the program's windows: a CWindowWnd that is notifier,
// pre-message filter and builder callback of its own paint manager. Messages go
// to overridable handlers first and then to the paint manager. It behaves as a
// frameless window: no non-client area, dragging by the skin's caption
// rectangle (except over buttons), resizing by the size box, a round-corner
// region, and the skin's size limits. Return and Escape key-downs reach
// ResponseDefaultKeyEvent; Escape closes the window by default.
#pragma once

#include "toolkit/skin/CDialogBuilder.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/core/CWindowWnd.h"

class WindowImplBase : public CWindowWnd, public INotifyUI, public IMessageFilterUI, public IDialogBuilderCallback {
public:
    WindowImplBase();
    ~WindowImplBase() override;

    CPaintManagerUI& GetPaintManager() { return m_pm; }
    // Why the default OnCreate built no skin (see CDialogBuilder::GetLastErrorMessage); empty when it did.
    const CStdString& GetSkinErrorMessage() const { return m_skinError; }

    // Post-creation step, called at the end of the default OnCreate.
    virtual void InitWindow();
    void OnFinalMessage(HWND hwnd) override;
    void Notify(TNotifyUI& msg) override;
    CControlUI* CreateControl(LPCTSTR className) override;
    LRESULT MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

protected:
    // The skin the default OnCreate builds: a file name through the resource
    // location, or (with a resource type such as "xml") a decimal resource id.
    virtual CStdString GetSkinFile();
    virtual LPCTSTR GetSkinType();
    LPCTSTR GetWindowClassName() const override = 0;
    UINT GetClassStyle() const override;

    // Called for Return and Escape key-downs; non-zero means handled.
    virtual LRESULT ResponseDefaultKeyEvent(WPARAM key);

    virtual LRESULT OnCreate(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnClose(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnDestroy(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnSize(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnSysCommand(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnCommand(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnTimer(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnNcActivate(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnNcCalcSize(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnNcPaint(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnNcHitTest(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    virtual LRESULT OnGetMinMaxInfo(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    // The window moved to a display of another scale: the skin is scaled
    // again in place and the window takes the rectangle the system suggests
    // (without one, it keeps its place and scales its size).
    virtual LRESULT OnDpiChanged(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);
    // Every message the handlers above do not take.
    virtual LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled);

    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CPaintManagerUI m_pm;

private:
    CStdString m_skinError;
};
