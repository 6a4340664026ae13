// Base control: geometry, flags, look, default event handling, attribute
// parsing and the five paint passes.
#include "toolkit/core/CControlUI.h"

#include <algorithm>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CRenderClip.h"
#include "toolkit/render/CRenderEngine.h"
#include "toolkit/base/UIColor.h"
#include "toolkit/base/UIParse.h"

namespace {

// A size or position: limited to what a skin may write; negative sizes stay
// negative, which the setters ignore.
int ParseSkinCoordinate(LPCTSTR text)
{
    return ParseIntInRange(text, -kMaxSkinCoordinate, kMaxSkinCoordinate);
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Skips blanks; returns the next quoted value of an attribute list.
const wchar_t* ReadQuoted(const wchar_t* p, CStdString* value)
{
    // The pointer must already stand on the opening quote; ApplyAttributeList skips the blanks
    // before it.
    const wchar_t quote = *p;
    // The closing quote must be of the same kind as the opening one, so a value in double quotes
    // may contain single quotes.
    if (quote != L'"' && quote != L'\'') return nullptr;
    const wchar_t* start = ++p;
    while (*p != L'\0' && *p != quote) ++p;
    // Without a closing quote the value is left untouched and the null result makes
    // ApplyAttributeList stop.
    if (*p != quote) return nullptr;
    value->Assign(start, static_cast<int>(p - start));
    return p + 1;
}

}  // namespace

CControlUI::CControlUI() = default;

CControlUI::~CControlUI()
{
    // Handlers run while the members of this class are still alive, but the derived parts are
    // already destroyed, so they can use the control only as a plain CControlUI.
    OnDestroy(this);
    if (m_pManager != nullptr) m_pManager->ForgetControl(this);
}

CStdString CControlUI::GetName() const
{
    return m_name;
}

void CControlUI::SetName(LPCTSTR name)
{
    // The old name is copied before it is overwritten, because the manager needs it to find the
    // existing entry. A control outside the manager's tree has no entry to rename.
    const CStdString old = m_name;
    m_name = name;
    if (m_pManager != nullptr && m_pManager->IsInTree(this)) m_pManager->RenameControl(this, old);
}

LPCTSTR CControlUI::GetClass() const
{
    return L"ControlUI";
}

// The result is an untyped pointer to the CControlUI part, so the caller must cast it back to
// exactly CControlUI*; in a class with several bases another cast could give a wrong address.
LPVOID CControlUI::GetInterface(LPCTSTR name)
{
    if (wcscmp(name, L"Control") == 0) return this;
    return nullptr;
}

UINT CControlUI::GetControlFlags() const
{
    return 0;
}

// The base does nothing beyond reporting whether the control could be activated at the moment.
bool CControlUI::Activate()
{
    return IsVisible() && IsEnabled();
}

CPaintManagerUI* CControlUI::GetManager() const
{
    return m_pManager;
}

void CControlUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init)
{
    // Manager and parent are stored before Init, so DoInit and the OnInit handlers can already use
    // them. Passing false for init attaches the control without running them.
    m_pManager = manager;
    m_pParent = parent;
    if (init && m_pManager != nullptr) Init();
}

const CDpiScale& CControlUI::GetScale() const
{
    static const CDpiScale identity;
    return m_pManager != nullptr ? m_pManager->GetScale() : identity;
}

CControlUI* CControlUI::GetParent() const
{
    return m_pParent;
}

CStdString CControlUI::GetText() const
{
    return m_text;
}

void CControlUI::SetText(LPCTSTR text)
{
    if (m_text == text) return;
    m_text = text;
    Invalidate();
}

// Like the other look setters that compare first, this returns early on an unchanged value, so
// repeated calls cost no repaint.
void CControlUI::SetBkColor(DWORD color)
{
    if (m_bkColor == color) return;
    m_bkColor = color;
    Invalidate();
}

void CControlUI::SetBkColor2(DWORD color)
{
    if (m_bkColor2 == color) return;
    m_bkColor2 = color;
    Invalidate();
}

void CControlUI::SetBkColor3(DWORD color)
{
    if (m_bkColor3 == color) return;
    m_bkColor3 = color;
    Invalidate();
}

void CControlUI::SetBkImage(LPCTSTR image)
{
    if (m_bkImage == image) return;
    m_bkImage = image;
    Invalidate();
}

