// GDI+ text for the panel's controls. The font is made from the device
// context after the skin's font is selected into it, so GDI and GDI+ agree on
// the face and size; the previous font is put back in the destructor.
#include "ui/controls/ControlText.h"

#include <cwchar>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderEngine.h"

namespace {

HGDIOBJ SelectSkinFont(HDC hdc, CPaintManagerUI* manager, int fontIndex)
{
    HFONT font = manager != nullptr ? manager->GetFont(fontIndex) : nullptr;
    if (font == nullptr) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    return ::SelectObject(hdc, font);
}

bool GdiPlusKnowsFace(const wchar_t* face)
{
    if (face == nullptr || *face == L'\0') return false;
    const Gdiplus::FontFamily family(face);
    return family.GetLastStatus() == Gdiplus::Ok && family.IsAvailable();
}

// The device context's font as GDI+ can use it, or nothing. GDI+ makes fonts
// of TrueType faces only, and a skin without fonts leaves the system's bitmap
// face selected; a failed GDI+ font cannot be used safely (Wine even frees
// it and keeps the pointer), so a font is made only of a face GDI+ knows:
// the requested one, else the generic sans-serif face (which an installation
// may lack altogether), else the face GDI actually chose for the request.
std::optional<LOGFONTW> UsableLogFont(HDC hdc)
{
    LOGFONTW logFont = {};
    if (::GetObjectW(::GetCurrentObject(hdc, OBJ_FONT), sizeof(logFont), &logFont) == 0) return std::nullopt;
    if (GdiPlusKnowsFace(logFont.lfFaceName)) return logFont;

    WCHAR name[LF_FACESIZE] = {};
    const Gdiplus::FontFamily* generic = Gdiplus::FontFamily::GenericSansSerif();
    if (generic == nullptr || generic->GetFamilyName(name) != Gdiplus::Ok || !GdiPlusKnowsFace(name)) {
        if (::GetTextFaceW(hdc, LF_FACESIZE, name) == 0 || !GdiPlusKnowsFace(name)) return std::nullopt;
    }
    wcsncpy(logFont.lfFaceName, name, LF_FACESIZE - 1);
    logFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
    return logFont;
}

BYTE Red(DWORD argb) { return static_cast<BYTE>(argb >> 16); }
BYTE Green(DWORD argb) { return static_cast<BYTE>(argb >> 8); }
BYTE Blue(DWORD argb) { return static_cast<BYTE>(argb); }

}  // namespace

ControlText::ControlText(HDC hdc, CPaintManagerUI* manager, int fontIndex)
    : m_hdc(hdc),
      m_previousFont(SelectSkinFont(hdc, manager, fontIndex)),
      m_logFont(UsableLogFont(hdc)),
      m_graphics(hdc),
      m_format(Gdiplus::StringFormat::GenericTypographic())
{
    if (m_logFont.has_value()) {
        m_font = std::make_unique<Gdiplus::Font>(hdc, &*m_logFont);
        // A failed font may hold a pointer the system has already freed:
        // deleting it would free it twice, so the small wrapper is given up.
        if (m_font->GetLastStatus() != Gdiplus::Ok) (void)m_font.release();
    }
    m_graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintSystemDefault);
    m_graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
    m_graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
}

ControlText::~ControlText()
{
    if (m_previousFont != nullptr) ::SelectObject(m_hdc, m_previousFont);
}

Gdiplus::Color ControlText::TextColor(DWORD argb)
{
    return Gdiplus::Color(kTextAlpha, Red(argb), Green(argb), Blue(argb));
}

Gdiplus::Color ControlText::OpaqueColor(DWORD argb)
{
    return Gdiplus::Color(255, Red(argb), Green(argb), Blue(argb));
}

const Gdiplus::StringFormat* ControlText::Format() const
{
    return m_format.GetLastStatus() == Gdiplus::Ok ? &m_format : nullptr;
}

RECT ControlText::DrawWithGdi(const wchar_t* text, DWORD argb, const Gdiplus::RectF& layout, UINT extraStyle)
{
    RECT area = {static_cast<LONG>(layout.X), static_cast<LONG>(layout.Y),
                 static_cast<LONG>(layout.X + layout.Width), static_cast<LONG>(layout.Y + layout.Height)};
    // GDI+ may hold drawing back; what it has drawn must be under the text.
    m_graphics.Flush(Gdiplus::FlushIntentionSync);
    CRenderEngine::DrawText(m_hdc, area, text, argb | 0xFF000000, nullptr,
                            DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX | extraStyle, &area);
    return area;
}

void ControlText::Draw(const wchar_t* text, DWORD argb, const Gdiplus::RectF& layout)
{
    if (text == nullptr || *text == L'\0') return;
    if (m_font == nullptr) {
        (void)DrawWithGdi(text, argb, layout, 0);
        return;
    }
    Gdiplus::SolidBrush brush(TextColor(argb));
    m_graphics.DrawString(text, -1, m_font.get(), layout, Format(), &brush);
}

SIZE ControlText::Measure(const wchar_t* text, const Gdiplus::RectF& layout)
{
    SIZE size = {0, 0};
    if (text == nullptr || *text == L'\0') return size;
    if (m_font == nullptr) {
        const RECT area = DrawWithGdi(text, 0, layout, DT_CALCRECT);
        size.cx = area.right - area.left;
        size.cy = area.bottom - area.top;
        return size;
    }
    Gdiplus::RectF bounds;
    if (m_graphics.MeasureString(text, -1, m_font.get(), layout, Format(), &bounds) == Gdiplus::Ok) {
        size.cx = static_cast<LONG>(bounds.Width);
        size.cy = static_cast<LONG>(bounds.Height);
    }
    return size;
}
