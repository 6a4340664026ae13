// Scoped clipping of a device context; see CRenderClip.h.
#include "toolkit/render/CRenderClip.h"

#include "toolkit/render/CGdiObject.h"

void CRenderClip::Keep()
{
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    if (region == nullptr) return;
    const int result = ::GetClipRgn(m_hdc, region);
    if (result < 0) {
        ::DeleteObject(region);
        return;
    }
    if (result == 0) {
        ::DeleteObject(region);
        region = nullptr;
    }
    m_previous = region;
    m_kept = true;
}

CRenderClip::CRenderClip(HDC hdc, const RECT& rc) : m_hdc(hdc)
{
    Keep();
    if (m_kept) ::IntersectClipRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
}

CRenderClip::CRenderClip(HDC hdc, const RECT& rc, int roundWidth, int roundHeight) : m_hdc(hdc)
{
    Keep();
    if (!m_kept) return;
    // Region coordinates are device units; the window DC and the back buffer
    // have no offset, so the rectangle can be used as it is.
    CGdiObject<HRGN> region(::CreateRoundRectRgn(rc.left, rc.top, rc.right + 1, rc.bottom + 1, roundWidth, roundHeight));
    if (region) ::ExtSelectClipRgn(hdc, region.Get(), RGN_AND);
}

CRenderClip::~CRenderClip()
{
    if (!m_kept) return;
    ::SelectClipRgn(m_hdc, m_previous);
    if (m_previous != nullptr) ::DeleteObject(m_previous);
}