void CControlUI::SetBorderColor(DWORD color)
{
    if (m_borderColor == color) return;
    m_borderColor = color;
    Invalidate();
}

void CControlUI::SetFocusBorderColor(DWORD color)
{
    if (m_focusBorderColor == color) return;
    m_focusBorderColor = color;
    Invalidate();
}

void CControlUI::SetBorderSize(int size)
{
    if (m_borderSize == size) return;
    m_borderSize = size;
    Invalidate();
}

void CControlUI::SetBorderRound(SIZE round)
{
    m_borderRound = round;
    Invalidate();
}

void CControlUI::SetColorHSL(bool on)
{
    if (m_colorHSL == on) return;
    m_colorHSL = on;
    Invalidate();
}

// Colours are stored as they were set and adjusted only while painting, so switching the HSL
// option needs no recalculation of the stored values.
DWORD CControlUI::GetAdjustColor(DWORD color) const
{
    if (!m_colorHSL || m_pManager == nullptr) return color;
    return m_pManager->AdjustColor(color);
}

// Relies on m_rcPaint, which DoPaint fills in, so it belongs inside a paint pass. Without a
// manager there is no image provider and the result is false.
bool CControlUI::DrawImage(HDC hdc, LPCTSTR image, LPCTSTR modify)
{
    if (m_pManager == nullptr || image == nullptr || *image == L'\0') return false;
    return CRenderEngine::DrawImageString(hdc, m_pManager->GetImageProvider(), m_rcItem, m_rcPaint, image, modify);
}

const RECT& CControlUI::GetPos() const
{
    return m_rcItem;
}

void CControlUI::SetPos(RECT rc, bool needInvalidate)
{
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    const RECT old = m_rcItem;
    m_rcItem = rc;
    if (m_float && !m_floatPercent && m_pParent != nullptr) {
        // A floating control keeps where it was put, relative to its parent,
        // across later layouts.
        // Kept in skin units; a place its own skin values already give stays
        // as written, so that no rounding creeps in from layout to layout.
        const RECT& parent = m_pParent->GetPos();
        const CDpiScale& scale = GetScale();
        const SIZE xy = {rc.left - parent.left, rc.top - parent.top};
        const SIZE size = {rc.right - rc.left, rc.bottom - rc.top};
        if (scale.Scale(m_cXY.cx) != xy.cx) m_cXY.cx = scale.Unscale(xy.cx);
        if (scale.Scale(m_cXY.cy) != xy.cy) m_cXY.cy = scale.Unscale(xy.cy);
        if (scale.Scale(m_cxyFixed.cx) != size.cx) m_cxyFixed.cx = scale.Unscale(size.cx);
        if (scale.Scale(m_cxyFixed.cy) != size.cy) m_cxyFixed.cy = scale.Unscale(size.cy);
    }
    m_updateNeeded = false;
    if (needInvalidate && m_pManager != nullptr && !SameRect(old, rc)) {
        RECT both;
        ::UnionRect(&both, &old, &rc);
        m_pManager->Invalidate(both);
    }
    if (!m_setPos) {
        m_setPos = true;
        OnSize(this);
        m_setPos = false;
    }
}

int CControlUI::GetWidth() const
{
    return m_rcItem.right - m_rcItem.left;
}

int CControlUI::GetHeight() const
{
    return m_rcItem.bottom - m_rcItem.top;
}

int CControlUI::GetX() const
{
    return m_rcItem.left;
}

int CControlUI::GetY() const
{
    return m_rcItem.top;
}

RECT CControlUI::GetPadding() const
{
    return m_rcPadding;
}

void CControlUI::SetPadding(RECT padding)
{
    m_rcPadding = padding;
    NeedParentUpdate();
}

SIZE CControlUI::GetFixedXY() const
{
    return m_cXY;
}

void CControlUI::SetFixedXY(SIZE xy)
{
    m_cXY = xy;
    // A control in the flow shifts its siblings, so the parent must lay out again; a floating one
    // marks just itself.
    if (!m_float) NeedParentUpdate();
    else NeedUpdate();
}

TPercentInfo CControlUI::GetFloatPercent() const
{
    return m_percent;
}

// Sets the percent flag but not the floating one, so the control stays in the line until
// SetFloat(true) is called too. With both set, SetPos stops recording position and size.
void CControlUI::SetFloatPercent(TPercentInfo percent)
{
    m_percent = percent;
    m_floatPercent = true;
    NeedParentUpdate();
}

