// Plain container: child list, hit testing of children, painting them clipped
// to the inner rectangle, and placing floating children.
#include "toolkit/core/CContainerUI.h"

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderClip.h"
#include "toolkit/core/CScrollBarUI.h"
#include "toolkit/base/UIParse.h"

namespace {

// Returning null tells the search to go on, so the first control with an equal name ends it. The
// data must be the name's characters, as FindSubControl passes them.
CControlUI* CALLBACK FindByName(CControlUI* control, LPVOID data)
{
    return control->GetName() == static_cast<LPCTSTR>(data) ? control : nullptr;
}

}  // namespace

// The container owns its children through m_items, and their order there has two uses: it gives
// the index, and it is the painting order, so later children lie over earlier ones. Hit tests that
// ask for the topmost control therefore walk the list backwards.
CContainerUI::CContainerUI() = default;

CContainerUI::~CContainerUI()
{
    // Children go first, while this container is still whole.
    m_items.clear();
}

LPCTSTR CContainerUI::GetClass() const
{
    return L"ContainerUI";
}

LPVOID CContainerUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"IContainer") == 0) return static_cast<IContainerUI*>(this);
    if (wcscmp(name, L"Container") == 0) return static_cast<CContainerUI*>(this);
    return CControlUI::GetInterface(name);
}

CControlUI* CContainerUI::GetItemAt(int index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

int CContainerUI::GetItemIndex(CControlUI* control) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == control) return static_cast<int>(i);
    }
    return -1;
}

bool CContainerUI::SetItemIndex(CControlUI* control, int index)
{
    const int from = GetItemIndex(control);
    // A control that is not a child has index -1 and is refused here.
    if (from < 0 || index < 0 || index >= GetCount()) return false;
    std::unique_ptr<CControlUI> moved = std::move(m_items[static_cast<size_t>(from)]);
    // The index names the final position, counted after the removal: moving B to 3 in A, B, C, D
    // leaves A, C, D and then gives A, C, D, B.
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + index, std::move(moved));
    NeedUpdate();
    return true;
}

int CContainerUI::GetCount() const
{
    return static_cast<int>(m_items.size());
}

bool CContainerUI::Add(CControlUI* control)
{
    return AddAt(control, GetCount());
}

bool CContainerUI::AddAt(CControlUI* control, int index)
{
    // Adding a child twice would give it two owners and delete it twice. Whenever false is
    // returned, the caller still owns the control.
    if (control == nullptr || control == this || GetItemIndex(control) >= 0) return false;
    if (index < 0 || index > GetCount()) return false;
    control->SetManager(m_pManager, this, false);
    // A child added to a hidden container starts out hidden with it.
    control->SetInternVisible(IsVisible());
    // From here on the container owns the control.
    m_items.insert(m_items.begin() + index, std::unique_ptr<CControlUI>(control));
    // Children are initialised here only if the container already belongs to the manager's tree; a
    // subtree still being built is left alone.
    if (m_pManager != nullptr && m_pManager->IsInTree(this)) m_pManager->InitControls(control, this);
    NeedUpdate();
    return true;
}

bool CContainerUI::Remove(CControlUI* control, bool doNotDestroy)
{
    // For a control that is not a child the index is -1, which RemoveAt refuses.
    return RemoveAt(GetItemIndex(control), doNotDestroy);
}

bool CContainerUI::RemoveAt(int index, bool doNotDestroy)
{
    if (index < 0 || index >= GetCount()) return false;
    if (m_pManager != nullptr) m_pManager->ControlLeaving(m_items[static_cast<size_t>(index)].get());
    std::unique_ptr<CControlUI> removed = Detach(index);
    if (doNotDestroy || !m_autoDestroy) {
        if (m_pManager != nullptr) m_pManager->ForgetControl(removed.get());
        removed.release();  // the caller owns it again
    } else if (m_pManager != nullptr) {
        m_pManager->ReleaseControl(std::move(removed));
    }
    NeedUpdate();
    return true;
}

// Works from the end, so no remaining child has to shift. Each child passes through RemoveAt, so
// with auto-destroy off the children are not deleted and the caller must hold pointers to them.
void CContainerUI::RemoveAll()
{
    while (!m_items.empty()) RemoveAt(GetCount() - 1);
}

