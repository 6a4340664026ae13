// The accessible object; see CAccessibleUI.h. Every answer comes from the
// server, which knows whether the object is still connected.
#include "toolkit/access/CAccessibleUI.h"

#include <algorithm>
#include <vector>

#include "toolkit/access/CAccessServerUI.h"

namespace {

// Selects the field that StringProperty returns, which lets the string getters share one path. The
// shortcut is what its default branch returns.
enum { kName, kValue, kDescription, kDefaultAction, kShortcut };

// The variant must hold a 32-bit integer; an empty variant does not count as the object itself.
bool IsSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT ToBstr(const CStdString& text, BSTR* out)
{
    // No text is a success without a value. The output is left untouched, so the caller must have
    // set it to null before.
    if (text.IsEmpty()) return S_FALSE;
    *out = ::SysAllocString(text.GetData());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

void SetDispatch(VARIANT* v, CAccessibleUI* object)
{
    v->vt = VT_DISPATCH;
    v->pdispVal = object;
    // The reference belongs to whoever receives the variant. The variant must be freshly
    // initialised, since its old content is overwritten without being cleared.
    object->AddRef();
}

}  // namespace

CAccessibleUI::CAccessibleUI(CAccessServerUI* server, CControlUI* control, int part, CAccessibleUI* parentPart,
                             LONG id)
    : m_server(server), m_control(control), m_part(part), m_parentPart(parentPart), m_id(id)
{
    // Keeps the part above alive as long as this one, so the pointer that the server gets from
    // GetParentPart stays valid whichever is released first.
    if (m_parentPart != nullptr) m_parentPart->AddRef();
}

CAccessibleUI::~CAccessibleUI()
{
    if (m_parentPart != nullptr) m_parentPart->Release();
}

// Makes the object an empty shell for clients that still hold it: methods that need the server
// find it null and answer CO_E_OBJNOTCONNECTED. The parent part is kept until destruction, where
// its reference is given back.
void CAccessibleUI::Disconnect()
{
    m_server = nullptr;
    m_control = nullptr;
}

STDMETHODIMP CAccessibleUI::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // IUnknown is given out through the IAccessible base every time. COM compares IUnknown
    // pointers to tell whether two interfaces are one object, so it must not vary. The enumerator
    // is this same object through its other base.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
        *object = static_cast<IAccessible*>(this);
    } else if (riid == IID_IEnumVARIANT) {
        *object = static_cast<IEnumVARIANT*>(this);
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CAccessibleUI::AddRef()
{
    return static_cast<ULONG>(::InterlockedIncrement(&m_refs));
}

STDMETHODIMP_(ULONG) CAccessibleUI::Release()
{
    const LONG refs = ::InterlockedDecrement(&m_refs);
    if (refs == 0) delete this;
    // Uses the local copy, because after the delete the member no longer exists.
    return static_cast<ULONG>(refs);
}

// Reports no type information, in line with GetIDsOfNames and Invoke, which are not implemented.
// Clients have to call the IAccessible methods directly; late binding by name does not work.
STDMETHODIMP CAccessibleUI::GetTypeInfoCount(UINT* count)
{
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP CAccessibleUI::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info != nullptr) *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CAccessibleUI::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CAccessibleUI::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// Ids are unique in the window, so any object resolves any id, not just those of its own children.
// That is how the id of an event leads from the client object straight to a deep control. The
// server must be present; Resolve checks that first.
CAccessibleUI* CAccessibleUI::Target(const VARIANT& child) const
{
    if (IsSelf(child)) return const_cast<CAccessibleUI*>(this);
    if (child.vt != VT_I4) return nullptr;
    return m_server->FindById(child.lVal);
}

// Common entry of the methods that take a child. On success the target is not null and is
// borrowed: a caller that passes it on adds a reference. Every failure is a failing HRESULT, so
// FAILED is a sufficient test.
HRESULT CAccessibleUI::Resolve(const VARIANT& child, CAccessibleUI** target) const
{
    if (m_server == nullptr || !m_server->IsConnected(*this)) return CO_E_OBJNOTCONNECTED;
    *target = Target(child);
    return *target != nullptr ? S_OK : E_INVALIDARG;
}

STDMETHODIMP CAccessibleUI::get_accParent(IDispatch** parent)
{
    if (parent == nullptr) return E_POINTER;
    *parent = nullptr;
    if (m_server == nullptr || !m_server->IsConnected(*this)) return CO_E_OBJNOTCONNECTED;
    // Parent answers null for the client object alone, which leaves the system's window object as
    // the answer below.
    if (CAccessibleUI* above = m_server->Parent(*this)) {
        *parent = above;
        above->AddRef();
        return S_OK;
    }
    // The client area's parent is the window itself.
    return ::AccessibleObjectFromWindow(m_server->GetWindow(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                        reinterpret_cast<void**>(parent));
}

STDMETHODIMP CAccessibleUI::get_accChildCount(LONG* count)
{
    if (count == nullptr) return E_POINTER;
    *count = 0;
    if (m_server == nullptr || !m_server->IsConnected(*this)) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<LONG>(m_server->Children(*this).size());
    return S_OK;
}

STDMETHODIMP CAccessibleUI::get_accChild(VARIANT child, IDispatch** dispatch)
{
    if (dispatch == nullptr) return E_POINTER;
    *dispatch = nullptr;
    CAccessibleUI* target = nullptr;
    const HRESULT hr = Resolve(child, &target);
    if (FAILED(hr)) return hr;
    *dispatch = target;
    // CHILDID_SELF returns this very object, also with a new reference for the caller.
    target->AddRef();
    return S_OK;
}

// Clears the output before anything can fail, so that an error or an empty text leaves null there
// and ToBstr need not write it. The description is built anew for each call, so the text is
// current.
HRESULT CAccessibleUI::StringProperty(const VARIANT& child, BSTR* out, int which)
{
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    CAccessibleUI* target = nullptr;
    const HRESULT hr = Resolve(child, &target);
    if (FAILED(hr)) return hr;
    const TAccessDescriptionUI d = m_server->Describe(*target);
    switch (which) {
    case kName: return ToBstr(d.name, out);
    case kValue: return ToBstr(d.value, out);
    case kDescription: return ToBstr(d.description, out);
    case kDefaultAction: return ToBstr(d.defaultAction, out);
    default: return ToBstr(d.shortcut, out);
    }
}

STDMETHODIMP CAccessibleUI::get_accName(VARIANT child, BSTR* name)
{
    return StringProperty(child, name, kName);
}

STDMETHODIMP CAccessibleUI::get_accValue(VARIANT child, BSTR* value)
{
    return StringProperty(child, value, kValue);
}

STDMETHODIMP CAccessibleUI::get_accDescription(VARIANT child, BSTR* description)
{
    return StringProperty(child, description, kDescription);
}

STDMETHODIMP CAccessibleUI::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr) return E_POINTER;
    ::VariantInit(role);
    CAccessibleUI* target = nullptr;
    const HRESULT hr = Resolve(child, &target);
    if (FAILED(hr)) return hr;
    // Until this point the variant is empty, which is what the client gets with an error.
    role->vt = VT_I4;
    role->lVal = m_server->Describe(*target).role;
    return S_OK;
}

