// A list element that shows one line of text in its owner's item look: the
// element type of combo boxes and of simple lists.
#pragma once

#include "toolkit/controls/CLabelUI.h"
#include "toolkit/controls/IListUI.h"
#include "toolkit/controls/UIListInfo.h"

class CListLabelElementUI : public CLabelUI, public IListItemUI {
public:
    CListLabelElementUI();

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;

    int GetIndex() const override { return m_index; }
    void SetIndex(int index) override { m_index = index; }
    IListOwnerUI* GetOwner() const override { return m_owner; }
    void SetOwner(IListOwnerUI* owner) override;
    bool IsSelected() const override { return m_selected; }
    void Select(bool selected) override;
    bool IsHot() const override { return m_hot; }
    void SetHot(bool hot) override;

    void DoEvent(TEventUI& event) override;
    SIZE EstimateSize(SIZE available) override;
    void PaintBkColor(HDC hdc) override;
    void PaintText(HDC hdc) override;

protected:
    // The owner's look, or a default one for an element outside any list.
    const TListInfoUI& Look() const;
    TListItemState State() const { return {m_selected, m_hot, IsEnabled()}; }
    // Draws one piece of text in the element's look inside rc.
    void DrawItemText(HDC hdc, const RECT& rc, LPCTSTR text);

    IListOwnerUI* m_owner = nullptr;
    int m_index = -1;
    bool m_selected = false;
    bool m_hot = false;
};
