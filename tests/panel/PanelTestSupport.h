// What the panel tests share: one main window against the simulated device
// for a whole suite (creating and closing one costs seconds of the device's
// settling waits), real mouse and keyboard messages aimed at its controls,
// and the journal's front-panel and DSP requests in a comparable form.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/main/MainFrameHarness.h"
#include "toolkit/core/CControlUI.h"
#include "toolkit/core/CPaintManagerUI.h"
#include "ui/controls/CLevelMeterUI.h"

namespace panel_testing {

using namespace std::chrono_literals;

// A one-byte front-panel request as it reached the device.
struct VendorRequest {
    std::uint16_t selector;
    std::uint16_t channelWord;
    std::uint8_t data;   // what was sent, or what a successful read received
    bool operator==(const VendorRequest&) const = default;
};
void PrintTo(const VendorRequest& request, std::ostream* out);

// The eight reads of one read-back in their order, as a device in its
// factory state answers them: everything off, gain step 0, volumes at 208.
std::vector<VendorRequest> FactoryReadBack();

// Writes (request 3) and reads (request 0) in the order they reached the device.
std::vector<VendorRequest> FrontPanelWrites(const vqt7sim::SimControl& sim);
std::vector<VendorRequest> FrontPanelReads(const vqt7sim::SimControl& sim);

// A crosspoint gain write: the address word and the gain.
struct CrosspointWrite {
    std::uint32_t address;
    std::uint32_t gain;
    bool operator==(const CrosspointWrite&) const = default;
};
void PrintTo(const CrosspointWrite& write, std::ostream* out);
std::vector<CrosspointWrite> CrosspointWrites(const vqt7sim::SimControl& sim);
// DSP property reads of one id.
std::size_t DspReads(const vqt7sim::SimControl& sim, std::uint32_t property);

// The skin's level meters by name, inputs, playback, outputs, recording.
struct NamedMeter {
    std::wstring name;
    CLevelMeterUI* meter;
};
std::vector<NamedMeter> Meters(MainFrame* frame);

template <class T>
T* Find(MainFrame* frame, const wchar_t* name)
{
    return frame != nullptr ? static_cast<T*>(frame->GetPaintManager().FindControl(name)) : nullptr;
}

// The pieces of every paint pass of the window while the condition (given
// the passes so far) does not hold, for the time at most.
struct PaintPasses {
    int passes = 0;
    std::vector<RECT> pieces;
};
PaintPasses WatchPaints(CPaintManagerUI& pm, const std::function<bool(int passes)>& until,
                        std::chrono::milliseconds timeout);

// Dispatches the thread's messages one at a time, checking the condition
// after each, until it holds or the time is up.
bool StepUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

POINT Centre(const CControlUI* control);
// Mouse input as the window receives it, in client coordinates.
void MoveTo(HWND window, POINT pt);
void Click(HWND window, POINT pt);
void Click(HWND window, const CControlUI* control);
void Wheel(HWND window, POINT pt, bool towardsUser);
// Characters typed into whatever has the keyboard focus.
void Type(const std::wstring& text);
void PressKey(WORD key);

// A file of the data folder in the test's sandbox.
std::wstring DataFile(const wchar_t* name);
void RemoveDataFile(const wchar_t* name);
std::vector<std::uint8_t> ReadDataFile(const wchar_t* name);

// The simulated device set up before the window opens (factory state, then
// whatever the suite needs), and the window shown and refreshing.
class LivePanel {
public:
    LivePanel();
    ~LivePanel();
    testing_support::MainFrameHarness& Harness() { return harness_; }
    vqt7sim::SimControl& Sim() { return harness_.Sim(); }
    MainFrame* Frame() { return harness_.Frame(); }
    HWND Window() { return harness_.Window(); }
    // Opens the window and waits until its refresh runs.
    bool Open();
    void Close() { harness_.Exit(); }
    // Waits for the next one-second read-back to have read the front panel,
    // and returns right after it, before any other message.
    bool AwaitReadBack(std::chrono::milliseconds timeout = 2500ms);

private:
    testing_support::MainFrameHarness harness_;
};

// A suite that shares one live panel. The suite may prepare the device before
// the window opens with a static BeforeOpening(LivePanel&); each test starts
// with the faults and the journal cleared.
template <class Suite>
class SharedPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        panel = new LivePanel;
        Suite::BeforeOpening(*panel);
        ASSERT_TRUE(panel->Open());
    }
    static void TearDownTestSuite()
    {
        delete panel;
        panel = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->Frame(), nullptr);
        ASSERT_TRUE(panel->Sim().ClearFaults());
        ASSERT_TRUE(panel->Sim().ClearJournal());
    }
    static void BeforeOpening(LivePanel&) {}

    static inline LivePanel* panel = nullptr;
};

}  // namespace panel_testing
