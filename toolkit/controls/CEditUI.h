// A single-line text box. The control draws its text itself; while it is being
// edited a native edit window (CEditWnd) sits over it, so caret, selection,
// clipboard and IME input are the system's. Every change of the text by the
// user sends "textchanged", Enter sends "return"; SetText from the program
// sends nothing.
#pragma once

#include "toolkit/controls/CLabelUI.h"

class CEditWnd;

class CEditUI : public CLabelUI {
    friend class CEditWnd;

public:
    CEditUI();
    ~CEditUI() override;

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;

    void SetText(LPCTSTR text) override;
    void SetEnabled(bool enabled = true) override;
    void SetVisible(bool visible = true) override;
    void SetInternVisible(bool visible = true) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;

    // Characters the user may type; also applied to the native window while it exists.
    void SetMaxChar(UINT maxChar);
    UINT GetMaxChar() const { return m_maxChar; }
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_readOnly; }
    void SetPasswordMode(bool password);
    bool IsPasswordMode() const { return m_password; }
    void SetPasswordChar(wchar_t ch);
    wchar_t GetPasswordChar() const { return m_passwordChar; }
    void SetNumberOnly(bool numberOnly);
    bool IsNumberOnly() const { return m_numberOnly; }
    // Colours of the native window while editing; 0 takes the control's background.
    void SetNativeEditBkColor(DWORD color);
    DWORD GetNativeEditBkColor() const { return m_nativeBkColor; }
    void SetNativeEditTextColor(DWORD color);
    DWORD GetNativeEditTextColor() const { return m_nativeTextColor; }

    void SetNormalImage(LPCTSTR image);
    void SetHotImage(LPCTSTR image);
    void SetFocusedImage(LPCTSTR image);
    void SetDisabledImage(LPCTSTR image);

    // The native edit window while the text is being edited, else nullptr.
    HWND GetNativeWindow() const;
    // Opens the native window (as a click or focus does); false when the
    // control cannot be edited now.
    bool BeginEdit();
    void EndEdit();

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintStatusImage(HDC hdc) override;
    void PaintText(HDC hdc) override;

private:
    // Called by the native window.
    void OnNativeTextChanged(const CStdString& text);
    void OnNativeReturn();
    void OnNativeWindowGone();
    RECT GetNativeRect() const;

    CEditWnd* m_window = nullptr;  // owns itself; clears this when it goes
    UINT m_maxChar = 255;
    bool m_readOnly = false;
    bool m_password = false;
    wchar_t m_passwordChar = L'*';
    bool m_numberOnly = false;
    DWORD m_nativeBkColor = 0;
    DWORD m_nativeTextColor = 0;
    UINT m_buttonState = 0;
    CStdString m_normalImage;
    CStdString m_hotImage;
    CStdString m_focusedImage;
    CStdString m_disabledImage;
};
