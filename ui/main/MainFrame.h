// The control panel's one top-level window. It owns the device connection,
// every binding between skin controls and device values, the tray icon and
// the references to the controls of the loaded skin (valid until the next
// skin is loaded). Its work is split by concern, one unit each:
//   MainFrame.cpp            construction, destruction, message routing
//   MainFrameCreation.cpp    creation, device opening, skins, "windowinit"
//   MainFrameDevice.cpp      plug and play, device notifications
//   MainFrameCommands.cpp    commands, Exit, close, system commands
//   MainFrameDispatch.cpp    the toolkit notifications and button clicks
//   MainFrameDeviceInfo.cpp  the device information bar and interface texts
//   MainFrameTray.cpp        the notification-area icon
//   MainFrameMenus.cpp       popup menus, menu commands, language switch
//   MainFrameMetering.cpp    start and stop of the refresh, the meter tick
//   PendingRefreshStart      the refresh's timers, started after the first paint
//   MeterIndicators          the meters' clip indicators and peak holds
//   MainFrameHardware.cpp    front-panel options and knobs, read-back
//   MainFrameMixers.cpp      mixer cells, crosspoints, highlight, views
//   MainFrameChannelNames.cpp  the channel-name boxes
//   MainFrameAccessNames.cpp  names for assistive technology that the skin cannot give
//   MainFrameRouting.cpp     the routing graph and its drags
//   MainFrameRoutingKeys.cpp the routing graph by keyboard
//   MainFramePresets.cpp     preset import and export
//   MainFrameSettings.cpp    the settings window while it is shown
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ChannelNameTable.h"
#include "data/HardwareSettingsRecord.h"
#include "data/MixerStateRecord.h"
#include "device/MixerCtrl.h"
#include "toolkit/skin/WindowImplBase.h"
#include "ui/main/KnobBinding.h"
#include "ui/main/MainFrameShell.h"
#include "ui/main/MeterBinding.h"
#include "ui/main/MeterIndicators.h"
#include "ui/main/MixerCellBinding.h"
#include "ui/main/PanelCoding.h"
#include "ui/main/PendingRefreshStart.h"
#include "ui/main/RouteRowCursor.h"
#include "ui/main/TrayIconImage.h"
#include "ui/texts/PanelTextResolver.h"

class CContainerUI;
class CControlUI;
class CEditUI;
class CEndPointUI;
class CLabelUI;
class CLevelMeterUI;
class CMixerMatrixUI;
class CNodeBoxUI;
class CNodeUI;
class COptionUI;
class CVolumeCtrlEXUI;
class SettingsFrame;

// Window class and title: also how a second instance finds the first.
constexpr wchar_t MainWindowClassName[] = L"ZRB_V-QT7";
constexpr wchar_t MainWindowTitle[] = L"Tessaly Audio Controller";
constexpr wchar_t MessageBoxCaption[] = L"Mixer Control Panel";

// Window commands, from the tray menu and from other instances.
constexpr UINT CommandShow = 32770;
constexpr UINT CommandExit = 32780;

// Window messages.
constexpr UINT MessageDeviceArrivalOrRemoval = WM_APP + 3;   // 32771
constexpr UINT MessageDeviceNotification = WM_APP + 5;       // 32773
constexpr UINT MessageRefreshStartDue = WM_APP + 7;          // 32775, the window's own
constexpr UINT MessageTrayIcon = WM_USER + 10;                // 1034
constexpr UINT MessageMenuCommand = WM_USER + 20;             // 1044

// The skins: the full panel while a device is open, the reduced one without.
constexpr wchar_t FullSkinFile[] = L"UI.xml";
constexpr wchar_t NoDeviceSkinFile[] = L"UI_None.xml";

// Interface language: 1 Chinese, anything else English.
constexpr int LanguageChinese = 1;
constexpr int LanguageEnglish = 0;

class MainFrame : public WindowImplBase {
public:
    // The icon becomes the tray icon. The shell (message boxes, file dialogs,
    // web pages) defaults to the system's; tests pass their own. The creator
    // owns the object and deletes it after its window is gone (the window's
    // end posts the quit message) and the message loop has returned.
    explicit MainFrame(HICON appIcon, MainFrameShell* shell = nullptr);
    ~MainFrame() override;

    void OnFinalMessage(HWND hwnd) override;
    void Notify(TNotifyUI& msg) override;

