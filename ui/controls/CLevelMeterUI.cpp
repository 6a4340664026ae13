// Level meter painting and its indicators. A destination or source that is
// empty (the value at the minimum) simply draws nothing; only an image that
// cannot be drawn at all is dropped, so that a silent channel does not lose
// its bar for good.
//
// A tick repaints only what it changed: the band of the bar between the old
// and the new value's edges (the whole bar when the fore image is stretched),
// the indicator when it lights, the marker's old and new places, and the
// number when its text changes.
#include "ui/controls/CLevelMeterUI.h"

#include <algorithm>
#include <cwchar>

#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CGdiObject.h"
#include "toolkit/render/CImageData.h"
#include "toolkit/render/CRenderEngine.h"
#include "ui/controls/AccessNames.h"
#include "ui/controls/MeterCrop.h"

namespace {

// The number's unit in the tooltip, where there is no room for the number itself.
constexpr wchar_t PeakToolTipUnit[] = L" dBFS";

std::wstring DestModifier(const controls::IntRect& rc)
{
    wchar_t text[64];
    std::swprintf(text, 64, L"dest='%d,%d,%d,%d'", rc.left, rc.top, rc.right, rc.bottom);
    return text;
}

bool IsEmpty(const controls::IntRect& rc)
{
    return rc.Width() <= 0 || rc.Height() <= 0;
}

}  // namespace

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

UINT CLevelMeterUI::GetControlFlags() const
{
    // The hand over a lit indicator tells that a click clears it.
    return m_indicatorSizes.clip > 0 ? static_cast<UINT>(UIFLAG_SETCURSOR) : 0u;
}

void CLevelMeterUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    DWORD color = 0;
    // The size of an image: 0 up to the largest image the toolkit decodes; the
    // indicators' sizes likewise.
    if (wcscmp(name, L"foreimagewidth") == 0) m_foreImageWidth = ParseIntInRange(value, 0, kMaxImageSide);
    else if (wcscmp(name, L"foreimageheight") == 0) m_foreImageHeight = ParseIntInRange(value, 0, kMaxImageSide);
    else if (wcscmp(name, L"clipsize") == 0) m_indicatorSizes.clip = ParseIntInRange(value, 0, kMaxImageSide);
    else if (wcscmp(name, L"peaktextsize") == 0) m_indicatorSizes.text = ParseIntInRange(value, 0, kMaxImageSide);
    else if (wcscmp(name, L"indicatorgap") == 0) m_indicatorSizes.gap = ParseIntInRange(value, 0, kMaxImageSide);
    else if (wcscmp(name, L"barthickness") == 0) m_indicatorSizes.thickness = ParseIntInRange(value, 0, kMaxImageSide);
    else if (wcscmp(name, L"peakmarkersize") == 0) m_peakMarkerSize = ParseIntInRange(value, 0, kMaxImageSide);
    else if (wcscmp(name, L"clipcolor") == 0) {
        if (ParseColorString(value, &color)) m_clipColor = color != 0 ? color : kClipColor;
    } else if (wcscmp(name, L"clipoffcolor") == 0) {
        if (ParseColorString(value, &color)) m_clipOffColor = color != 0 ? color : kClipOffColor;
    } else if (wcscmp(name, L"peakcolor") == 0) {
        if (ParseColorString(value, &color)) m_peakColor = color != 0 ? color : kPeakColor;
    } else {
        CProgressUI::SetAttribute(name, value);
    }
}

void CLevelMeterUI::SetHighlight(bool on)
{
    // The owner sets the marks of every meter on each pointer move; only a
    // change needs a repaint.
    if (m_highlighted == on) return;
    m_highlighted = on;
    Invalidate();
}

controls::MeterLayout CLevelMeterUI::Layout() const
{
    // Laid out in skin units and scaled edge by edge, so that the parts meet
    // as in the skin and the bar keeps the fore image's scaled size.
    const CDpiScale& scale = GetScale();
    const int width = m_rcItem.right - m_rcItem.left, height = m_rcItem.bottom - m_rcItem.top;
    if (scale.IsIdentity()) return controls::ComputeMeterLayout(m_horizontal, width, height, m_indicatorSizes);
    controls::MeterLayout layout =
        controls::ComputeMeterLayout(m_horizontal, scale.Unscale(width), scale.Unscale(height), m_indicatorSizes);
    for (controls::IntRect* rc : {&layout.bar, &layout.clip, &layout.text}) {
        *rc = {scale.Scale(rc->left), scale.Scale(rc->top), std::min(width, scale.Scale(rc->right)),
               std::min(height, scale.Scale(rc->bottom))};
    }
    return layout;
}

controls::MeterRange CLevelMeterUI::DrawnRange() const
{
    return DrawnRange(m_value);
}

controls::MeterRange CLevelMeterUI::DrawnRange(int value) const
{
    const TRange range = GetNormalisedRange();
    return {range.min, range.max, std::clamp(value, range.min, range.max)};
}

