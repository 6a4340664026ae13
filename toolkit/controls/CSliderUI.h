// A progress bar with a thumb the user moves: dragging it, pressing on the
// track, the wheel and the arrow keys change the value by whole steps.
// "valuechanged" follows each change made by the user (for a drag, when the
// button is released); SetValue from the program sends nothing.
#pragma once

#include "toolkit/controls/CProgressUI.h"

class CSliderUI : public CProgressUI {
public:
    CSliderUI();

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    void SetEnabled(bool enabled = true) override;

    int GetChangeStep() const { return m_step; }
    void SetChangeStep(int step);
    SIZE GetThumbSize() const { return m_thumbSize; }
    void SetThumbSize(SIZE size);
    // The thumb's rectangle in client coordinates, for the current value.
    RECT GetThumbRect() const;

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintStatusImage(HDC hdc) override;

private:
    // The value under a client point, rounded to a step.
    int ValueAt(POINT pt) const;
    // Limited to the range; wide enough that a step past the end of int cannot wrap.
    void ChangeByUser(long long requested);

    int m_step = 1;
    SIZE m_thumbSize = {10, 10};
    UINT m_buttonState = 0;
    int m_dragStartValue = 0;
    DWORD m_thumbColor = 0;
    DWORD m_thumbHotColor = 0;
    CStdString m_thumbImage;
    CStdString m_thumbHotImage;
    CStdString m_thumbPushedImage;
};