bool CControlUI::IsFloatPercent() const
{
    return m_floatPercent;
}

int CControlUI::GetFixedWidth() const
{
    return m_cxyFixed.cx;
}

// Negative widths are ignored. Zero is valid and means no fixed width, which the line layout reads
// as a request to stretch.
void CControlUI::SetFixedWidth(int cx)
{
    if (cx < 0) return;
    m_cxyFixed.cx = cx;
    if (!m_float) NeedParentUpdate();
    else NeedUpdate();
}

int CControlUI::GetFixedHeight() const
{
    return m_cxyFixed.cy;
}

void CControlUI::SetFixedHeight(int cy)
{
    if (cy < 0) return;
    m_cxyFixed.cy = cy;
    if (!m_float) NeedParentUpdate();
    else NeedUpdate();
}

int CControlUI::GetMinWidth() const
{
    return m_cxyMin.cx;
}

void CControlUI::SetMinWidth(int cx)
{
    if (cx < 0 || m_cxyMin.cx == cx) return;
    m_cxyMin.cx = cx;
    NeedParentUpdate();
}

int CControlUI::GetMaxWidth() const
{
    return m_cxyMax.cx;
}

void CControlUI::SetMaxWidth(int cx)
{
    // A negative limit is ignored, and an unchanged one doesn't trigger a new layout of the
    // parent.
    if (cx < 0 || m_cxyMax.cx == cx) return;
    m_cxyMax.cx = cx;
    NeedParentUpdate();
}

int CControlUI::GetMinHeight() const
{
    return m_cxyMin.cy;
}

void CControlUI::SetMinHeight(int cy)
{
    if (cy < 0 || m_cxyMin.cy == cy) return;
    m_cxyMin.cy = cy;
    NeedParentUpdate();
}

int CControlUI::GetMaxHeight() const
{
    return m_cxyMax.cy;
}

void CControlUI::SetMaxHeight(int cy)
{
    if (cy < 0 || m_cxyMax.cy == cy) return;
    m_cxyMax.cy = cy;
    NeedParentUpdate();
}

CStdString CControlUI::GetToolTip() const
{
    return m_toolTip;
}

void CControlUI::SetToolTip(LPCTSTR text)
{
    m_toolTip = text;
}

const CStdString& CControlUI::GetUserData() const
{
    return m_userData;
}

void CControlUI::SetUserData(LPCTSTR text)
{
    m_userData = text;
}

UINT_PTR CControlUI::GetTag() const
{
    return m_tag;
}

void CControlUI::SetTag(UINT_PTR tag)
{
    m_tag = tag;
}

// Two independent flags must both be set, so showing a control through one of them has no visible
// effect while the other is off.
bool CControlUI::IsVisible() const
{
    return m_visible && m_internVisible;
}

void CControlUI::SetVisible(bool visible)
{
    if (m_visible == visible) return;
    // Taken before the flag changes, because a control already hidden by m_internVisible doesn't
    // change on screen and needs neither repaint nor layout.
    const bool wasVisible = IsVisible();
    m_visible = visible;
    // A hidden control must not keep the keyboard focus, so the manager is told to drop it.
    if (m_focused && !visible && m_pManager != nullptr && m_pManager->GetFocus() == this) m_pManager->SetFocus(nullptr);
    // The manager is called directly here because Invalidate() returns at once for a control that
    // has just become invisible.
    if (IsVisible() != wasVisible) {
        // A control that disappears leaves its area to be repainted.
        if (m_pManager != nullptr) m_pManager->Invalidate(m_rcItem);
        NeedParentUpdate();
    }
}

// Changes the flag alone; unlike SetVisible it triggers no repaint, layout or focus change, so the
// caller has to take care of those.
void CControlUI::SetInternVisible(bool visible)
{
    m_internVisible = visible;
}

bool CControlUI::IsEnabled() const
{
    return m_enabled;
}

void CControlUI::SetEnabled(bool enabled)
{
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Invalidate();
}

bool CControlUI::IsMouseEnabled() const
{
    return m_mouseEnabled;
}

void CControlUI::SetMouseEnabled(bool enabled)
{
    m_mouseEnabled = enabled;
}

bool CControlUI::IsKeyboardEnabled() const
{
    return m_keyboardEnabled;
}

