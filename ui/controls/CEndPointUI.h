// A labelled source terminal of the routing graph (a device input or a
// playback stream) from which the user drags a route. It reports the drag
// with "dragbegin", "draging" and "dragend", each with its group (wParam)
// and channel (lParam), and is outlined in white while highlighted. By
// keyboard, Enter or Space picks it up, Up and Down carry it from row to row,
// Enter drops it (Shift+Enter as a stereo pair) and Escape puts it back,
// reported as "keydragbegin", "keydragmove", "keydrop" and "keydragcancel".
// Skins create it as "EndPoint".
#pragma once

#include "toolkit/controls/CLabelUI.h"
#include "ui/controls/DragCycle.h"

class CEndPointUI : public CLabelUI {
public:
    CEndPointUI() = default;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintBorder(HDC hdc) override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;

    int GetGroup() const { return m_group; }
    int GetChannel() const { return m_channel; }
    bool IsHighlighted() const { return m_highlighted; }
    void SetHighlight(bool on);
    bool IsDragging() const { return m_drag.IsDragging(); }
    UINT GetButtonState() const { return m_drag.GetButtonState(); }
    bool IsCarried() const { return m_carried; }

private:
    void Notify(LPCTSTR type);
    void NotifyKey(LPCTSTR type, WPARAM wParam);
    bool OnKey(WPARAM key);

    bool m_highlighted = false;
    bool m_carried = false;
    DragCycle m_drag;
    int m_group = 0;
    int m_channel = 0;
};
