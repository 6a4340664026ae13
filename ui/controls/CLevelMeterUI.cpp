// Level meter painting. A destination or source that is empty (the value at
// the minimum) simply draws nothing; only an image that cannot be drawn at
// all is dropped, so that a silent channel does not lose its bar for good.
#include "ui/controls/CLevelMeterUI.h"

#include <cwchar>

#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CImageData.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"
#include "ui/controls/MeterCrop.h"

LPCTSTR CLevelMeterUI::GetClass() const
{
    return L"LevelMeterUI";
}

LPVOID CLevelMeterUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"LevelMeter") == 0) return static_cast<CLevelMeterUI*>(this);
    if (wcscmp(name, L"Progress") == 0) return static_cast<CProgressUI*>(this);
    return CLabelUI::GetInterface(name);
}

void CLevelMeterUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    // The size of an image: 0 up to the largest image the toolkit decodes.
    if (wcscmp(name, L"foreimagewidth") == 0) m_foreImageWidth = ParseIntInRange(value, 0, kMaxImageSide);
    else if (wcscmp(name, L"foreimageheight") == 0) m_foreImageHeight = ParseIntInRange(value, 0, kMaxImageSide);
    else CProgressUI::SetAttribute(name, value);
}

void CLevelMeterUI::SetHighlight(bool on)
{
    // The owner sets the marks of every meter on each pointer move; only a
    // change needs a repaint.
    if (m_highlighted == on) return;
    m_highlighted = on;
    Invalidate();
}

void CLevelMeterUI::PaintStatusImage(HDC hdc)
{
    NormaliseRange();
    const controls::MeterRange range = {m_min, m_max, m_value};
    const controls::MeterCrop crop = controls::ComputeMeterCrop(
        m_horizontal, range, m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top, m_foreImageWidth,
        m_foreImageHeight);
    if (m_foreImage.IsEmpty()) return;
    m_foreImageModify = controls::MeterCropModifier(crop).c_str();
    const bool nothingToShow = crop.dest.Width() <= 0 || crop.dest.Height() <= 0 || crop.source.Width() <= 0 ||
                               crop.source.Height() <= 0;
    if (nothingToShow) return;
    if (!DrawImage(hdc, m_foreImage, m_foreImageModify)) m_foreImage.Empty();
}

void CLevelMeterUI::PaintBorder(HDC hdc)
{
    if (!m_highlighted) {
        CProgressUI::PaintBorder(hdc);
        return;
    }
    CGdiObject<HPEN> pen(::CreatePen(PS_INSIDEFRAME, 1, ArgbToColorRef(GetAdjustColor(kHighlightColor))));
    CDcSelection penSelection(hdc, pen.Get());
    CDcSelection brushSelection(hdc, ::GetStockObject(NULL_BRUSH));
    ::RoundRect(hdc, m_rcItem.left, m_rcItem.top, m_rcItem.right, m_rcItem.bottom, 3, 3);
}
