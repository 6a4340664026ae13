// A multi-line text box on the system's rich edit window class: the native
// window (CRichEditWnd) lives over the control as long as the control is part
// of a window, follows its position and visibility, and takes the typing
// itself. Every change by the user sends "textchanged"; SetText from the
// program sends nothing.
#pragma once

#include <memory>

#include "toolkit/core/CControlUI.h"

class CRichEditWnd;

class CRichEditUI : public CControlUI {
    friend class CRichEditWnd;

public:
    CRichEditUI();
    ~CRichEditUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    CStdString GetText() const override;
    void SetText(LPCTSTR text) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    void SetVisible(bool visible = true) override;
    void SetInternVisible(bool visible = true) override;
    void SetEnabled(bool enabled = true) override;

    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_readOnly; }
    void SetMaxChar(UINT maxChar);
    UINT GetMaxChar() const { return m_maxChar; }
    void SetTextColor(DWORD color);
    DWORD GetTextColor() const { return m_textColor; }
    void SetFont(int index);
    RECT GetInset() const { return m_rcInset; }

    // The native window while the control is part of a window, else nullptr.
    HWND GetNativeWindow() const;

    void DoInit() override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

private:
    void OnNativeTextChanged(const CStdString& text);
    void ApplyLook();
    RECT GetNativeRect() const;
    void UpdateNativeVisibility();

    std::unique_ptr<CRichEditWnd> m_window;
    bool m_readOnly = false;
    bool m_wordWrap = true;
    bool m_vscroll = false;
    UINT m_maxChar = 32 * 1024;
    DWORD m_textColor = 0;
    int m_font = -1;
    RECT m_rcInset = {4, 3, 4, 3};
};
