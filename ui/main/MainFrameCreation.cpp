// Creating the main window: restyle, open the device, load the skin that fits
// and add the tray icon while the device settles, send it the stored
// settings, register for plug and play; and "windowinit", where the controls
// of a newly loaded skin are taken.
#include "ui/main/MainFrame.h"

#include <cstdio>
#include <string>

#include "device/TUsbAudioApiDll.h"
#include "toolkit/base/CStdString.h"
#include "toolkit/controls/CEditUI.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/controls/COptionUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "ui/controls/CVolumeCtrlEXUI.h"
#include "ui/main/FixedWait.h"
#include "ui/texts/PanelTexts.h"

namespace {

constexpr wchar_t SkinZip[] = L"res_s.zip";
constexpr wchar_t SkinFolder[] = L"res_s\\";
constexpr UINT ChannelNameBoxChars = 20;
// Between the device's opening and the stored settings it is sent.
constexpr DWORD SettleAfterOpenMs = 1000;

// Where the toolkit reads skin files and images from; the skin shown keeps
// loading images from there (hover states, a new display scale).
struct SkinLocation {
    CStdString path = CPaintManagerUI::GetResourcePath();
    CStdString zip = CPaintManagerUI::GetResourceZip();
    bool cached = CPaintManagerUI::IsCachedResourceZip();

    void Restore() const {
        CPaintManagerUI::SetResourcePath(path.GetData());
        CPaintManagerUI::SetResourceZip(zip.GetData(), cached);
    }
};

}  // namespace

LRESULT MainFrame::OnCreate(UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/, bool& handled)
{
    handled = true;
    LONG style = ::GetWindowLongW(m_hWnd, GWL_STYLE);
    style &= ~(WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX);
    style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX;
    ::SetWindowLongW(m_hWnd, GWL_STYLE, style);
    RECT client = {};
    ::GetClientRect(m_hWnd, &client);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                   SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOACTIVATE);

    m_pm.Init(m_hWnd);
    m_pm.AddPreMessageFilter(this);
    // The error boxes of the start and the skin's texts already speak the language of the locale.
    language_ = LocaleLanguage();
    texts_.SetLanguage(language_);

    // The device's notifications of the first second (during the wait and
    // the skin load) reach the window too.
    device_.SetTargetWindow(m_hWnd);
    const bool opened = OpenFirstDevice();
    // The device is left alone for a second after its opening before it gets
    // the stored settings. Reading them, the skin and the tray icon need no
    // device: they are done inside that second.
    const FixedWait settling(SettleAfterOpenMs);
    if (opened) ReadStoredHardwareSettings();
    const std::wstring skinFailure = AttachSkin(opened ? FullSkinFile : NoDeviceSkinFile);
    skinLoadedAtStart_ = skinFailure.empty();
    m_pm.AddNotifier(this);
    // Without a skin the process entry ends the program: no tray icon, no
    // plug-and-play messages for a window that is about to go.
    if (skinLoadedAtStart_) AddTrayIcon();
    settling.SleepRest();

    if (opened) SendStoredHardwareSettings();
    if (skinLoadedAtStart_) InitWindow();
    else ShowErrorBox(skinFailure.c_str());
    return 0;
}

void MainFrame::InitWindow()
{
    FinishCreation();
}

bool MainFrame::OpenFirstDevice()
{
    TUsbAudioApiDll& api = UsbAudioApi();
    if (api.TUSBAUDIO_EnumerateDevices == nullptr || api.TUSBAUDIO_EnumerateDevices() != 0) {
        ShowErrorBox(texts::Find(L"box.enumerateFailed", language_));
        return false;
    }
    if (api.TUSBAUDIO_GetDeviceCount == nullptr || api.TUSBAUDIO_GetDeviceCount() == 0) return false;
    if (device_.Open() != 0) {
        ShowErrorBox(texts::Find(L"box.openFailed", language_));
        return false;
    }
    deviceOutputs_ = 4;
    deviceInputs_ = 4;
    playbackGroup1_ = 4;
    directRoutingDestinations_ = 4;
    virtualRecording_ = 6;
    playbackGroup2_ = 2;
    return true;
}

bool MainFrame::LoadSkin(const wchar_t* file)
{
    const std::wstring failure = AttachSkin(file);
    if (failure.empty()) return true;
    ShowErrorBox(failure.c_str());
    return false;
}

