// Restricts drawing on a device context to a rectangle (optionally with round
// corners) for the lifetime of the object; the previous clipping comes back
// when it goes. Only the clip region is kept and given back, not the whole
// state of the DC: restoring a saved DC makes the system select its font
// again, which costs far more than the clipping itself, and a paint of the
// control tree sets and lifts a clip for every control it draws.
#pragma once

#include <windows.h>

class CRenderClip {
public:
    CRenderClip(HDC hdc, const RECT& rc);
    CRenderClip(HDC hdc, const RECT& rc, int roundWidth, int roundHeight);
    ~CRenderClip();
    CRenderClip(const CRenderClip&) = delete;
    CRenderClip& operator=(const CRenderClip&) = delete;

private:
    // Takes the DC's clip region (none when the DC was not clipped).
    void Keep();

    HDC m_hdc;
    HRGN m_previous = nullptr;   // nullptr when the DC had no clip region
    bool m_kept = false;          // false when the clipping could not be read: nothing is changed then
};
