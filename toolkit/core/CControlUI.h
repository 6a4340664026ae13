// The base of every windowless control: geometry (position, fixed, minimum and
// maximum size, padding, floating placement), visibility and input flags,
// text and tooltip, the background / border look, the paint passes a subclass
// overrides, event handling and attribute parsing from skins. A control lives
// in a tree owned by its container and reaches its window through the paint
// manager.
#pragma once

#include <windows.h>

#include "toolkit/base/CDelegate.h"
#include "toolkit/base/CDpiScale.h"
#include "toolkit/base/CStdString.h"
#include "toolkit/base/UIDefine.h"
#include "toolkit/core/UIAccessInfo.h"
#include "toolkit/core/UIFocusTraits.h"
#include "toolkit/core/UITextIds.h"

class CPaintManagerUI;
class CControlUI;

using FINDCONTROLPROC = CControlUI*(CALLBACK*)(CControlUI* control, LPVOID data);

// A floating control placed relative to its parent: each edge as a fraction
// (0..1) of the parent's width or height.
struct TPercentInfo {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

class CControlUI {
public:
    CControlUI();
    virtual ~CControlUI();
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;

    virtual CStdString GetName() const;
    virtual void SetName(LPCTSTR name);
    virtual LPCTSTR GetClass() const;
    virtual LPVOID GetInterface(LPCTSTR name);
    virtual UINT GetControlFlags() const;
    virtual bool Activate();

    virtual CPaintManagerUI* GetManager() const;
    virtual void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true);
    virtual CControlUI* GetParent() const;

    virtual CStdString GetText() const;
    virtual void SetText(LPCTSTR text);

    // Look. Colours are ARGB; 0 means none.
    DWORD GetBkColor() const { return m_bkColor; }
    void SetBkColor(DWORD color);
    DWORD GetBkColor2() const { return m_bkColor2; }
    void SetBkColor2(DWORD color);
    DWORD GetBkColor3() const { return m_bkColor3; }
    void SetBkColor3(DWORD color);
    LPCTSTR GetBkImage() const { return m_bkImage; }
    void SetBkImage(LPCTSTR image);
    DWORD GetBorderColor() const { return m_borderColor; }
    void SetBorderColor(DWORD color);
    DWORD GetFocusBorderColor() const { return m_focusBorderColor; }
    void SetFocusBorderColor(DWORD color);
    int GetBorderSize() const { return m_borderSize; }
    void SetBorderSize(int size);
    SIZE GetBorderRound() const { return m_borderRound; }
    void SetBorderRound(SIZE round);
    bool IsColorHSL() const { return m_colorHSL; }
    void SetColorHSL(bool on);
    // The colour after the manager's hue/saturation/lightness adjustment when
    // this control asks for adjusted colours, else unchanged.
    DWORD GetAdjustColor(DWORD color) const;
    // Draws an image description over this control; false when nothing was drawn.
    bool DrawImage(HDC hdc, LPCTSTR image, LPCTSTR modify = nullptr);

    // The window's display scale (1:1 outside a window). Sizes, paddings,
    // borders and the other skin dimensions below are kept in skin units (at
    // 96 dpi) and become device pixels through it where they are used; the
    // position (GetPos) is in device pixels.
    const CDpiScale& GetScale() const;

    // Geometry, in client coordinates of the window.
    virtual const RECT& GetPos() const;
    virtual void SetPos(RECT rc, bool needInvalidate = true);
    virtual int GetWidth() const;
    virtual int GetHeight() const;
    virtual int GetX() const;
    virtual int GetY() const;
    virtual RECT GetPadding() const;
    virtual void SetPadding(RECT padding);
    virtual SIZE GetFixedXY() const;
    virtual void SetFixedXY(SIZE xy);
    virtual TPercentInfo GetFloatPercent() const;
    virtual void SetFloatPercent(TPercentInfo percent);
    virtual bool IsFloatPercent() const;
    virtual int GetFixedWidth() const;
    virtual void SetFixedWidth(int cx);
    virtual int GetFixedHeight() const;
    virtual void SetFixedHeight(int cy);
    virtual int GetMinWidth() const;
    virtual void SetMinWidth(int cx);
    virtual int GetMaxWidth() const;
    virtual void SetMaxWidth(int cx);
    virtual int GetMinHeight() const;
    virtual void SetMinHeight(int cy);
    virtual int GetMaxHeight() const;
    virtual void SetMaxHeight(int cy);

    // Entries of the program's text table named by the skin (see ITextResolverUI.h).
    const UITextIds& GetTextIds() const { return m_textIds; }
    UITextIds& GetTextIds() { return m_textIds; }

    virtual CStdString GetToolTip() const;
    virtual void SetToolTip(LPCTSTR text);
    virtual const CStdString& GetUserData() const;
    virtual void SetUserData(LPCTSTR text);
    virtual UINT_PTR GetTag() const;
    virtual void SetTag(UINT_PTR tag);

