// Keyboard focus of a window; see CFocusNavigator.h. The Tab order is worked
// out from the tree on every key press: trees are small, and a cached order
// would have to follow every control that is added, removed, hidden or
// disabled.
#include "toolkit/core/CFocusNavigator.h"

#include <algorithm>

#include "toolkit/core/CControlUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/core/IFocusObserverUI.h"

namespace {

// Returning null accepts no control, so FindControl runs through the whole subtree instead of
// stopping at a match. data must point to the vector that VisibleTree passes in.
CControlUI* CALLBACK CollectInTreeOrder(CControlUI* control, LPVOID data)
{
    static_cast<std::vector<CControlUI*>*>(data)->push_back(control);
    return nullptr;
}

// Every visible, enabled control of the tree, parents before their children.
std::vector<CControlUI*> VisibleTree(const CPaintManagerUI& manager)
{
    std::vector<CControlUI*> all;
    if (CControlUI* root = manager.GetRoot()) {
        root->FindControl(CollectInTreeOrder, &all, UIFIND_VISIBLE | UIFIND_ENABLED | UIFIND_ME_FIRST);
    }
    return all;
}

// A control counts as within itself, which lets ControlLeaving also cover the case where the
// leaving subtree is just the focused control. Null on either side gives false.
bool IsWithin(const CControlUI* control, const CControlUI* ancestor)
{
    for (const CControlUI* c = control; c != nullptr; c = c->GetParent()) {
        if (c == ancestor) return true;
    }
    return false;
}

// The walk starts at the control itself and goes upward, so with nested panes the innermost one
// wins. Null when no pane encloses it.
const CControlUI* PaneOf(const CControlUI* control)
{
    for (const CControlUI* c = control; c != nullptr; c = c->GetParent()) {
        if (c->GetFocusTraits().pane) return c;
    }
    return nullptr;
}

// GetKeyState reports the key as it was when the current message was queued, so the answer fits
// the key press being handled even if Shift has been released since. The high bit means down.
bool IsShiftDown()
{
    return (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

bool IsControlDown()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

// Tab order: positive indices first, ascending, then index 0 in tree order.
std::vector<CControlUI*> SortedForTab(const std::vector<CControlUI*>& tree)
{
    std::vector<CControlUI*> order;
    for (CControlUI* c : tree) {
        // A negative index takes a control out of the Tab order, though IsFocusable still accepts
        // it.
        if (CFocusNavigator::IsFocusable(c) && c->GetFocusTraits().tabIndex >= 0) order.push_back(c);
    }
    // The sort must be stable: controls with equal indices compare as equivalent and keep their
    // tree order. Indices 0, 2, 0, 1 in the tree come out as 1, 2, 0, 0.
    std::stable_sort(order.begin(), order.end(), [](const CControlUI* a, const CControlUI* b) {
        const int ia = a->GetFocusTraits().tabIndex;
        const int ib = b->GetFocusTraits().tabIndex;
        // Index 0 sorts behind every positive index. Two zeros must give false both ways, or the
        // comparison would not be a valid ordering for the sort.
        if (ia == 0 || ib == 0) return ia != 0 && ib == 0;
        return ia < ib;
    });
    return order;
}

}  // namespace

CFocusNavigator::CFocusNavigator(CPaintManagerUI& manager) : m_manager(manager) {}

// The list holds plain pointers and does not own them, so an observer has to be removed before it
// is destroyed. Refusing duplicates keeps an observer from being told twice of one change.
bool CFocusNavigator::AddObserver(IFocusObserverUI* observer)
{
    if (observer == nullptr || std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
        return false;
    }
    m_observers.push_back(observer);
    return true;
}

// May be called from inside OnFocusChanged: FocusChanged walks a copy and checks this list before
// each call.
bool CFocusNavigator::RemoveObserver(IFocusObserverUI* observer)
{
    auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found == m_observers.end()) return false;
    m_observers.erase(found);
    return true;
}

bool CFocusNavigator::IsFocusable(const CControlUI* control)
{
    if (control == nullptr || !control->IsKeyboardEnabled()) return false;
    if ((control->GetControlFlags() & UIFLAG_TABSTOP) == 0) return false;
    // Keyboard input and the tab-stop flag count for the control alone, but one hidden or disabled
    // ancestor is enough to rule it out.
    for (const CControlUI* c = control; c != nullptr; c = c->GetParent()) {
        if (!c->IsVisible() || !c->IsEnabled()) return false;
    }
    return true;
}

std::vector<CControlUI*> CFocusNavigator::TabOrder() const
{
    return SortedForTab(VisibleTree(m_manager));
}

// Null when nothing can take the focus; TreeLaidOut hands that on to SetFocus as it is.
CControlUI* CFocusNavigator::FirstFocusable() const
{
    const std::vector<CControlUI*> order = TabOrder();
    return order.empty() ? nullptr : order.front();
}

CControlUI* CFocusNavigator::NextInTabOrder(const CControlUI* from, bool forward) const
{
    const std::vector<CControlUI*> tree = VisibleTree(m_manager);
    const std::vector<CControlUI*> order = SortedForTab(tree);
    if (order.empty()) return nullptr;
    auto at = std::find(order.begin(), order.end(), from);
    if (at != order.end()) {
        const size_t i = static_cast<size_t>(at - order.begin());
        const size_t n = order.size();
        // Adding n before subtracting keeps the unsigned index from going below zero. With n = 4,
        // going back from 0 gives (0 + 3) % 4 = 3, and going forward from 3 gives 0.
        return order[forward ? (i + 1) % n : (i + n - 1) % n];
    }
    // A control outside the order (a label that was clicked, nothing at all):
    // the nearest focusable one after or before it in the tree.
    auto treeIndex = [&tree](const CControlUI* c) {
        auto found = std::find(tree.begin(), tree.end(), c);
        return found != tree.end() ? found - tree.begin() : -1;
    };
    const auto fromIndex = treeIndex(from);
    // Null, hidden and disabled controls are not in the tree list and have no position to search
    // from. This is how the first Tab in a window without focus reaches the first control, and
    // Shift+Tab the last.
    if (fromIndex < 0) return forward ? order.front() : order.back();
    if (forward) {
        // With all indices 0, from at tree position 5 and focusable controls at 2, 4 and 7,
        // forward gives 7 and backward gives 4. From position 8, forward wraps to the control at
        // 2.
        for (CControlUI* c : order) {
            if (treeIndex(c) > fromIndex) return c;
        }
        return order.front();
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (treeIndex(*it) < fromIndex) return *it;
    }
    return order.back();
}

CControlUI* CFocusNavigator::NextPane(const CControlUI* from, bool forward) const
{
    const std::vector<CControlUI*> tree = VisibleTree(m_manager);
    const std::vector<CControlUI*> order = SortedForTab(tree);
    // Panes in tree order with the first focusable control of each.
    std::vector<std::pair<const CControlUI*, CControlUI*>> panes;
    for (const CControlUI* c : tree) {
        if (!c->GetFocusTraits().pane) continue;
        // The search goes through the Tab order, so a positive index decides which control a pane
        // is entered at. A pane with nothing focusable is dropped and F6 passes over it.
        auto first = std::find_if(order.begin(), order.end(), [c](const CControlUI* f) { return IsWithin(f, c); });
        if (first != order.end()) panes.emplace_back(c, *first);
    }
    if (panes.empty()) return nullptr;
    const CControlUI* current = PaneOf(from);
    // No match when from lies in no pane, and also when its pane was dropped above; both continue
    // with the search by tree position.
    auto at = std::find_if(panes.begin(), panes.end(), [current](const auto& p) { return p.first == current; });
    const size_t n = panes.size();
    if (at != panes.end()) {
        const size_t i = static_cast<size_t>(at - panes.begin());
        return panes[forward ? (i + 1) % n : (i + n - 1) % n].second;
    }
    // Outside every pane: the next pane after it in the tree.
    auto fromAt = std::find(tree.begin(), tree.end(), from);
    if (fromAt == tree.end()) return forward ? panes.front().second : panes.back().second;
    const auto fromIndex = fromAt - tree.begin();
    auto paneIndex = [&tree](const CControlUI* p) { return std::find(tree.begin(), tree.end(), p) - tree.begin(); };
    if (forward) {
        // With panes at tree positions 1, 6 and 9 and from at 4, forward enters the pane at 6 and
        // backward the one at 1.
        for (const auto& p : panes) {
            if (paneIndex(p.first) > fromIndex) return p.second;
        }
        return panes.front().second;
    }
    for (auto it = panes.rbegin(); it != panes.rend(); ++it) {
        if (paneIndex(it->first) < fromIndex) return it->second;
    }
    return panes.back().second;
}

bool CFocusNavigator::MoveFocus(bool forward)
{
    CControlUI* next = NextInTabOrder(m_manager.GetFocus(), forward);
    if (next == nullptr) return false;
    m_manager.SetFocus(next);
    return true;
}

bool CFocusNavigator::MovePane(bool forward)
{
    CControlUI* next = NextPane(m_manager.GetFocus(), forward);
    if (next == nullptr) return false;
    m_manager.SetFocus(next);
    return true;
}

// Built from the Tab order, so hidden or disabled items and those with a negative index are left
// out, and Left and Right follow Tab indices.
std::vector<CControlUI*> CFocusNavigator::MenuBarItems() const
{
    std::vector<CControlUI*> items;
    for (CControlUI* c : TabOrder()) {
        if (c->GetFocusTraits().menuBar) items.push_back(c);
    }
    return items;
}

bool CFocusNavigator::EnterMenuBar()
{
    const std::vector<CControlUI*> items = MenuBarItems();
    if (items.empty()) return false;
    CControlUI* focus = m_manager.GetFocus();
    // When the focus is already on an item there is nothing to return to, and null makes
    // LeaveMenuBar leave the focus where it is.
    m_beforeMenuBar = std::find(items.begin(), items.end(), focus) == items.end() ? focus : nullptr;
    m_manager.SetFocus(items.front());
    // SetFocus runs event handlers and observers, which may send the focus elsewhere; the bar
    // counts as active only if the first item really has it.
    m_menuBarActive = m_manager.GetFocus() == items.front();
    return true;
}

// The null result doubles as a membership test: OnKeyDown uses it to notice that the focus is no
// longer on an item. A single item is its own neighbour.
CControlUI* CFocusNavigator::MenuBarNeighbour(const CControlUI* item, bool forward) const
{
    const std::vector<CControlUI*> items = MenuBarItems();
    const auto at = std::find(items.begin(), items.end(), item);
    if (item == nullptr || at == items.end()) return nullptr;
    const size_t i = static_cast<size_t>(at - items.begin());
    const size_t n = items.size();
    return items[forward ? (i + 1) % n : (i + n - 1) % n];
}

void CFocusNavigator::LeaveMenuBar(bool restoreFocus)
{
    if (!m_menuBarActive) return;
    // The state is cleared before SetFocus because that call comes back through FocusChanged,
    // which should find the menu bar already left.
    m_menuBarActive = false;
    CControlUI* back = m_beforeMenuBar;
    m_beforeMenuBar = nullptr;
    if (restoreFocus && back != nullptr && m_manager.IsInTree(back)) m_manager.SetFocus(back);
}

void CFocusNavigator::ShowRing(bool shown)
{
    if (m_ring.IsShown() == shown) return;
    // The flag has to change first: InvalidateRing derives the new area from it, and an empty area
    // when hidden is what erases the old ring.
    m_ring.SetShown(shown);
    InvalidateRing();
}

// The last area is stored in the ring, so the old place can be repainted even after its control
// has moved or gone.
void CFocusNavigator::InvalidateRing()
{
    // The area covered so far and the one to cover now; nothing else.
    const RECT old = m_ring.GetArea();
    CControlUI* focus = m_manager.GetFocus();
    const RECT now = m_ring.IsShown() && focus != nullptr && focus->IsVisible()
                         ? CFocusRing::AreaAround(focus->GetFocusRect(), RingDeviceWidth())
                         : RECT{0, 0, 0, 0};
    if (::EqualRect(&old, &now)) return;
    m_manager.Invalidate(old);
    m_manager.Invalidate(now);
    m_ring.SetArea(now);
}

void CFocusNavigator::FocusRectChanged(const CControlUI* control)
{
    if (control != nullptr && control == m_manager.GetFocus()) InvalidateRing();
}

void CFocusNavigator::SendContextMenuKey()
{
    const HWND hwnd = m_manager.GetPaintWindow();
    // Coordinates of -1, -1 are the Windows convention for a context menu opened by keyboard,
    // telling the handler not to use the mouse position. SendMessage returns only once the message
    // has been handled, so callers reset m_contextKeyDown beforehand.
    if (hwnd != nullptr) ::SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1));
}

