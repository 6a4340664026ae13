// The window's accessibility; see CAccessServerUI.h.
#include "toolkit/access/CAccessServerUI.h"

#include <algorithm>

#include "toolkit/access/CAccessibleUI.h"
#include "toolkit/core/CControlUI.h"
#include "toolkit/core/IContainerUI.h"
#include "toolkit/core/ITextResolverUI.h"

namespace {

// Registered messages get an id that belongs to their string, so they cannot collide with the
// window's own WM_USER or WM_APP numbers. The static holds the id after the first call. This one
// carries no parameters; the action and focus messages carry an object id in wParam.
UINT SweepMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"VQT7Toolkit.AccessSweep");
    return message;
}

UINT ActionMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"VQT7Toolkit.AccessAction");
    return message;
}

UINT FocusMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"VQT7Toolkit.AccessFocus");
    return message;
}

std::unique_ptr<IWindowServiceUI> MakeServer(CPaintManagerUI& manager)
{
    return std::make_unique<CAccessServerUI>(manager);
}

// Captions carry padding spaces for their layout; names do not.
CStdString Trimmed(const CStdString& text)
{
    const wchar_t* p = text.GetData();
    int begin = 0;
    int end = text.GetLength();
    while (begin < end && ::iswspace(p[begin])) ++begin;
    while (end > begin && ::iswspace(p[end - 1])) --end;
    // "  Save  " has length 8: begin stops at 2, end at 6, and the four letters are copied. Text
    // made of spaces alone ends with begin equal to end and gives an empty string, which
    // ResolveName takes as no name.
    return CStdString(p + begin, end - begin);
}

IContainerUI* ContainerOf(CControlUI* control)
{
    // GetInterface hands back an untyped pointer, so the cast holds only if the control answers
    // with its IContainerUI base. CollectChildren takes null to mean that the control has no
    // children.
    return static_cast<IContainerUI*>(control->GetInterface(L"IContainer"));
}

// The text of a control's text id in the current language; empty without one.
CStdString TextOf(const CControlUI& control, UITextRole role)
{
    CStdString text;
    const ITextResolverUI* texts = CPaintManagerUI::GetTextResolver();
    // The result is dropped because callers look only at whether the text is empty.
    if (texts != nullptr) (void)texts->ResolveText(control.GetTextIds().Get(role), text);
    return text;
}

// What changes of the focused state are not: they are announced as focus.
constexpr DWORD kAnnouncedStates = ~static_cast<DWORD>(STATE_SYSTEM_FOCUSED);

}  // namespace

void CAccessServerUI::Install()
{
    CPaintManagerUI::SetWindowServiceFactory(MakeServer);
}

CAccessServerUI::CAccessServerUI(CPaintManagerUI& manager) : m_manager(manager)
{
    // The client object is made here and not through Register, so it is absent from m_ids. Its id
    // is CHILDID_SELF, which is 0, and m_nextId starts at 1, so the two cannot meet.
    m_client = new CAccessibleUI(this, nullptr, 0, nullptr, CHILDID_SELF);
    m_manager.AddMessageFilter(this);
    m_manager.AddNotifier(this);
}

CAccessServerUI::~CAccessServerUI()
{
    // Ends a popup menu that was announced as started, so that listeners see the pair closed even
    // when the window goes without WM_SHOWWINDOW or WM_DESTROY reaching this filter.
    NoteMenuShown(false);
    m_manager.RemoveMessageFilter(this);
    m_manager.RemoveNotifier(this);
    // Controls may outlive the server; a delegate left behind would call into freed memory.
    for (auto& [control, object] : m_controls) control->OnDestroy -= MakeDelegate(this, &CAccessServerUI::OnControlDestroyed);
    std::vector<CAccessibleUI*> all;
    all.push_back(m_client);
    // m_ids holds the objects of controls and of parts alike, so with the client object this list
    // is complete. The maps are emptied before anything is released.
    for (auto& [id, object] : m_ids) all.push_back(object);
    m_controls.clear();
    m_parts.clear();
    m_ids.clear();
    for (CAccessibleUI* object : all) {
        // A client may still hold references, in which case Release does not delete the object.
        // Cutting its link to the server first keeps it from using a dead server.
        object->Disconnect();
        // Clients lose their proxies; what they still hold answers "disconnected".
        ::CoDisconnectObject(static_cast<IAccessible*>(object), 0);
        object->Release();
    }
}