void CControlUI::SetKeyboardEnabled(bool enabled)
{
    m_keyboardEnabled = enabled;
}

bool CControlUI::IsFocused() const
{
    return m_focused;
}

void CControlUI::SetFocus()
{
    if (m_pManager != nullptr) m_pManager->SetFocus(this);
}

RECT CControlUI::GetFocusRect() const
{
    return m_rcItem;
}

bool CControlUI::IsFloat() const
{
    return m_float;
}

void CControlUI::SetFloat(bool floating)
{
    if (m_float == floating) return;
    m_float = floating;
    NeedParentUpdate();
}

bool CControlUI::IsContextMenuUsed() const
{
    return m_menuUsed;
}

void CControlUI::SetContextMenuUsed(bool used)
{
    m_menuUsed = used;
}

// The flags filter first and the callback has the last word; its return value is the result. With
// UIFIND_HITTEST the data must point to a POINT, since it is cast without a check.
CControlUI* CControlUI::FindControl(FINDCONTROLPROC proc, LPVOID data, UINT flags)
{
    if ((flags & UIFIND_VISIBLE) != 0 && !IsVisible()) return nullptr;
    if ((flags & UIFIND_ENABLED) != 0 && !IsEnabled()) return nullptr;
    if ((flags & UIFIND_HITTEST) != 0 &&
        (!m_mouseEnabled || !::PtInRect(&m_rcItem, *static_cast<const POINT*>(data)))) {
        return nullptr;
    }
    return proc(this, data);
}

void CControlUI::Invalidate()
{
    Invalidate(m_rcItem);
}

void CControlUI::Invalidate(const RECT& part)
{
    if (!IsVisible() || m_pManager == nullptr) return;
    RECT rc;
    if (!::IntersectRect(&rc, &part, &m_rcItem)) return;
    // Only what the ancestors let show needs repainting.
    for (CControlUI* parent = m_pParent; parent != nullptr; parent = parent->GetParent()) {
        if (m_float) break;
        const RECT& outer = parent->GetPos();
        if (!::IntersectRect(&rc, &rc, &outer)) return;
    }
    m_pManager->Invalidate(rc);
}

bool CControlUI::IsUpdateNeeded() const
{
    return m_updateNeeded;
}

// Marks the control for layout and wakes the manager; SetPos clears the mark again. A hidden
// control is skipped, and SetVisible asks the parent for a layout when it comes back.
void CControlUI::NeedUpdate()
{
    if (!IsVisible()) return;
    m_updateNeeded = true;
    Invalidate();
    if (m_pManager != nullptr) m_pManager->NeedUpdate();
}

// Used when a change affects the space around the control. A control without a parent has nobody
// to place it and marks itself instead.
void CControlUI::NeedParentUpdate()
{
    if (m_pParent != nullptr) {
        m_pParent->NeedUpdate();
        m_pParent->Invalidate();
    } else {
        NeedUpdate();
    }
    // Repeated here because NeedUpdate returns before reaching the manager when the control it is
    // called on is hidden.
    if (m_pManager != nullptr) m_pManager->NeedUpdate();
}

// DoInit runs first, so the OnInit handlers see a control whose class has finished its own setup.
void CControlUI::Init()
{
    DoInit();
    OnInit(this);
}

void CControlUI::DoInit() {}

void CControlUI::Event(TEventUI& event)
{
    // Handlers come first and can swallow the event: DoEvent runs only when OnEvent returns true.
    if (OnEvent(&event)) DoEvent(event);
}

// A case that returns has consumed the event, one that breaks passes it up. The parent's DoEvent
// is called rather than Event, so its OnEvent handlers don't see events passed up this way.
void CControlUI::DoEvent(TEventUI& event)
{
    switch (event.Type) {
    case UIEVENT_SETCURSOR:
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return;
    case UIEVENT_SETFOCUS:
        m_focused = true;
        Invalidate();
        return;
    case UIEVENT_KILLFOCUS:
        m_focused = false;
        Invalidate();
        return;
    case UIEVENT_TIMER:
        if (m_pManager != nullptr) m_pManager->SendNotify(this, UiNotify::kTimer, event.wParam, event.lParam);
        return;
    case UIEVENT_CONTEXTMENU:
        // Without the menu flag the request travels upwards, so a container can offer one menu for
        // the controls inside it.
        if (IsContextMenuUsed() && m_pManager != nullptr) {
            m_pManager->SendNotify(this, UiNotify::kMenu, event.wParam, event.lParam);
            return;
        }
        break;
    default:
        break;
    }
    // Whatever a control does not take, its parent may (the wheel over a
    // label scrolls the list around it, for example).
    if (m_pParent != nullptr) m_pParent->DoEvent(event);
}

