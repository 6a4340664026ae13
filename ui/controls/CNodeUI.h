// One route (crosspoint) of the routing graph, shown inside the node box of
// its output: it carries its input, output, group and level. It can be
// dragged out of its row, trimmed with the wheel and removed with a double
// click, and reports each of these with input << 8 | output as wParam. By
// keyboard, Delete removes it as a double click does and +/- trim it as the
// wheel does.
// Skins create it as "Node"; the panel mostly creates nodes at run time.
#pragma once

#include "toolkit/controls/CLabelUI.h"
#include "ui/controls/DragCycle.h"

class CNodeUI : public CLabelUI {
public:
    CNodeUI() = default;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    // Sets the nominal width too; the node box narrows a node from it.
    void SetFixedWidth(int cx) override;
    UINT GetControlFlags() const override;
    void DoEvent(TEventUI& event) override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;

    void SetRoute(int input, int output, int group);
    int GetInput() const { return m_input; }
    int GetOutput() const { return m_output; }
    int GetGroup() const { return m_group; }
    unsigned GetLevel() const { return m_level; }
    // No notification.
    void SetLevel(unsigned level);
    int GetNominalWidth() const { return m_nominalWidth; }
    // The width shown, leaving the nominal width as it is (for the node box).
    void ShowWidth(int cx);
    UINT GetButtonState() const { return m_drag.GetButtonState(); }
    bool IsDragging() const { return m_drag.IsDragging(); }

private:
    WPARAM Crosspoint() const;

    unsigned m_level = 0;
    int m_input = 0;
    int m_output = 0;
    int m_group = 0;
    int m_nominalWidth = 0;
    DragCycle m_drag;
    POINT m_lastMouse = {0, 0};
};