RECT CLevelMeterUI::ToWindow(const controls::IntRect& rc) const
{
    return {m_rcItem.left + rc.left, m_rcItem.top + rc.top, m_rcItem.left + rc.right, m_rcItem.top + rc.bottom};
}

RECT CLevelMeterUI::GetBarRect() const
{
    return ToWindow(Layout().bar);
}

RECT CLevelMeterUI::GetClipRect() const
{
    return ToWindow(Layout().clip);
}

RECT CLevelMeterUI::GetPeakTextRect() const
{
    return ToWindow(Layout().text);
}

bool CLevelMeterUI::BarIsPartOfTheControl() const
{
    return m_indicatorSizes.clip > 0 || m_indicatorSizes.text > 0 || m_indicatorSizes.thickness > 0;
}

bool CLevelMeterUI::HasPeakMarker() const
{
    return m_peakMarkerSize > 0 && m_peak.Holding() && m_peak.Held() > DrawnRange().min;
}

int CLevelMeterUI::GetPeakValue() const
{
    return m_peak.Holding() ? m_peak.Held() : DrawnRange().min;
}

RECT CLevelMeterUI::GetPeakMarkerRect() const
{
    if (!HasPeakMarker()) return {0, 0, 0, 0};
    return ToWindow(controls::PeakMarkerRect(m_horizontal, DrawnRange(m_peak.Held()), Layout().bar,
                                             std::max(1, GetScale().Scale(m_peakMarkerSize))));
}

RECT CLevelMeterUI::AcrossTheControl(RECT rc) const
{
    // The meters of a row then make one band of the window's invalid region,
    // a few pieces for all of them instead of many.
    if (::IsRectEmpty(&rc)) return rc;
    if (m_horizontal) {
        rc.top = m_rcItem.top;
        rc.bottom = m_rcItem.bottom;
    } else {
        rc.left = m_rcItem.left;
        rc.right = m_rcItem.right;
    }
    return rc;
}

void CLevelMeterUI::InvalidateValueChange(int oldValue)
{
    const controls::MeterLayout layout = Layout();
    // Only a fore image at its own size looks the same left of the band
    // whatever the value; a stretched one is cropped anew.
    const CDpiScale& scale = GetScale();
    const bool ownSize = m_horizontal ? scale.Scale(m_foreImageWidth) == layout.bar.Width()
                                      : scale.Scale(m_foreImageHeight) == layout.bar.Height();
    const RECT changed = AcrossTheControl(ToWindow(
        ownSize ? controls::ChangedBarBand(m_horizontal, DrawnRange(), DrawnRange(oldValue).value, layout.bar)
                : layout.bar));
    Invalidate(changed);
    ::UnionRect(&m_changedThisTick, &m_changedThisTick, &changed);
}

void CLevelMeterUI::TrackPeak(std::uint64_t nowMs)
{
    // What changes in this tick reaches the window as one rectangle: a
    // window repaints a few larger pieces more cheaply than many small ones.
    RECT changed = m_changedThisTick;
    m_changedThisTick = {0, 0, 0, 0};
    auto add = [&changed](const RECT& part) { ::UnionRect(&changed, &changed, &part); };

    const controls::MeterRange range = DrawnRange();
    const RECT oldMarker = GetPeakMarkerRect();
    const controls::PeakChange change = m_peak.Update(range.value, range.max, nowMs);
    if (change.clipLit) add(GetClipRect());
    if (change.peakMoved) {
        const RECT newMarker = GetPeakMarkerRect();
        if (!::EqualRect(&oldMarker, &newMarker)) {
            add(oldMarker);
            add(newMarker);
        }
    }
    // The number follows the held peak at most every PeakTextIntervalMs: a
    // text that changes every tick cannot be read, and each change is drawn.
    const int shownFor = m_peak.Holding() ? m_peak.Held() : range.min;
    const bool due = !m_peakTextShown || nowMs < m_peakTextAtMs || nowMs - m_peakTextAtMs >= controls::PeakTextIntervalMs;
    if (shownFor != m_peakTextFor && due) {
        m_peakTextFor = shownFor;
        std::wstring text = controls::PeakLevelText(shownFor, range.min, range.max);
        if (text != m_peakText) {
            m_peakText = std::move(text);
            m_peakTextShown = true;
            m_peakTextAtMs = nowMs;
            if (m_indicatorSizes.text > 0) add(GetPeakTextRect());
            else SetToolTip((m_peakText + PeakToolTipUnit).c_str());
        }
    }
    if (!::IsRectEmpty(&changed)) Invalidate(AcrossTheControl(changed));
}

void CLevelMeterUI::ClearClip()
{
    if (m_peak.ClearClip()) Invalidate(GetClipRect());
}