void CControlUI::GetAccessInfo(int part, TAccessInfoUI& info)
{
    if (part == 0 && !m_text.IsEmpty()) info.role = ROLE_SYSTEM_STATICTEXT;
}

bool CControlUI::DoAccessAction(int part)
{
    return part == 0 && Activate();
}

void CControlUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    const CStdString key(name);
    DWORD color = 0;
    RECT rc = {};
    SIZE size = {};
    if (m_textIds.SetAttribute(name, value)) return;
    if (key == L"pos") {
        if (!ParseRect(value, &rc)) return;
        SetFixedXY({rc.left, rc.top});
        SetFixedWidth(rc.right - rc.left);
        SetFixedHeight(rc.bottom - rc.top);
    } else if (key == L"padding") {
        if (ParseRect(value, &rc)) SetPadding(rc);
    } else if (key == L"bkcolor" || key == L"bkcolor1") {
        if (ParseColorString(value, &color)) SetBkColor(color);
    } else if (key == L"bkcolor2") {
        if (ParseColorString(value, &color)) SetBkColor2(color);
    } else if (key == L"bkcolor3") {
        if (ParseColorString(value, &color)) SetBkColor3(color);
    } else if (key == L"bordercolor") {
        if (ParseColorString(value, &color)) SetBorderColor(color);
    } else if (key == L"focusbordercolor") {
        if (ParseColorString(value, &color)) SetFocusBorderColor(color);
    } else if (key == L"colorhsl") {
        SetColorHSL(ParseBool(value));
    } else if (key == L"bordersize") {
        SetBorderSize(ParseIntInRange(value, 0, kMaxSkinCoordinate));
    } else if (key == L"borderround") {
        if (ParseSize(value, &size)) SetBorderRound(size);
    } else if (key == L"bkimage") {
        SetBkImage(value);
    } else if (key == L"width") {
        SetFixedWidth(ParseSkinCoordinate(value));
    } else if (key == L"height") {
        SetFixedHeight(ParseSkinCoordinate(value));
    } else if (key == L"minwidth") {
        SetMinWidth(ParseSkinCoordinate(value));
    } else if (key == L"minheight") {
        SetMinHeight(ParseSkinCoordinate(value));
    } else if (key == L"maxwidth") {
        SetMaxWidth(ParseSkinCoordinate(value));
    } else if (key == L"maxheight") {
        SetMaxHeight(ParseSkinCoordinate(value));
    } else if (key == L"name") {
        SetName(value);
    } else if (key == L"text") {
        SetText(value);
    } else if (key == L"tooltip") {
        SetToolTip(value);
    } else if (key == L"shortcut") {
        SetShortcut(value);

    } else if (key == L"userdata") {
        SetUserData(value);
    } else if (key == L"enabled") {
        SetEnabled(ParseBool(value));
    } else if (key == L"mouse") {
        SetMouseEnabled(ParseBool(value));
    } else if (key == L"keyboard") {
        SetKeyboardEnabled(ParseBool(value));
    } else if (key == L"visible") {
        SetVisible(ParseBool(value));
    } else if (key == L"menu") {
        SetContextMenuUsed(ParseBool(value));
    } else if (ParseFocusAttribute(m_focusTraits, name, value)) {
        return;
    } else if (key == L"float") {
        const CStdString text(value);
        if (text.Find(L',') < 0) {
            SetFloat(ParseBool(value));
        } else {
            // Fractions of the parent's size, "left,top,right,bottom".
            TPercentInfo percent;
            double* edges[] = {&percent.left, &percent.top, &percent.right, &percent.bottom};
            const wchar_t* p = value;
            for (double* edge : edges) {
                *edge = ParseFraction(p, &p);
                if (*p == L',') ++p;
            }
            SetFloat(true);
            SetFloatPercent(percent);
        }
    }
}