// Any key ends a lone Alt and shows the ring, even one that is then returned as not handled.
bool CFocusNavigator::OnKeyDown(WPARAM key)
{
    m_altAlone = false;
    ShowRing(true);
    switch (key) {
    case VK_TAB:
        if (IsControlDown()) return MovePane(!IsShiftDown());
        return MoveFocus(!IsShiftDown());
    case VK_F6:
        return MovePane(!IsShiftDown());
    case VK_APPS:
        // The menu opens on the release, as the system's does.
        m_contextKeyDown = true;
        return true;
    default:
        break;
    }
    if (!m_menuBarActive) return false;
    CControlUI* focus = m_manager.GetFocus();
    // The item may have been hidden or disabled since the bar was entered. The mode then ends and
    // the key goes on to the control.
    if (MenuBarNeighbour(focus, true) == nullptr) {
        m_menuBarActive = false;
        return false;
    }
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
        m_manager.SetFocus(MenuBarNeighbour(focus, key == VK_RIGHT));
        m_menuBarActive = true;
        return true;
    case VK_DOWN:
    case VK_RETURN: {
        // The item's menu opens and the menu bar is done with: the focus goes
        // back to where it was, as after a choice from a system menu bar.
        CControlUI* back = m_beforeMenuBar;
        // Activate can run arbitrary handlers, so the state is cleared first and the return target
        // kept in a local. That control may leave the tree meanwhile, hence the IsInTree test
        // afterwards.
        m_menuBarActive = false;
        m_beforeMenuBar = nullptr;
        focus->Activate();
        if (back != nullptr && m_manager.IsInTree(back)) m_manager.SetFocus(back);
        return true;
    }
    case VK_ESCAPE:
        LeaveMenuBar(true);
        return true;
    default:
        return false;
    }
}

