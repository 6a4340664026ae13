// Paint manager: layout on demand and double-buffered painting of the invalid
// region only.
#include "toolkit/core/CPaintManagerUI.h"

#include "toolkit/core/CControlUI.h"
#include "toolkit/core/CFocusNavigator.h"
#include "toolkit/render/CImageData.h"
#include "toolkit/render/CRenderClip.h"
#include "toolkit/render/CRenderEngine.h"

namespace {

// Collects through data and returns null for each control, so the search does not end at the first
// match.
CControlUI* CALLBACK CollectUpdateNeeded(CControlUI* control, LPVOID data)
{
    if (control->IsUpdateNeeded()) static_cast<std::vector<CControlUI*>*>(data)->push_back(control);
    return nullptr;
}

CControlUI* CALLBACK OutlineControl(CControlUI* control, LPVOID data)
{
    CRenderEngine::DrawRect(*static_cast<HDC*>(data), control->GetPos(), 1, 0xFFFF00FF);
    return nullptr;
}

}  // namespace

void CPaintManagerUI::Invalidate()
{
    // No erase is asked for, as painting covers the background. This overload goes straight to the
    // window even while a batch is open.
    if (m_hwnd != nullptr) ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CPaintManagerUI::Invalidate(const RECT& rc)
{
    if (m_hwnd == nullptr || ::IsRectEmpty(&rc)) return;
    if (m_batchDepth > 0 && m_batchRegion && m_batchPiece) {
        ::SetRectRgn(m_batchPiece.Get(), rc.left, rc.top, rc.right, rc.bottom);
        // If the regions could not be created or combining fails, control falls through to the
        // direct request below, so the area is not lost.
        if (::CombineRgn(m_batchRegion.Get(), m_batchRegion.Get(), m_batchPiece.Get(), RGN_OR) != ERROR) {
            m_batchEmpty = false;
            return;
        }
    }
    ::InvalidateRect(m_hwnd, &rc, FALSE);
}

CPaintManagerUI::CInvalidationBatch::CInvalidationBatch(CPaintManagerUI& manager) : m_manager(manager)
{
    // Nested batches merely count. The two regions are created by the first batch and kept for
    // later ones.
    if (m_manager.m_batchDepth++ > 0) return;
    if (!m_manager.m_batchRegion) m_manager.m_batchRegion.Reset(::CreateRectRgn(0, 0, 0, 0));
    if (!m_manager.m_batchPiece) m_manager.m_batchPiece.Reset(::CreateRectRgn(0, 0, 0, 0));
}

CPaintManagerUI::CInvalidationBatch::~CInvalidationBatch()
{
    // An inner batch leaves the gathered area to the outermost one, and a batch that gathered
    // nothing makes no request. After the request the region is emptied for reuse.
    if (--m_manager.m_batchDepth > 0 || m_manager.m_batchEmpty) return;
    if (m_manager.m_hwnd != nullptr) ::InvalidateRgn(m_manager.m_hwnd, m_manager.m_batchRegion.Get(), FALSE);
    ::SetRectRgn(m_manager.m_batchRegion.Get(), 0, 0, 0, 0);
    m_manager.m_batchEmpty = true;
}

void CPaintManagerUI::NeedUpdate()
{
    m_updateNeeded = true;
}

bool CPaintManagerUI::IsUpdateNeeded() const
{
    return m_updateNeeded;
}

void CPaintManagerUI::UpdateLayout()
{
    if (m_root == nullptr || m_hwnd == nullptr) return;
    CDispatchScope scope(this);
    if (m_updateNeeded) {
        m_updateNeeded = false;
        RECT client = {};
        ::GetClientRect(m_hwnd, &client);
        const RECT& rootPos = m_root->GetPos();
        if (m_root->IsUpdateNeeded() || !::EqualRect(&rootPos, &client)) {
            m_root->SetPos(client, true);
        } else {
            // Only the parts of the tree that asked for it; parents come before
            // their children, and a parent's layout clears its children.
            std::vector<CControlUI*> pending;
            m_root->FindControl(CollectUpdateNeeded, &pending, UIFIND_VISIBLE);
            for (CControlUI* control : pending) {
                if (control->IsUpdateNeeded()) control->SetPos(control->GetPos(), true);
            }
        }
        ++m_layoutCount;
    }
    if (m_firstLayout) {
        m_firstLayout = false;
        SendNotify(m_root, UiNotify::kWindowInit);
        m_navigator->TreeLaidOut();
    }
}

// The invalid region as rectangles, for the controls to tell whether they
// touch it. A region of many pieces counts as its bounding box.
void CPaintManagerUI::CollectPaintRects(const RECT& bounds, int kind)
{
    constexpr DWORD kMaxPieces = 32;
    m_paintRects.clear();
    if (kind == COMPLEXREGION) {
        // The first call, without a buffer, returns the number of bytes needed; the second fills
        // them in.
        const DWORD size = ::GetRegionData(m_updateRegion.Get(), 0, nullptr);
        if (size >= sizeof(RGNDATAHEADER)) {
            m_regionData.resize(size);
            auto* data = reinterpret_cast<RGNDATA*>(m_regionData.data());
            if (::GetRegionData(m_updateRegion.Get(), size, data) == size && data->rdh.nCount <= kMaxPieces) {
                const auto* pieces = reinterpret_cast<const RECT*>(data->Buffer);
                m_paintRects.assign(pieces, pieces + data->rdh.nCount);
            }
        }
    }
    // Covers simple regions, failed reads and regions over the limit, so the list is never empty
    // after this. A region of 3 pieces gives 3 rectangles, one of 33 gives its bounding box alone.
    if (m_paintRects.empty()) m_paintRects.push_back(bounds);
}

bool CPaintManagerUI::NeedsPainting(const RECT& rc) const
{
    if (!m_painting) return true;
    RECT overlap;
    for (const RECT& piece : m_paintRects) {
        // Rectangles that merely share an edge do not intersect, so a control right beside a piece
        // is skipped.
        if (::IntersectRect(&overlap, &piece, &rc)) return true;
    }
    return false;
}

// One pass over the tree for the whole invalid region: each control that
// touches a piece of it paints once, clipped to the region, so a few small
// areas apart (the meters of a tick) cost little more than one.
void CPaintManagerUI::OnPaint()
{
    CDispatchScope scope(this);
    // Layout can invalidate more of the window; paint what is invalid after it.
    if (m_updateNeeded || m_firstLayout) UpdateLayout();
    if (!m_updateRegion) m_updateRegion.Reset(::CreateRectRgn(0, 0, 0, 0));
    // Without the region (GDI short of objects) the paint rectangle stands
    // for it; the window is validated on every path, or WM_PAINT would come
    // back for ever.
    const int kind = m_updateRegion ? ::GetUpdateRgn(m_hwnd, m_updateRegion.Get(), FALSE) : ERROR;
    RECT bounds = {};
    if (kind != ERROR && kind != NULLREGION) ::GetRgnBox(m_updateRegion.Get(), &bounds);

    PAINTSTRUCT ps = {};
    HDC hdc = ::BeginPaint(m_hwnd, &ps);
    if (kind == NULLREGION) {
        ::EndPaint(m_hwnd, &ps);
        return;
    }
    const RECT rcPaint = ps.rcPaint;
    CollectPaintRects(kind == ERROR ? rcPaint : bounds, kind);
    const SIZE client = GetClientSize();
    if (hdc != nullptr && m_root != nullptr && !::IsRectEmpty(&rcPaint) && m_backBuffer.Ensure(client.cx, client.cy)) {
        HDC memory = m_backBuffer.Get();
        const bool pieces = m_paintRects.size() > 1;
        if (pieces) ::SelectClipRgn(memory, m_updateRegion.Get());
        {
            CRenderClip clip(memory, rcPaint);
            m_painting = true;
            // Images blend over what is below; start from a clean ground.
            CRenderEngine::DrawColor(memory, rcPaint, 0xFFFFFFFF);
            m_root->DoPaint(memory, rcPaint);
            m_navigator->Paint(memory);
            m_painting = false;
            if (m_debugOutline) m_root->FindControl(OutlineControl, &memory, UIFIND_VISIBLE);
        }
        if (pieces) ::SelectClipRgn(memory, nullptr);
        // The window's DC is clipped to the invalid region: only its pieces are copied.
        ::BitBlt(hdc, rcPaint.left, rcPaint.top, rcPaint.right - rcPaint.left, rcPaint.bottom - rcPaint.top, memory,
                 rcPaint.left, rcPaint.top, SRCCOPY);
    }
    ::EndPaint(m_hwnd, &ps);
    ++m_paintCount;
    m_lastPaint = rcPaint;
}

void CPaintManagerUI::PaintTo(HDC hdc)
{
    if (hdc == nullptr) return;
    CDispatchScope scope(this);
    UpdateLayout();
    const SIZE client = GetClientSize();
    if (m_root == nullptr || client.cx <= 0 || client.cy <= 0) return;
    if (!m_backBuffer.Ensure(client.cx, client.cy)) return;
    HDC memory = m_backBuffer.Get();
    const RECT all = {0, 0, client.cx, client.cy};
    CRenderEngine::DrawColor(memory, all, 0xFFFFFFFF);
    m_root->DoPaint(memory, all);
    m_navigator->Paint(memory);
    ::BitBlt(hdc, 0, 0, client.cx, client.cy, memory, 0, 0, SRCCOPY);
}

void CPaintManagerUI::SetDebugOutline(bool on)
{
    m_debugOutline = on;
    // Outlines are drawn during a paint pass, so the whole window must repaint for them to appear
    // or vanish.
    Invalidate();
}

int CPaintManagerUI::GetPaintCount() const
{
    return m_paintCount;
}

RECT CPaintManagerUI::GetLastPaintRect() const
{
    return m_lastPaint;
}

// Refers to the list the next pass overwrites; copy it to compare two passes.
const std::vector<RECT>& CPaintManagerUI::GetLastPaintRects() const
{
    return m_paintRects;
}

int CPaintManagerUI::GetLayoutCount() const
{
    return m_layoutCount;
}
