// The notification-area icon: added at creation, its tooltip following the
// language, removed by Exit; double-clicking it or selecting it by keyboard
// shows the window, its right button or its context-menu key opens the
// native Show/Exit menu. The icon asks for NOTIFYICON_VERSION_4, which
// reports keyboard use; a shell that keeps the older form is understood too.
//
// The shell forgets every icon when it restarts, and at logon it may not be
// ready when the panel starts; a hidden panel without an icon could not be
// reached again. So the icon is added again whenever the shell announces a
// new notification area ("TaskbarCreated"), a failed tooltip change adds it
// again, and the window is only hidden while the icon is there.
#include "ui/main/MainFrame.h"

#include <windowsx.h>

#include <cwchar>
#include <iterator>
#include <memory>
#include <type_traits>

#include "resources/ResourceIds.h"
#include "ui/texts/PanelTexts.h"

namespace {

constexpr UINT TrayIconId = 104;

struct TTrayMenuItem {
    UINT command;
    const wchar_t* textId;
};

constexpr TTrayMenuItem TrayMenuItems[] = {
    {CommandShow, L"tray.show"},
    {CommandExit, L"tray.exit"},
};

}  // namespace

UINT MainFrame::TaskbarCreatedMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

void MainFrame::FillTrayIcon()
{
    trayIcon_ = {};
    // The record's size in this (64-bit) program; the 956 bytes of a 32-bit
    // record would make the shell refuse the icon.
    trayIcon_.cbSize = sizeof(NOTIFYICONDATAW);
    trayIcon_.hWnd = m_hWnd;
    trayIcon_.uID = TrayIconId;
    trayIcon_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    trayIcon_.uCallbackMessage = MessageTrayIcon;
    trayIcon_.hIcon = trayImage_.Get();
    const wchar_t* tip = texts::Find(L"tray.tooltip", language_);
    std::wcsncpy(trayIcon_.szTip, tip, std::size(trayIcon_.szTip) - 1);
}

bool MainFrame::AddTrayIcon()
{
    trayIconWanted_ = true;
    FillTrayIcon();
    // An icon that is still there refuses to be added: "TaskbarCreated" also
    // comes without a restart (twice in a row, or when the screen's scale
    // changes), and then the icon only needs its record again.
    trayIconAdded_ = shell_->NotifyIcon(NIM_ADD, trayIcon_) || shell_->NotifyIcon(NIM_MODIFY, trayIcon_);
    if (trayIconAdded_) {
        NOTIFYICONDATAW version = trayIcon_;
        version.uVersion = NOTIFYICON_VERSION_4;
        // A shell without it goes on sending the older form.
        (void)shell_->NotifyIcon(NIM_SETVERSION, version);
    }
    return trayIconAdded_;
}

void MainFrame::ModifyTrayIcon()
{
    if (!trayIconWanted_) return;
    FillTrayIcon();
    if (trayIconAdded_ && shell_->NotifyIcon(NIM_MODIFY, trayIcon_)) return;
    AddTrayIcon();
}

void MainFrame::FollowTrayLanguage()
{
    // At start the texts are applied just after the icon was added with them.
    if (trayIconAdded_ && std::wcscmp(trayIcon_.szTip, texts::Find(L"tray.tooltip", language_)) == 0) return;
    ModifyTrayIcon();
}

LRESULT MainFrame::OnDpiChanged(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled)
{
    const LRESULT result = WindowImplBase::OnDpiChanged(msg, wParam, lParam, handled);
    // The icon made for the old scale would be shrunk or blown up by the shell.
    if (trayImage_.LoadForDpi(CPaintManagerUI::GetInstance(), IDI_APPLICATION_ICON, HIWORD(wParam))) ModifyTrayIcon();
    return result;
}

void MainFrame::DeleteTrayIcon()
{
    trayIconWanted_ = false;
    if (!trayIconAdded_) return;
    trayIconAdded_ = false;
    (void)shell_->NotifyIcon(NIM_DELETE, trayIcon_);
}

void MainFrame::OnTaskbarCreated()
{
    // After Exit removed the icon it stays away.
    if (!trayIconWanted_) return;
    // The new notification area holds no icon of ours, whatever we knew before.
    trayIconAdded_ = false;
    AddTrayIcon();
}

void MainFrame::HideToTray()
{
    if (m_hWnd == nullptr) return;
    if (!trayIconAdded_ && trayIconWanted_) AddTrayIcon();
    ::ShowWindow(m_hWnd, trayIconAdded_ ? SW_HIDE : SW_MINIMIZE);
}

void MainFrame::OnTrayIcon(WPARAM wParam, LPARAM lParam)
{
    // Mouse messages fit in the low word: the older form leaves the high word 0,
    // version 4 puts the icon id (never 0) there.
    const bool version4 = HIWORD(lParam) != 0;
    const UINT iconId = version4 ? HIWORD(lParam) : static_cast<UINT>(wParam);
    const UINT event = version4 ? LOWORD(lParam) : static_cast<UINT>(lParam);
    if (iconId != TrayIconId) return;
    if (event == WM_LBUTTONDBLCLK || event == NIN_KEYSELECT) {
        if (m_hWnd != nullptr) {
            ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
            ::SetForegroundWindow(m_hWnd);
        }
        return;
    }
    // Version 4 follows a right click with WM_CONTEXTMENU, which also comes for the keys.
    if (event != (version4 ? static_cast<UINT>(WM_CONTEXTMENU) : static_cast<UINT>(WM_RBUTTONUP))) return;

    const std::unique_ptr<std::remove_pointer_t<HMENU>, decltype(&::DestroyMenu)> menu(::CreatePopupMenu(),
                                                                                        &::DestroyMenu);
    if (menu == nullptr) return;
    for (const TTrayMenuItem& item : TrayMenuItems) {
        ::AppendMenuW(menu.get(), MF_STRING, item.command, texts::Find(item.textId, language_));
    }
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    // By keyboard the shell names the icon's place; the pointer may be anywhere.
    if (version4) cursor = {GET_X_LPARAM(wParam), GET_Y_LPARAM(wParam)};
    // Without the foreground the menu would not close when the user clicks elsewhere.
    ::SetForegroundWindow(m_hWnd);
    // The chosen item arrives as WM_COMMAND with its id.
    ::TrackPopupMenu(menu.get(), TPM_RIGHTALIGN, cursor.x, cursor.y, 0, m_hWnd, nullptr);
    // Lets the shell see the menu's end, so that the next right click opens it again.
    ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
}
