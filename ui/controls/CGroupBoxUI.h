// A container that frames its children with a rounded border and writes its
// title into a gap of the top edge, like a classic dialog group box. The
// frame's top edge runs through the middle of the title measured at the same
// paint. Skins create it as "GroupBox".
#pragma once

#include "toolkit/core/CContainerUI.h"
#include "ui/controls/GroupBoxFrame.h"

class CGroupBoxUI : public CContainerUI {
public:
    CGroupBoxUI() = default;

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintText(HDC hdc) override;
    void PaintBorder(HDC hdc) override;

    DWORD GetTextColor() const { return m_textColor; }
    int GetFont() const { return m_font; }
    int GetTextOffset() const { return m_textOffset; }
    // Kept for skins that set it; the title is always plain text.
    bool IsShowHtml() const { return m_showHtml; }
    SIZE GetTitleSize() const { return m_titleSize; }

private:
    // The frame's pen width and the style in device pixels at the window's scale.
    int ScaledBorder() const;
    controls::GroupBoxStyle ScaledStyle(int borderWidth) const;
    DWORD m_textColor = 0;
    int m_font = -1;
    int m_textOffset = 13;
    bool m_showHtml = false;
    SIZE m_titleSize = {0, 0};
};