bool CFocusNavigator::OnKeyUp(WPARAM key)
{
    // A release counts only if the press was seen here, so a key pressed in another window and
    // released in this one opens nothing.
    if (key != VK_APPS || !m_contextKeyDown) return false;
    m_contextKeyDown = false;
    SendContextMenuKey();
    return true;
}

bool CFocusNavigator::OnSysKeyDown(WPARAM key)
{
    ShowRing(true);
    if (key == VK_MENU) {
        // Alt only arms the flag; the release decides. In Alt+F, the F clears it and the release
        // of Alt leaves the menu bar alone.
        m_altAlone = true;
        return false;
    }
    m_altAlone = false;
    if (key != VK_F10) return false;
    // Shift+F10 shares the flag of the context-menu key. OnSysKeyUp tests that flag and not Shift,
    // so letting go of Shift first still opens the menu.
    if (IsShiftDown()) {
        m_contextKeyDown = true;
        return true;
    }
    if (m_menuBarActive) {
        LeaveMenuBar(true);
        return true;
    }
    return EnterMenuBar();
}

bool CFocusNavigator::OnSysKeyUp(WPARAM key)
{
    if (key == VK_F10) {
        // The system would enter its own menu loop on this release.
        if (m_contextKeyDown) {
            m_contextKeyDown = false;
            SendContextMenuKey();
        }
        return true;
    }
    if (key != VK_MENU || !m_altAlone) return false;
    m_altAlone = false;
    if (m_menuBarActive) {
        LeaveMenuBar(true);
        return true;
    }
    // False when there are no menu-bar items, so the release of Alt is then reported as not
    // handled.
    return EnterMenuBar();
}