// The index is not checked here; the caller must have done so.
std::unique_ptr<CControlUI> CContainerUI::Detach(int index)
{
    std::unique_ptr<CControlUI> removed = std::move(m_items[static_cast<size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    if (m_pManager != nullptr) {
        RECT rc = removed->GetPos();
        // The area the child covered has to be repainted, as the child is no longer there to ask
        // for it.
        m_pManager->Invalidate(rc);
    }
    // It keeps its manager so that a control removed during its own event can
    // still report the rest of that event.
    removed->SetManager(m_pManager, nullptr, false);
    return removed;
}

RECT CContainerUI::GetInset() const
{
    return m_rcInset;
}

void CContainerUI::SetInset(RECT inset)
{
    m_rcInset = inset;
    NeedUpdate();
}

int CContainerUI::GetChildPadding() const
{
    return m_childPadding;
}

void CContainerUI::SetChildPadding(int padding)
{
    m_childPadding = padding;
    NeedUpdate();
}

bool CContainerUI::IsAutoDestroy() const
{
    return m_autoDestroy;
}

void CContainerUI::SetAutoDestroy(bool autoDestroy)
{
    m_autoDestroy = autoDestroy;
}

bool CContainerUI::IsMouseChildEnabled() const
{
    return m_mouseChildEnabled;
}

void CContainerUI::SetMouseChildEnabled(bool enabled)
{
    m_mouseChildEnabled = enabled;
}

CControlUI* CContainerUI::FindSubControl(LPCTSTR name)
{
    for (const auto& item : m_items) {
        // The const is cast away only to fit the LPVOID parameter; FindByName reads the name as
        // const again. The container itself is not searched, only its children and what lies below
        // them.
        CControlUI* found = item->FindControl(FindByName, const_cast<LPTSTR>(name), UIFIND_ALL);
        if (found != nullptr) return found;
    }
    return nullptr;
}

void CContainerUI::SetVisible(bool visible)
{
    CControlUI::SetVisible(visible);
    // Passes on IsVisible and not the argument, because a container shown by itself may still be
    // hidden by its parent.
    for (const auto& item : m_items) item->SetInternVisible(IsVisible());
}

void CContainerUI::SetInternVisible(bool visible)
{
    CControlUI::SetInternVisible(visible);
    for (const auto& item : m_items) item->SetInternVisible(IsVisible());
}

void CContainerUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init)
{
    // Children and scroll bars get this container as their parent; only the container itself gets
    // the parent passed in.
    for (const auto& item : m_items) item->SetManager(manager, this, init);
    for (CScrollBarUI* bar : {m_verticalScrollBar.get(), m_horizontalScrollBar.get()}) {
        if (bar != nullptr) bar->SetManager(manager, this, init);
    }
    CControlUI::SetManager(manager, parent, init);
}

CControlUI* CContainerUI::FindControl(FINDCONTROLPROC proc, LPVOID data, UINT flags)
{
    // A hidden container rules out its whole subtree, not just itself.
    if ((flags & UIFIND_VISIBLE) != 0 && !IsVisible()) return nullptr;
    if ((flags & UIFIND_ENABLED) != 0 && !IsEnabled()) return nullptr;
    const bool hitTest = (flags & UIFIND_HITTEST) != 0;
    // The data is a point only in a hit test, so this pointer may be read only when hitTest is
    // set.
    const POINT* pt = static_cast<const POINT*>(data);
    if (hitTest) {
        if (!::PtInRect(&m_rcItem, *pt)) return nullptr;
        // With mouse children off, the container answers for its whole area and its children
        // receive no hits.
        if (!m_mouseChildEnabled) return CControlUI::FindControl(proc, data, flags);
    }
    // Scroll bars are painted over the children, so they are also asked before them.
    if (CControlUI* bar = FindScrollBar(proc, data, flags)) return bar;
    if ((flags & UIFIND_ME_FIRST) != 0) {
        CControlUI* self = CControlUI::FindControl(proc, data, flags);
        if (self != nullptr) return self;
    }
    const RECT inner = GetInnerRect();
    const int count = GetCount();
    const bool topFirst = (flags & UIFIND_TOP_FIRST) != 0;
    for (int n = 0; n < count; ++n) {
        // With three children, top-first order visits 2, 1, 0, so the one painted last is found
        // first.
        CControlUI* child = m_items[static_cast<size_t>(topFirst ? count - 1 - n : n)].get();
        CControlUI* found = child->FindControl(proc, data, flags);
        if (found == nullptr) continue;
        // A laid-out child shows only inside the inner rectangle.
        if (hitTest && !child->IsFloat() && !::PtInRect(&inner, *pt)) continue;
        return found;
    }
    // In this mode the container was already asked above and did not match.
    if ((flags & UIFIND_ME_FIRST) != 0) return nullptr;
    return CControlUI::FindControl(proc, data, flags);
}

RECT CContainerUI::GetInnerRect() const
{
    RECT rc = m_rcItem;
    const RECT inset = GetScale().Scale(m_rcInset);
    rc.left += inset.left;
    rc.top += inset.top;
    rc.right -= inset.right;
    rc.bottom -= inset.bottom;
    if (m_verticalScrollBar != nullptr && m_verticalScrollBar->IsVisible()) {
        rc.right -= m_verticalScrollBar->GetThickness();
    }
    if (m_horizontalScrollBar != nullptr && m_horizontalScrollBar->IsVisible()) {
        rc.bottom -= m_horizontalScrollBar->GetThickness();
    }
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    return rc;
}

void CContainerUI::SetPos(RECT rc, bool needInvalidate)
{
    CControlUI::SetPos(rc, needInvalidate);
    const RECT inner = GetInnerRect();
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* child = m_items[static_cast<size_t>(i)].get();
        if (!child->IsVisible()) continue;
        if (child->IsFloat()) {
            SetFloatPos(i);
            continue;
        }
        const RECT padding = child->GetScale().Scale(child->GetPadding());
        child->SetPos({inner.left + padding.left, inner.top + padding.top, inner.right - padding.right,
                       inner.bottom - padding.bottom},
                      needInvalidate);
    }
}

