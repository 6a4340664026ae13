// See TrayTestSupport.h.
#include "tests/tray/TrayTestSupport.h"

#include <chrono>

#include "toolkit/menu/CMenuElementUI.h"
#include "toolkit/menu/CMenuUI.h"
#include "toolkit/menu/CMenuWnd.h"

namespace tray_testing {

// Lets the tests act as both the shell and the user. TrayShell sits between the frame and the
// system and keeps a log, while ShellHasIcon and ShellForgetIcon skip that log and ask the system
// directly. NativeMenuWatcher must be created before the click, since a native menu holds the
// window's thread until the watcher's thread answers it with keys. CommandRecorder hooks the
// thread that creates it, so it belongs on the window's thread, one at a time.
bool TrayShell::NotifyIcon(DWORD message, NOTIFYICONDATAW& data)
{
    // Only adds are refused while the shell is not ready; a modify or delete is still passed on.
    const bool result = message == NIM_ADD && !ready ? false : MainFrameShell::NotifyIcon(message, data);
    // Stored by value after the call, so each entry keeps the data as it was at that moment
    // together with its outcome.
    calls.push_back({message, data, result});
    return result;
}

namespace {

bool HasClass(HWND window, const wchar_t* name)
{
    wchar_t found[64] = {};
    return ::GetClassNameW(window, found, 64) > 0 && wcscmp(found, name) == 0;
}

}  // namespace

// thread_ is declared last in the class, so items, rect and seen_ are initialized before Run can
// touch them.
NativeMenuWatcher::NativeMenuWatcher(int choose) : thread_([this, choose] { Run(choose); }) {}

NativeMenuWatcher::~NativeMenuWatcher()
{
    if (thread_.joinable()) thread_.join();
}

// Joining is also what makes items and rect readable: until then the other thread may be writing
// them.
bool NativeMenuWatcher::Join()
{
    if (thread_.joinable()) thread_.join();
    return seen_;
}

void NativeMenuWatcher::Run(int choose)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    HWND menuWindow = nullptr;
    while (menuWindow == nullptr && std::chrono::steady_clock::now() < deadline) {
        ::EnumWindows(
            [](HWND window, LPARAM found) {
                if (!::IsWindowVisible(window) || !HasClass(window, L"#32768")) return TRUE;
                *reinterpret_cast<HWND*>(found) = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&menuWindow));
        if (menuWindow == nullptr) ::Sleep(10);
    }
    if (menuWindow == nullptr) return;
    seen_ = true;
    auto menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; menu != nullptr && i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        items.push_back({::GetMenuItemID(menu, i), text});
    }
    ::GetWindowRect(menuWindow, &rect);
    if (choose < 0) {
        ::PostMessageW(menuWindow, WM_KEYDOWN, VK_ESCAPE, 0);
        return;
    }
    // A fresh menu has no highlighted item, so the first Down reaches index 0: choose 1 takes two
    // Downs and then Return.
    for (int i = 0; i <= choose; ++i) ::PostMessageW(menuWindow, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(menuWindow, WM_KEYDOWN, VK_RETURN, 0);
}

// Each attempt can wait five seconds for a menu, so failure takes about 15; items is then left
// unchanged.
bool ReadTrayMenu(HWND window, UINT iconId, std::vector<NativeMenuItem>& items)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        NativeMenuWatcher watcher(-1);
        ::SendMessageW(window, MessageTrayIcon, iconId, WM_RBUTTONUP);
        if (!watcher.Join()) continue;
        items = watcher.items;
        return true;
    }
    return false;
}

// A hook procedure gets no user pointer, so it finds the active recorder through this static.
CommandRecorder* CommandRecorder::active_ = nullptr;

CommandRecorder::CommandRecorder(HWND window) : window_(window)
{
    active_ = this;
    hook_ = ::SetWindowsHookExW(WH_GETMESSAGE, &CommandRecorder::Hook, nullptr, ::GetCurrentThreadId());
}

CommandRecorder::~CommandRecorder()
{
    if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
    active_ = nullptr;
}

LRESULT CALLBACK CommandRecorder::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* msg = reinterpret_cast<const MSG*>(lParam);
    // PM_REMOVE counts a message once: a PeekMessage that leaves it in the queue also reaches the
    // hook.
    if (code == HC_ACTION && wParam == PM_REMOVE && active_ != nullptr && msg->hwnd == active_->window_ &&
        msg->message == WM_COMMAND) {
        active_->commands.push_back(static_cast<UINT>(msg->wParam));
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

std::vector<HWND> OpenMenuWindows()
{
    std::vector<HWND> found;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM list) {
            if (::IsWindowVisible(window) && HasClass(window, L"VQT7MenuWnd")) {
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Gives null for a toolkit window that is not a menu. The window must belong to the toolkit,
// because the user data is cast before its type is checked.
CMenuWnd* MenuOf(HWND window)
{
    // The toolkit's windows keep their object in the window's user data.
    auto* object = reinterpret_cast<CWindowWnd*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    return dynamic_cast<CMenuWnd*>(object);
}

// A null menu gives an empty list, so the result of MenuOf can be passed straight in.
std::vector<std::pair<std::wstring, std::wstring>> MenuItems(CMenuWnd* menu)
{
    std::vector<std::pair<std::wstring, std::wstring>> items;
    CMenuUI* list = menu != nullptr ? menu->GetMenu() : nullptr;
    for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
        CControlUI* item = list->GetItemAt(i);
        items.emplace_back(item->GetName().Str(), item->GetText().Str());
    }
    return items;
}

bool WaitMenusGone()
{
    return testing_support::PumpUntil([] { return OpenMenuWindows().empty(); }, std::chrono::seconds(5));
}

}  // namespace tray_testing
