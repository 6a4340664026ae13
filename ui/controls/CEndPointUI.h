// A labelled source terminal of the routing graph (a device input or a
// playback stream) from which the user drags a route. It reports the drag
// with "dragbegin", "draging" and "dragend", each with its group (wParam)
// and channel (lParam), and is outlined in white while highlighted. Skins
// create it as "EndPoint".
#pragma once

#include "toolkit/controls/CLabelUI.h"
#include "ui/controls/DragCycle.h"

class CEndPointUI : public CLabelUI {
public:
    CEndPointUI() = default;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintBorder(HDC hdc) override;

    int GetGroup() const { return m_group; }
    int GetChannel() const { return m_channel; }
    bool IsHighlighted() const { return m_highlighted; }
    void SetHighlight(bool on);
    bool IsDragging() const { return m_drag.IsDragging(); }
    UINT GetButtonState() const { return m_drag.GetButtonState(); }

private:
    void Notify(LPCTSTR type);

    bool m_highlighted = false;
    DragCycle m_drag;
    int m_group = 0;
    int m_channel = 0;
};