void CLevelMeterUI::ResetPeak()
{
    ClearClip();
    Invalidate(GetPeakMarkerRect());
    m_peak.Reset();
    m_peakTextFor = DrawnRange().min;
    m_peakTextShown = false;
    if (m_peakText == L"-inf") return;
    m_peakText = L"-inf";
    if (m_indicatorSizes.text > 0) Invalidate(GetPeakTextRect());
    else SetToolTip((m_peakText + PeakToolTipUnit).c_str());
}

bool CLevelMeterUI::OverLitClip(POINT pt) const
{
    const RECT clip = GetClipRect();
    return m_peak.Clipped() && ::PtInRect(&clip, pt);
}

void CLevelMeterUI::DoEvent(TEventUI& event)
{
    // A click is a press and a release both on the lit indicator.
    switch (event.Type) {
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, OverLitClip(event.ptMouse) ? IDC_HAND : IDC_ARROW));
        return;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
        m_clipPressed = IsEnabled() && OverLitClip(event.ptMouse);
        break;
    case UIEVENT_BUTTONUP:
        if (m_clipPressed && OverLitClip(event.ptMouse)) ClearClip();
        m_clipPressed = false;
        break;
    default:
        break;
    }
    CProgressUI::DoEvent(event);
}

void CLevelMeterUI::PaintBkImage(HDC hdc)
{
    if (m_bkImage.IsEmpty() || !BarIsPartOfTheControl()) {
        CProgressUI::PaintBkImage(hdc);
        return;
    }
    // The scale behind the bar, not behind the indicators.
    DrawImage(hdc, m_bkImage, DestModifier(Layout().bar).c_str());
}

void CLevelMeterUI::PaintStatusImage(HDC hdc)
{
    NormaliseRange();
    const controls::MeterLayout layout = Layout();
    const controls::MeterRange range = {m_min, m_max, m_value};
    // The image as drawn is at the window's scale, and so is its crop.
    const CDpiScale& scale = GetScale();
    controls::MeterCrop crop = controls::ComputeMeterCrop(m_horizontal, range, layout.bar.Width(), layout.bar.Height(),
                                                          scale.Scale(m_foreImageWidth), scale.Scale(m_foreImageHeight));
    crop.dest = {crop.dest.left + layout.bar.left, crop.dest.top + layout.bar.top, crop.dest.right + layout.bar.left,
                 crop.dest.bottom + layout.bar.top};
    if (!m_foreImage.IsEmpty()) {
        m_foreImageModify = controls::MeterCropModifier(crop).c_str();
        const bool nothingToShow = IsEmpty(crop.dest) || IsEmpty(crop.source);
        if (!nothingToShow && !DrawImage(hdc, m_foreImage, m_foreImageModify)) m_foreImage.Empty();
    }

    RECT visible;
    const RECT marker = GetPeakMarkerRect();
    if (::IntersectRect(&visible, &marker, &m_rcPaint)) CRenderEngine::DrawColor(hdc, visible, GetAdjustColor(m_peakColor));
    const RECT clip = ToWindow(layout.clip);
    if (::IntersectRect(&visible, &clip, &m_rcPaint)) {
        CRenderEngine::DrawColor(hdc, visible, GetAdjustColor(m_peak.Clipped() ? m_clipColor : m_clipOffColor));
    }
}

void CLevelMeterUI::PaintText(HDC hdc)
{
    if (m_indicatorSizes.text <= 0) {
        CProgressUI::PaintText(hdc);
        return;
    }
    // Most paints of a meter are a band of its bar: text is laid out and
    // drawn only where it shows.
    const RECT text = GetPeakTextRect();
    RECT visible;
    if (m_pManager == nullptr || !::IntersectRect(&visible, &text, &m_rcPaint) || !m_pManager->NeedsPainting(text)) {
        return;
    }
    CRenderEngine::DrawText(hdc, text, m_peakText.c_str(), GetEffectiveTextColor(), m_pManager->GetFont(m_font),
                            m_textStyle);
}

void CLevelMeterUI::PaintBorder(HDC hdc)
{
    if (!m_highlighted) {
        CProgressUI::PaintBorder(hdc);
        return;
    }
    const RECT bar = GetBarRect();
    const CDpiScale& scale = GetScale();
    CGdiObject<HPEN> pen(
        ::CreatePen(PS_INSIDEFRAME, std::max(1, scale.Scale(1)), ArgbToColorRef(GetAdjustColor(kHighlightColor))));
    CDcSelection penSelection(hdc, pen.Get());
    CDcSelection brushSelection(hdc, ::GetStockObject(NULL_BRUSH));
    const int round = scale.Scale(3);
    ::RoundRect(hdc, bar.left, bar.top, bar.right, bar.bottom, round, round);
}

void CLevelMeterUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part != 0) return;
    info.role = ROLE_SYSTEM_INDICATOR;
    // Read when asked, never announced: it changes twenty times a second.
    info.liveValue = true;
    // The held peak, as written beside the bar.
    info.value = controls::DecibelText(m_peakText.c_str());
    // A lit clip indicator is rare and worth announcing.
    if (IsClipLit()) info.states |= STATE_SYSTEM_ALERT_HIGH;
}
