// A button with a selected state: check boxes, radio buttons and view tabs.
// Options that share a group name behave as radio buttons: selecting one
// deselects the others of its group in the same window. Every change of the
// state, by the user or by the program, sends "selectchanged"; a click sends
// "click" first and then toggles (outside a group) or selects (inside one).
#pragma once

#include "toolkit/controls/CButtonUI.h"

class COptionUI : public CButtonUI {
public:
    COptionUI();

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;
    bool Activate() override;
    // Arrow keys move to the next or previous option of the group and choose it.
    void DoEvent(TEventUI& event) override;

    LPCTSTR GetGroup() const { return m_group; }
    void SetGroup(LPCTSTR group);
    bool IsSelected() const { return m_selected; }
    LPCTSTR GetTabGroup() const override { return m_group; }
    bool IsTabGroupChoice() const override { return m_selected; }
    virtual void Selected(bool selected);

    LPCTSTR GetSelectedImage() const { return m_selectedImage; }
    void SetSelectedImage(LPCTSTR image);
    LPCTSTR GetSelectedHotImage() const { return m_selectedHotImage; }
    void SetSelectedHotImage(LPCTSTR image);
    void SetSelectedTextColor(DWORD color);
    DWORD GetSelectedTextColor() const { return m_selectedTextColor; }
    void SetSelectedBkColor(DWORD color);
    DWORD GetSelectedBkColor() const { return m_selectedBkColor; }

    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintBkColor(HDC hdc) override;
    void PaintStatusImage(HDC hdc) override;
    void PaintText(HDC hdc) override;

private:
    void DeselectOthersOfGroup();
    void MoveInGroup(bool forward);

    CStdString m_group;
    bool m_selected = false;
    CStdString m_selectedImage;
    CStdString m_selectedHotImage;
    DWORD m_selectedTextColor = 0;
    DWORD m_selectedBkColor = 0;
};
