// Popup menus; see CMenuWnd.h. The top menu is activated when it opens;
// submenus are shown without activation, though a press inside one may move
// the activation there. The menu closes when the activation goes to a window
// that is none of its open menu windows. Submenu windows are owned by
// their parent menu's window, so destroying the top menu takes every submenu
// with it. A submenu's window is made when it is first opened, takes the items
// over from its parent item and is hidden, not destroyed, when the pointer
// moves to another item.
#include "toolkit/menu/CMenuWnd.h"

#include "toolkit/menu/CMenuChoices.h"

#include <algorithm>

#include "toolkit/core/CFocusNavigator.h"
#include "toolkit/menu/CMenuElementUI.h"
#include "toolkit/menu/CMenuUI.h"
#include "toolkit/core/WnDisplayScale.h"

namespace {

CMenuUI* FindMenu(CControlUI* control)
{
    for (CControlUI* c = control; c != nullptr; c = c->GetParent()) {
        if (auto* menu = static_cast<CMenuUI*>(c->GetInterface(L"Menu"))) return menu;
    }
    return nullptr;
}

// The same fonts and colours as the menu the submenu belongs to.
void CopySkinLook(const CPaintManagerUI& from, CPaintManagerUI& to)
{
    const TFontInfo* defaultFont = from.GetDefaultFontInfo();
    for (int i = 0; i < from.GetFontCount(); ++i) {
        const TFontInfo* font = from.GetFontInfo(i);
        const int index = to.AddFont(font->faceName, font->size, font->bold, font->underline, font->italic);
        if (font == defaultFont && index >= 0) to.SetDefaultFont(index);
    }
    to.SetDefaultFontColor(from.GetDefaultFontColor());
    to.SetDefaultDisabledColor(from.GetDefaultDisabledColor());
}

}  // namespace

CMenuWnd::CMenuWnd(HWND owner) : m_owner(owner) {}

CMenuWnd::CMenuWnd(CMenuWnd* parent, CMenuElementUI* item)
    : m_owner(parent->m_owner), m_parent(parent), m_parentItem(item)
{
}

CMenuWnd::~CMenuWnd() = default;

CMenuWnd* CMenuWnd::Show(HWND owner, STRINGorID xml, LPCTSTR type, POINT screenPoint, const CControlUI* opener)
{
    auto* menu = new CMenuWnd(owner);
    return menu->Init(xml, type, screenPoint, opener) ? menu : nullptr;
}

bool CMenuWnd::Init(STRINGorID xml, LPCTSTR type, POINT screenPoint, const CControlUI* opener)
{
    // Built before its window exists: at the scale of the window it serves.
    if (m_owner != nullptr) m_pm.SetDpi(WnGetWindowDpi(m_owner));
    CDialogBuilder builder;
    CControlUI* root = builder.Create(xml, type, this, &m_pm);
    m_menu = root != nullptr ? static_cast<CMenuUI*>(root->GetInterface(L"Menu")) : nullptr;
    if (m_menu == nullptr) {
        delete root;
        delete this;
        return false;
    }
    // Sizes need the fonts, which the build has just added.
    const SIZE size = m_menu->EstimateSize({9999, 9999});
    if (!CreateAt(m_owner, FitOnScreen(screenPoint, size, screenPoint.x), true)) {
        delete root;
        delete this;
        return false;
    }
    m_pm.AttachDialog(root);
    m_openerManager = opener != nullptr ? opener->GetManager() : nullptr;
    if (m_openerManager != nullptr) {
        if (opener->GetFocusTraits().menuBar) m_barItem = opener->GetName();
        if (m_openerManager->GetFocusNavigator().Ring().IsShown()) SelectByKey(NextSelectable(-1, false));
    }
    return true;
}