STDMETHODIMP CAccessibleUI::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr) return E_POINTER;
    ::VariantInit(state);
    CAccessibleUI* target = nullptr;
    const HRESULT hr = Resolve(child, &target);
    if (FAILED(hr)) return hr;
    state->vt = VT_I4;
    state->lVal = static_cast<LONG>(m_server->Describe(*target).states);
    return S_OK;
}

STDMETHODIMP CAccessibleUI::get_accHelp(VARIANT, BSTR* help)
{
    if (help != nullptr) *help = nullptr;
    // A lost connection is reported before the missing member, so that a client can tell a dead
    // object from one without help text.
    if (m_server == nullptr || !m_server->IsConnected(*this)) return CO_E_OBJNOTCONNECTED;
    return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CAccessibleUI::get_accHelpTopic(BSTR* helpFile, VARIANT, LONG* topic)
{
    if (helpFile != nullptr) *helpFile = nullptr;
    if (topic != nullptr) *topic = 0;
    if (m_server == nullptr || !m_server->IsConnected(*this)) return CO_E_OBJNOTCONNECTED;
    return DISP_E_MEMBERNOTFOUND;
}

STDMETHODIMP CAccessibleUI::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    return StringProperty(child, shortcut, kShortcut);
}

STDMETHODIMP CAccessibleUI::get_accFocus(VARIANT* focus)
{
    if (focus == nullptr) return E_POINTER;
    ::VariantInit(focus);
    if (m_server == nullptr || !m_server->IsConnected(*this)) return CO_E_OBJNOTCONNECTED;
    // Without the keyboard nothing in the window counts as focused, even if the manager still
    // keeps a focused control.
    if (!m_server->HasKeyboardFocus()) return S_FALSE;
    CAccessibleUI* focused = m_server->Focused();
    if (focused == nullptr) {
        // The focus is on no presented control. The client object then answers for itself, and any
        // other object says that the focus is not with it.
        if (!IsClient()) return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = CHILDID_SELF;
        return S_OK;
    }
    // The object itself is named by CHILDID_SELF; any other focused object is handed out as an
    // interface, even when it is not below this one.
    if (focused == this) {
        focus->vt = VT_I4;
        focus->lVal = CHILDID_SELF;
        return S_OK;
    }
    SetDispatch(focus, focused);
    return S_OK;
}

