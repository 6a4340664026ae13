// A bar that shows a value between a minimum and a maximum, horizontally
// (filling from the left) or vertically (filling from the bottom). The filled
// part is drawn with the fore image, stretched there through a "dest='...'"
// modifier that PaintStatusImage rebuilds on every paint, or with the fore
// colour when there is no image. Derived bars may replace the painting and use
// the same fields.
#pragma once

#include "toolkit/controls/CLabelUI.h"

class CProgressUI : public CLabelUI {
public:
    CProgressUI();

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;

    bool IsHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal = true);
    int GetMinValue() const { return m_min; }
    void SetMinValue(int value);
    int GetMaxValue() const { return m_max; }
    void SetMaxValue(int value);
    int GetValue() const { return m_value; }
    void SetValue(int value);
    LPCTSTR GetForeImage() const { return m_foreImage; }
    void SetForeImage(LPCTSTR image);
    DWORD GetForeColor() const { return m_foreColor; }
    void SetForeColor(DWORD color);

    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintStatusImage(HDC hdc) override;

protected:
    struct TRange {
        int min;
        int max;
    };
    // The range as it is drawn: a maximum not above the minimum becomes
    // minimum + 1 (at the top of int, the minimum moves down one instead).
    TRange GetNormalisedRange() const;
    // Stores the normalised range and keeps the value within it.
    void NormaliseRange();
    // The filled part relative to the control's top-left corner.
    RECT GetFilledRect() const;
    // Repaints what a new value changes; the whole bar unless a derived bar
    // knows better.
    virtual void InvalidateValueChange(int oldValue);

    bool m_horizontal = true;
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    CStdString m_foreImage;
    CStdString m_foreImageModify;
    DWORD m_foreColor = 0;
};
