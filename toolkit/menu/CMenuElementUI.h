// One item of a popup menu ("MenuElement"): a caption in its menu's item
// look, optional controls inside it (icon labels, placed by their own float
// positions), an optional line under it ("linecolor", "linesize") or, with
// "line", a separator instead of an item. MenuElement children are not shown
// in the item: they are the items of its submenu. A release of the button over
// an enabled item sends "click".
#pragma once

#include <memory>
#include <vector>

#include "toolkit/controls/CListContainerElementUI.h"

class CMenuWnd;

class CMenuElementUI : public CListContainerElementUI {
public:
    CMenuElementUI();
    ~CMenuElementUI() override;

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;

    bool AddAt(CControlUI* control, int index) override;

    bool IsSeparator() const { return m_separator; }
    // A check item ("checked"): the chosen one of a set, such as the current language.
    bool IsChecked() const { return m_checked; }
    // What a click does: "click" from an enabled item.
    bool Activate() override;
    // Whether hovering or clicking this item opens a submenu.
    bool HasSubMenu() const { return !m_subItems.empty() || m_subMenu != nullptr; }
    // Hands the submenu items over to the window that shows them.
    std::vector<std::unique_ptr<CControlUI>> TakeSubItems();
    CMenuWnd* GetSubMenu() const { return m_subMenu; }
    void SetSubMenu(CMenuWnd* window) { m_subMenu = window; }
    // The line under the item: colour 0 when there is none.
    DWORD GetLineColor() const { return m_lineColor; }
    int GetLineSize() const { return m_lineSize; }

    CControlUI* FindControl(FINDCONTROLPROC proc, LPVOID data, UINT flags) override;
    void DoEvent(TEventUI& event) override;
    // Items fill the menu's width; MeasureWidth is what the item needs.
    SIZE EstimateSize(SIZE available) override;
    int MeasureWidth();
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintBkColor(HDC hdc) override;
    void PaintText(HDC hdc) override;
    void PaintBorder(HDC hdc) override;
    // Inside the item: the menu window ends at its items' edges.
    RECT GetFocusRect() const override;

private:
    std::vector<std::unique_ptr<CControlUI>> m_subItems;
    CMenuWnd* m_subMenu = nullptr;  // the window of the submenu once it was opened
    bool m_separator = false;
    bool m_checked = false;
    DWORD m_lineColor = 0;
    int m_lineSize = 1;
    int m_font = -1;
    DWORD m_textColor = 0;
};