std::wstring MainFrame::AttachSkin(const wchar_t* file)
{
    const SkinLocation shownFrom;
    const CStdString folder = CPaintManagerUI::GetInstancePath();
    const CStdString zipPath = folder + SkinZip;
    HANDLE zip = ::CreateFileW(zipPath.GetData(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool fromZip = false;
    if (zip != INVALID_HANDLE_VALUE) {
        ::CloseHandle(zip);
        CPaintManagerUI::SetResourcePath(folder.GetData());
        // A damaged archive is no reason to go without a skin: the folder is tried instead.
        fromZip = CPaintManagerUI::SetResourceZip(SkinZip, false);
    }
    if (!fromZip) {
        CPaintManagerUI::SetResourceZip(nullptr);
        CPaintManagerUI::SetResourcePath((folder + SkinFolder).GetData());
    }

    CDialogBuilder builder;
    CControlUI* root = builder.Create(STRINGorID(file), nullptr, nullptr, &m_pm);
    if (root == nullptr) {
        CStdString reason = builder.GetLastErrorMessage();
        if (reason.IsEmpty()) reason = texts::Find(L"box.skinEmpty", language_);
        const bool absolute = file[0] != L'\0' && (file[1] == L':' || (file[0] == L'\\' && file[1] == L'\\'));
        const CStdString where = absolute ? CStdString(file)
                                 : fromZip ? zipPath + L", entry " + file
                                           : CPaintManagerUI::GetResourcePath() + file;
        // The skin that stays is served from where it came from.
        shownFrom.Restore();
        return texts::Format(L"box.skinFailed", language_, {where.GetData(), reason.GetData()});
    }
    ForgetSkinControls();
    m_pm.AttachDialog(root);
    return {};
}

int MainFrame::LocaleLanguage()
{
    return (::GetUserDefaultLCID() & 0xFF) == LANG_CHINESE ? LanguageChinese : LanguageEnglish;
}

void MainFrame::FinishCreation()
{
    language_ = LocaleLanguage();
    device_.SetTargetWindow(m_hWnd);
    TUsbAudioApiDll& api = UsbAudioApi();
    if (api.TUSBAUDIO_RegisterPnpNotification != nullptr) {
        (void)api.TUSBAUDIO_RegisterPnpNotification(nullptr, nullptr, m_hWnd, MessageDeviceArrivalOrRemoval, 0);
        CatchUpEarlyRemoval();
    }
}

void MainFrame::CatchUpEarlyRemoval()
{
    TUsbAudioApiDll& api = UsbAudioApi();
    if (!device_.IsOpen() || api.TUSBAUDIO_EnumerateDevices == nullptr || api.TUSBAUDIO_GetDeviceCount == nullptr) return;
    if (api.TUSBAUDIO_EnumerateDevices() != 0 || api.TUSBAUDIO_GetDeviceCount() != 0) return;
    ::PostMessageW(m_hWnd, MessageDeviceArrivalOrRemoval, tusbaudio::PnpDeviceRemoved, 0);
}

void MainFrame::OnWindowInit()
{
    // A box the skin lacks leaves a null entry, which OnChannelNameEdited skips.
    for (unsigned n = 0; n < ChannelNameSlots; ++n) {
        wchar_t name[32];
        std::swprintf(name, std::size(name), L"ChannelName%u", n);
        auto* edit = FindSkinControl<CEditUI>(name, L"Edit");
        if (edit != nullptr) edit->SetMaxChar(ChannelNameBoxChars);
        channelNameEdits_[n] = edit;
    }
    // Each lookup gives null when the name is missing or belongs to another kind of control, so
    // users of these pointers must allow for null.
    stackButton_ = FindSkinControl<COptionUI>(L"stackbtn", L"Option");
    matrixButton_ = FindSkinControl<COptionUI>(L"matrixbtn", L"Option");
    phantom48V1_ = FindSkinControl<COptionUI>(L"DI48V1", L"Option");
    muteInput1_ = FindSkinControl<COptionUI>(L"DIMute1", L"Option");
    muteOutputs12_ = FindSkinControl<COptionUI>(L"DOMute12", L"Option");
    muteOutputs34_ = FindSkinControl<COptionUI>(L"DOMute34", L"Option");
    add4dBuOutputs12_ = FindSkinControl<COptionUI>(L"DOAdd4dBu12", L"Option");
    volumeOutputs12_ = FindSkinControl<CVolumeCtrlEXUI>(L"volumeCtrlDO1", L"VolumeCtrlEX");
    volumeOutputs34_ = FindSkinControl<CVolumeCtrlEXUI>(L"volumeCtrlDO2", L"VolumeCtrlEX");
    gainInput1_ = FindSkinControl<CVolumeCtrlEXUI>(L"volumeCtrlMI1", L"VolumeCtrlEX");
    gainLabel_ = FindSkinControl<CLabelUI>(L"Mic1", L"Label");
    // A skin without these two controls has no live panel: no names are loaded and no refresh
    // starts. The names must be loaded before the texts are applied, since ApplyLanguageTexts
    // fills the boxes from the table.
    if (stackButton_ == nullptr || phantom48V1_ == nullptr) return;
    LoadChannelNames();
    ApplyLanguageTexts(language_);
    StartRefresh();
    SelectStackView();
}
