// GDI+ text for the panel's controls. The font is made from the device
// context after the skin's font is selected into it, so GDI and GDI+ agree on
// the face and size; the previous font is put back in the destructor.
#include "ui/controls/ControlText.h"

#include <cwchar>

#include "toolkit/core/CPaintManagerUI.h"

namespace {

HGDIOBJ SelectSkinFont(HDC hdc, CPaintManagerUI* manager, int fontIndex)
{
    HFONT font = manager != nullptr ? manager->GetFont(fontIndex) : nullptr;
    if (font == nullptr) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    return ::SelectObject(hdc, font);
}

// The device context's font as GDI+ can use it. GDI+ makes fonts of
// TrueType faces only, and a skin without fonts leaves the system's bitmap
// face selected; a failed GDI+ font cannot be used safely (Wine even frees
// it and keeps the pointer), so a face GDI+ does not know is swapped for the
// generic sans-serif face at the same size before the font is made.
LOGFONTW UsableLogFont(HDC hdc)
{
    LOGFONTW logFont = {};
    ::GetObjectW(::GetCurrentObject(hdc, OBJ_FONT), sizeof(logFont), &logFont);
    const Gdiplus::FontFamily family(logFont.lfFaceName);
    if (family.GetLastStatus() == Gdiplus::Ok && family.IsAvailable()) return logFont;
    WCHAR name[LF_FACESIZE] = {};
    if (Gdiplus::FontFamily::GenericSansSerif()->GetFamilyName(name) == Gdiplus::Ok) {
        wcsncpy(logFont.lfFaceName, name, LF_FACESIZE - 1);
        logFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
    }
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
      m_font(hdc, &m_logFont),
      m_format(Gdiplus::StringFormat::GenericTypographic())
{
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

void ControlText::Draw(const wchar_t* text, DWORD argb, const Gdiplus::RectF& layout)
{
    if (text == nullptr || *text == L'\0' || m_font.GetLastStatus() != Gdiplus::Ok) return;
    Gdiplus::SolidBrush brush(TextColor(argb));
    m_graphics.DrawString(text, -1, &m_font, layout, &m_format, &brush);
}

SIZE ControlText::Measure(const wchar_t* text, const Gdiplus::RectF& layout)
{
    SIZE size = {0, 0};
    if (text == nullptr || *text == L'\0' || m_font.GetLastStatus() != Gdiplus::Ok) return size;
    Gdiplus::RectF bounds;
    if (m_graphics.MeasureString(text, -1, &m_font, layout, &m_format, &bounds) == Gdiplus::Ok) {
        size.cx = static_cast<LONG>(bounds.Width);
        size.cy = static_cast<LONG>(bounds.Height);
    }
    return size;
}
