// A label that can be clicked: it tracks hot, pushed, captured and focused
// states, draws the state image that matches them plus an optional fore image,
// and sends "click" when the left button is released inside it after a press,
// on Space or Return while it has the focus, and on Activate.
#pragma once

#include "toolkit/controls/CLabelUI.h"

class CButtonUI : public CLabelUI {
public:
    CButtonUI();

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    bool Activate() override;
    void SetEnabled(bool enabled = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintText(HDC hdc) override;
    void PaintStatusImage(HDC hdc) override;

    LPCTSTR GetNormalImage() const { return m_normalImage; }
    void SetNormalImage(LPCTSTR image);
    LPCTSTR GetHotImage() const { return m_hotImage; }
    void SetHotImage(LPCTSTR image);
    LPCTSTR GetPushedImage() const { return m_pushedImage; }
    void SetPushedImage(LPCTSTR image);
    LPCTSTR GetFocusedImage() const { return m_focusedImage; }
    void SetFocusedImage(LPCTSTR image);
    LPCTSTR GetDisabledImage() const { return m_disabledImage; }
    void SetDisabledImage(LPCTSTR image);
    LPCTSTR GetForeImage() const { return m_foreImage; }
    void SetForeImage(LPCTSTR image);
    void SetHotTextColor(DWORD color);
    DWORD GetHotTextColor() const { return m_hotTextColor; }
    void SetPushedTextColor(DWORD color);
    DWORD GetPushedTextColor() const { return m_pushedTextColor; }
    void SetFocusedTextColor(DWORD color);
    DWORD GetFocusedTextColor() const { return m_focusedTextColor; }
    UINT GetButtonState() const { return m_buttonState; }

protected:
    UINT m_buttonState = 0;
    CStdString m_normalImage;
    CStdString m_hotImage;
    CStdString m_pushedImage;
    CStdString m_focusedImage;
    CStdString m_disabledImage;
    CStdString m_foreImage;
    DWORD m_hotTextColor = 0;
    DWORD m_pushedTextColor = 0;
    DWORD m_focusedTextColor = 0;
};