// Reads name="value" pairs and applies them in the order written. The first malformed pair ends
// the reading, but earlier ones stay applied: in width="80" height=40 the width is set and the
// unquoted height is dropped. A null list does nothing.
CControlUI* CControlUI::ApplyAttributeList(LPCTSTR list)
{
    const wchar_t* p = list;
    while (p != nullptr && *p != L'\0') {
        while (*p == L' ' || *p == L'\t' || *p == L'\r' || *p == L'\n') ++p;
        if (*p == L'\0') break;
        const wchar_t* nameStart = p;
        while (*p != L'\0' && *p != L'=' && *p != L' ') ++p;
        CStdString name(nameStart, static_cast<int>(p - nameStart));
        while (*p == L' ') ++p;
        if (*p != L'=') break;
        ++p;
        while (*p == L' ') ++p;
        CStdString value;
        p = ReadQuoted(p, &value);
        if (p == nullptr) break;
        SetAttribute(name, value);
    }
    return this;
}

SIZE CControlUI::EstimateSize(SIZE /*available*/)
{
    return GetScale().Scale(m_cxyFixed);
}

void CControlUI::DoPaint(HDC hdc, const RECT& rcPaint)
{
    if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;
    if (m_pManager != nullptr && !m_pManager->NeedsPainting(m_rcPaint)) return;
    if (m_borderRound.cx > 0 || m_borderRound.cy > 0) {
        const SIZE round = GetScale().Scale(m_borderRound);
        CRenderClip clip(hdc, m_rcPaint);
        CRenderClip roundClip(hdc, m_rcItem, round.cx, round.cy);
        PaintBkColor(hdc);
        PaintBkImage(hdc);
        PaintStatusImage(hdc);
        PaintText(hdc);
        PaintBorder(hdc);
        return;
    }
    PaintBkColor(hdc);
    PaintBkImage(hdc);
    PaintStatusImage(hdc);
    PaintText(hdc);
    PaintBorder(hdc);
}

void CControlUI::PaintBkColor(HDC hdc)
{
    // Zero stands for no colour and leaves the background unpainted. The second and third colours
    // count only when the ones before them are set.
    if (m_bkColor == 0) return;
    if (m_bkColor2 == 0) {
        CRenderEngine::DrawColor(hdc, m_rcPaint, GetAdjustColor(m_bkColor));
        return;
    }
    if (m_bkColor3 == 0) {
        // Gradients are drawn over the whole item rectangle, not just m_rcPaint, because the
        // colour at a given row depends on the full height; a partial repaint would otherwise
        // restart the ramp.
        CRenderEngine::DrawGradient(hdc, m_rcItem, GetAdjustColor(m_bkColor), GetAdjustColor(m_bkColor2), true, 16);
        return;
    }
    // Three colours: top half from the first to the second, bottom half on to the third.
    RECT top = m_rcItem;
    // The halves share this edge, so no row is left out: top 0 and bottom 101 split at 50, giving
    // heights of 50 and 51.
    top.bottom = (m_rcItem.top + m_rcItem.bottom) / 2;
    RECT bottom = m_rcItem;
    bottom.top = top.bottom;
    CRenderEngine::DrawGradient(hdc, top, GetAdjustColor(m_bkColor), GetAdjustColor(m_bkColor2), true, 8);
    CRenderEngine::DrawGradient(hdc, bottom, GetAdjustColor(m_bkColor2), GetAdjustColor(m_bkColor3), true, 8);
}

void CControlUI::PaintBkImage(HDC hdc)
{
    if (m_bkImage.IsEmpty()) return;
    DrawImage(hdc, m_bkImage);
}

// This pass and PaintText are empty hooks that DoPaint calls between background and border, for
// derived controls to fill in.
void CControlUI::PaintStatusImage(HDC /*hdc*/) {}

void CControlUI::PaintText(HDC /*hdc*/) {}

void CControlUI::PaintBorder(HDC hdc)
{
    if (m_borderSize <= 0) return;
    DWORD color = m_borderColor;
    if (m_focused && m_focusBorderColor != 0) color = m_focusBorderColor;
    if (color == 0) return;
    color = GetAdjustColor(color);
    const CDpiScale& scale = GetScale();
    const int size = std::max(1, scale.Scale(m_borderSize));
    if (m_borderRound.cx > 0 || m_borderRound.cy > 0) {
        const SIZE round = scale.Scale(m_borderRound);
        CRenderEngine::DrawRoundRect(hdc, m_rcItem, size, round.cx, round.cy, color);
    } else {
        CRenderEngine::DrawRect(hdc, m_rcItem, size, color);
    }
}
