// Progress bar; see CProgressUI.h.
#include "toolkit/controls/CProgressUI.h"

#include <algorithm>
#include <climits>

#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"

// Fills the part of the control that matches the value's place between minimum and maximum. The
// setters store their numbers without checking them against each other, so they can be called in
// whatever order. PaintStatusImage then normalises the range, clamps the value, and draws the
// rectangle from GetFilledRect with the image or the colour.
CProgressUI::CProgressUI()
{
    m_textStyle = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
}

LPCTSTR CProgressUI::GetClass() const
{
    return L"ProgressUI";
}

LPVOID CProgressUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"Progress") == 0) return static_cast<CProgressUI*>(this);
    return CLabelUI::GetInterface(name);
}

void CProgressUI::SetHorizontal(bool horizontal)
{
    if (m_horizontal == horizontal) return;
    m_horizontal = horizontal;
    Invalidate();
}

void CProgressUI::SetMinValue(int value)
{
    m_min = value;
    Invalidate();
}

void CProgressUI::SetMaxValue(int value)
{
    m_max = value;
    Invalidate();
}

void CProgressUI::SetValue(int value)
{
    if (m_value == value) return;
    const int old = m_value;
    m_value = value;
    InvalidateValueChange(old);
}

void CProgressUI::InvalidateValueChange(int /*oldValue*/)
{
    Invalidate();
}

void CProgressUI::SetForeImage(LPCTSTR image)
{
    if (m_foreImage == image) return;
    m_foreImage = image;
    Invalidate();
}

void CProgressUI::SetForeColor(DWORD color)
{
    m_foreColor = color;
    Invalidate();
}

void CProgressUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    DWORD color = 0;
    if (key == L"hor") SetHorizontal(ParseBool(value));
    else if (key == L"min") SetMinValue(ParseInt(value));
    else if (key == L"max") SetMaxValue(ParseInt(value));
    else if (key == L"value") SetValue(ParseInt(value));
    else if (key == L"foreimage") SetForeImage(value);
    else if (key == L"forecolor") {
        if (ParseColorString(value, &color)) SetForeColor(color);
    } else {
        CLabelUI::SetAttribute(name, value);
    }
}

CProgressUI::TRange CProgressUI::GetNormalisedRange() const
{
    // A range of 10 to 3 is drawn as 10 to 11.
    if (m_max > m_min) return {m_min, m_max};
    // Adding 1 to this minimum would overflow.
    if (m_min == INT_MAX) return {INT_MAX - 1, INT_MAX};
    return {m_min, m_min + 1};
}

void CProgressUI::NormaliseRange()
{
    const TRange range = GetNormalisedRange();
    m_min = range.min;
    m_max = range.max;
    // Needs the range stored first, since clamp requires a minimum not above the maximum. A value
    // of 150 in 0 to 100 becomes 100, and GetValue returns 100 from then on.
    m_value = std::clamp(m_value, m_min, m_max);
}

RECT CProgressUI::GetFilledRect() const
{
    const long long span = static_cast<long long>(m_max) - m_min;
    const long long width = m_rcItem.right - m_rcItem.left;
    const long long height = m_rcItem.bottom - m_rcItem.top;
    // Avoids dividing by zero when the range has not been normalised.
    if (span <= 0) return {0, 0, 0, 0};
    if (m_horizontal) {
        // With a width of 200, range 0 to 100 and value 25, the right edge is 200 * 25 / 100 = 50.
        // Fractions are cut off.
        return {0, 0, static_cast<LONG>(width * (m_value - m_min) / span), static_cast<LONG>(height)};
    }
    // The top edge moves up as the value grows: a height of 80 with value 25 of 100 gives 80 * 75
    // / 100 = 60, so 60 to 80 is filled.
    return {0, static_cast<LONG>(height * (m_max - m_value) / span), static_cast<LONG>(width),
            static_cast<LONG>(height)};
}

void CProgressUI::PaintStatusImage(HDC hdc)
{
    NormaliseRange();
    const RECT filled = GetFilledRect();
    if (filled.right <= filled.left || filled.bottom <= filled.top) return;
    if (!m_foreImage.IsEmpty()) {
        // The dest rectangle is relative to the control, so the offset is added only for the
        // colour below.
        m_foreImageModify.Format(L"dest='%d,%d,%d,%d'", static_cast<int>(filled.left), static_cast<int>(filled.top),
                                 static_cast<int>(filled.right), static_cast<int>(filled.bottom));
        // If the image cannot be drawn, the fore colour is used instead.
        if (DrawImage(hdc, m_foreImage, m_foreImageModify)) return;
    }
    if (m_foreColor == 0) return;
    RECT rc = filled;
    ::OffsetRect(&rc, m_rcItem.left, m_rcItem.top);
    RECT visible;
    // Fills only the overlap with the area being repainted.
    if (::IntersectRect(&visible, &rc, &m_rcPaint)) CRenderEngine::DrawColor(hdc, visible, GetAdjustColor(m_foreColor));
}

void CProgressUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    info.role = ROLE_SYSTEM_PROGRESSBAR;
    const int range = m_max - m_min;
    const int percent = range > 0 ? static_cast<int>((static_cast<long long>(m_value) - m_min) * 100 / range) : 0;
    info.value.Format(L"%d%%", percent);
}
