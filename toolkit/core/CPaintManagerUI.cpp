// Paint manager core: the attached control tree and its name map, disposal of
// removed controls, focus, timers, notifications, message filters, the skin's
// window properties and fonts, and the message loop. Input routing lives in
// CPaintManagerUIInput.cpp, painting and layout in CPaintManagerUIPaint.cpp.
#include "toolkit/core/CPaintManagerUI.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/CControlUI.h"
#include "toolkit/core/CFocusNavigator.h"
#include "toolkit/core/WnDisplayScale.h"
#include "toolkit/core/ITextResolverUI.h"
#include "toolkit/render/CImageCache.h"
#include "toolkit/render/CScaledImages.h"
#include "toolkit/base/CSkinResources.h"
#include "toolkit/base/UIParse.h"

namespace {

// Every manager with a window, for TranslateMessage.
std::vector<CPaintManagerUI*>& Managers()
{
    // Built on the first call, so the list is ready whatever the order in which static objects are
    // initialized.
    static std::vector<CPaintManagerUI*> managers;
    return managers;
}

// Shared by all managers and read in Init, so setting it does nothing for a manager until its Init
// runs.
WindowServiceFactory g_windowServiceFactory = nullptr;

// Returns a reference to the static pointer, so SetTextResolver assigns through it. Null means
// that texts stay as they are.
const ITextResolverUI*& TextResolver()
{
    static const ITextResolverUI* resolver = nullptr;
    return resolver;
}

// Used as a visitor: returning null reports no match, so FindControl goes on through the whole
// subtree.
CControlUI* CALLBACK CollectControl(CControlUI* control, LPVOID data)
{
    static_cast<std::vector<CControlUI*>*>(data)->push_back(control);
    return nullptr;
}

// Gives the callers a list of their own, which they can walk while they change names, timers or
// focus. A null control gives an empty list.
std::vector<CControlUI*> Subtree(CControlUI* control)
{
    std::vector<CControlUI*> all;
    if (control != nullptr) control->FindControl(CollectControl, &all, UIFIND_ALL);
    return all;
}

CControlUI* CALLBACK FindByName(CControlUI* control, LPVOID data)
{
    return control->GetName() == static_cast<LPCTSTR>(data) ? control : nullptr;
}

// Accepts the first control offered and does not look at the point; the callers pass
// UIFIND_HITTEST to leave that test to the search.
CControlUI* CALLBACK FindAtPoint(CControlUI* control, LPVOID /*data*/)
{
    return control;
}

// RGB <-> HSL in 0..1, for the skin-wide colour adjustment.
void RgbToHsl(double r, double g, double b, double* h, double* s, double* l)
{
    const double maxC = std::max({r, g, b});
    const double minC = std::min({r, g, b});
    *l = (maxC + minC) / 2;
    // Greys have no hue, and the divisions below would divide by zero.
    if (maxC == minC) {
        *h = 0;
        *s = 0;
        return;
    }
    const double d = maxC - minC;
    *s = *l > 0.5 ? d / (2 - maxC - minC) : d / (maxC + minC);
    // Gives the hue as a position in 0..6, starting at red, green or blue; adding 6 keeps it
    // positive when red leads and blue exceeds green. Pure blue gives (0 - 0) / 1 + 4 = 4, and 4 /
    // 6 = 0.667 of a turn, which is 240 degrees.
    if (maxC == r) *h = (g - b) / d + (g < b ? 6 : 0);
    else if (maxC == g) *h = (b - r) / d + 2;
    else *h = (r - g) / d + 4;
    *h /= 6;
}

// Finds one channel from the hue position t, between the darkest value p and the brightest q.
// AdjustColor passes the hue shifted by a third of a turn for red and blue, so t can leave 0..1 by
// less than one turn. With p = 0, q = 1 and t = 1/12 the channel is 0.5.
double HueToRgb(double p, double q, double t)
{
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

}  // namespace

// While a scope is open, ReleaseControl parks controls instead of destroying them, so a handler
// can remove the very control whose code is still running.
CPaintManagerUI::CDispatchScope::CDispatchScope(CPaintManagerUI* manager) : m_manager(manager)
{
    ++m_manager->m_dispatchDepth;
}

// Only the outermost scope reaps. When SendNotify runs inside DispatchEvent the depth goes 1, 2,
// 1, 0, and the parked controls are destroyed at 0.
CPaintManagerUI::CDispatchScope::~CDispatchScope()
{
    if (--m_manager->m_dispatchDepth == 0) m_manager->ReapObjects();
}

// m_scaledImages is built on *m_images, so m_images has to be declared first in the class: the
// order of declaration, not of this list, decides. The scale starts at the system dpi and is
// replaced in Init once a window is known.
CPaintManagerUI::CPaintManagerUI()
    : m_navigator(std::make_unique<CFocusNavigator>(*this)),
      m_images(std::make_unique<CImageCache>()),
      m_scaledImages(std::make_unique<CScaledImages>(*m_images))
{
    NONCLIENTMETRICSW metrics = {};
    // SystemParametersInfoW needs the structure's size filled in beforehand; if the call fails,
    // the stock GUI font is used.
    metrics.cbSize = sizeof(metrics);
    LOGFONTW logFont = {};
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) logFont = metrics.lfMessageFont;
    else ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
    m_systemLogFont = logFont;
    m_systemDpi = WnGetSystemDpi();
    m_scale = CDpiScale(m_systemDpi);
    m_scaledImages->SetScale(m_scale);
    // Comes last because it reads the log font, the system dpi and the scale set above.
    MakeSystemFont();
}