// The menu bar is dropped without giving the focus back, since the click itself decides where it
// goes.
void CFocusNavigator::OnMouseButton()
{
    m_altAlone = false;
    m_menuBarActive = false;
    m_beforeMenuBar = nullptr;
    ShowRing(false);
}

void CFocusNavigator::FocusChanged(CControlUI* previous, CControlUI* now)
{
    // Covers focus moved by Tab, mouse or program. Moving between items keeps the mode and the
    // remembered control.
    if (m_menuBarActive && (now == nullptr || !now->GetFocusTraits().menuBar)) {
        m_menuBarActive = false;
        m_beforeMenuBar = nullptr;
    }
    InvalidateRing();
    // An observer may register or unregister others while it runs.
    const std::vector<IFocusObserverUI*> observers = m_observers;
    for (IFocusObserverUI* observer : observers) {
        // Skips an observer that was unregistered by an earlier one in this round and may no
        // longer exist. One added during the round first hears of the next change.
        if (std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end()) {
            observer->OnFocusChanged(previous, now);
        }
    }
}

// Has to run while the subtree is still attached, because the position of the focus is looked up
// in the current Tab order.
void CFocusNavigator::ControlLeaving(CControlUI* subtree)
{
    CControlUI* focus = m_manager.GetFocus();
    if (subtree == nullptr || focus == nullptr || !IsWithin(focus, subtree)) return;
    const std::vector<CControlUI*> order = TabOrder();
    auto at = std::find(order.begin(), order.end(), focus);
    m_successor = nullptr;
    if (at == order.end()) return;
    // The next control after the leaving subtree, wrapping around.
    const size_t n = order.size();
    const size_t i = static_cast<size_t>(at - order.begin());
    // For the order A, B, C, D with B focused and B and C leaving, step 1 skips C and step 2 picks
    // D. If every other control leaves too, there is no successor.
    for (size_t step = 1; step < n; ++step) {
        CControlUI* candidate = order[(i + step) % n];
        if (!IsWithin(candidate, subtree)) {
            m_successor = candidate;
            return;
        }
    }
}

