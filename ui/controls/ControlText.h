// GDI+ drawing on a control's device context with a font of the skin: the
// font at an index of the paint manager's list is selected for the lifetime
// of the object, a GDI+ font is made from the device context's font (with
// the generic sans-serif face, or the face GDI chose, when GDI+ cannot use
// the requested one), and a GDI+ graphics object with the panel's rendering
// hints (system-default text, high-quality smoothing and bicubic
// interpolation) is made on the device context. Texts are drawn with a solid
// brush of alpha 254 and the generic typographic string format. Where GDI+
// has no usable face at all (an installation without the generic faces),
// texts go through GDI with the same font instead. Shared by every control of
// the panel that writes a value or a title.
#pragma once

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <memory>
#include <optional>

class CPaintManagerUI;

class ControlText {
public:
    // fontIndex outside the skin's list means the manager's default font.
    ControlText(HDC hdc, CPaintManagerUI* manager, int fontIndex);
    ~ControlText();
    ControlText(const ControlText&) = delete;
    ControlText& operator=(const ControlText&) = delete;

    Gdiplus::Graphics& Graphics() { return m_graphics; }

    // Draws text with the colour's red, green and blue in the layout rectangle.
    void Draw(const wchar_t* text, DWORD argb, const Gdiplus::RectF& layout);
    // The size the text takes in the layout rectangle, truncated to pixels.
    SIZE Measure(const wchar_t* text, const Gdiplus::RectF& layout);

    // The text brush's alpha: not quite opaque, as the panel has always drawn it.
    static constexpr BYTE kTextAlpha = 254;
    static Gdiplus::Color TextColor(DWORD argb);
    // A pen colour: the colour with its alpha forced to 255.
    static Gdiplus::Color OpaqueColor(DWORD argb);

private:
    const Gdiplus::StringFormat* Format() const;
    // The GDI text path, on the device context with the skin's font selected.
    RECT DrawWithGdi(const wchar_t* text, DWORD argb, const Gdiplus::RectF& layout, UINT extraStyle);

    HDC m_hdc;
    HGDIOBJ m_previousFont;
    std::optional<LOGFONTW> m_logFont;
    Gdiplus::Graphics m_graphics;
    std::unique_ptr<Gdiplus::Font> m_font;
    Gdiplus::StringFormat m_format;
};
