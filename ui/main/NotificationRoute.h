// Which handler of the main window a toolkit notification reaches, and what a
// click on one of the main window's buttons does. Types and names are compared
// without regard to case, in the order of the tables; the first match counts.
#pragma once

enum class NotificationHandler {
    None,   // taken without action, dropped by its gate, or unknown
    WindowInit,
    Click,
    MixerChanged,
    MixerHighlight,
    HardwareOption,
    ChannelNameEdited,
    DragBegin,
    Dragging,
    DragEnd,
    RemoveNode,
    KeyDrag,
};

struct DispatchGates {
    bool refreshRunning = false;
    bool stackViewShown = false;
};

NotificationHandler RouteNotification(const wchar_t* type, DispatchGates gates);

enum class ClickAction {
    None,
    HideWindow,
    Minimize,
    FullMenu,       // at the mouse point
    FileMenu,       // the menus below their button
    LanguageMenu,
    SettingsMenu,
    AboutMenu,
    StackView,
    MatrixView,
};

ClickAction RouteClick(const wchar_t* senderName);
