// One paint manager per native window: it owns the control tree attached to the
// window, paints it double-buffered, routes mouse and keyboard input to
// controls, keeps per-control timers, delivers notifications to notifiers and
// holds what the skin declares for the window (fonts, default attributes,
// caption and size box, round corners, size limits, colours). The resource
// location (instance, resource folder, resource zip) is process-wide.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/render/CBackBuffer.h"
#include "toolkit/render/CGdiObject.h"
#include "toolkit/base/CDpiScale.h"
#include "toolkit/base/CStdString.h"
#include "toolkit/core/IMessageFilterUI.h"
#include "toolkit/core/INotifyUI.h"
#include "toolkit/core/UIAccessInfo.h"
#include "toolkit/base/UIDefine.h"

class CControlUI;
class CFocusNavigator;
class CImageCache;
class CScaledImages;
class ITextResolverUI;
class IImageProvider;
struct TImageData;

struct TFontInfo {
    CGdiObject<HFONT> font;
    CStdString faceName;
    int size = 0;  // in skin units; the font is made at the window's scale
    bool bold = false;
    bool underline = false;
    bool italic = false;
    TEXTMETRICW metrics = {};
};

class CPaintManagerUI {
public:
    CPaintManagerUI();
    ~CPaintManagerUI();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

    void Init(HWND hwnd);
    HWND GetPaintWindow() const;
    POINT GetMousePos() const;
    SIZE GetClientSize() const;

    // Process-wide resource location.
    static HINSTANCE GetInstance();
    static void SetInstance(HINSTANCE instance);
    // The executable's folder with a trailing backslash.
    static CStdString GetInstancePath();
    static CStdString GetResourcePath();
    static void SetResourcePath(LPCTSTR path);
    static CStdString GetResourceZip();
    static bool IsCachedResourceZip();
    // Skin files are read from this archive (relative to the resource path)
    // until another is set or the name is empty. False when it cannot be read
    // as a zip archive; no archive is in use then.
    static bool SetResourceZip(LPCTSTR zipName, bool cached = false);

    // The window's display scale: every skin dimension (all sizes below, the
    // controls' geometry, fonts, images) is multiplied by it once, where it
    // becomes device pixels. Read from the window at Init.
    const CDpiScale& GetScale() const;
    // A new dpi for the window (a move to another monitor, a changed
    // setting): fonts and images are made again at the new scale and the
    // tree is laid out again; the tree, its state and the timers stay.
    void SetDpi(int dpi);

    // Process-wide, like the resource location: the program's text table.
    // Every control joining a window's tree takes its text and tooltip ids
    // from it; ReapplyTexts sets them again in every window (a language
    // switch). Null: controls keep the texts of their skins.
    static void SetTextResolver(const ITextResolverUI* resolver);
    static const ITextResolverUI* GetTextResolver();
    static void ReapplyTexts();

    // Window properties from the skin, set in skin units and answered in
    // device pixels at the window's scale.
    // Window sizes are limited to what the system's screens can show; a
    // window that would not fit its monitor's work area at its dpi gets a
    // smaller scale, so that all of it shows.
    SIZE GetInitSize() const;
    void SetInitSize(int cx, int cy);
    RECT GetSizeBox() const;
    void SetSizeBox(const RECT& box);
    RECT GetCaptionRect() const;
    void SetCaptionRect(const RECT& caption);
    SIZE GetRoundCorner() const;
    void SetRoundCorner(int cx, int cy);
    SIZE GetMinInfo() const;
    void SetMinInfo(int cx, int cy);
    SIZE GetMaxInfo() const;
    void SetMaxInfo(int cx, int cy);
    DWORD GetDefaultFontColor() const;
    void SetDefaultFontColor(DWORD color);
    DWORD GetDefaultDisabledColor() const;
    void SetDefaultDisabledColor(DWORD color);

    // Hue 0..360 (180 = unchanged), saturation and lightness 0..200 (100 = unchanged).
    void SetHSL(bool use, short hue, short saturation, short lightness);
    bool IsUseHSL() const;
    void GetHSL(short* hue, short* saturation, short* lightness) const;
    DWORD AdjustColor(DWORD argb) const;