    // --- creation and lifecycle (MainFrameCreation.cpp, MainFrameCommands.cpp)
    bool OpenFirstDevice();
    // False, after an error box naming the file and the reason, when the skin
    // could not be built; the previous tree then stays.
    bool LoadSkin(const wchar_t* file);
    // Plug-and-play registration, once the skin is there.
    void FinishCreation();
    // A removal before the plug-and-play registration sent no message: the
    // open device is looked for once more and, when gone, removed as usual.
    void CatchUpEarlyRemoval();
    void OnWindowInit();
    void ExitApplication();
    // False when the start-up skin could not be built: the process entry then
    // ends with ExitCodeSkinFailed.
    bool SkinLoadedAtStart() const { return skinLoadedAtStart_; }

    // --- device (MainFrameDevice.cpp)
    void OnDeviceArrivalOrRemoval(WPARAM kind);
    void OnDeviceNotification();
    void DispatchDeviceNotification(std::uint32_t type);

    // --- dispatch (MainFrameDispatch.cpp)
    void OnClick(TNotifyUI& msg);

    // --- device information and texts (MainFrameDeviceInfo.cpp)
    void UpdateDeviceInfo();
    void ApplyLanguageTexts(int language);
    // --- names for assistive technology (MainFrameAccessNames.cpp)
    void ApplyAccessNames();

    // --- tray and menus (MainFrameTray.cpp, MainFrameMenus.cpp)
    bool AddTrayIcon();
    // The tooltip of the current language; adds the icon again when the shell lost it.
    void ModifyTrayIcon();
    // The same, but nothing when the icon already shows that tooltip.
    void FollowTrayLanguage();
    void DeleteTrayIcon();
    bool TrayIconShown() const { return trayIconAdded_; }
    // The shell's callback, in the form of NOTIFYICON_VERSION_4 (event and
    // icon id in lParam, anchor point in wParam) or of earlier versions (icon
    // id in wParam, mouse message in lParam).
    void OnTrayIcon(WPARAM wParam, LPARAM lParam);
    // The shell's "TaskbarCreated": a new notification area, without our icon.
    static UINT TaskbarCreatedMessage();
    void OnTaskbarCreated();
    // Hides the window into the notification area; while the icon cannot be
    // added the window is minimized instead, so that the user can still reach it.
    void HideToTray();
    // point: client coordinates of the main window.
    // opener: the control the menu belongs to (see CMenuWnd).
    void ShowPopupMenu(UINT resourceId, POINT point, const CControlUI* opener = nullptr);
    // The full menu below the title bar's settings button, for the keyboard.
    void ShowSettingsButtonMenu();
    void OnMenuCommand(const wchar_t* name);
    void SetLanguage(int language);
    void OpenVendorDownloadPage();
    void OpenVendorHomePage();

    // --- metering (MainFrameMetering.cpp)
    // Binds and then posts MessageRefreshStartDue, whose handling
    // (OnRefreshStartDue) starts the timers once the window has painted.
    void StartRefresh();
    void OnRefreshStartDue(WPARAM ticket);
    void StopRefresh();
    void OnMeterTimer();

    // --- front panel (MainFrameHardware.cpp)
    void OnHardwareOptionChanged(TNotifyUI& msg);
    bool OnKnobValueChanged(void* param);
    void ReadHardwareState();
    void StoreHardwareSettings();
    void ApplyHardwareSettings();
    // The two halves of it: the file read (no device needed) and the writes.
    void ReadStoredHardwareSettings();
    void SendStoredHardwareSettings();

    // --- mixers and views (MainFrameMixers.cpp)
    void BindMixers();
    void OnMixerChanged(TNotifyUI& msg);
    void SetCrosspoint(unsigned input, unsigned output, unsigned percentage, unsigned list);
    void OnMixerHighlight(TNotifyUI& msg);
    void SelectStackView();
    void SelectMatrixView();
    void ResetDirectRouting();

    // --- channel names (MainFrameChannelNames.cpp)
    void LoadChannelNames();
    void SaveChannelNames();
    void OnChannelNameEdited(TNotifyUI& msg);

    // --- routing graph (MainFrameRouting.cpp)
    void RebuildRoutingGraph();
    void UpdateRoutingIndicator(unsigned channel, unsigned group);
    void SetNodeToolTip(CNodeUI* node, unsigned channel, unsigned group);
    // Every node's tooltip again, in the current language.
    void SetNodeToolTips();
    void OnDragBegin(TNotifyUI& msg);
    void OnDragging(TNotifyUI& msg);
    void OnDragEnd(TNotifyUI& msg);
    void OnRemoveNode(TNotifyUI& msg);
    // A source end point carried by keyboard (MainFrameRoutingKeys.cpp).
    void OnKeyDrag(TNotifyUI& msg);

