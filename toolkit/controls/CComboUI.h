// A drop-down list box. Its children are the list elements (usually
// CListLabelElementUI); the closed box shows the selected element's text and
// a drop arrow, and a click opens the elements in a popup (CComboWnd). The
// selection changes by a choice in the popup, by the arrow keys and the wheel
// over the closed box, and by SelectItem from the program; every change sends
// "itemselect" (wParam the new index, lParam the old one).
#pragma once

#include "toolkit/core/CContainerUI.h"
#include "toolkit/controls/IListUI.h"
#include "toolkit/controls/UIListInfo.h"

class CComboWnd;

class CComboUI : public CContainerUI, public IListOwnerUI {
    friend class CComboWnd;

public:
    CComboUI();
    ~CComboUI() override;

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    bool Activate() override;
    void SetEnabled(bool enabled = true) override;
    void SetVisible(bool visible = true) override;
    CStdString GetText() const override;

    bool AddAt(CControlUI* control, int index) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

    const TListInfoUI& GetListInfo() const override { return m_info; }
    TListInfoUI& GetListInfo() { return m_info; }
    int GetCurSel() const override { return m_curSel; }
    bool SelectItem(int index) override;
    CListHeaderUI* GetHeader() const override { return nullptr; }

    // Size of the popup: cx 0 is the box's width; cy is its greatest height.
    SIZE GetDropBoxSize() const { return m_dropBoxSize; }
    void SetDropBoxSize(SIZE size) { m_dropBoxSize = size; }
    // The popup while it is open, else nullptr.
    HWND GetDropWindow() const;
    void CloseDropDown();

    void SetNormalImage(LPCTSTR image);
    void SetHotImage(LPCTSTR image);
    void SetPushedImage(LPCTSTR image);
    void SetFocusedImage(LPCTSTR image);
    void SetDisabledImage(LPCTSTR image);

    // Laid out as one box: the elements are placed and painted by the popup.
    void SetPos(RECT rc, bool needInvalidate = true) override;
    CControlUI* FindControl(FINDCONTROLPROC proc, LPVOID data, UINT flags) override;
    void DoPaint(HDC hdc, const RECT& rcPaint) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintStatusImage(HDC hdc) override;
    void PaintText(HDC hdc) override;

private:
    void Reindex();
    void OnDropWindowGone();
    RECT GetArrowRect() const;

    CComboWnd* m_dropWindow = nullptr;  // owns itself; clears this when it goes
    TListInfoUI m_info;
    int m_curSel = -1;
    UINT m_buttonState = 0;
    SIZE m_dropBoxSize = {0, 200};
    RECT m_rcTextPadding = {6, 0, 22, 0};
    int m_font = -1;
    DWORD m_textColor = 0;
    DWORD m_disabledTextColor = 0;
    DWORD m_arrowColor = 0;
    DWORD m_dropBkColor = 0;
    DWORD m_dropBorderColor = 0;
    CStdString m_normalImage;
    CStdString m_hotImage;
    CStdString m_pushedImage;
    CStdString m_focusedImage;
    CStdString m_disabledImage;
};
