// A scroll bar: a track with a thumb whose size shows how much of the content
// is in view. Dragging the thumb, pressing on the track (a page) and the wheel
// (a line) move it. A bar that belongs to a container scrolls that container;
// a bar on its own sends "scroll" with the new position in wParam.
#pragma once

#include "toolkit/core/CControlUI.h"

class CContainerUI;

class CScrollBarUI : public CControlUI {
public:
    // Ranges and line sizes stay below this, so a position moved by a line or
    // a page cannot overflow.
    static constexpr int kMaxScrollRange = 1 << 29;

    CScrollBarUI();

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    CContainerUI* GetOwner() const { return m_owner; }
    void SetOwner(CContainerUI* owner) { m_owner = owner; }
    bool IsHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal = true);
    // How far the content reaches beyond the view; 0 means nothing to scroll.
    int GetScrollRange() const { return m_range; }
    void SetScrollRange(int range);
    int GetScrollPos() const { return m_position; }
    // Moves the thumb (kept within the range) and what the bar scrolls.
    void SetScrollPos(int position);
    int GetLineSize() const { return m_lineSize; }
    void SetLineSize(int size);
    // The bar's thickness when a container places it.
    // In device pixels at the window's scale.
    int GetThickness() const { return GetScale().Scale(m_thickness); }
    // The thumb in client coordinates.
    RECT GetThumbRect() const;

    void LineUp() { SetScrollPos(m_position - GetScale().Scale(m_lineSize)); }
    void LineDown() { SetScrollPos(m_position + GetScale().Scale(m_lineSize)); }
    void PageUp();
    void PageDown();

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintBkColor(HDC hdc) override;
    void PaintStatusImage(HDC hdc) override;

private:
    int TrackLength() const;
    int ViewLength() const;

    CContainerUI* m_owner = nullptr;
    bool m_horizontal = false;
    int m_range = 0;
    int m_position = 0;
    int m_lineSize = 16;
    int m_thickness = 8;
    UINT m_thumbState = 0;
    POINT m_dragStart = {0, 0};
    int m_dragStartPosition = 0;
    DWORD m_trackColor = 0xFF1E1E22;
    DWORD m_thumbColor = 0xFF4A4A52;
    DWORD m_thumbHotColor = 0xFF64646E;
};
