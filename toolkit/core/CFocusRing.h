// The outline a window draws around its focused control while the user works
// with the keyboard. Colour and width come from the skin's "Window" element
// ("focusringcolor", "focusringwidth", in skin units); it is drawn outside the
// control's focus rectangle with a gap of one pixel, the width in device
// pixels at the window's scale. It keeps the last rectangle it
// covered so that a move repaints exactly the old and the new one.
#pragma once

#include <windows.h>

class CFocusRing {
public:
    // A light blue that stands out on the dark panel.
    static constexpr DWORD kDefaultColor = 0xFF4DA8FF;
    static constexpr int kDefaultWidth = 2;
    static constexpr int kMaxWidth = 16;

    DWORD GetColor() const { return m_color; }
    void SetColor(DWORD argb) { m_color = argb; }
    int GetWidth() const { return m_width; }
    // Limited to 1..kMaxWidth.
    void SetWidth(int width);

    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }

    // The area the ring of that device width covers around a focus rectangle.
    static RECT AreaAround(const RECT& focusRect, int deviceWidth);
    // The area last covered (empty when none).
    const RECT& GetArea() const { return m_area; }
    void SetArea(const RECT& area) { m_area = area; }

    void Paint(HDC hdc, const RECT& focusRect, int deviceWidth) const;

private:
    DWORD m_color = kDefaultColor;
    int m_width = kDefaultWidth;
    bool m_shown = false;
    RECT m_area = {0, 0, 0, 0};
};
