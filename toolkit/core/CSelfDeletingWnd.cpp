// Self-owned native window; see CSelfDeletingWnd.h.
#include "toolkit/core/CSelfDeletingWnd.h"

// Counts nested messages so that deletion waits for the outermost one: OnFinalMessage marks the
// object finished, and whichever of it and HandleMessage finds the depth at 0 deletes it.
LRESULT CSelfDeletingWnd::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CWindowWnd::HandleMessage(msg, wParam, lParam);
}

void CSelfDeletingWnd::OnWindowGone() {}

LRESULT CSelfDeletingWnd::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    ++m_depth;
    const LRESULT result = OnMessage(msg, wParam, lParam);
    // No member may be touched after this, hence the local result.
    if (--m_depth == 0 && m_finished) delete this;
    return result;
}

void CSelfDeletingWnd::OnFinalMessage(HWND /*hwnd*/)
{
    OnWindowGone();
    m_finished = true;
    if (m_depth == 0) delete this;
}
