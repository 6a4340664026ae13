// The row of one output in the routing graph: a horizontal layout holding
// that output's nodes. Once it holds more than 7 children, nodes of inputs
// below 9 are shown at three quarters of their width; when fewer than 8
// remain they get their width back. The widths are fitted when a node is
// added or removed, when a node's own width changes and whenever the row is
// laid out, so nodes written in a skin (added before their width is set) and
// nodes added at run time look alike. It takes presses itself and never
// passes them on. Skins create it as "NodeBox".
#pragma once

#include "toolkit/layout/CHorizontalLayoutUI.h"

class CNodeBoxUI : public CHorizontalLayoutUI {
public:
    CNodeBoxUI() = default;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void DoEvent(TEventUI& event) override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

    bool Add(CControlUI* control) override;
    bool Remove(CControlUI* control, bool doNotDestroy = false) override;
    void SetPos(RECT rc, bool needInvalidate = true) override;
    // Narrows or restores every node for the number of children now.
    void FitNodes();

    int GetChannel() const { return m_channel; }
    int GetType() const { return m_type; }
    UINT GetButtonState() const { return m_buttonState; }

private:
    int m_channel = 0;
    int m_type = 0;
    UINT m_buttonState = 0;
};