void CPaintManagerUI::MakeSystemFont()
{
    // The system font is at the system's dpi already; another scale resizes it.
    LOGFONTW logFont = m_systemLogFont;
    // The factor times the base dpi is the effective dpi, including any reduction made by
    // FitScale. A height of -12 taken at a system dpi of 96 becomes -18 at an effective 144.
    if (m_scale.GetFactor() * CDpiScale::kBaseDpi != m_systemDpi) {
        logFont.lfHeight = static_cast<LONG>(
            std::lround(logFont.lfHeight * m_scale.GetFactor() * CDpiScale::kBaseDpi / m_systemDpi));
    }
    m_systemFont.font.Reset(::CreateFontIndirectW(&logFont));
    m_systemFont.faceName = logFont.lfFaceName;
    // A negative lfHeight stands for the character height, so the sign is turned to get a positive
    // size.
    m_systemFont.size = -logFont.lfHeight;
}

CPaintManagerUI::~CPaintManagerUI()
{
    // The service lets go of the tree before the tree goes.
    m_windowService.reset();
    // Makes ForgetControl and ControlLeaving return at once, so controls that report back while
    // the tree is destroyed no longer reach the focus, the names or the navigator.
    m_destroying = true;
    RemoveAllTimers();
    m_focus = m_hover = m_captured = nullptr;
    m_ownedRoot.reset();
    m_root = nullptr;
    m_pendingDisposal.clear();
    auto& managers = Managers();
    // Takes the manager out of the list that TranslateMessage and ReapplyTexts walk, so neither
    // meets a destroyed one.
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

// Can be called again: the manager is listed once and keeps a window service it already has. The
// scale is applied before the factory runs, so the service is created for a manager already at its
// window's dpi.
void CPaintManagerUI::Init(HWND hwnd)
{
    auto& managers = Managers();
    if (std::find(managers.begin(), managers.end(), this) == managers.end()) managers.push_back(this);
    m_hwnd = hwnd;
    if (hwnd != nullptr) ApplyScale(FitScale(WnGetWindowDpi(hwnd)));
    if (hwnd != nullptr && !m_windowService && g_windowServiceFactory != nullptr) {
        m_windowService = g_windowServiceFactory(*this);
    }
}

void CPaintManagerUI::SetWindowServiceFactory(WindowServiceFactory factory)
{
    g_windowServiceFactory = factory;
}

const CDpiScale& CPaintManagerUI::GetScale() const
{
    return m_scale;
}

void CPaintManagerUI::SetDpi(int dpi)
{
    ApplyScale(FitScale(dpi));
}

// Picks the scale for a dpi, reduced when the initial window size would not fit the work area.
// With a factor of 1.5, an initial size of 1000 x 800 and a work area of 1920 x 1040, fitX is 1920
// / 1500 = 1.28 and fitY is 1040 / 1200 = 0.867, so fit is 0.867. The 1.0 in the minimum keeps it
// from enlarging anything.
CDpiScale CPaintManagerUI::FitScale(int dpi) const
{
    const CDpiScale full(dpi);
    // Without an initial size there is nothing to fit, and the divisions below would divide by
    // zero.
    if (m_initSize.cx <= 0 || m_initSize.cy <= 0) return full;
    const RECT work = WnGetWorkArea(m_hwnd);
    const double fitX = (work.right - work.left) / (full.GetFactor() * m_initSize.cx);
    const double fitY = (work.bottom - work.top) / (full.GetFactor() * m_initSize.cy);
    const double fit = std::min({1.0, fitX, fitY});
    // An empty work area gives a fit of 0, which would shrink everything to nothing, so the full
    // scale is used.
    return fit > 0 ? CDpiScale(dpi, fit) : full;
}

// Brings everything that depends on the scale up to date; an equal scale costs nothing.
void CPaintManagerUI::ApplyScale(const CDpiScale& scale)
{
    if (scale == m_scale) return;
    m_scale = scale;
    // Has to run before the loop below, because MakeFont starts from the system font and takes
    // over its height when a font has no size of its own.
    MakeSystemFont();
    // Each TFontInfo stays in place and gets a new HFONT, so pointers from GetFontInfo remain good
    // across a change of scale while handles from GetFont do not.
    for (auto& font : m_fonts) MakeFont(font.get());
    m_scaledImages->SetScale(m_scale);
    if (m_root != nullptr) {
        m_root->NeedUpdate();
        Invalidate();
    }
}

HWND CPaintManagerUI::GetPaintWindow() const
{
    return m_hwnd;
}

POINT CPaintManagerUI::GetMousePos() const
{
    return m_lastMousePos;
}

// Without a window the size is 0 x 0.
SIZE CPaintManagerUI::GetClientSize() const
{
    RECT rc = {};
    if (m_hwnd != nullptr) ::GetClientRect(m_hwnd, &rc);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

HINSTANCE CPaintManagerUI::GetInstance()
{
    return CSkinResources::GetInstance();
}

void CPaintManagerUI::SetInstance(HINSTANCE instance)
{
    CSkinResources::SetInstance(instance);
}

CStdString CPaintManagerUI::GetInstancePath()
{
    return CSkinResources::GetInstancePath();
}

CStdString CPaintManagerUI::GetResourcePath()
{
    return CSkinResources::GetResourcePath();
}

void CPaintManagerUI::SetResourcePath(LPCTSTR path)
{
    CSkinResources::SetResourcePath(path);
}

CStdString CPaintManagerUI::GetResourceZip()
{
    return CSkinResources::GetResourceZip();
}

bool CPaintManagerUI::IsCachedResourceZip()
{
    return CSkinResources::IsCachedZip();
}

bool CPaintManagerUI::SetResourceZip(LPCTSTR zipName, bool cached)
{
    return CSkinResources::SetResourceZip(zipName, cached);
}

// Limited again after scaling, because a size within the limit in skin units can exceed it in
// device pixels. GetMinInfo and GetMaxInfo do the same.
SIZE CPaintManagerUI::GetInitSize() const
{
    return LimitWindowSize(m_scale.Scale(m_initSize));
}

void CPaintManagerUI::SetInitSize(int cx, int cy)
{
    // The window's back buffer is as large as the window.
    m_initSize = LimitWindowSize({cx, cy});
    // FitScale reads m_initSize, so a new size can change the scale even at the same dpi; this
    // precedes GetInitSize below, which uses the result.
    if (m_hwnd != nullptr) ApplyScale(FitScale(m_scale.GetDpi()));
    // The window is resized only until a root is attached; later calls change the stored size and
    // the scale but leave the window's size alone.
    if (m_root == nullptr && m_hwnd != nullptr) {
        const SIZE size = GetInitSize();
        ::SetWindowPos(m_hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
}

RECT CPaintManagerUI::GetSizeBox() const
{
    return m_scale.Scale(m_sizeBox);
}

void CPaintManagerUI::SetSizeBox(const RECT& box)
{
    m_sizeBox = box;
}

RECT CPaintManagerUI::GetCaptionRect() const
{
    return m_scale.Scale(m_caption);
}

void CPaintManagerUI::SetCaptionRect(const RECT& caption)
{
    m_caption = caption;
}

SIZE CPaintManagerUI::GetRoundCorner() const
{
    return m_scale.Scale(m_roundCorner);
}

void CPaintManagerUI::SetRoundCorner(int cx, int cy)
{
    m_roundCorner = {cx, cy};
}

SIZE CPaintManagerUI::GetMinInfo() const
{
    return LimitWindowSize(m_scale.Scale(m_minInfo));
}

void CPaintManagerUI::SetMinInfo(int cx, int cy)
{
    m_minInfo = LimitWindowSize({cx, cy});
}

SIZE CPaintManagerUI::GetMaxInfo() const
{
    return LimitWindowSize(m_scale.Scale(m_maxInfo));
}

void CPaintManagerUI::SetMaxInfo(int cx, int cy)
{
    m_maxInfo = LimitWindowSize({cx, cy});
}

DWORD CPaintManagerUI::GetDefaultFontColor() const
{
    return m_defaultFontColor;
}

void CPaintManagerUI::SetDefaultFontColor(DWORD color)
{
    m_defaultFontColor = color;
}

DWORD CPaintManagerUI::GetDefaultDisabledColor() const
{
    return m_defaultDisabledColor;
}

void CPaintManagerUI::SetDefaultDisabledColor(DWORD color)
{
    m_defaultDisabledColor = color;
}

// Values out of range are clamped, not refused. Hue 180 with saturation and lightness 100 is the
// neutral setting, for which AdjustColor returns colours unchanged.
void CPaintManagerUI::SetHSL(bool use, short hue, short saturation, short lightness)
{
    m_useHSL = use;
    m_hue = std::clamp<short>(hue, 0, 360);
    m_saturation = std::clamp<short>(saturation, 0, 200);
    m_lightness = std::clamp<short>(lightness, 0, 200);
    Invalidate();
}

bool CPaintManagerUI::IsUseHSL() const
{
    return m_useHSL;
}

void CPaintManagerUI::GetHSL(short* hue, short* saturation, short* lightness) const
{
    if (hue != nullptr) *hue = m_hue;
    if (saturation != nullptr) *saturation = m_saturation;
    if (lightness != nullptr) *lightness = m_lightness;
}

// Shifts a colour through HSL and back; the alpha byte is carried over untouched.
DWORD CPaintManagerUI::AdjustColor(DWORD argb) const
{
    // The neutral setting skips the conversion and with it any rounding.
    if (!m_useHSL || (m_hue == 180 && m_saturation == 100 && m_lightness == 100)) return argb;
    double h = 0;
    double s = 0;
    double l = 0;
    RgbToHsl(((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0, &h, &s, &l);
    // Hue turns by (hue - 180) degrees; saturation and lightness scale by percent.
    h += (m_hue - 180) / 360.0;
    // Wraps the hue into 0..1, also from below: a hue of 0.25 with m_hue 0 becomes 0.25 - 0.5 =
    // -0.25, and subtracting its floor of -1 gives 0.75.
    h -= std::floor(h);
    s = std::min(1.0, s * m_saturation / 100.0);
    l = std::min(1.0, l * m_lightness / 100.0);
    double r = l;
    double g = l;
    double b = l;
    // A colour without saturation stays the grey of its lightness, already set in r, g and b.
    if (s > 0) {
        // q is the brightest and p the darkest channel value, with the lightness midway. For l =
        // 0.5 and s = 1, q is 1 and p is 0.
        const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
        const double p = 2 * l - q;
        r = HueToRgb(p, q, h + 1.0 / 3);
        g = HueToRgb(p, q, h);
        b = HueToRgb(p, q, h - 1.0 / 3);
    }
    auto channel = [](double v) { return static_cast<DWORD>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return (argb & 0xFF000000) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

// Returns the new font's index, which is its position in m_fonts, or -1 when the font could not be
// made and nothing was added. A null or empty face name selects the system font's face, and a size
// of 0 or less its height.
int CPaintManagerUI::AddFont(LPCTSTR faceName, int size, bool bold, bool underline, bool italic)
{
    auto info = std::make_unique<TFontInfo>();
    if (faceName != nullptr && *faceName != L'\0') info->faceName = faceName;
    info->size = std::min(size, kMaxFontSize);
    info->bold = bold;
    info->underline = underline;
    info->italic = italic;
    if (!MakeFont(info.get())) return -1;
    m_fonts.push_back(std::move(info));
    return static_cast<int>(m_fonts.size()) - 1;
}

// Builds the font at the current scale from the system font's description, then overrides what
// info gives. A size of 12 at a factor of 1.5 gives an lfHeight of -18; the lower bound of 1
// matters because a height of 0 would ask Windows for a default size.
bool CPaintManagerUI::MakeFont(TFontInfo* info) const
{
    LOGFONTW logFont = {};
    ::GetObjectW(m_systemFont.font.Get(), sizeof(logFont), &logFont);
    if (!info->faceName.IsEmpty()) {
        // wcsncpy writes no terminator when the name fills the space, so the last character is set
        // separately. Longer names are cut.
        wcsncpy(logFont.lfFaceName, info->faceName, LF_FACESIZE - 1);
        logFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
    }
    logFont.lfCharSet = DEFAULT_CHARSET;
    // Without a size the font keeps the system font's.
    if (info->size > 0) logFont.lfHeight = -std::max(1, m_scale.Scale(info->size));
    // Weight, underline and italic come from info alone, so a bold system font does not make these
    // fonts bold.
    logFont.lfWeight = info->bold ? FW_BOLD : FW_NORMAL;
    logFont.lfUnderline = info->underline ? TRUE : FALSE;
    logFont.lfItalic = info->italic ? TRUE : FALSE;
    CGdiObject<HFONT> font(::CreateFontIndirectW(&logFont));
    // The new font is moved into info only after it was made, so a failure leaves the previous
    // font in use.
    if (!font) return false;
    info->font = std::move(font);
    // Stores the face in use, so an empty name is replaced by the system font's and a cut one by
    // its shortened form.
    info->faceName = logFont.lfFaceName;
    if (HDC screen = ::GetDC(nullptr)) {
        // Metrics are those of the font selected into the device context. The old object is
        // selected back before the context is released, since a font should not be deleted while
        // selected. Without a screen context the font still counts as made.
        HGDIOBJ old = ::SelectObject(screen, info->font.Get());
        ::GetTextMetricsW(screen, &info->metrics);
        ::SelectObject(screen, old);
        ::ReleaseDC(nullptr, screen);
    }
    return true;
}

// An index out of range is refused and leaves the current default in place.
bool CPaintManagerUI::SetDefaultFont(int index)
{
    if (index < 0 || index >= GetFontCount()) return false;
    m_defaultFontIndex = index;
    return true;
}

int CPaintManagerUI::GetFontCount() const
{
    return static_cast<int>(m_fonts.size());
}

// Falls back in steps: an index out of range, such as -1, gives the default font, and without a
// valid default that is the system font.
HFONT CPaintManagerUI::GetFont(int index) const
{
    if (index >= 0 && index < GetFontCount()) return m_fonts[static_cast<size_t>(index)]->font.Get();
    return GetDefaultFont();
}

const TFontInfo* CPaintManagerUI::GetFontInfo(int index) const
{
    if (index >= 0 && index < GetFontCount()) return m_fonts[static_cast<size_t>(index)].get();
    return GetDefaultFontInfo();
}

HFONT CPaintManagerUI::GetDefaultFont() const
{
    return GetDefaultFontInfo()->font.Get();
}

// Checks the index on each call and ends at m_systemFont, so the result is never null and callers
// use it without a test.
const TFontInfo* CPaintManagerUI::GetDefaultFontInfo() const
{
    if (m_defaultFontIndex >= 0 && m_defaultFontIndex < GetFontCount()) {
        return m_fonts[static_cast<size_t>(m_defaultFontIndex)].get();
    }
    return &m_systemFont;
}

void CPaintManagerUI::RemoveAllFonts()
{
    m_fonts.clear();
    // Reset along with the list, or the next font added at the old index would silently become the
    // default.
    m_defaultFontIndex = -1;
}

const TImageData* CPaintManagerUI::GetImage(LPCTSTR file, LPCTSTR resType, DWORD mask)
{
    return m_scaledImages->GetImage(file, resType, mask);
}

IImageProvider* CPaintManagerUI::GetImageProvider()
{
    return m_scaledImages.get();
}

void CPaintManagerUI::RemoveAllImages()
{
    m_scaledImages->Clear();
}

void CPaintManagerUI::AddDefaultAttributeList(LPCTSTR elementName, LPCTSTR attributes)
{
    if (elementName == nullptr || *elementName == L'\0') return;
    // A second list for the same element replaces the first, and null is stored as an empty list,
    // which differs from having none.
    m_defaultAttributes[elementName] = attributes != nullptr ? attributes : L"";
}

// Null means that the element has no list. The returned text belongs to the map, so it lasts only
// until that entry is replaced or the lists are removed.
LPCTSTR CPaintManagerUI::GetDefaultAttributeList(LPCTSTR elementName) const
{
    if (elementName == nullptr) return nullptr;
    auto found = m_defaultAttributes.find(elementName);
    return found != m_defaultAttributes.end() ? found->second.c_str() : nullptr;
}

void CPaintManagerUI::RemoveAllDefaultAttributeLists()
{
    m_defaultAttributes.clear();
}

// Takes ownership of root and swaps it for the current tree. Null is refused, and attaching the
// current root again changes nothing but counts as success.
bool CPaintManagerUI::AttachDialog(CControlUI* root)
{
    if (root == nullptr) return false;
    if (root == m_root) return true;
    // Keeps the old tree alive until the outermost dispatch ends, so a handler in that tree can
    // attach a new one.
    CDispatchScope scope(this);
    HideToolTip();
    // Read before the old tree is released, because ForgetControl clears m_focus.
    const bool hadFocus = m_focus != nullptr;
    if (m_ownedRoot) {
        std::unique_ptr<CControlUI> old = std::move(m_ownedRoot);
        // Cleared before the release, so that UnregisterNames does not search the outgoing tree
        // for controls to take over its names.
        m_root = nullptr;
        ReleaseControl(std::move(old));
    }
    m_names.clear();
    // The release above has normally cleared the focus and told the navigator already; this
    // handles a focus that is still set.
    CControlUI* oldFocus = m_focus;
    m_focus = m_hover = m_captured = nullptr;
    if (oldFocus != nullptr) m_navigator->FocusChanged(oldFocus, nullptr);
    m_ownedRoot.reset(root);
    m_root = root;
    m_firstLayout = true;
    m_updateNeeded = true;
    // Gives the tree its manager, names and texts before the navigator is told of it and before
    // the first layout is posted.
    InitControls(root, nullptr);
    m_navigator->TreeAttached(hadFocus);
    Invalidate();
    PostLayout();
    return true;
}

CControlUI* CPaintManagerUI::GetRoot() const
{
    return m_root;
}

bool CPaintManagerUI::InitControls(CControlUI* control, CControlUI* parent)
{
    if (control == nullptr) return false;
    // Without a parent given, the control keeps the one it has.
    control->SetManager(this, parent != nullptr ? parent : control->GetParent(), true);
    RegisterNames(control);
    if (TextResolver() != nullptr) UITextIds::ApplyToSubtree(control, *TextResolver());
    return true;
}

void CPaintManagerUI::SetTextResolver(const ITextResolverUI* resolver)
{
    TextResolver() = resolver;
}

const ITextResolverUI* CPaintManagerUI::GetTextResolver()
{
    return TextResolver();
}

void CPaintManagerUI::ReapplyTexts()
{
    if (TextResolver() == nullptr) return;
    for (CPaintManagerUI* manager : Managers()) {
        if (manager->m_root == nullptr) continue;
        UITextIds::ApplyToSubtree(manager->m_root, *TextResolver());
        // A new text may need another size (a label that fits its text).
        manager->NeedUpdate();
        manager->Invalidate();
    }
}

// Takes ownership and cuts the manager's links to the subtree at once. Outside any dispatch the
// control is destroyed when this function returns, as the parameter goes out of scope; inside one
// it waits for ReapObjects.
void CPaintManagerUI::ReleaseControl(std::unique_ptr<CControlUI> control)
{
    if (!control) return;
    ForgetControl(control.get());
    if (m_dispatchDepth > 0) m_pendingDisposal.push_back(std::move(control));
}

// Clears every reference the manager holds to the control or its descendants: hover, capture,
// tooltip, timers, names and focus. It has to run while the subtree is still whole, since that is
// how the descendants are found.
void CPaintManagerUI::ForgetControl(CControlUI* control)
{
    if (control == nullptr || m_destroying) return;
    // Only remembered during the loop; the navigator hears of the loss when all other links to the
    // subtree are gone.
    CControlUI* lostFocus = nullptr;
    for (CControlUI* c : Subtree(control)) {
        if (m_focus == c) lostFocus = c;
        m_navigator->ControlForgotten(c);
        if (m_hover == c) m_hover = nullptr;
        if (m_captured == c) {
            // Cleared before ReleaseCapture, which can send WM_CAPTURECHANGED to the window before
            // it returns. The capture is released only if this window still holds it.
            m_captured = nullptr;
            if (m_hwnd != nullptr && ::GetCapture() == m_hwnd) ::ReleaseCapture();
        }
        if (m_toolTipControl == c) HideToolTip();
        KillTimer(c);
    }
    UnregisterNames(control);
    if (lostFocus != nullptr) {
        // Cleared first, so the navigator finds no focus on a leaving control and is free to
        // choose another. The control itself gets no kill-focus event here, unlike in SetFocus.
        m_focus = nullptr;
        m_navigator->FocusChanged(lostFocus, nullptr);
        m_navigator->FocusLost();
    }
}

void CPaintManagerUI::ControlLeaving(CControlUI* control)
{
    if (!m_destroying) m_navigator->ControlLeaving(control);
}

CFocusNavigator& CPaintManagerUI::GetFocusNavigator() const
{
    return *m_navigator;
}

void CPaintManagerUI::ReapObjects()
{
    // Destroying a control can release further ones; keep going until none is left.
    while (!m_pendingDisposal.empty()) {
        // Moved to a local batch, so a control released by a destructor is added to the member
        // list and not to the vector being cleared.
        std::vector<std::unique_ptr<CControlUI>> batch = std::move(m_pendingDisposal);
        m_pendingDisposal.clear();
        batch.clear();
    }
}

// Climbs the parent chain until it meets the root, so a control cut off from its parent is not in
// the tree. A null control gives false.
bool CPaintManagerUI::IsInTree(const CControlUI* control) const
{
    if (m_root == nullptr) return false;
    for (const CControlUI* c = control; c != nullptr; c = c->GetParent()) {
        if (c == m_root) return true;
    }
    return false;
}

void CPaintManagerUI::RegisterNames(CControlUI* control)
{
    for (CControlUI* c : Subtree(control)) {
        const CStdString name = c->GetName();
        // emplace does not overwrite: of several controls with one name, the first registered
        // keeps it and is what FindControl by name returns.
        if (!name.IsEmpty()) m_names.emplace(name.Str(), c);
    }
}

void CPaintManagerUI::UnregisterNames(CControlUI* control)
{
    for (CControlUI* c : Subtree(control)) {
        const CStdString name = c->GetName();
        auto found = m_names.find(name.Str());
        // The name may be held by another control that was registered earlier; that entry has to
        // stay.
        if (found == m_names.end() || found->second != c) continue;
        m_names.erase(found);
        // Another control of the tree with the same name takes its place.
        if (m_root != nullptr && !IsInTree(c) ) {
            // The cast only fits FindControl's LPVOID parameter; FindByName reads the name and
            // never writes it.
            CControlUI* other = m_root->FindControl(FindByName, const_cast<LPTSTR>(name.GetData()), UIFIND_ALL);
            if (other != nullptr && other != c) m_names.emplace(name.Str(), other);
        }
    }
}

// Expects the control to carry its new name already, with the old one passed in. The old entry is
// removed only if it is this control's, and a new name already taken stays with its holder.
void CPaintManagerUI::RenameControl(CControlUI* control, LPCTSTR oldName)
{
    if (oldName != nullptr && *oldName != L'\0') {
        auto found = m_names.find(oldName);
        if (found != m_names.end() && found->second == control) m_names.erase(found);
    }
    const CStdString name = control->GetName();
    if (!name.IsEmpty()) m_names.emplace(name.Str(), control);
}

// Hit test over the whole tree that takes only visible and enabled controls and asks for the
// topmost first.
CControlUI* CPaintManagerUI::FindControl(POINT pt) const
{
    if (m_root == nullptr) return nullptr;
    return m_root->FindControl(FindAtPoint, &pt, UIFIND_VISIBLE | UIFIND_ENABLED | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CPaintManagerUI::FindControl(LPCTSTR name) const
{
    if (name == nullptr) return nullptr;
    auto found = m_names.find(name);
    return found != m_names.end() ? found->second : nullptr;
}

CControlUI* CPaintManagerUI::FindSubControlByPoint(CControlUI* parent, POINT pt) const
{
    if (parent == nullptr) parent = m_root;
    if (parent == nullptr) return nullptr;
    return parent->FindControl(FindAtPoint, &pt, UIFIND_VISIBLE | UIFIND_ENABLED | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

// Walks the subtree instead of using the name map, so it also finds a control whose name the map
// holds for another one. A null parent means the whole tree.
CControlUI* CPaintManagerUI::FindSubControlByName(CControlUI* parent, LPCTSTR name) const
{
    if (parent == nullptr) parent = m_root;
    if (parent == nullptr || name == nullptr) return nullptr;
    return parent->FindControl(FindByName, const_cast<LPTSTR>(name), UIFIND_ALL);
}

CControlUI* CPaintManagerUI::GetFocus() const
{
    return m_focus;
}

// Moves the focus in a fixed order: the window, the old control, the new control, then the
// navigator. Handlers run in between and may change the focus themselves, so the state is read
// again after them. Null just removes the focus.
void CPaintManagerUI::SetFocus(CControlUI* control)
{
    if (control == m_focus) return;
    // A control that a handler releases stays allocated until this function is done, which keeps
    // the later uses of control, previous and m_focus valid.
    CDispatchScope scope(this);
    CControlUI* previous = m_focus;
    if (control != nullptr && m_hwnd != nullptr && ::GetFocus() != m_hwnd) ::SetFocus(m_hwnd);
    if (m_focus != nullptr) {
        CControlUI* old = m_focus;
        // Cleared before the event, so a nested SetFocus from a handler does not send a second
        // kill-focus to the same control.
        m_focus = nullptr;
        // wParam carries the control that is to receive the focus, or null.
        TEventUI event = MakeEvent(UIEVENT_KILLFOCUS, m_lastMousePos, reinterpret_cast<WPARAM>(control));
        DispatchEvent(old, event);
        SendNotify(old, UiNotify::kKillFocus);
    }
    // Tested only now, because the old control's handlers may have removed, hidden or disabled the
    // new one. If it fails, nothing has the focus.
    if (control != nullptr && IsInTree(control) && control->IsVisible() && control->IsEnabled()) {
        m_focus = control;
        TEventUI event = MakeEvent(UIEVENT_SETFOCUS, m_lastMousePos);
        DispatchEvent(control, event);
        SendNotify(control, UiNotify::kSetFocus);
    }
    // Handlers of the events above may have moved the focus again; they told
    // the observers themselves then.
    if (m_focus != previous && (m_focus == control || m_focus == nullptr)) {
        // Reports a move from A to B, or from A to null when B was refused. If B's handler moved
        // on to C, the nested call has reported that and this one stays silent.
        m_navigator->FocusChanged(previous, m_focus);
    }
}

CControlUI* CPaintManagerUI::GetHoverControl() const
{
    return m_hover;
}

CControlUI* CPaintManagerUI::GetCapturedControl() const
{
    return m_captured;
}

// Timer ids are local to each control and are mapped to native ids unique within the manager, so
// two controls can both use id 1. Fails without a control or a window.
bool CPaintManagerUI::SetTimer(CControlUI* control, UINT timerId, UINT elapse)
{
    if (control == nullptr || m_hwnd == nullptr) return false;
    for (const TTimerInfo& timer : m_timers) {
        if (timer.control == control && timer.localId == timerId) {
            // Reusing the native id makes Windows replace the running timer, so a repeated call
            // changes the interval and adds no second entry.
            return ::SetTimer(m_hwnd, timer.nativeId, elapse, nullptr) != 0;
        }
    }
    const UINT_PTR nativeId = m_nextTimerId++;
    // The entry is added only once the system timer exists, so a failure leaves nothing to clean
    // up.
    if (::SetTimer(m_hwnd, nativeId, elapse, nullptr) == 0) return false;
    m_timers.push_back({control, timerId, nativeId});
    return true;
}

bool CPaintManagerUI::KillTimer(CControlUI* control, UINT timerId)
{
    auto found = std::find_if(m_timers.begin(), m_timers.end(), [&](const TTimerInfo& timer) {
        return timer.control == control && timer.localId == timerId;
    });
    if (found == m_timers.end()) return false;
    // Stopped before the erase, which invalidates found.
    if (m_hwnd != nullptr) ::KillTimer(m_hwnd, found->nativeId);
    m_timers.erase(found);
    return true;
}

// Stops all timers of one control; ForgetControl relies on it so that no entry is left pointing to
// a released control.
void CPaintManagerUI::KillTimer(CControlUI* control)
{
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->control != control) {
            ++it;
            continue;
        }
        if (m_hwnd != nullptr) ::KillTimer(m_hwnd, it->nativeId);
        // erase returns the next entry, so the iterator is advanced only for entries that are
        // kept.
        it = m_timers.erase(it);
    }
}

void CPaintManagerUI::RemoveAllTimers()
{
    for (const TTimerInfo& timer : m_timers) {
        if (m_hwnd != nullptr) ::KillTimer(m_hwnd, timer.nativeId);
    }
    m_timers.clear();
}

// Separates the controls' timers from others that run on the same window.
bool CPaintManagerUI::IsControlTimer(WPARAM nativeId) const
{
    return std::any_of(m_timers.begin(), m_timers.end(),
                       [nativeId](const TTimerInfo& timer) { return timer.nativeId == nativeId; });
}

// Null and duplicates are refused, so each notifier hears a message once. The pointer is only
// stored; the manager never deletes it.
bool CPaintManagerUI::AddNotifier(INotifyUI* notifier)
{
    if (notifier == nullptr || std::find(m_notifiers.begin(), m_notifiers.end(), notifier) != m_notifiers.end()) {
        return false;
    }
    m_notifiers.push_back(notifier);
    return true;
}

bool CPaintManagerUI::RemoveNotifier(INotifyUI* notifier)
{
    auto found = std::find(m_notifiers.begin(), m_notifiers.end(), notifier);
    if (found == m_notifiers.end()) return false;
    m_notifiers.erase(found);
    return true;
}

// Stamps the message with mouse position and time, overwriting what the caller set, then informs
// the sender first and the notifiers in the order they were added.
void CPaintManagerUI::SendNotify(TNotifyUI& msg)
{
    // A sender that a handler releases stays allocated until the last notifier has run, so
    // msg.pSender remains usable.
    CDispatchScope scope(this);
    msg.ptMouse = m_lastMousePos;
    msg.dwTimestamp = ::GetTickCount();
    if (msg.pSender != nullptr) msg.pSender->OnNotify(&msg);
    // A notifier may add or remove notifiers while it runs.
    const std::vector<INotifyUI*> notifiers = m_notifiers;
    for (INotifyUI* notifier : notifiers) {
        // Checked against the live list each time: one removed by an earlier notifier is skipped,
        // and one added during the run first hears the next message.
        if (std::find(m_notifiers.begin(), m_notifiers.end(), notifier) != m_notifiers.end()) notifier->Notify(msg);
    }
}

void CPaintManagerUI::SendNotify(CControlUI* control, LPCTSTR type, WPARAM wParam, LPARAM lParam)
{
    TNotifyUI msg;
    msg.sType = type;
    msg.pSender = control;
    msg.wParam = wParam;
    msg.lParam = lParam;
    SendNotify(msg);
}

bool CPaintManagerUI::AddPreMessageFilter(IMessageFilterUI* filter)
{
    if (filter == nullptr ||
        std::find(m_preMessageFilters.begin(), m_preMessageFilters.end(), filter) != m_preMessageFilters.end()) {
        return false;
    }
    m_preMessageFilters.push_back(filter);
    return true;
}

bool CPaintManagerUI::RemovePreMessageFilter(IMessageFilterUI* filter)
{
    auto found = std::find(m_preMessageFilters.begin(), m_preMessageFilters.end(), filter);
    if (found == m_preMessageFilters.end()) return false;
    m_preMessageFilters.erase(found);
    return true;
}

bool CPaintManagerUI::AddMessageFilter(IMessageFilterUI* filter)
{
    if (filter == nullptr ||
        std::find(m_messageFilters.begin(), m_messageFilters.end(), filter) != m_messageFilters.end()) {
        return false;
    }
    m_messageFilters.push_back(filter);
    return true;
}

bool CPaintManagerUI::RemoveMessageFilter(IMessageFilterUI* filter)
{
    auto found = std::find(m_messageFilters.begin(), m_messageFilters.end(), filter);
    if (found == m_messageFilters.end()) return false;
    m_messageFilters.erase(found);
    return true;
}

bool CPaintManagerUI::PreMessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return RunFilters(m_preMessageFilters, msg, wParam, lParam, result);
}

// Asks the filters in the order they were added and stops at the first that handles the message.
// If none does, result is left unchanged.
bool CPaintManagerUI::RunFilters(const std::vector<IMessageFilterUI*>& filters, UINT msg, WPARAM wParam, LPARAM lParam,
                                 LRESULT& result)
{
    // A copy: a filter may add or remove filters while it runs.
    const std::vector<IMessageFilterUI*> snapshot = filters;
    for (IMessageFilterUI* filter : snapshot) {
        bool handled = false;
        const LRESULT r = filter->MessageHandler(msg, wParam, lParam, handled);
        if (handled) {
            result = r;
            return true;
        }
    }
    return false;
}

void CPaintManagerUI::MessageLoop()
{
    MSG msg = {};
    // GetMessageW returns 0 for WM_QUIT and -1 on an error, so the comparison ends the loop on
    // both.
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // The unqualified name is the manager's own function, not the Windows one. A message it
        // handles is neither translated nor dispatched, so a key taken by a filter produces no
        // WM_CHAR.
        if (!TranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

// Offers a keyboard message to the pre-message filters of the managers along the window chain,
// before any window procedure sees it. True means a filter handled it. For an edit control inside
// a managed window, the edit's own window is tried first and then its parent.
bool CPaintManagerUI::TranslateMessage(const MSG* msg)
{
    // Messages outside the keyboard range, such as mouse and paint messages, skip the filters.
    if (msg == nullptr || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return false;
    // The target window first, then each parent of a child window.
    for (HWND hwnd = msg->hwnd; hwnd != nullptr;) {
        const std::vector<CPaintManagerUI*> managers = Managers();
        for (CPaintManagerUI* manager : managers) {
            if (manager->GetPaintWindow() != hwnd) continue;
            LRESULT result = 0;
            if (manager->PreMessageHandler(msg->message, msg->wParam, msg->lParam, result)) return true;
        }
        // Stops at the first window that is not a child: for a popup GetParent would return its
        // owner, whose filters are not meant to be reached from here.
        if ((::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) == 0) break;
        hwnd = ::GetParent(hwnd);
    }
    return false;
}

// Sets the sender and delivers the event within a scope, so the control can be released by its own
// handler. The event goes by reference, so the caller sees what the handler changed in it.
void CPaintManagerUI::DispatchEvent(CControlUI* control, TEventUI& event)
{
    if (control == nullptr) return;
    CDispatchScope scope(this);
    event.pSender = control;
    control->Event(event);
}

// Leaves pSender to DispatchEvent, which fills it in for the control it delivers to.
TEventUI CPaintManagerUI::MakeEvent(int type, POINT pt, WPARAM wParam, LPARAM lParam) const
{
    TEventUI event;
    event.Type = type;
    event.ptMouse = pt;
    event.dwTimestamp = ::GetTickCount();
    event.wParam = wParam;
    event.lParam = lParam;
    return event;
}
