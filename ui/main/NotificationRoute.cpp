// The dispatch tables of the main window; see NotificationRoute.h.
#include "ui/main/NotificationRoute.h"

#include <cwchar>

namespace {

// The condition a route needs before its handler is reached. GateOpen checks it against the flags
// the caller passes in with each notification, so no window state is kept here.
enum class Gate { None, RefreshRunning, StackViewShown };

// One row of the dispatch table. A row with handler None gives the same result as a type that is
// not listed. "keydragcancel" has no gate, unlike the other key drag rows, so a carried end point
// can still be put back once the routing view is hidden.
struct Route {
    const wchar_t* type;
    Gate gate;
    NotificationHandler handler;
};

// "mixerchanged" reaches the device only while the refresh runs; drags mean
// something only while the routing view is shown.
constexpr Route Routes[] = {
    {L"windowinit", Gate::None, NotificationHandler::WindowInit},
    {L"click", Gate::None, NotificationHandler::Click},
    {L"timer", Gate::None, NotificationHandler::None},
    {L"mixerchanged", Gate::RefreshRunning, NotificationHandler::MixerChanged},
    {L"highlight", Gate::None, NotificationHandler::MixerHighlight},
    {L"itemselect", Gate::None, NotificationHandler::None},
    {L"selectchanged", Gate::None, NotificationHandler::HardwareOption},
    {L"textchanged", Gate::None, NotificationHandler::ChannelNameEdited},
    {L"return", Gate::None, NotificationHandler::None},
    {L"dragbegin", Gate::StackViewShown, NotificationHandler::DragBegin},
    {L"draging", Gate::StackViewShown, NotificationHandler::Dragging},
    {L"dragend", Gate::StackViewShown, NotificationHandler::DragEnd},
    {L"removenode", Gate::None, NotificationHandler::RemoveNode},
    {L"keydragbegin", Gate::StackViewShown, NotificationHandler::KeyDrag},
    {L"keydragmove", Gate::StackViewShown, NotificationHandler::KeyDrag},
    {L"keydrop", Gate::StackViewShown, NotificationHandler::KeyDrag},
    {L"keydragcancel", Gate::None, NotificationHandler::KeyDrag},
};

struct Click {
    const wchar_t* name;
    ClickAction action;
};

constexpr Click Clicks[] = {
    {L"closebtn", ClickAction::HideWindow},
    {L"minbtn", ClickAction::Minimize},
    {L"settingbtn", ClickAction::FullMenu},
    {L"FileMenu", ClickAction::FileMenu},
    {L"ViewMenu", ClickAction::LanguageMenu},
    {L"SettingMenu", ClickAction::SettingsMenu},
    {L"AboutMenu", ClickAction::AboutMenu},
    {L"stackbtn", ClickAction::StackView},
    {L"matrixbtn", ClickAction::MatrixView},
};

// Only a may be null, as when a sender has no name; it then matches nothing. b is a table entry
// and must not be null.
bool SameText(const wchar_t* a, const wchar_t* b)
{
    return a != nullptr && _wcsicmp(a, b) == 0;
}

bool GateOpen(Gate gate, DispatchGates gates)
{
    switch (gate) {
    case Gate::RefreshRunning: return gates.refreshRunning;
    case Gate::StackViewShown: return gates.stackViewShown;
    case Gate::None: break;
    }
    // Reached for Gate::None, which is open whatever the flags say.
    return true;
}

}  // namespace

NotificationHandler RouteNotification(const wchar_t* type, DispatchGates gates)
{
    for (const Route& route : Routes) {
        // The first row of the type decides even when its gate is closed: "mixerchanged" without
        // the refresh gives None, and a second row for the same type would never be tried.
        if (SameText(type, route.type)) return GateOpen(route.gate, gates) ? route.handler : NotificationHandler::None;
    }
    return NotificationHandler::None;
}

ClickAction RouteClick(const wchar_t* senderName)
{
    for (const Click& click : Clicks) {
        if (SameText(senderName, click.name)) return click.action;
    }
    return ClickAction::None;
}
