// The settings window against the simulated device: the device reset and
// opened through a driver table that tests may alter, a stand-in main window
// that owns the settings window and passes device notifications on to it,
// and read-outs of the window's controls.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "FakeDriver.h"
#include "ToolkitTestSupport.h"
#include "device/MixerCtrl.h"
#include "simulator/SimControl.h"
#include "toolkit/controls/CComboUI.h"
#include "toolkit/controls/CLabelUI.h"
#include "toolkit/controls/COptionUI.h"
#include "ui/settings/SettingsFrame.h"

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.IsLoaded());
        ASSERT_TRUE(sim.ResetToFactory());
        ASSERT_EQ(real.LoadFromModuleFolder(), 0u);
        fake.CopyFrom(real);
        UseDialogSkins();
        ASSERT_TRUE(panel.Open());
        panel.dispatch = [this](std::uint32_t kind) {
            if (panel.settings != nullptr) panel.settings->RefreshFor(kind);
        };
        ASSERT_EQ(device.Open(), 0u);
        ASSERT_TRUE(sim.ClearJournal());
    }

    void TearDown() override {
        if (::IsWindow(window)) ::DestroyWindow(window);
        EXPECT_EQ(panel.settings, nullptr) << "the window's object outlived it";
        device.Close();
    }

    // The window as the main window opens it, shown without its modal loop and laid out.
    bool OpenSettings(int language = 0) {
        frame = SettingsFrame::Open(panel.GetHWND(), device, language, &panel.settings);
        if (frame == nullptr) return false;
        window = frame->GetHWND();
        ::ShowWindow(window, SW_SHOWNORMAL);
        return PumpUntil([this] { return frame->GetPaintManager().GetRoot()->GetPos().right > 0; });
    }

    CControlUI* Control(const wchar_t* name) { return frame->GetPaintManager().FindControl(name); }
    CComboUI* Combo(const wchar_t* name) { return static_cast<CComboUI*>(Control(name)); }
    COptionUI* Option(const wchar_t* name) { return static_cast<COptionUI*>(Control(name)); }
    CLabelUI* Label(const wchar_t* name) { return static_cast<CLabelUI*>(Control(name)); }
    std::wstring Text(const wchar_t* name) { return Control(name)->GetText().Str(); }
    std::wstring Selected(const wchar_t* combo) {
        CComboUI* box = Combo(combo);
        return box->GetCurSel() >= 0 ? box->GetText().Str() : L"(none)";
    }

    // Everything the fill steps write, on one line.
    std::wstring Summary() {
        auto list = [this](const wchar_t* name) {
            return std::to_wstring(Combo(name)->GetCount()) + L":" + Selected(name);
        };
        auto mark = [this](const wchar_t* name) { return Option(name)->IsSelected() ? L"x" : L"-"; };
        return L"CSR " + list(L"comboCSR") + L"; PABS " + list(L"comboPABS") + L"; safe " + mark(L"optionSafeMode") +
               L"; " + Text(L"labelInputLatency") + L"; " + Text(L"labelASIOState") + L"; in " + list(L"comboInput") +
               L"; out " + list(L"comboOutput") + L"; clocks " + mark(L"optionInternalClock") +
               mark(L"optionSPDIFClock") + L" " + Text(L"labelInternalState") + L"/" + Text(L"labelInternalSR") +
               L" " + Text(L"labelSPDIFState") + L"/" + Text(L"labelSPDIFSR");
    }

    // Pumps until the stand-in has passed on a further notification of this kind.
    bool WaitForDispatch(std::uint32_t kind, int before) {
        return PumpUntil([this, kind, before] { return panel.dispatched[kind] > before; });
    }

    std::vector<vqt7sim::JournalEntry> Sent(std::uint32_t function) const { return sim.Journal(function); }
    std::size_t Calls(std::uint32_t function) const { return sim.Journal(function).size(); }

    vqt7sim::SimControl sim;
    TUsbAudioApiDll real;
    FakeDriver fake;
    MixerCtrl device{fake.table};
    PanelStandIn panel{device};
    SettingsFrame* frame = nullptr;
    HWND window = nullptr;
};

// The words of a journal entry's data, as SetASIOBufferPreferredSize sent them.
inline std::uint32_t DataWord(const vqt7sim::JournalEntry& entry, int index) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(entry.data[4 * index + i]) << (8 * i);
    return word;
}