bool CMenuWnd::CreateAt(HWND owner, RECT rc, bool activate)
{
    if (Create(owner, nullptr, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, rc) ==
        nullptr) {
        return false;
    }
    m_pm.Init(m_hWnd);
    m_pm.AddNotifier(this);
    ::ShowWindow(m_hWnd, activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    if (activate) ::SetForegroundWindow(m_hWnd);
    return true;
}

RECT CMenuWnd::FitOnScreen(POINT pt, SIZE size, LONG avoidLeft)
{
    RECT work = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfoW(::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
    RECT rc = {pt.x, pt.y, pt.x + size.cx, pt.y + size.cy};
    if (rc.right > work.right) ::OffsetRect(&rc, avoidLeft - size.cx - rc.left, 0);
    if (rc.bottom > work.bottom) ::OffsetRect(&rc, 0, work.bottom - rc.bottom);
    if (rc.left < work.left) ::OffsetRect(&rc, work.left - rc.left, 0);
    if (rc.top < work.top) ::OffsetRect(&rc, 0, work.top - rc.top);
    return rc;
}

LPCTSTR CMenuWnd::GetWindowClassName() const
{
    return L"VQT7MenuWnd";
}

CMenuWnd* CMenuWnd::Root()
{
    CMenuWnd* root = this;
    while (root->m_parent != nullptr) root = root->m_parent;
    return root;
}

bool CMenuWnd::IsMenuWindow(HWND hwnd) const
{
    for (const CMenuWnd* menu = this; menu != nullptr; menu = menu->m_shownSub) {
        if (hwnd != nullptr && menu->m_hWnd == hwnd) return true;
    }
    return false;
}

void CMenuWnd::CloseAll()
{
    CMenuWnd* root = Root();
    if (root->m_closing || root->m_hWnd == nullptr) return;
    root->m_closing = true;
    ::DestroyWindow(root->m_hWnd);
}

CControlUI* CMenuWnd::CreateControl(LPCTSTR className)
{
    if (wcscmp(className, L"Menu") == 0) return new CMenuUI;
    if (wcscmp(className, L"MenuElement") == 0) return new CMenuElementUI;
    return nullptr;
}

void CMenuWnd::ShowSubMenu(CMenuElementUI* item)
{
    CMenuWnd* sub = item->GetSubMenu();
    if (sub != nullptr && sub == m_shownSub) return;
    HideSubMenu();
    if (sub == nullptr) {
        sub = new CMenuWnd(this, item);
        auto* menu = new CMenuUI;
        if (const CMenuUI* look = FindMenu(item)) menu->CopyLookFrom(*look);
        sub->m_pm.SetDpi(m_pm.GetScale().GetDpi());
        CopySkinLook(m_pm, sub->m_pm);
        for (auto& subItem : item->TakeSubItems()) menu->Add(subItem.release());
        sub->m_menu = menu;
        // The submenu's items measure themselves with the fonts of its manager.
        menu->SetManager(&sub->m_pm, nullptr, false);
        const SIZE size = menu->EstimateSize({9999, 9999});
        if (!sub->CreateAt(m_hWnd, {0, 0, size.cx, size.cy}, false)) {
            delete menu;
            delete sub;
            return;
        }
        sub->m_pm.AttachDialog(menu);
        item->SetSubMenu(sub);
    }
    RECT windowRect = {};
    ::GetWindowRect(m_hWnd, &windowRect);
    POINT pt = {item->GetPos().left, item->GetPos().top};
    ::ClientToScreen(m_hWnd, &pt);
    RECT subRect = {};
    ::GetWindowRect(sub->m_hWnd, &subRect);
    const SIZE size = {subRect.right - subRect.left, subRect.bottom - subRect.top};
    const RECT rc = FitOnScreen({windowRect.right, pt.y - sub->m_pm.GetScale().Scale(sub->m_menu->GetInset().top)}, size, windowRect.left);
    ::SetWindowPos(sub->m_hWnd, HWND_TOPMOST, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_shownSub = sub;
}

void CMenuWnd::HideSubMenu()
{
    if (m_shownSub == nullptr) return;
    m_shownSub->HideSubMenu();
    if (m_shownSub->m_hWnd != nullptr) ::ShowWindow(m_shownSub->m_hWnd, SW_HIDE);
    m_shownSub = nullptr;
}

void CMenuWnd::Choose(CMenuElementUI* item)
{
    if (item->HasSubMenu()) {
        ShowSubMenu(item);
        return;
    }
    const HWND owner = m_owner;
    const CStdString name = item->GetName();
    // The menu is gone before the owner handles the choice.
    CloseAll();
    if (owner == nullptr) return;
    const WPARAM choice = CMenuChoices::Hand(owner, name);
    if (!::PostMessageW(owner, kMenuClickMessage, choice, 0)) CMenuChoices::Withdraw(choice);
}

int CMenuWnd::NextSelectable(int index, bool up) const
{
    const int count = m_menu != nullptr ? m_menu->GetElementCount() : 0;
    for (int step = 0; step < count; ++step) {
        index = up ? (index <= 0 ? count - 1 : index - 1) : (index + 1) % count;
        auto* item = static_cast<CMenuElementUI*>(m_menu->GetElementAt(index)->GetInterface(L"MenuElement"));
        if (item != nullptr && !item->IsSeparator() && item->IsEnabled()) return index;
    }
    return -1;
}

void CMenuWnd::SelectByKey(int index)
{
    if (m_menu == nullptr || index < 0) return;
    m_keySelecting = true;
    m_menu->SelectItem(index);
    m_keySelecting = false;
    m_pm.GetFocusNavigator().ShowRing(true);
    m_pm.SetFocus(m_menu->GetElementAt(index));
}

bool CMenuWnd::OpenNeighbourMenu(bool forward)
{
    CMenuWnd* root = Root();
    CPaintManagerUI* owner = root->m_openerManager;
    if (owner == nullptr || root->m_barItem.IsEmpty()) return false;
    CControlUI* next = owner->GetFocusNavigator().MenuBarNeighbour(owner->FindControl(root->m_barItem), forward);
    if (next == nullptr) return false;
    // This menu goes first (its object lives until the key's message returns); the neighbour's
    // opens as by keyboard.
    CloseAll();
    owner->GetFocusNavigator().ShowRing(true);
    next->Activate();
    return true;
}

void CMenuWnd::Notify(TNotifyUI& msg)
{
    auto* item = msg.pSender != nullptr ? static_cast<CMenuElementUI*>(msg.pSender->GetInterface(L"MenuElement"))
                                        : nullptr;
    if (msg.sType == UiNotify::kClick && item != nullptr) {
        Choose(item);
    } else if (msg.sType == UiNotify::kItemSelect && m_menu != nullptr) {
        // Hovering an item with a submenu opens it; any other selection closes the open one.
        CControlUI* selected = m_menu->GetElementAt(m_menu->GetCurSel());
        auto* hovered = selected != nullptr ? static_cast<CMenuElementUI*>(selected->GetInterface(L"MenuElement"))
                                            : nullptr;
        if (hovered != nullptr && hovered->HasSubMenu() && hovered->IsEnabled() && !m_keySelecting) {
            ShowSubMenu(hovered);
        }
        else HideSubMenu();
    }
}

LRESULT CMenuWnd::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_MOUSEACTIVATE:
        if (m_parent != nullptr) return MA_NOACTIVATE;
        break;
    case WM_ACTIVATE:
        // A click into a submenu may move the activation there; only a window
        // outside the menu taking it means that the user went elsewhere.
        if (LOWORD(wParam) == WA_INACTIVE && !Root()->IsMenuWindow(reinterpret_cast<HWND>(lParam))) {
            CloseAll();
            return 0;
        }
        break;
    case WM_KEYDOWN: {
        // Keys reach the top menu; they act on the deepest open submenu.
        CMenuWnd* active = this;
        while (active->m_shownSub != nullptr) active = active->m_shownSub;
        CMenuUI* menu = active->m_menu;
        if ((wParam == VK_ESCAPE || wParam == VK_LEFT) && active->m_parent != nullptr) {
            // Both leave a submenu for the menu it belongs to.
            active->m_parent->HideSubMenu();
        } else if (wParam == VK_ESCAPE) {
            CloseAll();
        } else if (wParam == VK_LEFT) {
            OpenNeighbourMenu(false);
        } else if (menu != nullptr && (wParam == VK_UP || wParam == VK_DOWN)) {
            active->SelectByKey(active->NextSelectable(menu->GetCurSel(), wParam == VK_UP));
        } else if (menu != nullptr && (wParam == VK_RETURN || wParam == VK_RIGHT)) {
            CControlUI* selected = menu->GetElementAt(menu->GetCurSel());
            auto* item = selected != nullptr ? static_cast<CMenuElementUI*>(selected->GetInterface(L"MenuElement"))
                                             : nullptr;
            if (item != nullptr && item->IsEnabled() && (wParam == VK_RETURN || item->HasSubMenu())) {
                active->Choose(item);
                // A submenu opened by keys starts at its first item.
                if (CMenuWnd* sub = active->m_shownSub) sub->SelectByKey(sub->NextSelectable(-1, false));
            } else if (wParam == VK_RIGHT) {
                OpenNeighbourMenu(true);
            }
        }
        return 0;
    }
    case WM_CLOSE:
        CloseAll();
        return 0;
    default:
        break;
    }
    LRESULT result = 0;
    if (m_pm.MessageHandler(msg, wParam, lParam, result)) return result;
    return CSelfDeletingWnd::OnMessage(msg, wParam, lParam);
}

void CMenuWnd::OnWindowGone()
{
    if (m_parent != nullptr && m_parent->m_shownSub == this) m_parent->m_shownSub = nullptr;
    if (m_parentItem != nullptr) m_parentItem->SetSubMenu(nullptr);
    m_pm.RemoveNotifier(this);
}