HWND CAccessServerUI::GetWindow() const
{
    return m_manager.GetPaintWindow();
}

bool CAccessServerUI::HasKeyboardFocus() const
{
    // A control's native window (an edit box's) holds it for the control.
    const HWND focus = ::GetFocus();
    // GetFocus sees the focus of the calling thread alone, so this is false while a window of
    // another thread has the keyboard.
    return focus != nullptr && (focus == GetWindow() || ::IsChild(GetWindow(), focus));
}

bool CAccessServerUI::IsConnected(const CAccessibleUI& object) const
{
    const HWND hwnd = GetWindow();
    if (hwnd == nullptr || !::IsWindow(hwnd)) return false;
    if (object.IsClient()) return true;
    // A control taken out of the tree but not destroyed counts as disconnected too; Sweep later
    // drops its objects.
    return object.GetControl() != nullptr && m_manager.IsInTree(object.GetControl());
}

// Finds an object by the id used in events and posted messages. An id whose object is gone or
// disconnected gives nullptr, so a request that arrives late is simply ignored.
CAccessibleUI* CAccessServerUI::FindById(LONG id) const
{
    if (id == CHILDID_SELF) return m_client;
    auto found = m_ids.find(id);
    if (found == m_ids.end() || !IsConnected(*found->second)) return nullptr;
    return found->second;
}

CAccessibleUI* CAccessServerUI::Register(CControlUI* control, int part, CAccessibleUI* parentPart)
{
    // Ids count upwards and the id of a forgotten object is not handed out again, so a client's
    // old id cannot come to mean another control.
    auto* object = new CAccessibleUI(this, control, part, parentPart, m_nextId++);
    m_ids.emplace(object->GetId(), object);
    if (part == 0) {
        m_controls.emplace(control, object);
        // One subscription per control is enough: Forget drops the objects of its parts along with
        // its own.
        control->OnDestroy += MakeDelegate(this, &CAccessServerUI::OnControlDestroyed);
    } else {
        m_parts.emplace(std::make_pair(control, part), object);
    }
    // What the client is told first is what later changes are measured against.
    if (m_clientSeen) m_snapshots[object->GetId()] = Take(*object);
    return object;
}

CAccessibleUI* CAccessServerUI::ObjectFor(CControlUI* control)
{
    // A null control stands for the client area, so the result of PresentedAncestor can be passed
    // in unchecked where the client is the right fallback, as in Parent.
    if (control == nullptr) return m_client;
    auto found = m_controls.find(control);
    if (found != m_controls.end()) return found->second;
    return Register(control, 0, nullptr);
}

CAccessibleUI* CAccessServerUI::PartObject(CAccessibleUI* within, int part)
{
    CControlUI* control = within->GetControl();
    auto found = m_parts.find(std::make_pair(control, part));
    if (found != m_parts.end()) return found->second;
    // Parts are keyed by control and number alone, so a number must mean one part throughout a
    // control, however deeply parts nest. A part directly under its control stores no parent part;
    // Parent then answers with the control's object.
    return Register(control, part, within->GetPart() == 0 ? nullptr : within);
}

// Drops the objects of one control, its own and those of its parts. They leave every map before
// they are disconnected and released, so no lookup can return a released pointer. The order of
// release among parts does not matter, since a nested part holds a reference to the part above it.
void CAccessServerUI::Forget(CControlUI* control)
{
    std::vector<CAccessibleUI*> gone;
    auto found = m_controls.find(control);
    if (found != m_controls.end()) {
        gone.push_back(found->second);
        m_controls.erase(found);
        control->OnDestroy -= MakeDelegate(this, &CAccessServerUI::OnControlDestroyed);
    }
    for (auto it = m_parts.begin(); it != m_parts.end();) {
        if (it->first.first != control) {
            ++it;
            continue;
        }
        gone.push_back(it->second);
        it = m_parts.erase(it);
    }
    for (CAccessibleUI* object : gone) {
        m_ids.erase(object->GetId());
        m_snapshots.erase(object->GetId());
        object->Disconnect();
        ::CoDisconnectObject(static_cast<IAccessible*>(object), 0);
        object->Release();
    }
}