    virtual bool IsVisible() const;
    virtual void SetVisible(bool visible = true);
    // Visibility inherited from hidden ancestors; containers pass it down.
    virtual void SetInternVisible(bool visible = true);
    virtual bool IsEnabled() const;
    virtual void SetEnabled(bool enabled = true);
    virtual bool IsMouseEnabled() const;
    virtual void SetMouseEnabled(bool enabled = true);
    virtual bool IsKeyboardEnabled() const;
    virtual void SetKeyboardEnabled(bool enabled = true);
    virtual bool IsFocused() const;
    virtual void SetFocus();
    // Where the focus ring goes: the control's rectangle unless a part of it
    // (a cell cursor) has the focus.
    virtual RECT GetFocusRect() const;
    const TFocusTraits& GetFocusTraits() const { return m_focusTraits; }
    // Controls sharing a Tab group (radio buttons) are one Tab stop, entered
    // at the group's chosen member; empty for a stop of its own.
    virtual LPCTSTR GetTabGroup() const;
    virtual bool IsTabGroupChoice() const;
    virtual bool IsFloat() const;
    virtual void SetFloat(bool floating = true);
    virtual bool IsContextMenuUsed() const;
    virtual void SetContextMenuUsed(bool used);

    // The first control of this subtree the procedure accepts, after the flags
    // (UIFIND_*) have filtered it.
    virtual CControlUI* FindControl(FINDCONTROLPROC proc, LPVOID data, UINT flags);

    void Invalidate();
    // Only the part of the control within part (window coordinates).
    void Invalidate(const RECT& part);
    bool IsUpdateNeeded() const;
    void NeedUpdate();
    void NeedParentUpdate();

    // Called once the control is part of a window's attached tree.
    virtual void Init();
    virtual void DoInit();

    // Event delegates first (OnEvent may swallow the event), then DoEvent.
    virtual void Event(TEventUI& event);
    virtual void DoEvent(TEventUI& event);

    // What assistive technology is told about the control itself (part 0) or one of
    // its parts; the default presents a control with text as static text.
    virtual void GetAccessInfo(int part, TAccessInfoUI& info);
    // The default action of the control or a part: what a click does.
    virtual bool DoAccessAction(int part);
    // A name for assistive technology that the program composes (in the
    // current language); empty: the access layer finds one.
    const CStdString& GetAccessName() const { return m_accessName; }
    // The key that reaches the control from anywhere in its window (the
    // skin's "shortcut", such as "F10"), for assistive technology; empty: none.
    const CStdString& GetShortcut() const { return m_shortcut; }
    void SetShortcut(LPCTSTR keys) { m_shortcut = keys; }
    void SetAccessName(LPCTSTR name) { m_accessName = name != nullptr ? name : L""; }

    virtual void SetAttribute(LPCTSTR name, LPCTSTR value);
    // A list of name="value" pairs as skins write them in "Default" elements.
    CControlUI* ApplyAttributeList(LPCTSTR list);

    virtual SIZE EstimateSize(SIZE available);

    // Paints the control where it meets the paint rectangle, in the order
    // background colour, background image, status image, text, border.
    virtual void DoPaint(HDC hdc, const RECT& rcPaint);
    virtual void PaintBkColor(HDC hdc);
    virtual void PaintBkImage(HDC hdc);
    virtual void PaintStatusImage(HDC hdc);
    virtual void PaintText(HDC hdc);
    virtual void PaintBorder(HDC hdc);

    CEventSource OnInit;
    CEventSource OnDestroy;
    CEventSource OnSize;
    CEventSource OnEvent;
    CEventSource OnNotify;

protected:
    CPaintManagerUI* m_pManager = nullptr;
    CControlUI* m_pParent = nullptr;
    CStdString m_name;
    bool m_updateNeeded = true;
    bool m_menuUsed = false;
    RECT m_rcItem = {0, 0, 0, 0};
    // The part of m_rcItem inside the current paint rectangle (valid while painting).
    RECT m_rcPaint = {0, 0, 0, 0};
    RECT m_rcPadding = {0, 0, 0, 0};
    SIZE m_cXY = {0, 0};
    SIZE m_cxyFixed = {0, 0};
    SIZE m_cxyMin = {0, 0};
    SIZE m_cxyMax = {9999, 9999};
    bool m_visible = true;
    bool m_internVisible = true;
    bool m_enabled = true;
    bool m_mouseEnabled = true;
    bool m_keyboardEnabled = true;
    bool m_focused = false;
    TFocusTraits m_focusTraits;
    bool m_float = false;
    bool m_floatPercent = false;
    TPercentInfo m_percent;
    bool m_setPos = false;  // guards against re-entering SetPos from OnSize

    CStdString m_text;
    CStdString m_toolTip;
    CStdString m_shortcut;
    CStdString m_userData;
    CStdString m_accessName;
    UITextIds m_textIds;
    UINT_PTR m_tag = 0;

    DWORD m_bkColor = 0;
    DWORD m_bkColor2 = 0;
    DWORD m_bkColor3 = 0;
    CStdString m_bkImage;
    DWORD m_borderColor = 0;
    DWORD m_focusBorderColor = 0;
    bool m_colorHSL = false;
    int m_borderSize = 0;
    SIZE m_borderRound = {0, 0};
};
