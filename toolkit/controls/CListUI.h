// A vertical list of selectable elements under an optional header row: a
// "ListHeader" child becomes the header and is kept first, the other children
// are the elements. Element indices (GetElementAt, SelectItem, GetCurSel,
// "itemselect") count the elements only. Selecting an element, by a press or
// the arrow keys or from the program, sends "itemselect" with the new index in
// wParam and the old one in lParam; elements send "itemclick".
#pragma once

#include "toolkit/layout/CVerticalLayoutUI.h"
#include "toolkit/controls/IListUI.h"
#include "toolkit/controls/UIListInfo.h"

class CListHeaderUI;

class CListUI : public CVerticalLayoutUI, public IListOwnerUI {
public:
    CListUI();

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;

    bool AddAt(CControlUI* control, int index) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

    int GetElementCount() const;
    CControlUI* GetElementAt(int index) const;

    const TListInfoUI& GetListInfo() const override { return m_info; }
    TListInfoUI& GetListInfo() { return m_info; }
    int GetCurSel() const override { return m_curSel; }
    bool SelectItem(int index) override;
    CListHeaderUI* GetHeader() const override { return m_header; }

    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

private:
    // Gives every element its owner and its index after the list changed.
    void Reindex();
    int FirstElement() const { return m_header != nullptr ? 1 : 0; }

    CListHeaderUI* m_header = nullptr;
    TListInfoUI m_info;
    int m_curSel = -1;
};
