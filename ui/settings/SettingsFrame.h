// The hardware configuration window: sample rate, ASIO buffer size and safe
// mode, input and output stream formats and clock source, with the resulting
// latencies, the ASIO state and both clock states, built from the skin
// "Settings.xml". Every choice goes straight to the driver; what the window
// shows is what the driver reports, read at creation and again whenever the
// main window passes on a device notification. Nothing of it is stored.
//
// For the main window:
//
//     // "menu_setting": runs modally; settingsWindow_ points at the window
//     // while it is shown and is null again when this returns.
//     SettingsFrame::RunModal(m_hWnd, device_, language_, &settingsWindow_);
//
//     // A device notification of this kind, while settingsWindow_ is set:
//     if (settingsWindow_ != nullptr) settingsWindow_->RefreshFor(kind);
//
// RefreshFor runs the fill step for the kind (1 sample rates; 2 and 5 stream
// formats; 7 ASIO status; 8, 9 and 100 clock sources); the fill steps can
// also be called one by one. A fill step whose driver calls fail leaves its
// controls empty or unchanged. The window holds the device connection by
// reference: it must stay alive while the window is shown (it may be closed;
// the window then stays usable and its fills fail quietly).
#pragma once

#include <cstdint>
#include <vector>

#include "device/MixerCtrl.h"
#include "ui/loading/PanelDialogFrame.h"
#include "ui/settings/SettingsDevice.h"
#include "ui/settings/SettingsRecords.h"

class CComboUI;
class COptionUI;

class SettingsFrame : public PanelDialogFrame {
public:
    static constexpr POINT Offset = {330, 80};   // from the owner's top-left corner

    // Creates the window with language (1 Chinese, otherwise English) over
    // owner and runs it modally. *shown (if given) is the window while the
    // modal loop runs and null once it has ended.
    static void RunModal(HWND owner, MixerCtrl& device, int language, SettingsFrame** shown);
    // The window created, placed and filled but not shown and without a modal
    // loop; it frees itself when its window goes, and *shown (if given) is
    // the window until then.
    static SettingsFrame* Open(HWND owner, MixerCtrl& device, int language, SettingsFrame** shown = nullptr);

    SettingsFrame(MixerCtrl& device, int language);
    ~SettingsFrame() override;

    void FillSampleRates();
    void FillAsioStatus();
    void FillStreamFormats();
    void FillClockSources();
    // The fill step a device notification of this kind calls for; other kinds do nothing.
    void RefreshFor(std::uint32_t kind);
    // A language switch while the window is open: its labels and everything
    // it has filled in, in the new language.
    void ApplyLanguage(int language);

protected:
    CStdString GetSkinFile() override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;

private:
    // Clears notificationsEnabled for its lifetime and sets it afterwards.
    class QuietChanges;

    enum ClockSlot { InternalClock = 0, SpdifClock = 1 };

    void SetLabel(const wchar_t* name, const std::wstring& text);
    void SetLabelTexts();
    void FindControls();
    void FillStreamFormats(std::uint32_t direction, CComboUI* combo);
    void ShowClock(ClockSlot slot, const wchar_t* stateName, const wchar_t* rateName);
    void SelectClockOption(ClockSlot slot);

    void OnSampleRateChosen();
    void OnStreamFormatChosen(std::uint32_t direction, CComboUI* combo);
    void ApplyAsioBuffer();
    void SelectClockSource(ClockSlot slot);

    SettingsDevice device_;
    int language_;
    SettingsFrame** shownSlot_ = nullptr;

    CComboUI* sampleRates_ = nullptr;     // "comboCSR"
    CComboUI* bufferSizes_ = nullptr;     // "comboPABS"
    COptionUI* safeMode_ = nullptr;       // "optionSafeMode"
    CComboUI* inputFormats_ = nullptr;    // "comboInput"
    CComboUI* outputFormats_ = nullptr;   // "comboOutput"
    COptionUI* internalClock_ = nullptr;  // "optionInternalClock"
    COptionUI* spdifClock_ = nullptr;     // "optionSPDIFClock"

    std::vector<std::uint32_t> rates_;
    settings::AsioStatus asio_;
    bool asioKnown_ = false;
    std::vector<settings::StreamFormat> formats_[2];   // [direction]: 0 output, 1 input
    std::vector<settings::ClockSource> clocks_;
    bool notificationsEnabled_ = false;
    // The fonts the skin gives the labels that Chinese sets in font 8, to give them back on a switch to English.
    std::vector<int> skinFonts_;
};
