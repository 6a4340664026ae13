// A control that owns and lays out children. The plain container gives every
// child its whole inner rectangle (inside the inset); layouts derive from it and
// place children in rows or columns. Floating children are placed by their own
// position in every container. Children removed while an event is being handled
// are disposed of by the paint manager after that event.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/core/CControlUI.h"
#include "toolkit/core/IContainerUI.h"

class CScrollBarUI;

class CContainerUI : public CControlUI, public IContainerUI {
public:
    CContainerUI();
    ~CContainerUI() override;

    LPCTSTR GetClass() const override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    LPVOID GetInterface(LPCTSTR name) override;

    CControlUI* GetItemAt(int index) const override;
    int GetItemIndex(CControlUI* control) const override;
    bool SetItemIndex(CControlUI* control, int index) override;
    int GetCount() const override;
    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control, bool doNotDestroy = false) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

    virtual RECT GetInset() const;
    virtual void SetInset(RECT inset);
    virtual int GetChildPadding() const;
    virtual void SetChildPadding(int padding);
    virtual bool IsAutoDestroy() const;
    virtual void SetAutoDestroy(bool autoDestroy);
    virtual bool IsMouseChildEnabled() const;
    virtual void SetMouseChildEnabled(bool enabled = true);

    // The first descendant with this name (exact match).
    virtual CControlUI* FindSubControl(LPCTSTR name);

    void SetVisible(bool visible = true) override;
    void SetInternVisible(bool visible = true) override;
    void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
    CControlUI* FindControl(FINDCONTROLPROC proc, LPVOID data, UINT flags) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    void DoPaint(HDC hdc, const RECT& rcPaint) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

    // Scrolling (CContainerUIScroll.cpp): a container scrolls once the skin
    // asks for scroll bars ("vscrollbar", "hscrollbar"); layouts place their
    // children shifted by the scroll position and report the size the
    // children need through ProcessScrollBar.
    void EnableScrollBar(bool vertical, bool horizontal);
    CScrollBarUI* GetVerticalScrollBar() const { return m_verticalScrollBar.get(); }
    CScrollBarUI* GetHorizontalScrollBar() const { return m_horizontalScrollBar.get(); }
    virtual SIZE GetScrollPos() const;
    virtual void SetScrollPos(SIZE pos);
    virtual SIZE GetScrollRange() const;
    virtual void ProcessScrollBar(RECT rc, int cxRequired, int cyRequired);
    void DoEvent(TEventUI& event) override;

protected:
    // The inner rectangle: the control's rectangle less inset and visible scroll bars.
    RECT GetInnerRect() const;
    // Places a floating child from its fixed position (relative to this
    // container's top-left corner) or its percentages.
    void SetFloatPos(int index);
    // Lays children out in one line, top to bottom or left to right: fixed
    // sizes along the line are kept, the others share what is left.
    void LayOutLine(RECT rc, bool vertical, bool needInvalidate);

    std::vector<std::unique_ptr<CControlUI>> m_items;
    RECT m_rcInset = {0, 0, 0, 0};
    int m_childPadding = 0;
    bool m_autoDestroy = true;
    bool m_mouseChildEnabled = true;

private:
    std::unique_ptr<CControlUI> Detach(int index);
    CControlUI* FindScrollBar(FINDCONTROLPROC proc, LPVOID data, UINT flags);
    void PaintScrollBars(HDC hdc, const RECT& rcPaint);

    std::unique_ptr<CScrollBarUI> m_verticalScrollBar;
    std::unique_ptr<CScrollBarUI> m_horizontalScrollBar;
};