STDMETHODIMP CAccessibleUI::get_accSelection(VARIANT* selection)
{
    if (selection == nullptr) return E_POINTER;
    ::VariantInit(selection);
    if (m_server == nullptr || !m_server->IsConnected(*this)) return CO_E_OBJNOTCONNECTED;
    // The selected children: the one child that is selected, if any.
    for (CAccessibleUI* child : m_server->Children(*this)) {
        // Stops at the first selected child in the order of Children, parts first, so one object
        // is returned and no enumerator is needed.
        if ((m_server->Describe(*child).states & STATE_SYSTEM_SELECTED) == 0) continue;
        SetDispatch(selection, child);
        return S_OK;
    }
    return S_FALSE;
}

STDMETHODIMP CAccessibleUI::get_accDefaultAction(VARIANT child, BSTR* action)
{
    return StringProperty(child, action, kDefaultAction);
}

STDMETHODIMP CAccessibleUI::accSelect(LONG flags, VARIANT child)
{
    CAccessibleUI* target = nullptr;
    const HRESULT hr = Resolve(child, &target);
    if (FAILED(hr)) return hr;
    // Only the focus can be taken; selections belong to the controls' own input.
    if (flags != SELFLAG_TAKEFOCUS) return DISP_E_MEMBERNOTFOUND;
    // A refusal is S_FALSE, not an error. The focusable state already requires a tab stop with the
    // keyboard enabled.
    if (target->IsClient() || (m_server->Describe(*target).states & STATE_SYSTEM_FOCUSABLE) == 0) return S_FALSE;
    // The request is posted, so S_OK means that it was accepted and not that the focus has moved.
    m_server->RequestFocus(*target);
    return S_OK;
}

STDMETHODIMP CAccessibleUI::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    *left = *top = *width = *height = 0;
    CAccessibleUI* target = nullptr;
    const HRESULT hr = Resolve(child, &target);
    if (FAILED(hr)) return hr;
    const RECT rc = m_server->Describe(*target).location;
    // Only the corner is converted; the size is the same in both systems. With the client area at
    // screen (100, 50), the rectangle 10, 20, 110, 45 gives left 110, top 70, width 100 and height
    // 25.
    POINT origin = {rc.left, rc.top};
    ::ClientToScreen(m_server->GetWindow(), &origin);
    *left = origin.x;
    *top = origin.y;
    *width = rc.right - rc.left;
    *height = rc.bottom - rc.top;
    return S_OK;
}

