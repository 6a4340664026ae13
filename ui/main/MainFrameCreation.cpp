// Creating the main window: restyle, open the device, load the skin that fits,
// register for plug and play; and "windowinit", where the controls of a newly
// loaded skin are taken.
#include "ui/main/MainFrame.h"

#include <cstdio>

#include "device/TUsbAudioApiDll.h"
#include "toolkit/base/CStdString.h"
#include "toolkit/controls/CEditUI.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/controls/COptionUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "ui/controls/CVolumeCtrlEXUI.h"

namespace {

constexpr wchar_t FullSkin[] = L"UI.xml";
constexpr wchar_t NoDeviceSkin[] = L"UI_None.xml";
constexpr wchar_t SkinZip[] = L"res_s.zip";
constexpr wchar_t SkinFolder[] = L"res_s\\";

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

    const bool opened = OpenFirstDevice();
    ::Sleep(1000);
    if (opened) ApplyHardwareSettings();
    skinLoadedAtStart_ = LoadSkin(opened ? FullSkin : NoDeviceSkin);

    m_pm.AddNotifier(this);
    InitWindow();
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
        ShowErrorBox(L"Enumerate devices failed.");
        return false;
    }
    if (api.TUSBAUDIO_GetDeviceCount == nullptr || api.TUSBAUDIO_GetDeviceCount() == 0) return false;
    if (device_.Open() != 0) {
        ShowErrorBox(L"Open device failed.");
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
    const CStdString folder = CPaintManagerUI::GetInstancePath();
    const CStdString zipPath = folder + SkinZip;
    HANDLE zip = ::CreateFileW(zipPath.GetData(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (zip != INVALID_HANDLE_VALUE) {
        ::CloseHandle(zip);
        CPaintManagerUI::SetResourcePath(folder.GetData());
        CPaintManagerUI::SetResourceZip(SkinZip, false);
    } else {
        CPaintManagerUI::SetResourcePath((folder + SkinFolder).GetData());
    }

    CDialogBuilder builder;
    CControlUI* root = builder.Create(STRINGorID(file), nullptr, nullptr, &m_pm);
    if (root == nullptr) {
        wchar_t text[1024];
        std::swprintf(text, std::size(text), L"The window layout \"%ls\" could not be loaded.\n\n%ls", file,
                      builder.GetLastErrorMessage().GetData());
        ShowErrorBox(text);
        return false;
    }
    ForgetSkinControls();
    m_pm.AttachDialog(root);
    return true;
}

void MainFrame::FinishCreation()
{
    language_ = (::GetUserDefaultLCID() & 0xFF) == LANG_CHINESE ? LanguageChinese : LanguageEnglish;
    device_.SetTargetWindow(m_hWnd);
    TUsbAudioApiDll& api = UsbAudioApi();
    if (api.TUSBAUDIO_RegisterPnpNotification != nullptr) {
        (void)api.TUSBAUDIO_RegisterPnpNotification(nullptr, nullptr, m_hWnd, MessageDeviceArrivalOrRemoval, 0);
    }
    AddTrayIcon();
}

void MainFrame::OnWindowInit()
{
    for (unsigned n = 0; n < ChannelNameSlots; ++n) {
        wchar_t name[32];
        std::swprintf(name, std::size(name), L"ChannelName%u", n);
        auto* edit = static_cast<CEditUI*>(m_pm.FindControl(name));
        if (edit != nullptr) edit->SetMaxChar(20);
        channelNameEdits_[n] = edit;
    }
    stackButton_ = static_cast<COptionUI*>(m_pm.FindControl(L"stackbtn"));
    matrixButton_ = static_cast<COptionUI*>(m_pm.FindControl(L"matrixbtn"));
    phantom48V1_ = static_cast<COptionUI*>(m_pm.FindControl(L"DI48V1"));
    muteInput1_ = static_cast<COptionUI*>(m_pm.FindControl(L"DIMute1"));
    muteOutputs12_ = static_cast<COptionUI*>(m_pm.FindControl(L"DOMute12"));
    muteOutputs34_ = static_cast<COptionUI*>(m_pm.FindControl(L"DOMute34"));
    add4dBuOutputs12_ = static_cast<COptionUI*>(m_pm.FindControl(L"DOAdd4dBu12"));
    volumeOutputs12_ = static_cast<CVolumeCtrlEXUI*>(m_pm.FindControl(L"volumeCtrlDO1"));
    volumeOutputs34_ = static_cast<CVolumeCtrlEXUI*>(m_pm.FindControl(L"volumeCtrlDO2"));
    gainInput1_ = static_cast<CVolumeCtrlEXUI*>(m_pm.FindControl(L"volumeCtrlMI1"));
    gainLabel_ = static_cast<CLabelUI*>(m_pm.FindControl(L"Mic1"));
    if (stackButton_ == nullptr || phantom48V1_ == nullptr) return;
    LoadChannelNames();
    ApplyLanguageTexts(language_);
    StartRefresh();
    SelectStackView();
}
