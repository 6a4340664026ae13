// A popup menu built from a skin with the dialog builder: a "Window" root with
// its fonts and defaults, one "Menu" element (CMenuUI) and its "MenuElement"
// items (CMenuElementUI); an item with MenuElement children opens them as a
// submenu when it is hovered or clicked, and a submenu closes with its
// parent. A click on any other item closes the whole menu and then posts
// kMenuClickMessage to the owner window, with wParam a choice of
// CMenuChoices, from which the owner takes the item's name. The menu also
// closes on Escape and when it loses activation (a click elsewhere). Menu
// windows own themselves and are gone once closed.
//
// A menu opened from a control of the owner's tree (the opener) while that
// window is used by keyboard (its focus ring shows) opens with its first
// item selected, as does a submenu opened by keys. When the opener is an item
// of the owner's menu bar, Left and Right that have nothing to do inside the
// menu close it and open the menu of the neighbouring bar item instead.
#pragma once

#include "toolkit/skin/CDialogBuilder.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/core/CSelfDeletingWnd.h"

class CMenuElementUI;
class CMenuUI;

class CMenuWnd : public CSelfDeletingWnd, public INotifyUI, public IDialogBuilderCallback {
public:
    static constexpr UINT kMenuClickMessage = WM_USER + 20;

    // A menu whose clicks go to owner. The object owns itself from here on:
    // Init shows it (or, when it fails, deletes it), and it deletes itself
    // when it closes. Do not use the pointer after a failed Init.
    explicit CMenuWnd(HWND owner);

    // Builds the menu from a skin (a resource id with its type, such as
    // "xml", or a file name with type nullptr) and shows it with its top-left
    // corner at the screen point, moved as needed to stay on the screen.
    bool Init(STRINGorID xml, LPCTSTR type, POINT screenPoint, const CControlUI* opener = nullptr);
    // new + Init in one: the menu window, or nullptr when it could not be built.
    static CMenuWnd* Show(HWND owner, STRINGorID xml, LPCTSTR type, POINT screenPoint,
                          const CControlUI* opener = nullptr);

    // Closes this menu with its submenus and the menus it is a submenu of.
    void CloseAll();
    CPaintManagerUI& GetPaintManager() { return m_pm; }
    CMenuUI* GetMenu() const { return m_menu; }
    // The submenu shown from this menu, if one is open.
    CMenuWnd* GetShownSubMenu() const { return m_shownSub; }

    void Notify(TNotifyUI& msg) override;
    CControlUI* CreateControl(LPCTSTR className) override;

protected:
    LPCTSTR GetWindowClassName() const override;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnWindowGone() override;

private:
    // A submenu of parent showing the items of item.
    CMenuWnd(CMenuWnd* parent, CMenuElementUI* item);
    ~CMenuWnd() override;

    bool CreateAt(HWND owner, RECT rc, bool activate);
    CMenuWnd* Root();
    // Whether the window is this menu or one of the submenus open from it.
    bool IsMenuWindow(HWND hwnd) const;
    void ShowSubMenu(CMenuElementUI* item);
    void HideSubMenu();
    void Choose(CMenuElementUI* item);
    // Selects the item at index as the keys do: with the focus ring on it.
    void SelectByKey(int index);
    // The next item from index up or down that can be chosen, wrapping around.
    int NextSelectable(int index, bool up) const;
    // Left or Right past the menu's own use of them; false when there is no neighbour.
    bool OpenNeighbourMenu(bool forward);
    // A rectangle of the given size at the point, moved into the work area;
    // flips to the other side of avoidLeft when it would leave on the right.
    static RECT FitOnScreen(POINT pt, SIZE size, LONG avoidLeft);

    HWND m_owner;
    CMenuWnd* m_parent = nullptr;
    CMenuElementUI* m_parentItem = nullptr;
    CMenuWnd* m_shownSub = nullptr;
    CMenuUI* m_menu = nullptr;
    CPaintManagerUI m_pm;
    // The owner's manager and the name of the menu-bar item this menu belongs
    // to (empty: none); the name, not the control, which may go while the menu shows.
    CPaintManagerUI* m_openerManager = nullptr;
    CStdString m_barItem;
    bool m_closing = false;
    // Set while the keys move the selection: only the pointer opens submenus on its own.
    bool m_keySelecting = false;
};