void CFocusNavigator::FocusLost()
{
    CControlUI* next = m_successor;
    // Cleared before SetFocus so that handlers running inside it cannot meet a used-up successor.
    m_successor = nullptr;
    if (next != nullptr && m_manager.IsInTree(next)) m_manager.SetFocus(next);
}

// The pointer is only compared, not followed, so this also works for a control that is being
// destroyed.
void CFocusNavigator::ControlForgotten(const CControlUI* control)
{
    if (m_successor == control) m_successor = nullptr;
    if (m_beforeMenuBar == control) m_beforeMenuBar = nullptr;
}

void CFocusNavigator::TreeAttached(bool hadFocus)
{
    m_successor = nullptr;
    m_beforeMenuBar = nullptr;
    m_menuBarActive = false;
    // Focusing waits for TreeLaidOut, when the new controls have their positions and the ring can
    // be placed.
    m_focusFirstPending = hadFocus;
    m_ring.SetArea({0, 0, 0, 0});
}

void CFocusNavigator::TreeLaidOut()
{
    if (!m_focusFirstPending) return;
    m_focusFirstPending = false;
    // Focus that the program set in the meantime is kept.
    if (m_manager.GetFocus() == nullptr) m_manager.SetFocus(FirstFocusable());
}

void CFocusNavigator::Paint(HDC hdc) const
{
    CControlUI* focus = m_manager.GetFocus();
    // The same conditions and width as in InvalidateRing, so what is drawn matches the area that
    // was invalidated.
    if (!m_ring.IsShown() || focus == nullptr || !focus->IsVisible()) return;
    m_ring.Paint(hdc, focus->GetFocusRect(), RingDeviceWidth());
}

int CFocusNavigator::RingDeviceWidth() const
{
    // At least one pixel, so rounding a thin ring at a small scale cannot make it vanish.
    return std::max(1, m_manager.GetScale().Scale(m_ring.GetWidth()));
}
