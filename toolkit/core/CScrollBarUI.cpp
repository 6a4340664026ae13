// Scroll bar; see CScrollBarUI.h. The thumb's length is the view's share of
// the whole content, never shorter than the bar is thick.
#include "toolkit/core/CScrollBarUI.h"

#include <algorithm>

#include "toolkit/core/CContainerUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"

// Turns presses, drags, wheel steps and attribute values into a position between 0 and m_range and
// draws the thumb where that position puts it. These inputs go through SetScrollPos, which clamps,
// repaints and then tells the owner or, without one, the paint manager. Hit testing, dragging and
// painting share GetThumbRect, so a change there alters what is seen and what can be grabbed
// together.
CScrollBarUI::CScrollBarUI() = default;

LPCTSTR CScrollBarUI::GetClass() const
{
    return L"ScrollBarUI";
}

LPVOID CScrollBarUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"ScrollBar") == 0) return static_cast<CScrollBarUI*>(this);
    return CControlUI::GetInterface(name);
}

void CScrollBarUI::SetHorizontal(bool horizontal)
{
    m_horizontal = horizontal;
    Invalidate();
}

void CScrollBarUI::SetScrollRange(int range)
{
    m_range = std::clamp(range, 0, kMaxScrollRange);
    // A shrinking range pulls the position down directly, not through SetScrollPos, so neither the
    // owner nor a listener is told.
    if (m_position > m_range) m_position = m_range;
    Invalidate();
}

void CScrollBarUI::SetScrollPos(int position)
{
    position = std::clamp(position, 0, m_range);
    // Stops the round trip if the owner hands the same position back to the bar; for this the new
    // value has to be stored before the owner is called.
    if (position == m_position) return;
    m_position = position;
    Invalidate();
    if (m_owner != nullptr) {
        SIZE pos = m_owner->GetScrollPos();
        if (m_horizontal) pos.cx = position;
        else pos.cy = position;
        m_owner->SetScrollPos(pos);
    } else if (m_pManager != nullptr) {
        m_pManager->SendNotify(this, L"scroll", static_cast<WPARAM>(position));
    }
}

void CScrollBarUI::SetLineSize(int size)
{
    if (size > 0) m_lineSize = std::min(size, kMaxScrollRange);
}

int CScrollBarUI::TrackLength() const
{
    return m_horizontal ? m_rcItem.right - m_rcItem.left : m_rcItem.bottom - m_rcItem.top;
}

int CScrollBarUI::ViewLength() const
{
    // The bar is as long as the view it scrolls.
    return std::max(1, TrackLength());
}

void CScrollBarUI::PageUp()
{
    SetScrollPos(m_position - ViewLength());
}

void CScrollBarUI::PageDown()
{
    SetScrollPos(m_position + ViewLength());
}

RECT CScrollBarUI::GetThumbRect() const
{
    const long long track = TrackLength();
    // At least 1, because ViewLength is, so the division holds. With a track of 200, a range of
    // 300 and a thickness of 8, the thumb is 200 * 200 / 500 = 80 long, and position 150 puts it
    // (200 - 80) * 150 / 300 = 60 into the track.
    const long long whole = static_cast<long long>(ViewLength()) + m_range;
    const long long thickness = m_horizontal ? m_rcItem.bottom - m_rcItem.top : m_rcItem.right - m_rcItem.left;
    const long long length = std::min(track, std::max(thickness, track * ViewLength() / whole));
    const long long offset = m_range > 0 ? (track - length) * m_position / m_range : 0;
    if (m_horizontal) {
        const LONG left = m_rcItem.left + static_cast<LONG>(offset);
        return {left, m_rcItem.top, left + static_cast<LONG>(length), m_rcItem.bottom};
    }
    const LONG top = m_rcItem.top + static_cast<LONG>(offset);
    return {m_rcItem.left, top, m_rcItem.right, top + static_cast<LONG>(length)};
}

void CScrollBarUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    // A double click counts as one more press, so quick clicks on the track page each time.
    case UIEVENT_DBLCLICK: {
        if (!IsEnabled()) return;
        const RECT thumb = GetThumbRect();
        if (::PtInRect(&thumb, event.ptMouse)) {
            m_thumbState |= UISTATE_CAPTURED | UISTATE_PUSHED;
            // Moves are measured from this point and position, not from the previous move, so
            // rounding errors do not add up during a drag.
            m_dragStart = event.ptMouse;
            m_dragStartPosition = m_position;
            Invalidate();
        } else if (m_horizontal ? event.ptMouse.x < thumb.left : event.ptMouse.y < thumb.top) {
            PageUp();
        } else {
            PageDown();
        }
        return;
    }
    case UIEVENT_MOUSEMOVE:
        if ((m_thumbState & UISTATE_CAPTURED) != 0) {
            const RECT thumb = GetThumbRect();
            const int free = TrackLength() - (m_horizontal ? thumb.right - thumb.left : thumb.bottom - thumb.top);
            // Nothing is free when the thumb fills the track, as with a range of 0, and the
            // division below needs the test. With 120 pixels free and a range of 300, a move of 40
            // pixels adds 40 * 300 / 120 = 100.
            if (free > 0) {
                const int moved = m_horizontal ? event.ptMouse.x - m_dragStart.x : event.ptMouse.y - m_dragStart.y;
                const long long position = m_dragStartPosition + static_cast<long long>(moved) * m_range / free;
                SetScrollPos(static_cast<int>(std::clamp<long long>(position, 0, m_range)));
            }
        }
        return;
    case UIEVENT_BUTTONUP:
        m_thumbState &= ~(UISTATE_CAPTURED | UISTATE_PUSHED);
        Invalidate();
        return;
    case UIEVENT_SCROLLWHEEL:
        // Towards the user scrolls down (or right).
        if (event.wParam == 1) LineDown();
        else LineUp();
        return;
    case UIEVENT_MOUSEENTER:
        m_thumbState |= UISTATE_HOT;
        Invalidate();
        return;
    case UIEVENT_MOUSELEAVE:
        m_thumbState &= ~UISTATE_HOT;
        Invalidate();
        return;
    default:
        break;
    }
    CControlUI::DoEvent(event);
}

void CScrollBarUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    DWORD color = 0;
    // A value is clamped to the range in force, which starts at 0, so "range" has to be set before
    // "value".
    if (key == L"hor") SetHorizontal(ParseBool(value));
    else if (key == L"range") SetScrollRange(ParseInt(value));
    else if (key == L"value") SetScrollPos(ParseInt(value));
    else if (key == L"linesize") SetLineSize(ParseIntInRange(value, 1, kMaxSkinCoordinate));
    else if (key == L"thickness") m_thickness = ParseIntInRange(value, 1, kMaxSkinCoordinate);
    else if (key == L"trackcolor") {
        if (ParseColorString(value, &color)) m_trackColor = color;
    } else if (key == L"thumbcolor") {
        if (ParseColorString(value, &color)) m_thumbColor = color;
    } else if (key == L"thumbhotcolor") {
        if (ParseColorString(value, &color)) m_thumbHotColor = color;
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

void CScrollBarUI::PaintBkColor(HDC hdc)
{
    if (m_bkColor != 0) {
        CControlUI::PaintBkColor(hdc);
        return;
    }
    CRenderEngine::DrawColor(hdc, m_rcPaint, GetAdjustColor(m_trackColor));
}

void CScrollBarUI::PaintStatusImage(HDC hdc)
{
    // Painted one pixel in from both long edges, 6 pixels of a thickness of 8, while presses are
    // tested against the full rectangle.
    RECT thumb = GetThumbRect();
    ::InflateRect(&thumb, m_horizontal ? 0 : -1, m_horizontal ? -1 : 0);
    RECT visible;
    if (!::IntersectRect(&visible, &thumb, &m_rcPaint)) return;
    // Capture counts as hot, so the thumb keeps its colour when a drag leaves the bar.
    const bool hot = (m_thumbState & (UISTATE_HOT | UISTATE_CAPTURED)) != 0;
    CRenderEngine::DrawColor(hdc, visible, GetAdjustColor(hot ? m_thumbHotColor : m_thumbColor));
}
