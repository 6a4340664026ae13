// Focus ring; see CFocusRing.h.
#include "toolkit/core/CFocusRing.h"

#include <algorithm>

#include "toolkit/render/CRenderEngine.h"

// Keeps the outline's width in range and paints it around a focus rectangle, or nothing when that
// is empty.
void CFocusRing::SetWidth(int width)
{
    m_width = std::clamp(width, 1, kMaxWidth);
}

RECT CFocusRing::AreaAround(const RECT& focusRect, int deviceWidth)
{
    // Tested before inflating, because growing an empty rectangle would give one that is not
    // empty.
    if (::IsRectEmpty(&focusRect)) return {0, 0, 0, 0};
    RECT area = focusRect;
    ::InflateRect(&area, deviceWidth + 1, deviceWidth + 1);
    return area;
}

void CFocusRing::Paint(HDC hdc, const RECT& focusRect, int deviceWidth) const
{
    const RECT area = AreaAround(focusRect, deviceWidth);
    if (::IsRectEmpty(&area)) return;
    CRenderEngine::DrawRect(hdc, area, deviceWidth, m_color);
}
