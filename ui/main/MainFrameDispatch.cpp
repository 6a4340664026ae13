// The toolkit's notifications of the main window, passed to the handler of the
// unit that owns the behaviour, and the clicks of the main window's buttons
// (the tables are in NotificationRoute.cpp).
#include "ui/main/MainFrame.h"

#include "resources/ResourceIds.h"
#include "toolkit/core/CControlUI.h"
#include "ui/main/NotificationRoute.h"

namespace {

// The popup menus of the menu buttons: Chinese and English resource ids.
struct MenuResources {
    UINT chinese;
    UINT english;
};

// Gives the resource pair for the five menu actions. Any other action yields {0, 0}, which OnClick
// never passes on because it asks only inside those five cases.
MenuResources MenuOf(ClickAction action)
{
    switch (action) {
    case ClickAction::FullMenu: return {IDR_MENU_FULL_CN, IDR_MENU_FULL_EN};
    case ClickAction::FileMenu: return {IDR_MENU_FILE_CN, IDR_MENU_FILE_EN};
    case ClickAction::LanguageMenu: return {IDR_MENU_LANGUAGE_CN, IDR_MENU_LANGUAGE_EN};
    case ClickAction::SettingsMenu: return {IDR_MENU_SETTINGS_CN, IDR_MENU_SETTINGS_EN};
    case ClickAction::AboutMenu: return {IDR_MENU_ABOUT_CN, IDR_MENU_ABOUT_EN};
    default: break;
    }
    return {0, 0};
}

}  // namespace

// The route depends on the notification's type and on two states read anew for each message:
// whether the refresh runs and whether the stack view is shown.
void MainFrame::Notify(TNotifyUI& msg)
{
    switch (RouteNotification(msg.sType.GetData(), {refreshRunning_, stackViewShown_})) {
    // Sent for a newly loaded skin: the handler takes the new control pointers that later handlers
    // compare with msg.pSender.
    case NotificationHandler::WindowInit: OnWindowInit(); break;
    case NotificationHandler::Click: OnClick(msg); break;
    case NotificationHandler::MixerChanged: OnMixerChanged(msg); break;
    case NotificationHandler::MixerHighlight: OnMixerHighlight(msg); break;
    case NotificationHandler::HardwareOption: OnHardwareOptionChanged(msg); break;
    case NotificationHandler::ChannelNameEdited: OnChannelNameEdited(msg); break;
    case NotificationHandler::DragBegin: OnDragBegin(msg); break;
    case NotificationHandler::Dragging: OnDragging(msg); break;
    case NotificationHandler::DragEnd: OnDragEnd(msg); break;
    case NotificationHandler::RemoveNode: OnRemoveNode(msg); break;
    case NotificationHandler::KeyDrag: OnKeyDrag(msg); break;
    case NotificationHandler::None: break;
    }
}

void MainFrame::OnClick(TNotifyUI& msg)
{
    if (msg.pSender == nullptr) return;
    // The meter indicators get the click first; one they handle never reaches the button table.
    if (meterIndicators_.OnClick(msg.pSender->GetName().GetData(), meters_)) return;
    // Buttons are recognised by their control name in the skin, so a renamed control no longer
    // finds its action.
    const ClickAction action = RouteClick(msg.pSender->GetName().GetData());
    switch (action) {
    case ClickAction::HideWindow:
        HideToTray();
        break;
    case ClickAction::Minimize:
        ::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case ClickAction::FullMenu:
    case ClickAction::FileMenu:
    case ClickAction::LanguageMenu:
    case ClickAction::SettingsMenu:
    case ClickAction::AboutMenu: {
        const MenuResources menu = MenuOf(action);
        const RECT& pos = msg.pSender->GetPos();
        // The full menu opens at the mouse, the others at the lower left corner of their button:
        // one with left 10 and bottom 30 opens its menu at (10, 30).
        const POINT point = action == ClickAction::FullMenu ? msg.ptMouse : POINT{pos.left, pos.bottom};
        // Any language other than Chinese gets the English menu.
        ShowPopupMenu(language_ == LanguageChinese ? menu.chinese : menu.english, point, msg.pSender);
        break;
    }
    case ClickAction::StackView:
        SelectStackView();
        break;
    case ClickAction::MatrixView:
        SelectMatrixView();
        break;
    case ClickAction::None:
        break;
    }
}
