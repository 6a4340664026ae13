// The toolkit's notifications of the main window, passed to the handler of the
// unit that owns the behaviour, and the clicks of the main window's buttons.
// Types and names are compared without regard to case; the first match acts.
#include "ui/main/MainFrame.h"

#include <cwchar>

#include "resources/ResourceIds.h"
#include "toolkit/core/CControlUI.h"

namespace {

enum class Gate { None, RefreshRunning, StackViewShown };

struct Route {
    const wchar_t* type;
    Gate gate;
    void (*handler)(MainFrame& frame, TNotifyUI& msg);   // null: taken, nothing done
};

const Route Routes[] = {
    {L"windowinit", Gate::None, [](MainFrame& f, TNotifyUI&) { f.OnWindowInit(); }},
    {L"click", Gate::None, [](MainFrame& f, TNotifyUI& m) { f.OnClick(m); }},
    {L"timer", Gate::None, nullptr},
    {L"mixerchanged", Gate::RefreshRunning, [](MainFrame& f, TNotifyUI& m) { f.OnMixerChanged(m); }},
    {L"highlight", Gate::None, [](MainFrame& f, TNotifyUI& m) { f.OnMixerHighlight(m); }},
    {L"itemselect", Gate::None, nullptr},
    {L"selectchanged", Gate::None, [](MainFrame& f, TNotifyUI& m) { f.OnHardwareOptionChanged(m); }},
    {L"textchanged", Gate::None, [](MainFrame& f, TNotifyUI& m) { f.OnChannelNameEdited(m); }},
    {L"return", Gate::None, nullptr},
    {L"dragbegin", Gate::StackViewShown, [](MainFrame& f, TNotifyUI& m) { f.OnDragBegin(m); }},
    {L"draging", Gate::StackViewShown, [](MainFrame& f, TNotifyUI& m) { f.OnDragging(m); }},
    {L"dragend", Gate::StackViewShown, [](MainFrame& f, TNotifyUI& m) { f.OnDragEnd(m); }},
    {L"removenode", Gate::None, [](MainFrame& f, TNotifyUI& m) { f.OnRemoveNode(m); }},
};

// Popup menus of the menu buttons: Chinese and English resource ids.
struct MenuButton {
    const wchar_t* name;
    UINT chinese;
    UINT english;
    bool atMousePoint;   // else below the button
};

const MenuButton MenuButtons[] = {
    {L"settingbtn", IDR_MENU_FULL_CN, IDR_MENU_FULL_EN, true},
    {L"FileMenu", IDR_MENU_FILE_CN, IDR_MENU_FILE_EN, false},
    {L"ViewMenu", IDR_MENU_LANGUAGE_CN, IDR_MENU_LANGUAGE_EN, false},
    {L"SettingMenu", IDR_MENU_SETTINGS_CN, IDR_MENU_SETTINGS_EN, false},
    {L"AboutMenu", IDR_MENU_ABOUT_CN, IDR_MENU_ABOUT_EN, false},
};

bool SameText(const wchar_t* a, const wchar_t* b)
{
    return a != nullptr && b != nullptr && _wcsicmp(a, b) == 0;
}

}  // namespace

void MainFrame::Notify(TNotifyUI& msg)
{
    for (const Route& route : Routes) {
        if (!SameText(msg.sType.GetData(), route.type)) continue;
        const bool open = route.gate == Gate::None || (route.gate == Gate::RefreshRunning && refreshRunning_) ||
                          (route.gate == Gate::StackViewShown && stackViewShown_);
        if (open && route.handler != nullptr) route.handler(*this, msg);
        return;
    }
}

void MainFrame::OnClick(TNotifyUI& msg)
{
    if (msg.pSender == nullptr) return;
    const CStdString name = msg.pSender->GetName();
    if (SameText(name.GetData(), L"closebtn")) {
        HideToTray();
        return;
    }
    if (SameText(name.GetData(), L"minbtn")) {
        ::SendMessageW(m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return;
    }
    for (const MenuButton& button : MenuButtons) {
        if (!SameText(name.GetData(), button.name)) continue;
        const RECT& pos = msg.pSender->GetPos();
        const POINT point = button.atMousePoint ? msg.ptMouse : POINT{pos.left, pos.bottom};
        ShowPopupMenu(language_ == LanguageChinese ? button.chinese : button.english, point);
        return;
    }
    if (SameText(name.GetData(), L"stackbtn")) {
        SelectStackView();
        return;
    }
    if (SameText(name.GetData(), L"matrixbtn")) SelectMatrixView();
}
