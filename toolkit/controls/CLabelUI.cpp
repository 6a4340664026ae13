// Text label; see CLabelUI.h.
#include "toolkit/controls/CLabelUI.h"

#include <algorithm>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/core/UIControlState.h"
#include "toolkit/base/UIParse.h"

// Keeps the look of a text and draws it inside the control's rectangle. Setters and SetAttribute
// store the values and ask for a repaint; colours and font are resolved when painting, where
// PaintText takes the colour from GetEffectiveTextColor and hands it to DrawLabelText. A colour of
// 0 stands for the manager's default.
CLabelUI::CLabelUI() = default;

LPCTSTR CLabelUI::GetClass() const
{
    return L"LabelUI";
}

LPVOID CLabelUI::GetInterface(LPCTSTR name)
{
    // The cast matters because the result is an untyped pointer: the caller must cast it back to
    // exactly this type.
    if (wcscmp(name, L"Label") == 0) return static_cast<CLabelUI*>(this);
    return CControlUI::GetInterface(name);
}

void CLabelUI::SetTextStyle(UINT style)
{
    // Replaces all DT_ flags at once, whereas the attributes below change just their own bits.
    m_textStyle = style;
    Invalidate();
}

UINT CLabelUI::GetTextStyle() const
{
    return m_textStyle;
}

void CLabelUI::SetTextColor(DWORD color)
{
    m_textColor = color;
    Invalidate();
}

DWORD CLabelUI::GetTextColor() const
{
    return m_textColor;
}

void CLabelUI::SetDisabledTextColor(DWORD color)
{
    m_disabledTextColor = color;
    Invalidate();
}

DWORD CLabelUI::GetDisabledTextColor() const
{
    return m_disabledTextColor;
}

void CLabelUI::SetFont(int index)
{
    m_font = index;
    if (m_autoWidth) NeedParentUpdate();
    Invalidate();
}

int CLabelUI::GetFont() const
{
    return m_font;
}

RECT CLabelUI::GetTextPadding() const
{
    return m_rcTextPadding;
}

void CLabelUI::SetTextPadding(RECT padding)
{
    m_rcTextPadding = padding;
    if (m_autoWidth) NeedParentUpdate();
    Invalidate();
}

bool CLabelUI::IsShowHtml() const
{
    return m_showHtml;
}

void CLabelUI::SetShowHtml(bool show)
{
    if (m_showHtml == show) return;
    m_showHtml = show;
    Invalidate();
}

void CLabelUI::SetAutoWidth(bool autoWidth)
{
    if (m_autoWidth == autoWidth) return;
    m_autoWidth = autoWidth;
    NeedParentUpdate();
}

void CLabelUI::SetText(LPCTSTR text)
{
    if (m_text == text) return;
    CControlUI::SetText(text);
    if (m_autoWidth) NeedParentUpdate();
}

SIZE CLabelUI::EstimateSize(SIZE available)
{
    SIZE size = CControlUI::EstimateSize(available);
    if (!m_autoWidth || m_pManager == nullptr) return size;
    RECT text = {0, 0, 0, 0};
    if (!m_text.IsEmpty()) {
        if (HDC screen = ::GetDC(nullptr)) {
            {
                CDcSelection font(screen, m_pManager->GetFont(m_font));
                ::DrawTextW(screen, m_text, -1, &text, DT_CALCRECT | DT_SINGLELINE | (m_textStyle & DT_NOPREFIX));
            }
            ::ReleaseDC(nullptr, screen);
        }
    }
    const RECT padding = GetScale().Scale(m_rcTextPadding);
    // A width of 0 would ask the layout for a share of the free room.
    size.cx = std::max(1L, text.right - text.left + padding.left + padding.right);
    return size;
}

void CLabelUI::DoEvent(TEventUI& event)
{
    if (ForwardMouseWhenDisabled(this, event)) return;
    CControlUI::DoEvent(event);
}

void CLabelUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    const CStdString text(value);
    DWORD color = 0;
    RECT rc = {};
    if (key == L"align") {
        m_textStyle &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
        if (text.Find(L"center") >= 0) m_textStyle |= DT_CENTER;
        else if (text.Find(L"right") >= 0) m_textStyle |= DT_RIGHT;
        else m_textStyle |= DT_LEFT;
        Invalidate();
    } else if (key == L"valign") {
        m_textStyle &= ~(DT_TOP | DT_VCENTER | DT_BOTTOM);
        if (text.Find(L"top") >= 0) m_textStyle |= DT_TOP;
        else if (text.Find(L"bottom") >= 0) m_textStyle |= DT_BOTTOM;
        else m_textStyle |= DT_VCENTER;
        Invalidate();
    } else if (key == L"endellipsis") {
        if (ParseBool(value)) m_textStyle |= DT_END_ELLIPSIS;
        else m_textStyle &= ~DT_END_ELLIPSIS;
        Invalidate();
    } else if (key == L"wordbreak" || key == L"multiline") {
        if (ParseBool(value)) {
            m_textStyle &= ~DT_SINGLELINE;
            m_textStyle |= DT_WORDBREAK;
        } else {
            m_textStyle &= ~DT_WORDBREAK;
            m_textStyle |= DT_SINGLELINE;
        }
        Invalidate();
    } else if (key == L"font") {
        SetFont(ParseInt(value));
    } else if (key == L"textcolor") {
        if (ParseColorString(value, &color)) SetTextColor(color);
    } else if (key == L"disabledtextcolor") {
        if (ParseColorString(value, &color)) SetDisabledTextColor(color);
    } else if (key == L"textpadding") {
        if (ParseRect(value, &rc)) SetTextPadding(rc);
    } else if (key == L"showhtml") {
        SetShowHtml(ParseBool(value));
    } else if (key == L"autowidth") {
        SetAutoWidth(ParseBool(value));
    } else {
        CControlUI::SetAttribute(name, value);
    }
}

DWORD CLabelUI::GetEffectiveTextColor() const
{
    DWORD color = m_textColor;
    if (!IsEnabled()) {
        // A disabled label does not fall back to m_textColor: with no disabled colour set it takes
        // the manager's disabled default.
        color = m_disabledTextColor;
        if (color == 0 && m_pManager != nullptr) color = m_pManager->GetDefaultDisabledColor();
    } else if (color == 0 && m_pManager != nullptr) {
        color = m_pManager->GetDefaultFontColor();
    }
    // Adjusted last, so default colours are adjusted in the same way as set ones.
    return GetAdjustColor(color);
}

void CLabelUI::DrawLabelText(HDC hdc, DWORD color)
{
    if (m_text.IsEmpty() || m_pManager == nullptr) return;
    RECT rc = m_rcItem;
    rc = GetScale().Deflate(rc, m_rcTextPadding);
    CRenderEngine::DrawText(hdc, rc, m_text, color, m_pManager->GetFont(m_font), m_textStyle);
}

void CLabelUI::PaintText(HDC hdc)
{
    DrawLabelText(hdc, GetEffectiveTextColor());
}