    // Font sizes are in pixels, limited to kMaxFontSize; 0 or less keeps the
    // system font's size.
    static constexpr int kMaxFontSize = 200;
    // The skin's font list, in the order of its "Font" elements.
    int AddFont(LPCTSTR faceName, int size, bool bold, bool underline, bool italic);
    bool SetDefaultFont(int index);
    int GetFontCount() const;
    // The font at index, or the default font for an index outside the list.
    HFONT GetFont(int index) const;
    const TFontInfo* GetFontInfo(int index) const;
    HFONT GetDefaultFont() const;
    const TFontInfo* GetDefaultFontInfo() const;
    void RemoveAllFonts();

    // Images of the skin, decoded once per manager, at the window's scale.
    const TImageData* GetImage(LPCTSTR file, LPCTSTR resType = nullptr, DWORD mask = 0);
    IImageProvider* GetImageProvider();
    void RemoveAllImages();

    // Attribute lists the builder applies to each new control of an element name.
    void AddDefaultAttributeList(LPCTSTR elementName, LPCTSTR attributes);
    LPCTSTR GetDefaultAttributeList(LPCTSTR elementName) const;
    void RemoveAllDefaultAttributeLists();

    // What a top-level skin brings: fonts, default attribute lists, images
    // and the window's attributes. A new skin is built into a fresh state
    // swapped in, and the previous state is swapped back when the skin fails,
    // so the tree that stays keeps all of its own.
    struct TSkinState {
        TSkinState();
        ~TSkinState();
        TSkinState(TSkinState&&) noexcept;
        TSkinState& operator=(TSkinState&&) noexcept;

        std::vector<std::unique_ptr<TFontInfo>> fonts;
        int defaultFontIndex = -1;
        std::map<std::wstring, std::wstring> defaultAttributes;
        std::unique_ptr<CImageCache> images;
        std::unique_ptr<CScaledImages> scaledImages;  // of images
        CDpiScale scale;  // a window's size can change its scale
        SIZE initSize = {0, 0};
        RECT sizeBox = {0, 0, 0, 0};
        RECT caption = {0, 0, 0, 0};
        SIZE roundCorner = {0, 0};
        SIZE minInfo = {0, 0};
        SIZE maxInfo = {0, 0};
        DWORD defaultFontColor = 0;
        DWORD defaultDisabledColor = 0;
        bool debugOutline = false;
    };
    // No fonts, defaults or images; the window attributes as they are now.
    TSkinState NewSkinState() const;
    void SwapSkinState(TSkinState& state);

    // Replaces the whole control tree; the old one is destroyed (after the
    // event being handled, if any). "windowinit" follows the first layout.
    bool AttachDialog(CControlUI* root);
    CControlUI* GetRoot() const;
    // Registers the names of a subtree that joined the attached tree.
    bool InitControls(CControlUI* control, CControlUI* parent = nullptr);
    // Called by containers for a child that left the tree: forgets every
    // reference to the subtree and destroys it, after the current event when
    // one is being handled.
    void ReleaseControl(std::unique_ptr<CControlUI> control);
    // Forgets references to a subtree that left the tree but is not destroyed.
    void ForgetControl(CControlUI* control);
    // Destroys what ReleaseControl held back.
    void ReapObjects();
    bool IsInTree(const CControlUI* control) const;
    // Keeps the name map current when an attached control is renamed.
    void RenameControl(CControlUI* control, LPCTSTR oldName);

    CControlUI* FindControl(POINT pt) const;
    CControlUI* FindControl(LPCTSTR name) const;
    CControlUI* FindSubControlByPoint(CControlUI* parent, POINT pt) const;
    CControlUI* FindSubControlByName(CControlUI* parent, LPCTSTR name) const;

    CControlUI* GetFocus() const;
    void SetFocus(CControlUI* control);
    // Keyboard navigation, the focus ring and focus observers (CFocusNavigator.h).
    CFocusNavigator& GetFocusNavigator() const;
    // Called by containers before a child leaves: a focus inside it moves on.
    void ControlLeaving(CControlUI* control);
    // The control under the pointer and the one holding the mouse after a press.
    CControlUI* GetHoverControl() const;
    CControlUI* GetCapturedControl() const;