    // --- presets (MainFramePresets.cpp)
    void ImportPreset();
    void ExportPreset();
    void ApplyMixerState(const MixerStateRecord& record);
    // The record from the live controls: cells, knob bindings, options.
    void CaptureMixerState(MixerStateRecord& record);

    // --- settings window (MainFrameSettings.cpp)
    void ShowSettingsWindow();

    // State that tests and the other units read.
    MixerCtrl& Device() { return device_; }
    int Language() const { return language_; }
    // The language a start begins with: Chinese for a Chinese user locale, else English.
    static int LocaleLanguage();
    SettingsFrame* SettingsWindow() const { return settingsWindow_; }
    bool RefreshRunning() const { return refreshRunning_; }
    bool StackViewShown() const { return stackViewShown_; }
    bool ExitRequested() const { return exitRequested_; }
    MeterIndicators& Indicators() { return meterIndicators_; }
    const ChannelNameTable& ChannelNames() const { return channelNames_; }

protected:
    LPCTSTR GetWindowClassName() const override { return MainWindowClassName; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    void InitWindow() override;
    LRESULT ResponseDefaultKeyEvent(WPARAM key) override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnCreate(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
    LRESULT OnSysCommand(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
    LRESULT OnCommand(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
    LRESULT OnTimer(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
    LRESULT HandleCustomMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // The window's own rescaling, then the tray icon at the new size (MainFrameTray.cpp).
    LRESULT OnDpiChanged(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void ForgetSkinControls();
    // Builds and attaches the skin; on failure the error box's text instead
    // (empty on success), the previous tree staying.
    std::wstring AttachSkin(const wchar_t* file);
    void ShowErrorBox(const wchar_t* text) const;
    // The tray record as the shell gets it, with the tooltip of the current language.
    void FillTrayIcon();
    // The skin control of that name when it has the interface named (it is of
    // that kind), else null.
    void* FindSkinInterface(const wchar_t* name, const wchar_t* kind) const;
    template <typename T>
    T* FindSkinControl(const wchar_t* name, const wchar_t* kind) const {
        return static_cast<T*>(FindSkinInterface(name, kind));
    }

    // Lifecycle (MainFrameCommands.cpp, MainFrameDevice.cpp).
    bool OnCloseRequest();
    void OnEndSession(bool ending);
    void OnDeviceArrival();
    void OnDeviceRemoval();
    void StopDeviceView();
    void RunLoadingWindow();
    bool deviceChangeRunning_ = false;
    WPARAM pendingDeviceChange_ = 0;

    // --- the live panel's helpers (MainFrameMetering.cpp, MainFrameHardware.cpp,
    // MainFrameMixers.cpp)
    ChannelCounts WindowCounts() const;
    // Bindings refer to controls of the loaded skin; they go with it.
    void DropBindings();
    CLevelMeterUI* FindMeter(const MeterPlace& place) const;
    void BindMeters(const std::vector<MeterPlace>& places);
    void BindKnobs();
    void BindMixer(CMixerMatrixUI* mixer, unsigned list, std::vector<MixerCellBinding>& cells);
    std::vector<MixerCellBinding>* CellsOfList(unsigned list);
    // False when a read of the device failed (the control then keeps its state).
    bool ReadOptionState(COptionUI* option, std::uint16_t selector, std::uint16_t channelWord);
    bool ReadKnobStates();

    // Mixers and the controls taken at "windowinit".
    CMixerMatrixUI* mixer1_ = nullptr;
    CMixerMatrixUI* mixer2_ = nullptr;
    COptionUI* stackButton_ = nullptr;
    COptionUI* matrixButton_ = nullptr;
    COptionUI* phantom48V1_ = nullptr;
    COptionUI* muteInput1_ = nullptr;
    COptionUI* muteOutputs12_ = nullptr;
    COptionUI* muteOutputs34_ = nullptr;
    COptionUI* add4dBuOutputs12_ = nullptr;
    CVolumeCtrlEXUI* volumeOutputs12_ = nullptr;
    CVolumeCtrlEXUI* volumeOutputs34_ = nullptr;
    CVolumeCtrlEXUI* gainInput1_ = nullptr;
    CLabelUI* gainLabel_ = nullptr;

    // Drag state of the routing graph.
    CEndPointUI* ghostEndPoint_ = nullptr;
    CEndPointUI* ghostPartnerEndPoint_ = nullptr;
    bool dragStereo_ = false;
    CNodeUI* ghostNode_ = nullptr;
    // The destination row a source carried by keyboard would drop on.
    RouteRowCursor keyDropRow_;

    // Routing graph helpers (MainFrameRouting.cpp).
    CMixerMatrixUI* RoutingMixer(unsigned group) const;
    CNodeBoxUI* FindNodeBox(int output) const;
    // "BoxDI%d" or "BoxSO%d" with the number.
    CEndPointUI* FindEndPoint(const wchar_t* format, int number) const;
    CContainerUI* RoutingRoot() const;
    bool RouteExists(int group, int channel, int output) const;
    CNodeUI* MakeRouteNode(const CLabelUI& style, const CStdString& text, int channel, int output, int group,
                           unsigned level);
    void AddRoute(const CEndPointUI& source, CNodeBoxUI& box, int group, int channel, int output,
                  const CStdString& text);
    void RemoveGhostEndPoints();
    void RemoveGhostNode();
    void OnEndPointDragEnd(TNotifyUI& msg, CEndPointUI& source);
    // The ghost of a dragged source (and of its partner for a stereo pair) centred on a point.
    void ShowSourceGhosts(const CEndPointUI& source, int channel, POINT centre, bool stereo);
    // A source dropped on a row by mouse or keyboard: the routes it makes, if any.
    void DropSource(const CEndPointUI& source, CNodeBoxUI& box, int group, int channel, bool stereo);
    void PlaceKeyboardGhost(const CEndPointUI& source);
    void OnNodeDragEnd(TNotifyUI& msg, CNodeUI& node);

    // Preset helpers (MainFramePresets.cpp).
    bool PresetMixersPresent();
    // After a file dialog's own loop: Exit ran or the window went meanwhile.
    bool PanelGoneDuringDialog() const;
    // After a file dialog's own loop: the panel and its mixers are still
    // there; a removal meanwhile is said with the text of that key.
    bool PresetMixersStayedDuringDialog(const wchar_t* goneText);

    // Channel counts, 0 until a device is opened.
    unsigned deviceOutputs_ = 0;
    unsigned deviceInputs_ = 0;
    unsigned playbackGroup1_ = 0;
    unsigned directRoutingDestinations_ = 0;
    unsigned virtualRecording_ = 0;
    unsigned playbackGroup2_ = 0;

    // Bindings and refresh timers.
    std::vector<MixerCellBinding> mixer1Cells_;
    std::vector<MixerCellBinding> mixer2Cells_;
    std::vector<MeterBinding> meters_;
    MeterIndicators meterIndicators_;
    std::vector<std::unique_ptr<KnobBinding>> knobs_;
    UINT_PTR meterTimer_ = 0;
    UINT_PTR hardwareTimer_ = 0;
    PendingRefreshStart refreshStart_;
    // The front-panel settings last stored or applied; a control the skin
    // lacks keeps its value here instead of being stored as 0.
    HardwareSettingsRecord storedSettings_{};
    bool storedSettingsRead_ = false;  // the file was there and whole

    TrayIconImage trayImage_;
    // Tray icon (MainFrameTray.cpp): the record, whether the shell shows it,
    // and whether it should be shown (from creation until Exit).
    NOTIFYICONDATAW trayIcon_{};
    bool trayIconAdded_ = false;
    bool trayIconWanted_ = false;

    // The ASIO instance record last read for the information bar.
    tusbaudio::AsioInstanceRecord asioInstance_{};

    CEditUI* channelNameEdits_[ChannelNameSlots]{};
    ChannelNameTable channelNames_;
    // Set once the full skin has shown the names: before that the table holds
    // nothing of the user's, and saving it would wipe their file.
    bool channelNamesShown_ = false;

    SettingsFrame* settingsWindow_ = nullptr;

    bool refreshRunning_ = false;
    bool hardwareStateKnown_ = false;
    // A read-back of every front-panel value has succeeded since the device
    // was opened: until then the controls show the skin's values, not the device's.
    bool frontPanelReadOnce_ = false;
    bool sendingToDevice_ = false;
    bool stackViewShown_ = false;
    bool exitRequested_ = false;
    bool exitInProgress_ = false;
    bool skinLoadedAtStart_ = true;

    int language_ = LanguageEnglish;
    // The text table in language_, installed for every window of the program.
    PanelTextResolver texts_;

    std::unique_ptr<MainFrameShell> ownShell_;
    MainFrameShell* shell_ = nullptr;

    MixerCtrl device_;
};
