// Slider; see CSliderUI.h.
#include "toolkit/controls/CSliderUI.h"

#include <climits>

#include <algorithm>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/core/UIControlState.h"
#include "toolkit/base/UIParse.h"

// Turns mouse, wheel and key input into values within the normalised range and paints a thumb at
// the matching place. GetThumbRect maps the value to pixels and ValueAt maps pixels back, both
// over the track length less the thumb. A press on the thumb starts a drag, kept as flags in
// m_buttonState: moves set the value silently, and the release sends one notification if the value
// differs from m_dragStartValue. Track presses, wheel and keys go through ChangeByUser, which
// limits the value and notifies at once.
CSliderUI::CSliderUI() = default;

LPCTSTR CSliderUI::GetClass() const
{
    return L"SliderUI";
}

LPVOID CSliderUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"Slider") == 0) return static_cast<CSliderUI*>(this);
    return CProgressUI::GetInterface(name);
}

UINT CSliderUI::GetControlFlags() const
{
    return IsEnabled() ? (UIFLAG_TABSTOP | UIFLAG_SETCURSOR) : 0;
}

void CSliderUI::SetEnabled(bool enabled)
{
    CProgressUI::SetEnabled(enabled);
    // Also drops a drag in progress: with the captured flag gone, the later button release sends
    // no notification.
    if (!IsEnabled()) m_buttonState = 0;
}

void CSliderUI::SetChangeStep(int step)
{
    // ValueAt divides by the step, so zero and negative values are ignored and the old step stays.
    if (step > 0) m_step = step;
}

void CSliderUI::SetThumbSize(SIZE size)
{
    m_thumbSize = size;
    Invalidate();
}

RECT CSliderUI::GetThumbRect() const
{
    const TRange range = GetNormalisedRange();
    const SIZE thumb = GetScale().Scale(m_thumbSize);
    const long long span = static_cast<long long>(range.max) - range.min;
    const long long value = std::clamp(m_value, range.min, range.max) - static_cast<long long>(range.min);
    if (m_horizontal) {
        const long long travel = std::max(0L, m_rcItem.right - m_rcItem.left - thumb.cx);
        const LONG left = m_rcItem.left + static_cast<LONG>(travel * value / span);
        const LONG top = (m_rcItem.top + m_rcItem.bottom - thumb.cy) / 2;
        return {left, top, left + thumb.cx, top + thumb.cy};
    }
    const long long travel = std::max(0L, m_rcItem.bottom - m_rcItem.top - thumb.cy);
    const LONG top = m_rcItem.bottom - thumb.cy - static_cast<LONG>(travel * value / span);
    const LONG left = (m_rcItem.left + m_rcItem.right - thumb.cx) / 2;
    return {left, top, left + thumb.cx, top + thumb.cy};
}

int CSliderUI::ValueAt(POINT pt) const
{
    const TRange range = GetNormalisedRange();
    const long long span = static_cast<long long>(range.max) - range.min;
    long long offset = 0;
    long long travel = 1;
    const SIZE thumb = GetScale().Scale(m_thumbSize);
    if (m_horizontal) {
        travel = std::max(1L, m_rcItem.right - m_rcItem.left - thumb.cx);
        offset = pt.x - m_rcItem.left - thumb.cx / 2;
    } else {
        travel = std::max(1L, m_rcItem.bottom - m_rcItem.top - thumb.cy);
        offset = m_rcItem.bottom - thumb.cy / 2 - pt.y;
    }
    offset = std::clamp(offset, 0LL, travel);
    long long value = range.min + (offset * span + travel / 2) / travel;
    value = range.min + (value - range.min + m_step / 2) / m_step * m_step;
    return static_cast<int>(std::clamp<long long>(value, range.min, range.max));
}

void CSliderUI::ChangeByUser(long long requested)
{
    const TRange range = GetNormalisedRange();
    const int value = static_cast<int>(std::clamp<long long>(requested, range.min, range.max));
    // Compared after limiting, so pushing on at either end of the range sends nothing.
    if (value == m_value) return;
    SetValue(value);
    if (m_pManager != nullptr) m_pManager->SendNotify(this, UiNotify::kValueChanged);
}