STDMETHODIMP CAccessibleUI::accNavigate(LONG direction, VARIANT start, VARIANT* end)
{
    if (end == nullptr) return E_POINTER;
    ::VariantInit(end);
    CAccessibleUI* from = nullptr;
    const HRESULT hr = Resolve(start, &from);
    if (FAILED(hr)) return hr;
    std::vector<CAccessibleUI*> list;
    CAccessibleUI* found = nullptr;
    switch (direction) {
    case NAVDIR_FIRSTCHILD:
    case NAVDIR_LASTCHILD:
        list = m_server->Children(*from);
        if (!list.empty()) found = direction == NAVDIR_FIRSTCHILD ? list.front() : list.back();
        break;
    case NAVDIR_NEXT:
    case NAVDIR_PREVIOUS:
    case NAVDIR_UP:
    case NAVDIR_DOWN:
    case NAVDIR_LEFT:
    case NAVDIR_RIGHT: {
        CAccessibleUI* parent = m_server->Parent(*from);
        // The client object has no parent object here, so nothing lies beside it.
        if (parent == nullptr) return S_FALSE;
        list = m_server->Children(*parent);
        const auto at = std::find(list.begin(), list.end(), from);
        // The parent's children are listed afresh, and the start may no longer be among them.
        if (at == list.end()) return S_FALSE;
        // Next and previous follow the order of Children and stop at its ends without wrapping.
        // The four directions below go by position on screen instead.
        if (direction == NAVDIR_NEXT) {
            if (at + 1 != list.end()) found = *(at + 1);
            break;
        }
        if (direction == NAVDIR_PREVIOUS) {
            if (at != list.begin()) found = *(at - 1);
            break;
        }
        // Spatial: the nearest sibling whose centre lies that way.
        const RECT here = m_server->Describe(*from).location;
        // Going right from 0, 0, 40, 20 the centre is (20, 10). A sibling centred at (60, 10) is
        // at squared distance 1600, one at (50, 60) at 900 + 2500 = 3400, so the first wins.
        const LONG cx = (here.left + here.right) / 2;
        const LONG cy = (here.top + here.bottom) / 2;
        LONGLONG best = 0;
        for (CAccessibleUI* other : list) {
            if (other == from) continue;
            const RECT rc = m_server->Describe(*other).location;
            const LONG ox = (rc.left + rc.right) / 2;
            const LONG oy = (rc.top + rc.bottom) / 2;
            // Only the asked axis decides whether a sibling lies ahead, so one that is far off to
            // the side still qualifies; the distance then ranks it. Equal centres on that axis do
            // not count.
            const bool ahead = (direction == NAVDIR_UP && oy < cy) || (direction == NAVDIR_DOWN && oy > cy) ||
                               (direction == NAVDIR_LEFT && ox < cx) || (direction == NAVDIR_RIGHT && ox > cx);
            if (!ahead) continue;
            const LONGLONG dx = ox - cx;
            const LONGLONG dy = oy - cy;
            // The square root is not needed to compare distances. 64 bits hold the squares, where
            // an offset of 50000 would already exceed 32.
            const LONGLONG distance = dx * dx + dy * dy;
            // The null test takes the first candidate whatever the starting value of best. The
            // strict comparison leaves a tie with the earlier sibling.
            if (found == nullptr || distance < best) {
                found = other;
                best = distance;
            }
        }
        break;
    }
    default:
        return E_INVALIDARG;
    }
    if (found == nullptr) return S_FALSE;
    SetDispatch(end, found);
    return S_OK;
}

