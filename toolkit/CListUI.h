// A vertical list of selectable elements under an optional header row. The
// child-list operations (Add, GetItemAt, GetCount, ...) are about the
// elements; a "ListHeader" child becomes the header. Selecting an element, by
// a press or the arrow keys or from the program, sends "itemselect" with the
// new index in wParam and the old one in lParam; elements send "itemclick".
#pragma once

#include "toolkit/CVerticalLayoutUI.h"
#include "toolkit/IListUI.h"
#include "toolkit/UIListInfo.h"

class CListHeaderUI;

class CListUI : public CVerticalLayoutUI, public IListOwnerUI {
public:
    CListUI();

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;

    CControlUI* GetItemAt(int index) const override;
    int GetItemIndex(CControlUI* control) const override;
    bool SetItemIndex(CControlUI* control, int index) override;
    int GetCount() const override;
    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control, bool doNotDestroy = false) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

    const TListInfoUI& GetListInfo() const override { return m_info; }
    TListInfoUI& GetListInfo() { return m_info; }
    int GetCurSel() const override { return m_curSel; }
    bool SelectItem(int index) override;
    CListHeaderUI* GetHeader() const override { return m_header; }
    // The container the elements live in (it scrolls when the skin asks for it).
    CContainerUI* GetList() const { return m_body; }

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

private:
    // Gives every element its owner and its index after the list changed.
    void Reindex();

    CContainerUI* m_body;  // a child of this list
    CListHeaderUI* m_header = nullptr;
    TListInfoUI m_info;
    int m_curSel = -1;
};