bool CAccessServerUI::OnControlDestroyed(void* control)
{
    Forget(static_cast<CControlUI*>(control));
    return true;
}

// Role 0 marks a control that is not presented. The search starts at the control itself, and a
// null control gives nullptr.
CControlUI* CAccessServerUI::PresentedAncestor(CControlUI* control) const
{
    for (CControlUI* c = control; c != nullptr; c = c->GetParent()) {
        TAccessInfoUI info;
        c->GetAccessInfo(0, info);
        if (info.role != 0) return c;
    }
    return nullptr;
}

void CAccessServerUI::CollectChildren(CControlUI* container, std::vector<CAccessibleUI*>& out)
{
    IContainerUI* items = ContainerOf(container);
    if (items == nullptr) return;
    for (int i = 0; i < items->GetCount(); ++i) {
        CControlUI* child = items->GetItemAt(i);
        if (child == nullptr) continue;
        TAccessInfoUI info;
        child->GetAccessInfo(0, info);
        if (info.role != 0) out.push_back(ObjectFor(child));
        else CollectChildren(child, out);
    }
}

std::vector<CAccessibleUI*> CAccessServerUI::Children(CAccessibleUI& object)
{
    std::vector<CAccessibleUI*> out;
    if (object.IsClient()) {
        CControlUI* root = m_manager.GetRoot();
        if (root == nullptr) return out;
        TAccessInfoUI info;
        root->GetAccessInfo(0, info);
        if (info.role != 0) out.push_back(ObjectFor(root));
        else CollectChildren(root, out);
        return out;
    }
    // The object must be connected; a disconnected one has no control, and it is used here
    // unchecked.
    CControlUI* control = object.GetControl();
    TAccessInfoUI info;
    control->GetAccessInfo(object.GetPart(), info);
    for (int part : info.parts) {
        // Number 0 is the control itself and cannot be its own child.
        if (part > 0) out.push_back(PartObject(&object, part));
    }
    // Child controls hang from the control's object, after its parts. A part has nothing below it
    // but further parts.
    if (object.GetPart() == 0) CollectChildren(control, out);
    return out;
}

CAccessibleUI* CAccessServerUI::Parent(const CAccessibleUI& object)
{
    if (object.IsClient()) return nullptr;
    if (object.GetPart() != 0) {
        if (object.GetParentPart() != nullptr) return object.GetParentPart();
        return ObjectFor(object.GetControl());
    }
    // Skips unpresented containers upwards just as CollectChildren passes through them downwards,
    // so Parent and Children agree. With nothing presented above, the parent is the client object.
    CControlUI* above = PresentedAncestor(object.GetControl()->GetParent());
    return ObjectFor(above);
}

DWORD CAccessServerUI::ControlStates(CControlUI* control) const
{
    DWORD states = 0;
    const HWND hwnd = GetWindow();
    if (!control->IsVisible() || !::IsWindowVisible(hwnd)) states |= STATE_SYSTEM_INVISIBLE;
    RECT shown = control->GetPos();
    for (CControlUI* c = control; c != nullptr; c = c->GetParent()) {
        // A disabled ancestor makes the control unavailable as well, so the walk goes up to the
        // root.
        if (!c->IsEnabled()) states |= STATE_SYSTEM_UNAVAILABLE;
        // Cuts the rectangle down to what each ancestor leaves visible; floating ancestors do not
        // clip. An item at y 200 to 220 in a list that spans 0 to 100 leaves an empty rectangle,
        // which stays empty in later steps and ends as offscreen.
        if (c != control && !c->IsFloat()) ::IntersectRect(&shown, &shown, &c->GetPos());
    }
    RECT client = {};
    ::GetClientRect(hwnd, &client);
    if ((states & STATE_SYSTEM_INVISIBLE) == 0 && !::IntersectRect(&shown, &shown, &client)) {
        states |= STATE_SYSTEM_OFFSCREEN;
    }
    if ((control->GetControlFlags() & UIFLAG_TABSTOP) != 0 && control->IsKeyboardEnabled()) {
        states |= STATE_SYSTEM_FOCUSABLE;
    }
    // The manager can keep a focused control while the window lacks the keyboard, so both must
    // hold.
    if (m_manager.GetFocus() == control && HasKeyboardFocus()) states |= STATE_SYSTEM_FOCUSED;
    return states;
}