STDMETHODIMP CAccessibleUI::accHitTest(LONG left, LONG top, VARIANT* child)
{
    if (child == nullptr) return E_POINTER;
    ::VariantInit(child);
    if (m_server == nullptr || !m_server->IsConnected(*this)) return CO_E_OBJNOTCONNECTED;
    POINT pt = {left, top};
    ::ScreenToClient(m_server->GetWindow(), &pt);
    // Searches from this object down to the deepest match, so the answer can be a grandchild and
    // the client need not repeat the call level by level.
    CAccessibleUI* hit = m_server->HitTest(*this, pt);
    if (hit == nullptr) return S_FALSE;
    if (hit == this) {
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        return S_OK;
    }
    SetDispatch(child, hit);
    return S_OK;
}

STDMETHODIMP CAccessibleUI::accDoDefaultAction(VARIANT child)
{
    CAccessibleUI* target = nullptr;
    const HRESULT hr = Resolve(child, &target);
    if (FAILED(hr)) return hr;
    const TAccessDescriptionUI d = m_server->Describe(*target);
    // An object without a named action does not support the call, while an unavailable one has the
    // action but cannot perform it now, hence the two different errors.
    if (d.defaultAction.IsEmpty()) return DISP_E_MEMBERNOTFOUND;
    if ((d.states & STATE_SYSTEM_UNAVAILABLE) != 0) return E_FAIL;
    // The action runs later from the window's queue. A menu or dialog that it opens therefore does
    // not hold up the client's call, and S_OK says nothing about the outcome.
    m_server->RequestDefaultAction(*target);
    return S_OK;
}

// Names cannot be set by clients. The connection is still checked first, so a dead object answers
// like the other methods do.
STDMETHODIMP CAccessibleUI::put_accName(VARIANT, BSTR)
{
    if (m_server == nullptr || !m_server->IsConnected(*this)) return CO_E_OBJNOTCONNECTED;
    return E_NOTIMPL;
}

STDMETHODIMP CAccessibleUI::put_accValue(VARIANT, BSTR)
{
    if (m_server == nullptr || !m_server->IsConnected(*this)) return CO_E_OBJNOTCONNECTED;
    return E_NOTIMPL;
}

STDMETHODIMP CAccessibleUI::Next(ULONG count, VARIANT* items, ULONG* fetched)
{
    if (fetched != nullptr) *fetched = 0;
    if (items == nullptr) return E_POINTER;
    if (m_server == nullptr || !m_server->IsConnected(*this)) return CO_E_OBJNOTCONNECTED;
    // The list is built again on each call and m_enumPosition is an index into it, so children
    // that come or go between calls shift what follows.
    const std::vector<CAccessibleUI*> children = m_server->Children(*this);
    ULONG n = 0;
    // With five children, Next(3) from the start returns three and S_OK. A second Next(3) returns
    // two and S_FALSE, which marks the end.
    while (n < count && m_enumPosition < children.size()) {
        ::VariantInit(&items[n]);
        SetDispatch(&items[n], children[m_enumPosition]);
        ++n;
        // The position lives in the object itself, so everyone who enumerates through it shares
        // one position.
        ++m_enumPosition;
    }
    if (fetched != nullptr) *fetched = n;
    return n == count ? S_OK : S_FALSE;
}

STDMETHODIMP CAccessibleUI::Skip(ULONG count)
{
    if (m_server == nullptr || !m_server->IsConnected(*this)) return CO_E_OBJNOTCONNECTED;
    const size_t size = m_server->Children(*this).size();
    m_enumPosition += count;
    // With five children and position 3, Skip(2) reaches 5 and succeeds. Skip(3) would reach 6, so
    // the position is held at 5 and S_FALSE is returned.
    if (m_enumPosition <= size) return S_OK;
    m_enumPosition = static_cast<ULONG>(size);
    return S_FALSE;
}

STDMETHODIMP CAccessibleUI::Reset()
{
    // Needs no server, so it succeeds on a disconnected object too; the next call to Next reports
    // the lost connection.
    m_enumPosition = 0;
    return S_OK;
}

STDMETHODIMP CAccessibleUI::Clone(IEnumVARIANT** copy)
{
    // An enumerator here is the accessible object itself with its one position, so there is no
    // separate state to copy.
    if (copy != nullptr) *copy = nullptr;
    return E_NOTIMPL;
}
