// A window's accessibility: answers WM_GETOBJECT for its client area with an
// object whose children are the window's controls in tree order (containers
// that carry a name appear as groupings, the others pass their children up),
// gives every object a child id unique within the window and stable for its
// life, and announces what changes through NotifyWinEvent: focus, names,
// values, states, children shown and hidden, popup menus starting and ending.
// Changes are found by comparing what objects a client has met against what
// they were, whenever the window paints or a control notifies; values the
// controls mark as live (meters) are never announced. Default actions run
// later from the window's own message queue, never inside a client's call.
// Objects outlive nothing: when a control or the window goes, its objects are
// disconnected.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/core/UIAccessInfo.h"

class CAccessibleUI;
class CControlUI;

struct TAccessDescriptionUI {
    LONG role = 0;
    CStdString name;
    CStdString value;
    CStdString description;
    CStdString defaultAction;
    CStdString shortcut;
    DWORD states = 0;
    bool liveValue = false;
    RECT location = {0, 0, 0, 0};  // client coordinates
};

class CAccessServerUI : public IWindowServiceUI, public IMessageFilterUI, public INotifyUI {
public:
    // Every window made from now on is served.
    static void Install();

    explicit CAccessServerUI(CPaintManagerUI& manager);
    ~CAccessServerUI() override;
    CAccessServerUI(const CAccessServerUI&) = delete;
    CAccessServerUI& operator=(const CAccessServerUI&) = delete;

    // What the objects ask.
    HWND GetWindow() const;
    // The window or one of its child windows has the keyboard focus.
    bool HasKeyboardFocus() const;
    bool IsConnected(const CAccessibleUI& object) const;
    CAccessibleUI* Client() const { return m_client; }
    CAccessibleUI* FindById(LONG id) const;
    TAccessDescriptionUI Describe(const CAccessibleUI& object) const;
    std::vector<CAccessibleUI*> Children(CAccessibleUI& object);
    // The presented object above; nullptr for the client area.
    CAccessibleUI* Parent(const CAccessibleUI& object);
    // The deepest visible object under a client point, searching from object down; nullptr outside it.
    CAccessibleUI* HitTest(CAccessibleUI& object, POINT pt);
    CAccessibleUI* Focused();
    void RequestDefaultAction(const CAccessibleUI& object);
    void RequestFocus(const CAccessibleUI& object);

    LRESULT MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void Notify(TNotifyUI& msg) override;

private:
    struct TSnapshot {
        CStdString name;
        CStdString value;
        DWORD states = 0;
        std::vector<LONG> children;
    };

    CAccessibleUI* ObjectFor(CControlUI* control);
    CAccessibleUI* PartObject(CAccessibleUI* within, int part);
    // The nearest control at or above that is presented; nullptr when none is.
    CControlUI* PresentedAncestor(CControlUI* control) const;
    void CollectChildren(CControlUI* container, std::vector<CAccessibleUI*>& out);
    CAccessibleUI* Register(CControlUI* control, int part, CAccessibleUI* parentPart);
    void Forget(CControlUI* control);
    bool OnControlDestroyed(void* control);
    DWORD ControlStates(CControlUI* control) const;
    CStdString ResolveName(CControlUI* control, const TAccessInfoUI& info) const;

    void Raise(DWORD event, LONG id) const;
    void RaiseFocus(CControlUI* control);
    TSnapshot Take(CAccessibleUI& object);
    void PostSweep();
    void Sweep();
    void NoteMenuShown(bool shown);

    CPaintManagerUI& m_manager;
    CAccessibleUI* m_client = nullptr;
    LONG m_nextId = 1;
    std::map<CControlUI*, CAccessibleUI*> m_controls;
    std::map<std::pair<CControlUI*, int>, CAccessibleUI*> m_parts;
    std::map<LONG, CAccessibleUI*> m_ids;
    std::map<LONG, TSnapshot> m_snapshots;
    // Changes are looked for only once a client has asked for the window.
    bool m_clientSeen = false;
    bool m_sweepPosted = false;
    bool m_sweeping = false;
    bool m_menuAnnounced = false;
};
