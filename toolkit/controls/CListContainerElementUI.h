// A list element that holds other controls side by side (an icon and a
// label, say) and is selected and highlighted as a whole.
#pragma once

#include "toolkit/layout/CHorizontalLayoutUI.h"
#include "toolkit/controls/IListUI.h"
#include "toolkit/controls/UIListInfo.h"

class CListContainerElementUI : public CHorizontalLayoutUI, public IListItemUI {
public:
    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;

    int GetIndex() const override { return m_index; }
    void SetIndex(int index) override { m_index = index; }
    IListOwnerUI* GetOwner() const override { return m_owner; }
    void SetOwner(IListOwnerUI* owner) override { m_owner = owner; }
    bool IsSelected() const override { return m_selected; }
    void Select(bool selected) override;
    bool IsHot() const override { return m_hot; }
    void SetHot(bool hot) override;

    void DoEvent(TEventUI& event) override;
    SIZE EstimateSize(SIZE available) override;
    void PaintBkColor(HDC hdc) override;

private:
    IListOwnerUI* m_owner = nullptr;
    int m_index = -1;
    bool m_selected = false;
    bool m_hot = false;
};