// Takes the first source that gives text: the explicit name, the text id, the name from the
// control's access info, its caption if the info allows it, and last the tooltip. Each is trimmed
// before the test, so an explicit name of spaces alone does not block the sources after it.
CStdString CAccessServerUI::ResolveName(CControlUI* control, const TAccessInfoUI& info) const
{
    CStdString name = Trimmed(control->GetAccessName());
    if (name.IsEmpty()) name = Trimmed(TextOf(*control, UITextRole::Name));
    if (name.IsEmpty()) name = Trimmed(info.name);
    if (name.IsEmpty() && info.nameFromText) name = Trimmed(control->GetText());
    if (name.IsEmpty()) name = Trimmed(control->GetToolTip());
    return name;
}

TAccessDescriptionUI CAccessServerUI::Describe(const CAccessibleUI& object) const
{
    TAccessDescriptionUI d;
    const HWND hwnd = GetWindow();
    if (object.IsClient()) {
        d.role = ROLE_SYSTEM_CLIENT;
        // Longer titles are cut to 255 characters and the terminator.
        wchar_t title[256] = {};
        ::GetWindowTextW(hwnd, title, static_cast<int>(std::size(title)));
        d.name = title;
        ::GetClientRect(hwnd, &d.location);
        if (!::IsWindowVisible(hwnd)) d.states |= STATE_SYSTEM_INVISIBLE;
        d.states |= STATE_SYSTEM_FOCUSABLE;
        // The client area reports the focus only when no control has it, so the two do not claim
        // it together.
        if (HasKeyboardFocus() && m_manager.GetFocus() == nullptr) d.states |= STATE_SYSTEM_FOCUSED;
        return d;
    }
    CControlUI* control = object.GetControl();
    TAccessInfoUI info;
    control->GetAccessInfo(object.GetPart(), info);
    d.role = info.role;
    d.value = info.value;
    d.description = info.description;
    d.defaultAction = info.defaultAction;
    // The control's own shortcut fills in for the control object alone; a part without one stays
    // without.
    d.shortcut = info.shortcut.IsEmpty() && object.GetPart() == 0 ? control->GetShortcut() : info.shortcut;
    d.liveValue = info.liveValue;
    if (object.GetPart() == 0) {
        d.name = ResolveName(control, info);
        if (d.description.IsEmpty()) d.description = TextOf(*control, UITextRole::Description);
        d.states = ControlStates(control) | info.states;
        d.location = control->GetPos();
    } else {
        d.name = Trimmed(info.name);
        // A part is hidden, scrolled away or disabled with its control, but does not take over the
        // control's focusable or focused state. A part that has those must report them in its own
        // info.
        const DWORD inherited = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_UNAVAILABLE;
        d.states = (ControlStates(control) & inherited) | info.states;
        d.location = info.location;
    }
    return d;
}

CAccessibleUI* CAccessServerUI::HitTest(CAccessibleUI& object, POINT pt)
{
    const TAccessDescriptionUI d = Describe(object);
    // An invisible object hides everything below it from the search.
    if ((d.states & STATE_SYSTEM_INVISIBLE) != 0) return nullptr;
    const std::vector<CAccessibleUI*> children = Children(object);
    // Later children are drawn over earlier ones.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children are asked before the object's own rectangle is tested, so a child that reaches
        // beyond its parent can still be hit.
        if (CAccessibleUI* hit = HitTest(**it, pt)) return hit;
    }
    return ::PtInRect(&d.location, pt) ? &object : nullptr;
}

CAccessibleUI* CAccessServerUI::Focused()
{
    CControlUI* focus = m_manager.GetFocus();
    if (focus == nullptr) return nullptr;
    // Focus inside an unpresented control is reported as its nearest presented ancestor. Nullptr
    // means either no focus or no such ancestor.
    CControlUI* presented = PresentedAncestor(focus);
    return presented != nullptr ? ObjectFor(presented) : nullptr;
}

