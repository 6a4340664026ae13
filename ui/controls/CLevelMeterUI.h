// A live level bar: the toolkit's progress bar, except that its fore image is
// cropped, not stretched, so a pre-drawn scale is revealed in proportion to
// the value and every part of it stays at its place. The fore image's pixel
// size must be given ("foreimagewidth", "foreimageheight"; 167 x 7 when not).
// While highlighted it is outlined in light grey. Skins create it as
// "LevelMeter"; it sends no notifications.
//
// On top of the bar, fed by TrackPeak once a tick: a clip indicator that
// lights when the value reaches the maximum and stays lit until it is
// clicked or cleared, a thin marker at the held peak, and the peak in dBFS
// as a number (values are hundredths of a dB, the maximum is 0 dBFS). The
// indicator and the number sit beside the bar's top end when the skin gives
// them room ("clipsize", "peaktextsize", "indicatorgap", and "barthickness"
// for a bar thinner than the number); without room for the number it is the
// tooltip. The colours: "clipcolor", "clipoffcolor", "peakcolor"; the
// number takes the label's font, text colour and alignment.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/controls/CProgressUI.h"
#include "ui/controls/MeterLayout.h"
#include "ui/controls/PeakHold.h"

class CLevelMeterUI : public CProgressUI {
public:
    CLevelMeterUI() = default;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void DoEvent(TEventUI& event) override;
    void PaintBkImage(HDC hdc) override;
    void PaintStatusImage(HDC hdc) override;
    void PaintText(HDC hdc) override;
    void PaintBorder(HDC hdc) override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;

    int GetForeImageWidth() const { return m_foreImageWidth; }
    int GetForeImageHeight() const { return m_foreImageHeight; }
    bool IsHighlighted() const { return m_highlighted; }
    void SetHighlight(bool on);

    // Takes the current value into the clip indicator and the peak hold.
    void TrackPeak(std::uint64_t nowMs);
    void ClearClip();
    // Clip and peak forgotten, as before the first value.
    void ResetPeak();
    bool IsClipLit() const { return m_peak.Clipped(); }
    // The marker's value; the minimum while nothing is held.
    int GetPeakValue() const;
    // The held peak as the number shows it and a screen reader reads it: "-12.3", "-inf".
    const std::wstring& GetPeakText() const { return m_peakText; }

    // In window coordinates.
    RECT GetBarRect() const;
    RECT GetClipRect() const;
    RECT GetPeakTextRect() const;
    RECT GetPeakMarkerRect() const;

    static constexpr DWORD kHighlightColor = 0xFFBBBBBB;
    static constexpr DWORD kClipColor = 0xFFFF4D4D;
    static constexpr DWORD kClipOffColor = 0xFF2A2F37;
    static constexpr DWORD kPeakColor = 0xFFE6EAF0;

protected:
    void InvalidateValueChange(int oldValue) override;

private:
    controls::MeterLayout Layout() const;
    // The range as drawn, with the value (or the given one) inside it.
    controls::MeterRange DrawnRange() const;
    controls::MeterRange DrawnRange(int value) const;
    RECT ToWindow(const controls::IntRect& rc) const;
    // The part stretched across the whole control, along the bar as it is.
    RECT AcrossTheControl(RECT rc) const;
    bool BarIsPartOfTheControl() const;
    bool HasPeakMarker() const;
    bool OverLitClip(POINT pt) const;

    int m_foreImageWidth = 167;
    int m_foreImageHeight = 7;
    bool m_highlighted = false;

    controls::MeterIndicatorSizes m_indicatorSizes;
    int m_peakMarkerSize = 2;
    DWORD m_clipColor = kClipColor;
    DWORD m_clipOffColor = kClipOffColor;
    DWORD m_peakColor = kPeakColor;

    controls::PeakHold m_peak;
    std::wstring m_peakText = L"-inf";
    int m_peakTextFor = 0;   // the held value the text shows
    bool m_peakTextShown = false;
    std::uint64_t m_peakTextAtMs = 0;
    // The parts of the bar a new value has invalidated since the last TrackPeak.
    RECT m_changedThisTick = {0, 0, 0, 0};
    bool m_clipPressed = false;
};