void CContainerUI::SetFloatPos(int index)
{
    CControlUI* child = GetItemAt(index);
    if (child == nullptr || !child->IsVisible() || !child->IsFloat()) return;
    const RECT& parent = m_rcItem;
    RECT rc;
    if (child->IsFloatPercent()) {
        const TPercentInfo p = child->GetFloatPercent();
        const double width = parent.right - parent.left;
        const double height = parent.bottom - parent.top;
        rc = {parent.left + static_cast<LONG>(width * p.left), parent.top + static_cast<LONG>(height * p.top),
              parent.left + static_cast<LONG>(width * p.right), parent.top + static_cast<LONG>(height * p.bottom)};
    } else {
        const CDpiScale& scale = child->GetScale();
        const SIZE xy = scale.Scale(child->GetFixedXY());
        rc.left = parent.left + xy.cx;
        rc.top = parent.top + xy.cy;
        rc.right = rc.left + scale.Scale(child->GetFixedWidth());
        rc.bottom = rc.top + scale.Scale(child->GetFixedHeight());
    }
    child->SetPos(rc);
}

void CContainerUI::DoPaint(HDC hdc, const RECT& rcPaint)
{
    RECT own;
    if (!::IntersectRect(&own, &rcPaint, &m_rcItem)) return;
    if (m_pManager != nullptr && !m_pManager->NeedsPainting(own)) return;
    // Stays in force until the function returns, so neither children nor scroll bars draw outside
    // the container.
    CRenderClip clip(hdc, own);
    // The container's own painting comes first, as the children are drawn over it.
    CControlUI::DoPaint(hdc, rcPaint);
    if (m_items.empty()) {
        PaintScrollBars(hdc, own);
        return;
    }

    const RECT inner = GetInnerRect();
    RECT innerPaint;
    const bool innerVisible = ::IntersectRect(&innerPaint, &own, &inner) != FALSE;
    for (const auto& item : m_items) {
        CControlUI* child = item.get();
        if (!child->IsVisible()) continue;
        RECT overlap;
        if (child->IsFloat()) {
            // Floating children may cover the insets, so they are limited by the container's
            // rectangle and not by the inner one.
            if (!::IntersectRect(&overlap, &own, &child->GetPos())) continue;
            child->DoPaint(hdc, own);
            continue;
        }
        if (!innerVisible || !::IntersectRect(&overlap, &innerPaint, &child->GetPos())) continue;
        // Lives for one turn of the loop, so a floating child that follows is again clipped only
        // to the container.
        CRenderClip childClip(hdc, innerPaint);
        child->DoPaint(hdc, innerPaint);
    }
    // Painted last to lie over the children, in keeping with FindControl asking the bars first.
    PaintScrollBars(hdc, own);
}

void CContainerUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    RECT rc = {};
    if (wcscmp(name, L"inset") == 0) {
        if (ParseRect(value, &rc)) SetInset(rc);
    } else if (wcscmp(name, L"childpadding") == 0) {
        SetChildPadding(ParseIntInRange(value, -kMaxSkinCoordinate, kMaxSkinCoordinate));
    } else if (wcscmp(name, L"mousechild") == 0) {
        SetMouseChildEnabled(ParseBool(value));
    } else if (wcscmp(name, L"autodestroy") == 0) {
        SetAutoDestroy(ParseBool(value));
    } else if (wcscmp(name, L"vscrollbar") == 0) {
        // EnableScrollBar takes the state of both bars, so each of the two attributes passes on
        // the other bar's present state.
        EnableScrollBar(ParseBool(value), m_horizontalScrollBar != nullptr);
    } else if (wcscmp(name, L"hscrollbar") == 0) {
        EnableScrollBar(m_verticalScrollBar != nullptr, ParseBool(value));
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

void CContainerUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    // A container is presented only when it carries a name; otherwise its
    // children stand in its place.
    if (part == 0 && (!GetAccessName().IsEmpty() || !GetTextIds().Get(UITextRole::Name).IsEmpty() || !GetText().IsEmpty())) {
        info.role = ROLE_SYSTEM_GROUPING;
    }
}