// Posts the id and not the pointer, because the object may be gone by the time the message is
// handled; MessageHandler looks it up again with FindById.
void CAccessServerUI::RequestDefaultAction(const CAccessibleUI& object)
{
    ::PostMessageW(GetWindow(), ActionMessage(), static_cast<WPARAM>(object.GetId()), 0);
}

void CAccessServerUI::RequestFocus(const CAccessibleUI& object)
{
    ::PostMessageW(GetWindow(), FocusMessage(), static_cast<WPARAM>(object.GetId()), 0);
}

// Listeners get the window, OBJID_CLIENT and the child id. They reach the object by asking the
// window for its client object and passing the id to get_accChild, which ends in FindById.
void CAccessServerUI::Raise(DWORD event, LONG id) const
{
    ::NotifyWinEvent(event, GetWindow(), OBJID_CLIENT, id);
}

void CAccessServerUI::RaiseFocus(CControlUI* control)
{
    CControlUI* presented = PresentedAncestor(control);
    // Listeners must be told of some object, so focus in a control without a presented ancestor is
    // announced as the client area's.
    Raise(EVENT_OBJECT_FOCUS, presented != nullptr ? ObjectFor(presented)->GetId() : CHILDID_SELF);
}

CAccessServerUI::TSnapshot CAccessServerUI::Take(CAccessibleUI& object)
{
    const TAccessDescriptionUI d = Describe(object);
    TSnapshot s;
    s.name = d.name;
    // A live value is left empty in every snapshot, so Sweep sees no difference however often it
    // moves.
    if (!d.liveValue) s.value = d.value;
    s.states = d.states & kAnnouncedStates;
    for (CAccessibleUI* child : Children(object)) s.children.push_back(child->GetId());
    return s;
}

void CAccessServerUI::PostSweep()
{
    // One pending message serves any number of notifications. The flag is set only if posting
    // worked, so after a failure the next notification tries again.
    if (!m_clientSeen || m_sweepPosted) return;
    if (::PostMessageW(GetWindow(), SweepMessage(), 0, 0)) m_sweepPosted = true;
}

void CAccessServerUI::Sweep()
{
    // Guards against a sweep starting inside another one.
    if (!m_clientSeen || m_sweeping) return;
    m_sweeping = true;
    std::vector<LONG> ids = {CHILDID_SELF};
    // The ids are copied first because Take can add to m_ids and Forget can erase from it during
    // the loop.
    for (auto& [id, object] : m_ids) ids.push_back(id);
    for (LONG id : ids) {
        CAccessibleUI* object = FindById(id);
        if (object == nullptr) {
            // A control that left the tree without being destroyed.
            auto stale = m_ids.find(id);
            // Forget removes all objects of the control, so when the ids of its parts come up
            // later in the list they are found in neither place and are skipped.
            if (stale != m_ids.end() && stale->second->GetControl() != nullptr) Forget(stale->second->GetControl());
            continue;
        }
        TSnapshot now = Take(*object);
        auto known = m_snapshots.find(id);
        // An object registered for a focus event before any client asked has no snapshot. Its
        // present state becomes the baseline and nothing is announced.
        if (known == m_snapshots.end()) {
            m_snapshots.emplace(id, std::move(now));
            continue;
        }
        TSnapshot& before = known->second;
        if (now.name != before.name) Raise(EVENT_OBJECT_NAMECHANGE, id);
        if (now.value != before.value) Raise(EVENT_OBJECT_VALUECHANGE, id);
        if (now.states != before.states) {
            // Exclusive or leaves the bits that changed. From 0x100000 (focusable) to 0x108000
            // (focusable and invisible) it gives 0x8000, so a hide event goes out, followed by the
            // state change.
            const DWORD flipped = now.states ^ before.states;
            if ((flipped & STATE_SYSTEM_INVISIBLE) != 0) {
                Raise((now.states & STATE_SYSTEM_INVISIBLE) != 0 ? EVENT_OBJECT_HIDE : EVENT_OBJECT_SHOW, id);
            }
            Raise(EVENT_OBJECT_STATECHANGE, id);
        }
        // Children 1, 2, 3 becoming 1, 3, 4 give hide for 2, show for 4, then reorder for the
        // parent. A mere change of order gives the reorder alone. A hidden id may belong to an
        // object that has already been forgotten.
        if (now.children != before.children) {
            for (LONG old : before.children) {
                if (std::find(now.children.begin(), now.children.end(), old) == now.children.end()) {
                    Raise(EVENT_OBJECT_HIDE, old);
                }
            }
            for (LONG added : now.children) {
                if (std::find(before.children.begin(), before.children.end(), added) == before.children.end()) {
                    Raise(EVENT_OBJECT_SHOW, added);
                }
            }
            Raise(EVENT_OBJECT_REORDER, id);
        }
        before = std::move(now);
    }
    m_sweeping = false;
}

