// The wide knob with its value arc.
#include "ui/controls/CVolumeCtrlEXUI.h"

#include <cwchar>

#include "toolkit/base/UIParse.h"
#include "ui/controls/ControlText.h"

LPCTSTR CVolumeCtrlEXUI::GetClass() const
{
    return L"VolumeCtrlEXUI";
}

LPVOID CVolumeCtrlEXUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"VolumeCtrlEX") == 0) return static_cast<CVolumeCtrlEXUI*>(this);
    return CControlUI::GetInterface(name);
}

void CVolumeCtrlEXUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    if (key == L"max") {
        // The level is deliberately not limited again: the skin may set the
        // level before the maximum.
        m_max = static_cast<unsigned>(ParseInt(value));
        Invalidate();
    } else if (key == L"showtext") {
        // Kept as a number, and any value but 0 shows the text.
        m_showText = ParseInt(value);
        Invalidate();
    } else {
        CKnobBaseUI::SetAttribute(name, value);
    }
}

controls::KnobScale CVolumeCtrlEXUI::Scale() const
{
    // Built anew from m_max on each call, so a changed maximum applies from the next paint without
    // any stored scale to refresh.
    return controls::WideKnobScale(m_max);
}

POINT CVolumeCtrlEXUI::TextOffset() const
{
    return {10, 27};
}

bool CVolumeCtrlEXUI::ShowsText() const
{
    return m_showText != 0;
}

void CVolumeCtrlEXUI::PaintDecoration(ControlText& canvas, const controls::IntRect& rc)
{
    const CDpiScale& display = GetScale();
    const controls::KnobArcs arcs = controls::ValueArcs(rc, m_level, Scale(), display.GetFactor());
    // With no width or height there is no ellipse to draw on, so both arcs are left out.
    if (arcs.width <= 0 || arcs.height <= 0) return;
    const int penWidth = controls::PointerPenWidth(display.Scale(m_pointerSize), rc);
    // Both arcs grow with the pointer's pen, and their extra width follows the display scale. At
    // 100% a pen of 4 gives a value arc 7 wide and a rest arc 6 wide, so the value stands out
    // slightly.
    const Gdiplus::Pen value(ControlText::OpaqueColor(m_pointerColor),
                             static_cast<Gdiplus::REAL>(penWidth + display.Scale(3)));
    const Gdiplus::Pen rest(Gdiplus::Color(0xFF, 0, 0, 0), static_cast<Gdiplus::REAL>(penWidth + display.Scale(2)));
    // A part without a positive sweep is skipped. The rest arc is drawn second, so it covers the
    // value arc wherever their ends overlap.
    if (arcs.valueSweep > 0.0f)
        canvas.Graphics().DrawArc(&value, arcs.x, arcs.y, arcs.width, arcs.height, arcs.valueStart, arcs.valueSweep);
    if (arcs.restSweep > 0.0f)
        canvas.Graphics().DrawArc(&rest, arcs.x, arcs.y, arcs.width, arcs.height, arcs.restStart, arcs.restSweep);
}
