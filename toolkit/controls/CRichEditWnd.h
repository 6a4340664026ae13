// The native rich edit window of a CRichEditUI, owned by the control: a child
// of the control's window, subclassed so that changes of its text reach the
// control (see UINativeText.h).
#pragma once

#include "toolkit/base/CStdString.h"
#include "toolkit/core/CWindowWnd.h"

class CRichEditUI;

class CRichEditWnd : public CWindowWnd {
public:
    explicit CRichEditWnd(CRichEditUI* owner);
    ~CRichEditWnd() override;

    // Creates the native window in parent; false when no rich edit class is available.
    bool Open(HWND parent, DWORD style, const RECT& rc);
    void SetTextQuietly(LPCTSTR text);

protected:
    LPCTSTR GetWindowClassName() const override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CRichEditUI* m_owner;
    CStdString m_lastText;
};
