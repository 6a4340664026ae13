// Scoped clipping of a device context; see CRenderClip.h.
#include "toolkit/render/CRenderClip.h"

#include "toolkit/render/CGdiObject.h"

CRenderClip::CRenderClip(HDC hdc, const RECT& rc) : m_hdc(hdc), m_saved(::SaveDC(hdc))
{
    ::IntersectClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
}

CRenderClip::CRenderClip(HDC hdc, const RECT& rc, int roundWidth, int roundHeight)
    : m_hdc(hdc), m_saved(::SaveDC(hdc))
{
    // Region coordinates are device units; the window DC and the back buffer
    // have no offset, so the rectangle can be used as it is.
    CGdiObject<HRGN> region(::CreateRoundRectRgn(rc.left, rc.top, rc.right + 1, rc.bottom + 1, roundWidth, roundHeight));
    if (region) ::ExtSelectClipRgn(hdc, region.Get(), RGN_AND);
}

CRenderClip::~CRenderClip()
{
    if (m_saved != 0) ::RestoreDC(m_hdc, m_saved);
}
