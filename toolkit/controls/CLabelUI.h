// A control that shows a line (or lines) of text with its own colours, font
// index of the skin's font list, alignment and text padding. With autowidth
// a single-line label is as wide as its text and padding at the window's
// scale, so that a row of labels keeps its gaps at every scale and language.
#pragma once

#include "toolkit/core/CControlUI.h"

class CLabelUI : public CControlUI {
public:
    CLabelUI();

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    // DT_* flags of DrawText: alignment, single line or word break, ellipsis.
    virtual void SetTextStyle(UINT style);
    virtual UINT GetTextStyle() const;
    virtual void SetTextColor(DWORD color);
    virtual DWORD GetTextColor() const;
    virtual void SetDisabledTextColor(DWORD color);
    virtual DWORD GetDisabledTextColor() const;
    virtual void SetFont(int index);
    virtual int GetFont() const;
    virtual RECT GetTextPadding() const;
    virtual void SetTextPadding(RECT padding);
    virtual bool IsShowHtml() const;
    virtual void SetShowHtml(bool show = true);
    bool IsAutoWidth() const { return m_autoWidth; }
    void SetAutoWidth(bool autoWidth);

    void SetText(LPCTSTR text) override;
    SIZE EstimateSize(SIZE available) override;

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintText(HDC hdc) override;

protected:
    // The colour the text is drawn in: own colour, else the skin's default,
    // disabled variants while disabled.
    DWORD GetEffectiveTextColor() const;
    // Draws the text inside the text padding in the given colour.
    void DrawLabelText(HDC hdc, DWORD color);

    DWORD m_textColor = 0;
    DWORD m_disabledTextColor = 0;
    int m_font = -1;
    UINT m_textStyle = DT_VCENTER | DT_SINGLELINE;
    RECT m_rcTextPadding = {0, 0, 0, 0};
    bool m_showHtml = false;
    bool m_autoWidth = false;
};
