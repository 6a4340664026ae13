// Group box painting: the title with GDI+ through ControlText, the corner
// arcs with GDI+ and the straight edges with GDI, so that the one-pixel
// edges stay crisp while the corners are smoothed.
#include "ui/controls/CGroupBoxUI.h"

#include <algorithm>
#include <cwchar>

#include "toolkit/render/CGdiObject.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"
#include "ui/controls/ControlText.h"
#include "ui/controls/GroupBoxFrame.h"
#include "ui/controls/WinGeometry.h"

LPCTSTR CGroupBoxUI::GetClass() const
{
    return L"GroupBoxUI";
}

LPVOID CGroupBoxUI::GetInterface(LPCTSTR name)
{
    // The name a skin uses, "GroupBox", differs from what GetClass returns, "GroupBoxUI"; other
    // names are left to the container.
    if (wcscmp(name, L"GroupBox") == 0) return static_cast<CGroupBoxUI*>(this);
    return CContainerUI::GetInterface(name);
}

void CGroupBoxUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    if (key == L"font") {
        m_font = ParseInt(value);
        Invalidate();
    } else if (key == L"textoffset") {
        m_textOffset = ParseIntInRange(value, -kMaxSkinCoordinate, kMaxSkinCoordinate);
        Invalidate();
    } else if (key == L"textcolor") {
        (void)ParseColorString(value, &m_textColor);
        Invalidate();
    } else if (key == L"showhtml") {
        // The match is exact and case-sensitive: "True" or "1" counts as false.
        const bool on = wcscmp(value, L"true") == 0;
        if (on == m_showHtml) return;
        m_showHtml = on;
        Invalidate();
    } else {
        // The plain control's attributes only: container layout attributes
        // (inset, child padding, ...) mean nothing to a group box.
        CControlUI::SetAttribute(name, value);
    }
}

int CGroupBoxUI::ScaledBorder() const
{
    return m_borderSize > 0 ? std::max(1, GetScale().Scale(m_borderSize)) : m_borderSize;
}

controls::GroupBoxStyle CGroupBoxUI::ScaledStyle(int borderWidth) const
{
    const CDpiScale& scale = GetScale();
    const SIZE round = scale.Scale(m_borderRound);
    return {borderWidth, static_cast<int>(round.cx), static_cast<int>(round.cy), scale.Scale(m_textOffset)};
}

void CGroupBoxUI::PaintText(HDC hdc)
{
    if (m_pManager == nullptr) return;
    if (m_textColor == 0) m_textColor = m_pManager->GetDefaultFontColor();
    const controls::GroupBoxStyle style = ScaledStyle(ScaledBorder());
    const controls::TitleBox box = controls::GroupBoxTitleBox(controls::ToIntRect(m_rcItem), style);
    const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(box.x), static_cast<Gdiplus::REAL>(box.y),
                                static_cast<Gdiplus::REAL>(box.width), static_cast<Gdiplus::REAL>(box.height));
    ControlText text(hdc, m_pManager, m_font);
    m_titleSize = text.Measure(m_text, layout);
    text.Draw(m_text, m_textColor, layout);
}

void CGroupBoxUI::PaintBorder(HDC hdc)
{
    const DWORD color = GetAdjustColor(m_borderColor);
    // A frame wider than half the box would only cover it at greater cost.
    const int width = std::min(ScaledBorder(), std::max(1, (std::min(GetWidth(), GetHeight()) + 1) / 2));
    const controls::GroupBoxStyle style = ScaledStyle(width);
    const controls::GroupBoxFrameShape frame =
        controls::GroupBoxFrame(controls::ToIntRect(m_rcItem), style, m_titleSize.cx, m_titleSize.cy);

    {
        Gdiplus::Graphics graphics(hdc);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        const Gdiplus::Pen pen(ControlText::OpaqueColor(color), static_cast<Gdiplus::REAL>(width));
        for (const controls::FrameArc& arc : frame.arcs) {
            if (arc.width <= 0 || arc.height <= 0) continue;
            graphics.DrawArc(&pen, arc.x, arc.y, arc.width, arc.height, arc.start, arc.sweep);
        }
    }

    CGdiObject<HPEN> pen(::CreatePen(PS_INSIDEFRAME, width, ArgbToColorRef(color)));
    CDcSelection penSelection(hdc, pen.Get());
    CDcSelection brushSelection(hdc, ::GetStockObject(NULL_BRUSH));
    for (const controls::FrameLine& line : frame.lines) {
        ::MoveToEx(hdc, line.x1, line.y1, nullptr);
        ::LineTo(hdc, line.x2, line.y2);
    }
}

void CGroupBoxUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    // Its title names it.
    if (part == 0) info.role = ROLE_SYSTEM_GROUPING;
}
