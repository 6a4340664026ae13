// A live level bar: the toolkit's progress bar, except that its fore image is
// cropped, not stretched, so a pre-drawn scale is revealed in proportion to
// the value and every part of it stays at its place. The fore image's pixel
// size must be given ("foreimagewidth", "foreimageheight"; 167 x 7 when not).
// While highlighted it is outlined in light grey. Skins create it as
// "LevelMeter"; it sends no notifications.
#pragma once

#include "toolkit/controls/CProgressUI.h"

class CLevelMeterUI : public CProgressUI {
public:
    CLevelMeterUI() = default;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintStatusImage(HDC hdc) override;
    void PaintBorder(HDC hdc) override;

    int GetForeImageWidth() const { return m_foreImageWidth; }
    int GetForeImageHeight() const { return m_foreImageHeight; }
    bool IsHighlighted() const { return m_highlighted; }
    void SetHighlight(bool on);

    static constexpr DWORD kHighlightColor = 0xFFBBBBBB;

private:
    int m_foreImageWidth = 167;
    int m_foreImageHeight = 7;
    bool m_highlighted = false;
};
