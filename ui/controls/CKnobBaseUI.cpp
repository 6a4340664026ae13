// Knob behaviour shared by CVolumeCtrlUI and CVolumeCtrlEXUI. A level taken
// from a press or a wheel notch is stored without a redraw: the release, or
// the mouse move the toolkit sends after every wheel notch, repaints it.
#include "ui/controls/CKnobBaseUI.h"

#include <algorithm>

#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"
#include "ui/controls/ControlText.h"
#include "ui/controls/LevelArithmetic.h"
#include "ui/controls/WinGeometry.h"

using controls::ToIntRect;

void CKnobBaseUI::SetLevel(unsigned level)
{
    // The owner mirrors the device once a second; an unchanged level needs no repaint.
    const unsigned limited = std::min(level, Scale().max);
    if (limited == m_level) return;
    m_level = limited;
    Invalidate();
}

void CKnobBaseUI::TakeLevelFrom(POINT pt)
{
    m_level = controls::LevelAtPoint(ToIntRect(m_rcItem), pt.x, pt.y, Scale());
    SendValueChanged();
}

void CKnobBaseUI::SendValueChanged()
{
    Notify(UiNotify::kValueChanged, 0, m_level);
}

void CKnobBaseUI::OnPress(POINT pt)
{
    TakeLevelFrom(pt);
}

void CKnobBaseUI::OnPointerMoved(POINT pt, bool)
{
    if (IsCaptured()) TakeLevelFrom(pt);
}

void CKnobBaseUI::OnWheel(bool towardsUser)
{
    if (controls::StepLevel(m_level, towardsUser, Scale().max)) SendValueChanged();
}

// Arrows by one, Page Up and Down by a tenth of the scale, Home and End to
// its ends; each change reports "valuechanged" as a drag to that level does.
bool CKnobBaseUI::OnKey(WPARAM key)
{
    const long long top = Scale().max;
    const long long page = std::max<long long>(1, top / 10);
    long long level = m_level;
    switch (key) {
    case VK_RIGHT:
    case VK_UP: ++level; break;
    case VK_LEFT:
    case VK_DOWN: --level; break;
    case VK_PRIOR: level += page; break;
    case VK_NEXT: level -= page; break;
    case VK_HOME: level = 0; break;
    case VK_END: level = top; break;
    default: return false;
    }
    const auto limited = static_cast<unsigned>(std::clamp<long long>(level, 0, top));
    if (limited != m_level) {
        m_level = limited;
        Invalidate();
        SendValueChanged();
    }
    return true;
}

void CKnobBaseUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    if (key == L"image") {
        m_image = value;
        Invalidate();
    } else if (key == L"level") {
        // Read as unsigned: a negative level counts as huge and becomes the top.
        SetLevel(static_cast<unsigned>(ParseInt(value)));
    } else if (key == L"textcolor") {
        (void)ParseColorString(value, &m_textColor);
    } else if (key == L"pointercolor") {
        (void)ParseColorString(value, &m_pointerColor);
    } else if (key == L"pointersize") {
        m_pointerSize = ParseIntInRange(value, 0, kMaxSkinCoordinate);
    } else if (key == L"font") {
        m_font = ParseInt(value);
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

void CKnobBaseUI::PaintDecoration(ControlText&, const controls::IntRect&) {}

void CKnobBaseUI::PaintStatusImage(HDC hdc)
{
    if (!m_image.IsEmpty()) DrawImage(hdc, m_image);
    if (m_textColor == 0) m_textColor = 0xFFFFFFFF;
    if (m_pointerColor == 0) m_pointerColor = 0xFFFFFFFF;

    const controls::IntRect rc = ToIntRect(m_rcItem);
    const CDpiScale& display = GetScale();
    const controls::KnobFace face = controls::KnobFaceOf(rc, display.GetFactor());
    const controls::IntPoint end = controls::PointerEnd(rc, m_level, Scale(), display.GetFactor());

    ControlText canvas(hdc, m_pManager, m_font);
    const int penWidth = controls::PointerPenWidth(display.Scale(m_pointerSize), rc);
    Gdiplus::Pen pointer(ControlText::OpaqueColor(m_pointerColor), static_cast<Gdiplus::REAL>(penWidth));
    canvas.Graphics().DrawLine(&pointer, face.cx, face.cy, end.x, end.y);
    PaintDecoration(canvas, rc);

    if (ShowsText()) {
        const POINT offset = display.Scale(TextOffset());
        const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(rc.left + offset.x),
                                    static_cast<Gdiplus::REAL>(rc.top + offset.y),
                                    static_cast<Gdiplus::REAL>(rc.Width()), static_cast<Gdiplus::REAL>(rc.Height()));
        canvas.Draw(controls::PaddedLevelText(m_level).c_str(), m_textColor, layout);
    }
}

void CKnobBaseUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    info.role = ROLE_SYSTEM_SLIDER;
    info.value = m_valueFormat != nullptr ? m_valueFormat(m_level) : CStdString(controls::PlainLevelText(m_level).c_str());
    info.states |= STATE_SYSTEM_FOCUSABLE;
}