    bool SetTimer(CControlUI* control, UINT timerId, UINT elapse);
    bool KillTimer(CControlUI* control, UINT timerId);
    void KillTimer(CControlUI* control);
    void RemoveAllTimers();
    // Whether a WM_TIMER id belongs to a control timer of this manager.
    bool IsControlTimer(WPARAM nativeId) const;

    bool AddNotifier(INotifyUI* notifier);
    bool RemoveNotifier(INotifyUI* notifier);
    // Synchronous: the sender's OnNotify delegates, then every notifier.
    void SendNotify(TNotifyUI& msg);
    void SendNotify(CControlUI* control, LPCTSTR type, WPARAM wParam = 0, LPARAM lParam = 0);

    bool AddPreMessageFilter(IMessageFilterUI* filter);
    bool RemovePreMessageFilter(IMessageFilterUI* filter);
    bool AddMessageFilter(IMessageFilterUI* filter);
    bool RemoveMessageFilter(IMessageFilterUI* filter);

    void Invalidate();
    void Invalidate(const RECT& rc);
    // While one lives, the areas invalidated are gathered and reach the window
    // as one region when the outermost ends: one request to the system for a
    // round of updates (the meters of a tick) instead of one per control.
    class CInvalidationBatch {
    public:
        explicit CInvalidationBatch(CPaintManagerUI& manager);
        ~CInvalidationBatch();
        CInvalidationBatch(const CInvalidationBatch&) = delete;
        CInvalidationBatch& operator=(const CInvalidationBatch&) = delete;

    private:
        CPaintManagerUI& m_manager;
    };
    void NeedUpdate();
    bool IsUpdateNeeded() const;
    // Lays the tree out now if something asked for it; sends "windowinit"
    // after the first layout of an attached tree.
    void UpdateLayout();
    // Paints the whole tree into a device context of the client's size.
    void PaintTo(HDC hdc);
    // While the window paints: whether rc touches the invalid area (a control
    // that does not has nothing to draw). Always true otherwise.
    bool NeedsPainting(const RECT& rc) const;
    // Outlines every control's rectangle while painting (for skin editing).
    void SetDebugOutline(bool on);

    // Number of WM_PAINT passes and the last area painted (its bounding box
    // and the pieces drawn), for tests and diagnostics.
    int GetPaintCount() const;
    RECT GetLastPaintRect() const;
    const std::vector<RECT>& GetLastPaintRects() const;
    int GetLayoutCount() const;
    // The native tooltip window, once a tooltip has been shown.
    HWND GetToolTipWindow() const;

    // The window's messages; true when handled, with the result in result.
    bool MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool PreMessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Every window initialised from now on gets the service the factory makes
    // (accessibility), kept until the manager goes.
    static void SetWindowServiceFactory(WindowServiceFactory factory);

    // The program's message loop; keyboard messages pass the pre-message
    // filters of the target window and its ancestors first.
    static void MessageLoop();
    static bool TranslateMessage(const MSG* msg);

private:
    struct TTimerInfo {
        CControlUI* control;
        UINT localId;
        UINT_PTR nativeId;
    };

    // Holds disposal of removed controls back until the outermost scope ends.
    class CDispatchScope {
    public:
        explicit CDispatchScope(CPaintManagerUI* manager);
        ~CDispatchScope();
        CDispatchScope(const CDispatchScope&) = delete;
        CDispatchScope& operator=(const CDispatchScope&) = delete;

    private:
        CPaintManagerUI* m_manager;
    };

