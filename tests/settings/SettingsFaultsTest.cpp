// The settings window when driver calls fail, are missing, or the device
// goes away while it is open: each fill step leaves its controls empty or
// unchanged, nothing is reported and nothing crashes.
#include "SettingsFixture.h"

#include <functional>

namespace {

using namespace vqt7sim;

// Driver calls are broken in two ways: the simulated driver answers with StatusInjectedFailure, or
// a pointer in fake.table, the table the fixture's device was constructed with, is set to null. A
// failure planted before OpenSettings hits the first fill, one planted afterwards hits a refresh
// or a user's choice. The window is then read back, mostly as the one-line Summary(), and compared
// with this factory text after the affected part has been swapped. A failure that spilled over
// into another control would therefore show up as a difference too.
const std::wstring FactorySummary =
    L"CSR 6:48000 Hz; PABS 10:256 samples; safe -; Input Latency:315 samples(6.56ms); ASIO not active; "
    L"in 4:6 channels, 24 bits; out 4:6 channels, 24 bits; clocks x- stable/48000 Hz not valid/";

// Swaps the first occurrence only. If the part is not found the text comes back unchanged, so a
// misspelt part makes the test expect the factory state.
std::wstring Replaced(std::wstring text, const std::wstring& from, const std::wstring& to) {
    const std::size_t at = text.find(from);
    if (at != std::wstring::npos) text.replace(at, from.size(), to);
    return text;
}

struct FailingCall {
    const char* name;
    std::uint32_t function;
    // Nulls one pointer in the table it is given, leaving the others usable.
    std::function<void(TUsbAudioApiDll&)> remove;
    const wchar_t* from;   // the part of the factory summary the failure changes
    const wchar_t* to;
};

// The results differ by call. Without the current rate the box keeps its 6 items and shows the
// first, 44100 Hz, while without the current format it keeps 4 items and selects none. Losing the
// ASIO record blanks two labels as well, so only their separators remain: "safe -; ; " and then ";
// in".
const FailingCall FailingCalls[] = {
    {"SupportedRates", FnGetSupportedSampleRates, [](TUsbAudioApiDll& t) { t.TUSBAUDIO_GetSupportedSampleRates = nullptr; },
     L"CSR 6:48000 Hz", L"CSR 0:(none)"},
    {"CurrentRate", FnGetCurrentSampleRate, [](TUsbAudioApiDll& t) { t.TUSBAUDIO_GetCurrentSampleRate = nullptr; },
     L"CSR 6:48000 Hz", L"CSR 6:44100 Hz"},
    {"AsioInstance", FnGetASIOInstanceInfo, [](TUsbAudioApiDll& t) { t.TUSBAUDIO_GetASIOInstanceInfo = nullptr; },
     L"PABS 10:256 samples; safe -; Input Latency:315 samples(6.56ms); ASIO not active", L"PABS 0:(none); safe -; ; "},
    {"SupportedFormats", FnGetSupportedStreamFormats,
     [](TUsbAudioApiDll& t) { t.TUSBAUDIO_GetSupportedStreamFormats = nullptr; },
     L"in 4:6 channels, 24 bits; out 4:6 channels, 24 bits", L"in 0:(none); out 0:(none)"},
    {"CurrentFormat", FnGetCurrentStreamFormat, [](TUsbAudioApiDll& t) { t.TUSBAUDIO_GetCurrentStreamFormat = nullptr; },
     L"in 4:6 channels, 24 bits; out 4:6 channels, 24 bits", L"in 4:(none); out 4:(none)"},
    {"SupportedClocks", FnGetSupportedClockSources,
     [](TUsbAudioApiDll& t) { t.TUSBAUDIO_GetSupportedClockSources = nullptr; },
     L"clocks x- stable/48000 Hz not valid/", L"clocks -- / /"},
    {"CurrentClock", FnGetCurrentClockSource, [](TUsbAudioApiDll& t) { t.TUSBAUDIO_GetCurrentClockSource = nullptr; },
     L"clocks x- stable/48000 Hz not valid/", L"clocks -- / /"},
};

enum class Failure { Fails, Missing };

class SettingsFailingCallTest : public SettingsWindowTest,
                                public ::testing::WithParamInterface<std::tuple<FailingCall, Failure>> {};

TEST_P(SettingsFailingCallTest, LeavesOnlyItsOwnControlsEmpty) {
    const auto& [call, failure] = GetParam();
    if (failure == Failure::Fails) {
        // Planted after SetUp has opened the device and before the window exists, so the first
        // fill meets it.
        ASSERT_TRUE(sim.FailFunction(call.function, StatusInjectedFailure));
    } else {
        call.remove(fake.table);
    }
    ASSERT_TRUE(OpenSettings());
    EXPECT_EQ(Summary(), Replaced(FactorySummary, call.from, call.to));
}

INSTANTIATE_TEST_SUITE_P(EveryReadOfTheWindow, SettingsFailingCallTest,
                         ::testing::Combine(::testing::ValuesIn(FailingCalls),
                                            ::testing::Values(Failure::Fails, Failure::Missing)),
                         [](const auto& info) {
                             // Yields names such as CurrentRateFails and CurrentRateIsMissing;
                             // GoogleTest needs them unique and made of letters, digits and
                             // underscores.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Failure::Fails ? "Fails" : "IsMissing");
                         });

// Here the first fill succeeds and only the refreshes fail. Unlike a failure on opening, the
// buffer list, latencies and clock states stay as they were; only the rate and format lists empty.
TEST_F(SettingsWindowTest, RefreshesThatFailEmptyTheListsAndKeepTheStates) {
    ASSERT_TRUE(OpenSettings());
    for (std::uint32_t function : {FnGetSupportedSampleRates, FnGetASIOInstanceInfo, FnGetSupportedStreamFormats,
                                   FnGetSupportedClockSources})
        ASSERT_TRUE(sim.FailFunction(function, StatusInjectedFailure));
    for (std::uint32_t kind : {1u, 2u, 5u, 7u, 8u, 9u, 100u}) frame->RefreshFor(kind);
    std::wstring expected = Replaced(FactorySummary, L"CSR 6:48000 Hz", L"CSR 0:(none)");
    expected = Replaced(expected, L"in 4:6 channels, 24 bits; out 4:6 channels, 24 bits", L"in 0:(none); out 0:(none)");
    EXPECT_EQ(Summary(), expected);
}

TEST_F(SettingsWindowTest, ChoicesTheDriverRefusesOrCannotTakeLeaveTheDeviceAsItWas) {
    ASSERT_TRUE(sim.SetSpdifLock(true, 44100));
    ASSERT_TRUE(OpenSettings());
    // The setters are broken after opening, so the lists are filled and there is something to
    // choose.
    ASSERT_TRUE(sim.FailFunction(FnSetSampleRate, StatusInjectedFailure));
    fake.table.TUSBAUDIO_SetASIOBufferPreferredSize = nullptr;
    fake.table.TUSBAUDIO_SetCurrentStreamFormat = nullptr;
    ASSERT_TRUE(sim.FailFunction(FnSetCurrentClockSource, StatusInjectedFailure));

    // Item 0 is 44100 Hz, which differs from the current 48000 Hz; a repeated choice would prove
    // nothing.
    ASSERT_TRUE(ChooseItem(window, Combo(L"comboCSR"), 0));
    ClickControl(window, Option(L"optionSafeMode"));
    ASSERT_TRUE(ChooseItem(window, Combo(L"comboInput"), 3));
    ClickControl(window, Option(L"optionSPDIFClock"));

    const DeviceState state = sim.State();
    EXPECT_EQ(state.sampleRate, 48000u);
    EXPECT_EQ(state.asioOptions, 0u);
    EXPECT_EQ(state.streamFormat[1], static_cast<std::uint32_t>(FormatMulti24));
    EXPECT_EQ(state.clockSource, static_cast<std::uint32_t>(ClockInternal));
    // One call each: the refused request did reach the driver and was not repeated. The two
    // removed functions leave no call to count.
    EXPECT_EQ(Calls(FnSetSampleRate), 1u);
    EXPECT_EQ(Calls(FnSetCurrentClockSource), 1u);
    // The window shows the user's choices until the device's next report.
    EXPECT_EQ(Selected(L"comboCSR"), L"44100 Hz");
    EXPECT_EQ(Selected(L"comboInput"), L"2 channels, 24 bits");
}

// TearDown closes the device again, so Close must also stand being called on a closed device.
TEST_F(SettingsWindowTest, TheDeviceGoingAwayLeavesTheWindowUsableAndItsFillsQuiet) {
    ASSERT_TRUE(OpenSettings());
    device.Close();   // as the main window does on removal
    ASSERT_TRUE(sim.Unplug());
    for (std::uint32_t kind : {1u, 2u, 5u, 7u, 8u, 9u, 100u}) frame->RefreshFor(kind);
    EXPECT_EQ(Combo(L"comboCSR")->GetCount(), 0);
    EXPECT_EQ(Combo(L"comboInput")->GetCount(), 0);
    EXPECT_EQ(Text(L"labelInternalState"), L"stable") << "kept";

    ClickControl(window, Option(L"optionSPDIFClock"));
    // Relies on the buffer list keeping its items after the failed refresh, unlike the two lists
    // checked above.
    ASSERT_TRUE(ChooseItem(window, Combo(L"comboPABS"), 2));
    ClickControl(window, Control(L"closebtn"));
    EXPECT_TRUE(WaitUntilGone(window));
}

}  // namespace
