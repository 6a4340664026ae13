// Restricts drawing on a device context to a rectangle (optionally with round
// corners) for the lifetime of the object; the previous clipping comes back
// when it goes.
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
    HDC m_hdc;
    int m_saved;
};
