// The accessibility client; see AccessClient.h.
#include "tests/access/AccessClient.h"

#include "tests/app/ChildProcess.h"
#include "tests/toolkit/access/SelfVariant.h"

namespace access_testing {

namespace {

// The hook's callback is a static function that gets no pointer to its EventLog, so the events go
// through this one list. A second EventLog would empty and share it, so keep one alive at a time.
std::vector<WinEvent>& Log()
{
    static std::vector<WinEvent> events;
    return events;
}

// Takes over the string and frees it, so pass each BSTR once. The length comes from SysStringLen,
// and null gives an empty text.
std::wstring TakeBstr(BSTR text)
{
    std::wstring out = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    return out;
}

// Puts each object before its own children. The starting object is not listed, so its direct
// children have depth 0 when Walk begins.
void WalkInto(const AccPtr& object, int depth, std::vector<Found>& out)
{
    for (const AccPtr& child : Children(object)) {
        out.push_back({child, Describe(child), depth});
        WalkInto(child, depth + 1, out);
    }
}

}  // namespace

AccInfo Describe(const AccPtr& object)
{
    // A query that fails leaves its field at the default, and an empty pointer gives a wholly
    // default AccInfo.
    AccInfo info;
    if (!object) return info;
    const VARIANT self = Self();
    BSTR text = nullptr;
    // The result is kept as well as the text, so that a caller can tell an unnamed object from one
    // that no longer answers.
    info.nameResult = object->get_accName(self, &text);
    info.name = TakeBstr(text);
    text = nullptr;
    if (object->get_accValue(self, &text) == S_OK) info.value = TakeBstr(text);
    text = nullptr;
    if (object->get_accDefaultAction(self, &text) == S_OK) info.defaultAction = TakeBstr(text);
    text = nullptr;
    if (object->get_accKeyboardShortcut(self, &text) == S_OK) info.shortcut = TakeBstr(text);
    VARIANT v;
    ::VariantInit(&v);
    if (object->get_accRole(self, &v) == S_OK && v.vt == VT_I4) info.role = v.lVal;
    ::VariantClear(&v);
    if (object->get_accState(self, &v) == S_OK && v.vt == VT_I4) info.state = static_cast<DWORD>(v.lVal);
    ::VariantClear(&v);
    LONG x = 0, y = 0, w = 0, h = 0;
    // accLocation gives a width and height, but a RECT holds edges: x 100 and w 40 become left 100
    // and right 140.
    if (object->accLocation(&x, &y, &w, &h, self) == S_OK) info.location = {x, y, x + w, y + h};
    return info;
}

AccPtr FromWindow(HWND window)
{
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&object)))) {
        return AccPtr();
    }
    return AccPtr(object);
}

std::vector<AccPtr> Children(const AccPtr& object)
{
    std::vector<AccPtr> out;
    LONG count = 0;
    if (!object || object->get_accChildCount(&count) != S_OK || count <= 0) return out;
    std::vector<VARIANT> items(static_cast<size_t>(count));
    LONG got = 0;
    // Only failures are refused: S_FALSE means fewer children than asked for, and the loop then
    // stops at the number received.
    if (FAILED(::AccessibleChildren(object.get(), 0, count, items.data(), &got))) return out;
    for (LONG i = 0; i < got; ++i) {
        VARIANT& item = items[static_cast<size_t>(i)];
        // Only children that are objects of their own are kept; an element given as a plain number
        // is left out.
        if (item.vt == VT_DISPATCH && item.pdispVal != nullptr) {
            IAccessible* child = nullptr;
            // QueryInterface adds a reference that AccPtr adopts, while clearing the item releases
            // the enumeration's own.
            if (SUCCEEDED(item.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child)))) {
                out.emplace_back(child);
            }
        }
        ::VariantClear(&item);
    }
    return out;
}

std::vector<Found> Walk(const AccPtr& root)
{
    std::vector<Found> out;
    WalkInto(root, 0, out);
    return out;
}

namespace {

// Depth first, reading only what the search needs, stopping at the first match.
AccPtr Search(const AccPtr& object, const std::wstring& name, LONG role)
{
    const VARIANT self = Self();
    for (const AccPtr& child : Children(object)) {
        BSTR text = nullptr;
        const HRESULT hr = child->get_accName(self, &text);
        const std::wstring childName = SUCCEEDED(hr) ? TakeBstr(text) : std::wstring();
        if (childName == name) {
            VARIANT v;
            ::VariantInit(&v);
            // Role 0 accepts the first match by name. When the name fits but the role does not,
            // the search goes on into that child's subtree.
            if (role == 0 || (child->get_accRole(self, &v) == S_OK && v.vt == VT_I4 && v.lVal == role)) return child;
        }
        if (AccPtr found = Search(child, name, role)) return found;
    }
    return AccPtr();
}

}  // namespace

AccPtr FindNamed(const AccPtr& root, const std::wstring& name, LONG role)
{
    return Search(root, name, role);
}

AccPtr AwaitNamed(HWND window, const std::wstring& name, LONG role, std::chrono::milliseconds timeout)
{
    AccPtr found;
    testing_support::WaitUntil(
        [&] {
            // The root is fetched anew on each poll, so a tree the window has replaced meanwhile
            // is found too.
            found = FindNamed(FromWindow(window), name, role);
            return static_cast<bool>(found);
        },
        timeout);
    return found;
}

EventLog::EventLog(DWORD processId)
{
    Log().clear();
    // Limited to one process, on all its threads. Out-of-context events arrive while this thread
    // handles messages, so nothing is logged unless it pumps.
    hook_ = ::SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, OnEvent, processId, 0, WINEVENT_OUTOFCONTEXT);
}

EventLog::~EventLog()
{
    // Windows wants the hook removed by the thread that set it.
    if (hook_ != nullptr) ::UnhookWinEvent(hook_);
}

void CALLBACK EventLog::OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG childId, DWORD, DWORD)
{
    // Only noted here: reading the object now would let the next event run first.
    Log().push_back({event, window, objectId, childId});
}

std::vector<WinEvent> EventLog::Events() const
{
    // A copy, so a caller can read objects in a loop while new events join the list.
    return Log();
}

void EventLog::Clear()
{
    Log().clear();
}

bool EventLog::Await(const std::function<bool(const WinEvent&)>& match, std::chrono::milliseconds timeout)
{
    return testing_support::WaitUntil(
        [&] {
            // Starts from the oldest event still in the list, so one that came before the call
            // counts too. Clear first if only later ones should.
            for (const WinEvent& e : Log()) {
                if (match(e)) return true;
            }
            return false;
        },
        timeout);
}

AccPtr EventLog::ObjectOf(const WinEvent& event)
{
    IAccessible* object = nullptr;
    VARIANT child;
    ::VariantInit(&child);
    if (FAILED(::AccessibleObjectFromEvent(event.window, static_cast<DWORD>(event.objectId),
                                           static_cast<DWORD>(event.childId), &object, &child))) {
        return AccPtr();
    }
    // Holds the reference from here on, so that each return below releases or hands over the
    // object.
    AccPtr held(object);
    if (child.vt == VT_I4 && child.lVal != CHILDID_SELF) {
        // A simple element: ours are all objects of their own.
        IDispatch* dispatch = nullptr;
        if (held->get_accChild(child, &dispatch) == S_OK && dispatch != nullptr) {
            IAccessible* inner = nullptr;
            dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&inner));
            dispatch->Release();
            return AccPtr(inner);
        }
    }
    return held;
}

}  // namespace access_testing