void CAccessServerUI::NoteMenuShown(bool shown)
{
    // Start and end must come in pairs, so a repeated call, such as one from each paint, does
    // nothing.
    if (shown == m_menuAnnounced) return;
    if (shown) {
        CControlUI* root = m_manager.GetRoot();
        if (root == nullptr || !::IsWindowVisible(GetWindow())) return;
        TAccessInfoUI info;
        root->GetAccessInfo(0, info);
        // The early returns leave m_menuAnnounced false, so a later paint can still announce the
        // menu. Ending does not look at the root, which may have gone by then.
        if (info.role != ROLE_SYSTEM_MENUPOPUP) return;
    }
    m_menuAnnounced = shown;
    ::NotifyWinEvent(shown ? EVENT_SYSTEM_MENUPOPUPSTART : EVENT_SYSTEM_MENUPOPUPEND, GetWindow(), OBJID_CLIENT,
                     CHILDID_SELF);
}

LRESULT CAccessServerUI::MessageHandler(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    // OBJID_CLIENT is a negative 32-bit number. Cutting lParam to LONG makes the comparison work
    // whether or not the upper half of a 64-bit value was sign-extended.
    if (msg == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        handled = true;
        if (!m_clientSeen) {
            // Set before Take, because Register records a snapshot for the objects it meets only
            // when this flag is on.
            m_clientSeen = true;
            m_snapshots[CHILDID_SELF] = Take(*m_client);
        }
        return ::LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(m_client));
    }
    if (msg == SweepMessage()) {
        handled = true;
        // Cleared before the sweep, so that a notification sent during it can post the next one.
        m_sweepPosted = false;
        Sweep();
        return 0;
    }
    if (msg == ActionMessage()) {
        handled = true;
        CAccessibleUI* object = FindById(static_cast<LONG>(wParam));
        if (object != nullptr && !object->IsClient()) object->GetControl()->DoAccessAction(object->GetPart());
        return 0;
    }
    if (msg == FocusMessage()) {
        handled = true;
        CAccessibleUI* object = FindById(static_cast<LONG>(wParam));
        if (object != nullptr && !object->IsClient()) {
            ::SetFocus(GetWindow());
            object->GetControl()->SetFocus();
        }
        return 0;
    }
    switch (msg) {
    case WM_PAINT:
        // A menu's start is announced before the changes inside it. Paint stays unhandled here, so
        // the window still draws.
        NoteMenuShown(true);
        Sweep();
        break;
    case WM_SHOWWINDOW:
        if (wParam == FALSE) NoteMenuShown(false);
        PostSweep();
        break;
    case WM_DESTROY:
        NoteMenuShown(false);
        break;
    case WM_SETFOCUS:
        // Coming back to the window does not change the manager's focused control, so no
        // notification follows from that and the focus has to be announced again here.
        if (m_manager.GetFocus() != nullptr) RaiseFocus(m_manager.GetFocus());
        break;
    default:
        break;
    }
    return 0;
}

void CAccessServerUI::Notify(TNotifyUI& msg)
{
    // Focus is announced at once, while other changes wait for the posted sweep. If the window
    // lacks the keyboard, the WM_SETFOCUS case announces the focus later.
    if (msg.sType == UiNotify::kSetFocus && msg.pSender != nullptr && HasKeyboardFocus()) {
        RaiseFocus(msg.pSender);
    }
    PostSweep();
}
