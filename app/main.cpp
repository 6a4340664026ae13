// The process entry: GDI+, the toolkit's resource folder, the crash-dump
// handler, the two command-line switches, one instance per user session, the
// driver API bound, COM, the main window and its message loop.
#include <windows.h>
#include <objbase.h>

#include <cwchar>
#include <iterator>
#include <memory>
#include <string>

#include "app/CrashDumpHandler.h"
#include "app/InstanceControl.h"
#include "device/DriverStatus.h"
#include "device/TUsbAudioApiDll.h"
#include "resources/ResourceIds.h"
#include "toolkit/access/CAccessServerUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CGdiPlusSession.h"
#include "ui/controls/PanelControls.h"
#include "ui/main/MainFrame.h"
#include "ui/texts/PanelTexts.h"

namespace {

constexpr wchar_t SwitchExitAll[] = L"-exitall";
constexpr wchar_t SwitchHide[] = L"-hide";

// Only the exact text counts: capitals, blanks or a second switch start normally.
bool IsSwitch(const wchar_t* commandLine, const wchar_t* name)
{
    return commandLine != nullptr && std::wcscmp(commandLine, name) == 0;
}

// In the language of the user's locale, which the main window starts with too.
const wchar_t* LoaderMessage(DWORD status)
{
    const wchar_t* id = status == 2                            ? L"box.apiNotFound"
                        : status == StatusVersionNotCompatible ? L"box.apiIncompatible"
                                                               : L"box.apiLoadFailed";
    return texts::Find(id, MainFrame::LocaleLanguage());
}

// Where no window can be shown at all (no desktop), the box fails too and
// the exit code tells.
void ReportWindowFailure(DWORD error)
{
    wchar_t reason[512] = {};
    if (::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, reason,
                         static_cast<DWORD>(std::size(reason)), nullptr) == 0) {
        reason[0] = L'\0';
    }
    const std::wstring text =
        texts::Format(L"box.windowFailed", MainFrame::LocaleLanguage(), {std::to_wstring(error), reason});
    ::MessageBoxW(nullptr, text.c_str(), MessageBoxCaption, MB_OK | MB_ICONERROR);
}

// COM for the UI thread, released when the entry returns.
class ComApartment {
public:
    ComApartment() : initialized_(SUCCEEDED(::CoInitialize(nullptr))) {}
    ~ComApartment() {
        if (initialized_) ::CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    bool Initialized() const { return initialized_; }

private:
    bool initialized_;
};

class TrayIcon {
public:
    explicit TrayIcon(HINSTANCE instance)
    {
        // Made at the small icon size by the system's loader rather than the
        // common controls, whose library would otherwise load at start.
        owned_ = static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON), IMAGE_ICON,
                                                 ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0));
        shared_ = owned_ != nullptr ? nullptr : ::LoadIconW(instance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON));
    }
    ~TrayIcon()
    {
        if (owned_ != nullptr) ::DestroyIcon(owned_);
    }
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;
    HICON Get() const { return owned_ != nullptr ? owned_ : shared_; }

private:
    HICON owned_ = nullptr;   // made for this program; destroyed here
    HICON shared_ = nullptr;  // the system's, as LoadIcon gives it
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    CGdiPlusSession gdiplus;
    CPaintManagerUI::SetInstance(instance);
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath().GetData());
    // The notification area shows the icon's own image of the small size at
    // the system's scale, not the large one shrunk.
    const TrayIcon trayIcon(instance);
    const HICON icon = trayIcon.Get();
    InstallCrashDumpHandler();

    if (IsSwitch(commandLine, SwitchExitAll)) return app::CloseAllInstances();

    const std::unique_ptr<WnHandle> mutex = app::ClaimInstanceOrWakeFirst();
    if (mutex == nullptr) return app::ExitCodeNormal;

    const DWORD status = UsbAudioApi().LoadByClassId(DriverClassId);
    if (status != 0) {
        ::MessageBoxW(nullptr, LoaderMessage(status), MessageBoxCaption, MB_OK | MB_ICONERROR);
        return static_cast<int>(status);
    }

    const ComApartment com;
    if (!com.Initialized()) return app::ExitCodeNormal;

    controls::RegisterPanelControls();
    CAccessServerUI::Install();
    // The frame lives until the message loop has returned, across every
    // nested loop in which its window may go.
    const auto frame = std::make_unique<MainFrame>(icon);
    const HWND window = frame->Create(nullptr, MainWindowTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      WS_EX_APPWINDOW | WS_EX_STATICEDGE, 0, 0, 600, 800);
    if (window == nullptr) {
        ReportWindowFailure(::GetLastError());
        return app::ExitCodeWindowFailed;
    }
    if (!frame->SkinLoadedAtStart()) {
        // The error box has named the skin; an empty window would be of no use.
        ::DestroyWindow(window);
        return app::ExitCodeSkinFailed;
    }
    frame->CenterWindow();
    // Hidden only into the tray: without an icon (the shell not ready yet) it starts minimized.
    if (IsSwitch(commandLine, SwitchHide)) frame->HideToTray();
    else ::ShowWindow(window, SW_SHOW);

    CPaintManagerUI::MessageLoop();

    // A quit message that did not come from the window's end (Escape in the
    // settings or loading window) still goes through Exit, so that the
    // channel names are saved and the device's metering is switched off.
    if (::IsWindow(window)) {
        frame->ExitApplication();
        ::DestroyWindow(window);
    }
    return app::ExitCodeNormal;
}