    void DispatchEvent(CControlUI* control, TEventUI& event);
    // Offers a message to each filter of the list; true when one handled it.
    static bool RunFilters(const std::vector<IMessageFilterUI*>& filters, UINT msg, WPARAM wParam, LPARAM lParam,
                           LRESULT& result);
    void PostLayout();
    void UpdateHover(POINT pt);
    TEventUI MakeEvent(int type, POINT pt, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void OnPaint();
    void CollectPaintRects(const RECT& bounds, int kind);
    void OnMouseMove(POINT pt, WPARAM keys);
    void OnMouseLeaveWindow();
    void OnButtonDown(int type, POINT pt, WPARAM keys);
    void OnButtonUp(POINT pt, WPARAM keys);
    void OnMouseWheel(POINT screenPt, WPARAM wParam);
    void OnMouseHover(POINT pt);
    bool OnSetCursor(LPARAM lParam);
    bool OnKey(int type, WPARAM wParam, LPARAM lParam);
    void OnTimer(WPARAM nativeId);
    void TrackMouse();
    void UpdateToolTip(CControlUI* control, POINT pt);
    void HideToolTip();
    void RegisterNames(CControlUI* control);
    void UnregisterNames(CControlUI* control);
    // The scale for a dpi, shrunk where the window's size would not fit.
    CDpiScale FitScale(int dpi) const;
    void ApplyScale(const CDpiScale& scale);
    // (Re)makes a font at the window's scale from its skin description.
    bool MakeFont(TFontInfo* info) const;
    void MakeSystemFont();

    HWND m_hwnd = nullptr;
    CControlUI* m_root = nullptr;
    std::unique_ptr<CControlUI> m_ownedRoot;
    CControlUI* m_focus = nullptr;
    std::unique_ptr<CFocusNavigator> m_navigator;
    CControlUI* m_hover = nullptr;
    CControlUI* m_captured = nullptr;
    POINT m_lastMousePos = {-1, -1};
    bool m_mouseTracking = false;
    bool m_firstLayout = true;
    bool m_updateNeeded = false;
    bool m_layoutPosted = false;
    bool m_debugOutline = false;
    bool m_destroying = false;
    int m_dispatchDepth = 0;

    std::vector<std::unique_ptr<CControlUI>> m_pendingDisposal;
    std::map<std::wstring, CControlUI*> m_names;
    std::vector<TTimerInfo> m_timers;
    UINT_PTR m_nextTimerId = 0x4000;
    std::vector<INotifyUI*> m_notifiers;
    std::vector<IMessageFilterUI*> m_preMessageFilters;
    std::vector<IMessageFilterUI*> m_messageFilters;

    std::vector<std::unique_ptr<TFontInfo>> m_fonts;
    int m_defaultFontIndex = -1;
    TFontInfo m_systemFont;
    // The message font as the system gives it, at the system's dpi.
    LOGFONTW m_systemLogFont = {};
    int m_systemDpi = CDpiScale::kBaseDpi;
    CDpiScale m_scale;
    std::unique_ptr<CImageCache> m_images;
    std::unique_ptr<CScaledImages> m_scaledImages;  // m_images at the window's scale
    std::map<std::wstring, std::wstring> m_defaultAttributes;

    SIZE m_initSize = {0, 0};
    RECT m_sizeBox = {0, 0, 0, 0};
    RECT m_caption = {0, 0, 0, 0};
    SIZE m_roundCorner = {0, 0};
    SIZE m_minInfo = {0, 0};
    SIZE m_maxInfo = {0, 0};
    DWORD m_defaultFontColor = 0xFF000000;
    DWORD m_defaultDisabledColor = 0xFFA7A6AA;
    bool m_useHSL = false;
    short m_hue = 180;
    short m_saturation = 100;
    short m_lightness = 100;

    // Back buffer of the client area.
    CBackBuffer m_backBuffer;

    struct TWindowDestroyer {
        void operator()(HWND hwnd) const
        {
            if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
        }
    };
    std::unique_ptr<HWND__, TWindowDestroyer> m_toolTip;
    CControlUI* m_toolTipControl = nullptr;
    CStdString m_toolTipText;

    // Areas invalidated during a batch, and the batches open.
    CGdiObject<HRGN> m_batchRegion;
    CGdiObject<HRGN> m_batchPiece;
    int m_batchDepth = 0;
    bool m_batchEmpty = true;

    // The invalid region of the pass being painted, and its pieces.
    bool m_painting = false;
    CGdiObject<HRGN> m_updateRegion;
    std::vector<BYTE> m_regionData;
    std::vector<RECT> m_paintRects;

    int m_paintCount = 0;
    int m_layoutCount = 0;
    RECT m_lastPaint = {0, 0, 0, 0};

    std::unique_ptr<IWindowServiceUI> m_windowService;
};
