// The process entry: GDI+, the toolkit's resource folder, the crash-dump
// handler, the two command-line switches, one instance per user session, the
// driver API bound, COM, the main window and its message loop.
#include <windows.h>
#include <objbase.h>

#include <cwchar>
#include <memory>

#include "app/CrashDumpHandler.h"
#include "app/InstanceControl.h"
#include "device/DriverStatus.h"
#include "device/TUsbAudioApiDll.h"
#include "resources/ResourceIds.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "toolkit/render/CGdiPlusSession.h"
#include "ui/controls/PanelControls.h"
#include "ui/main/MainFrame.h"

namespace {

constexpr wchar_t SwitchExitAll[] = L"-exitall";
constexpr wchar_t SwitchHide[] = L"-hide";

// Only the exact text counts: capitals, blanks or a second switch start normally.
bool IsSwitch(const wchar_t* commandLine, const wchar_t* name)
{
    return commandLine != nullptr && std::wcscmp(commandLine, name) == 0;
}

const wchar_t* LoaderMessage(DWORD status)
{
    if (status == 2) return L"API DLL not found";
    if (status == StatusVersionNotCompatible) return L"API DLL version not compatible";
    return L"Load API DLL failed.";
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

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    CGdiPlusSession gdiplus;
    CPaintManagerUI::SetInstance(instance);
    CPaintManagerUI::SetResourcePath(CPaintManagerUI::GetInstancePath().GetData());
    const HICON icon = ::LoadIconW(instance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON));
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
    // The frame deletes itself when its window is destroyed.
    auto* frame = new MainFrame(icon);
    const HWND window = frame->Create(nullptr, MainWindowTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      WS_EX_APPWINDOW | WS_EX_STATICEDGE, 0, 0, 600, 800);
    if (window == nullptr) return app::ExitCodeNormal;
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