void CSliderUI::DoEvent(TEventUI& event)
{
    if (ForwardMouseWhenDisabled(this, event)) return;
    if (TrackHotState(this, &m_buttonState, event)) return;
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        if (!IsEnabled()) return;
        {
            const RECT thumb = GetThumbRect();
            if (::PtInRect(&thumb, event.ptMouse)) {
                m_buttonState |= UISTATE_CAPTURED | UISTATE_PUSHED;
                m_dragStartValue = m_value;
                Invalidate();
            } else {
                ChangeByUser(ValueAt(event.ptMouse));
            }
        }
        return;
    case UIEVENT_MOUSEMOVE:
        if ((m_buttonState & UISTATE_CAPTURED) != 0) SetValue(ValueAt(event.ptMouse));
        return;
    case UIEVENT_BUTTONUP:
        if ((m_buttonState & UISTATE_CAPTURED) != 0) {
            m_buttonState &= ~(UISTATE_CAPTURED | UISTATE_PUSHED);
            Invalidate();
            if (m_value != m_dragStartValue && m_pManager != nullptr) {
                m_pManager->SendNotify(this, UiNotify::kValueChanged);
            }
        }
        return;
    case UIEVENT_SCROLLWHEEL:
        // Towards the user lowers the value.
        if (IsEnabled()) ChangeByUser(static_cast<long long>(m_value) + (event.wParam == 1 ? -m_step : m_step));
        return;
    case UIEVENT_KEYDOWN:
        if (!IsEnabled()) return;
        switch (event.chKey) {
        case VK_LEFT:
        case VK_DOWN: ChangeByUser(static_cast<long long>(m_value) - m_step); return;
        case VK_RIGHT:
        case VK_UP: ChangeByUser(static_cast<long long>(m_value) + m_step); return;
        case VK_PRIOR:
        case VK_NEXT: {
            // A tenth of the range, at least one step.
            const TRange range = GetNormalisedRange();
            const long long page = std::max<long long>(m_step, (static_cast<long long>(range.max) - range.min) / 10);
            ChangeByUser(static_cast<long long>(m_value) + (event.chKey == VK_PRIOR ? page : -page));
            return;
        }
        case VK_HOME: ChangeByUser(m_min); return;
        case VK_END: ChangeByUser(m_max); return;
        default: break;
        }
        break;
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        return;
    default:
        break;
    }
    CProgressUI::DoEvent(event);
}

void CSliderUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    SIZE size = {};
    DWORD color = 0;
    if (key == L"step") SetChangeStep(ParseIntInRange(value, 1, INT_MAX));
    else if (key == L"thumbsize") {
        if (ParseSize(value, &size)) SetThumbSize(size);
    } else if (key == L"thumbimage") {
        m_thumbImage = value;
    } else if (key == L"thumbhotimage") {
        m_thumbHotImage = value;
    } else if (key == L"thumbpushedimage") {
        m_thumbPushedImage = value;
    } else if (key == L"thumbcolor") {
        if (ParseColorString(value, &color)) m_thumbColor = color;
    } else if (key == L"thumbhotcolor") {
        if (ParseColorString(value, &color)) m_thumbHotColor = color;
    } else {
        CProgressUI::SetAttribute(name, value);
    }
}

void CSliderUI::PaintStatusImage(HDC hdc)
{
    // The track is painted first so that the thumb lies over it.
    CProgressUI::PaintStatusImage(hdc);
    RECT thumb = GetThumbRect();
    const bool pushed = (m_buttonState & UISTATE_PUSHED) != 0;
    const bool hot = (m_buttonState & UISTATE_HOT) != 0;
    const CStdString* image = &m_thumbImage;
    if (pushed && !m_thumbPushedImage.IsEmpty()) image = &m_thumbPushedImage;
    else if ((hot || pushed) && !m_thumbHotImage.IsEmpty()) image = &m_thumbHotImage;
    if (!image->IsEmpty()) {
        CStdString modify;
        // The destination is relative to the control: with the control at 20 and the thumb from 45
        // to 55, the image goes to 25 to 35.
        modify.Format(L"dest='%d,%d,%d,%d'", static_cast<int>(thumb.left - m_rcItem.left),
                      static_cast<int>(thumb.top - m_rcItem.top), static_cast<int>(thumb.right - m_rcItem.left),
                      static_cast<int>(thumb.bottom - m_rcItem.top));
        // If the image cannot be drawn, the thumb is filled with a colour instead.
        if (DrawImage(hdc, *image, modify)) return;
    }
    DWORD color = (hot || pushed) && m_thumbHotColor != 0 ? m_thumbHotColor : m_thumbColor;
    if (color == 0) color = 0xFFD0D0D0;
    RECT visible;
    if (::IntersectRect(&visible, &thumb, &m_rcPaint)) CRenderEngine::DrawColor(hdc, visible, GetAdjustColor(color));
}

void CSliderUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    info.role = ROLE_SYSTEM_SLIDER;
    info.value.Format(L"%d", m_value);
    info.states |= STATE_SYSTEM_FOCUSABLE;
}
