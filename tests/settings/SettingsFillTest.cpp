// What the settings window shows: every fill step against the simulated
// device, the labels in both languages, the window itself, and the refreshes
// that device notifications bring.
#include "SettingsFixture.h"

namespace {

using namespace vqt7sim;

// Several parts read as count:selected entry, so "6:48000 Hz" means six rates with 48000 Hz
// chosen. The latency follows from that rate: 315 samples / 48000 Hz = 6.5625 ms, shown as 6.56.
// The flood test compares against the same string, so a changed default has to be updated here
// once for both.
const wchar_t* const FactorySummary =
    L"CSR 6:48000 Hz; PABS 10:256 samples; safe -; Input Latency:315 samples(6.56ms); ASIO not active; "
    L"in 4:6 channels, 24 bits; out 4:6 channels, 24 bits; clocks x- stable/48000 Hz not valid/";

// Checks two things at once: the filled controls, and the journal of device calls made while
// filling them. The getter counts are exact, so an extra read during opening fails the test just
// as a missing one does.
TEST_F(SettingsWindowTest, OpeningShowsWhatTheDeviceReportsAndSendsNothingBack) {
    ASSERT_TRUE(OpenSettings());
    EXPECT_EQ(Summary(), FactorySummary);
    EXPECT_EQ(ItemTexts(Combo(L"comboCSR")), L"44100 Hz | 48000 Hz | 88200 Hz | 96000 Hz | 176400 Hz | 192000 Hz");
    EXPECT_EQ(ItemTexts(Combo(L"comboPABS")),
              L"8 samples | 16 samples | 32 samples | 64 samples | 128 samples | 256 samples | 512 samples | "
              L"1024 samples | 2048 samples | 4096 samples");
    EXPECT_EQ(ItemTexts(Combo(L"comboOutput")),
              L"6 channels, 24 bits | 6 channels, 16 bits | 6 channels, 32 bits | 2 channels, 24 bits");
    // 319 / 48000 Hz is 6.6458 ms; the third decimal is a 5, which is dropped, so the label reads
    // 6.64 and not 6.65.
    EXPECT_EQ(Text(L"labelOutputLatency"), L"Output Latency:319 samples(6.64ms)");
    EXPECT_TRUE(Combo(L"comboInput")->IsEnabled());
    // The clock that is not valid is drawn in the label's disabled colour.
    EXPECT_TRUE(Label(L"labelInternalState")->IsEnabled());
    EXPECT_FALSE(Label(L"labelSPDIFState")->IsEnabled());

    // The window's own selections raise "itemselect" and "selectchanged"; none may reach the device.
    for (std::uint32_t set : {FnSetSampleRate, FnSetCurrentStreamFormat, FnSetCurrentClockSource,
                              FnSetASIOBufferPreferredSize})
        EXPECT_EQ(Calls(set), 0u) << FunctionName(set);
    EXPECT_EQ(Calls(FnGetSupportedSampleRates), 1u);
    EXPECT_EQ(Calls(FnGetASIOInstanceInfo), 1u);
    // The formats are asked for twice, for the input and the output box; the other lists need one
    // call each.
    EXPECT_EQ(Calls(FnGetSupportedStreamFormats), 2u);
    EXPECT_EQ(Calls(FnGetSupportedClockSources), 1u);
}

TEST_F(SettingsWindowTest, TheWindowIsAFramelessZrbPopupPlacedBesideItsOwner) {
    ASSERT_TRUE(OpenSettings());
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    EXPECT_STREQ(className, L"ZRB");
    // Compared as a whole, so an added or lost class style fails here, unlike the window style
    // below, where single bits are tested.
    EXPECT_EQ(::GetClassLongW(window, GCL_STYLE), static_cast<DWORD>(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS));
    const auto style = static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE));
    EXPECT_NE(style & WS_POPUP, 0u);
    // WS_CAPTION is made of the WS_BORDER and WS_DLGFRAME bits, so zero rules out a plain border
    // as well as a title bar.
    EXPECT_EQ(style & WS_CAPTION, 0u);
    // Compared with the full mask, because a test for non-zero would pass with one of the two bits
    // set.
    EXPECT_EQ(style & (WS_CLIPSIBLINGS | WS_CLIPCHILDREN), static_cast<DWORD>(WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    EXPECT_EQ(::GetWindow(window, GW_OWNER), panel.GetHWND());

    RECT owner = {}, rc = {};
    ::GetWindowRect(panel.GetHWND(), &owner);
    ::GetWindowRect(window, &rc);
    // The offset is taken from the owner's window rectangle in screen coordinates: a panel at (40,
    // 40) puts the dialog at (370, 120).
    EXPECT_EQ(rc.left, owner.left + 330);
    EXPECT_EQ(rc.top, owner.top + 80);
    EXPECT_EQ(rc.right - rc.left, 440);   // the skin's size
    EXPECT_EQ(rc.bottom - rc.top, 516);
    RECT client = {};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, 440) << "no frame";

    // Dragged by its title bar, but not by the close button; the body is client area.
    EXPECT_EQ(HitTestAt(window, {60, 20}), HTCAPTION);
    EXPECT_EQ(HitTestAt(window, CentreOf(Control(L"closebtn"))), HTCLIENT);
    EXPECT_EQ(HitTestAt(window, CentreOf(Control(L"comboCSR"))), HTCLIENT);
    // GetWindowRgn copies into a region that must already exist, hence the empty one; it returns
    // ERROR when the window has no region set. The copy belongs to the test, which deletes it.
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(::GetWindowRgn(window, region), ERROR) << "round corners";
    ::DeleteObject(region);
}

struct LanguageCase {
    int language;
    std::vector<std::pair<const wchar_t*, const wchar_t*>> texts;   // control, text
    // Labels whose font must be number 8 after opening; the next list holds those that must have
    // some other font.
    std::vector<const wchar_t*> withFont8;
    std::vector<const wchar_t*> keepingSkinFont;
};

class SettingsLanguageTest : public SettingsWindowTest, public ::testing::WithParamInterface<LanguageCase> {};

// Language 0 expects font 8 on the two clock names alone, language 1 on all the fixed captions. An
// empty list simply skips its loop, as the last one does for language 1. Every name is looked up
// as a label, so a new entry has to name one.
TEST_P(SettingsLanguageTest, LabelsReadInTheWindowsLanguage) {
    const LanguageCase& c = GetParam();
    ASSERT_TRUE(OpenSettings(c.language));
    for (const auto& [name, text] : c.texts) EXPECT_EQ(Text(name), text) << name;
    for (const wchar_t* name : c.withFont8) EXPECT_EQ(Label(name)->GetFont(), 8) << name;
    for (const wchar_t* name : c.keepingSkinFont) EXPECT_NE(Label(name)->GetFont(), 8) << name;
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, SettingsLanguageTest,
    ::testing::Values(
        LanguageCase{0,
                     {{L"labelTitle", L"Hardware Configuration"},
                      {L"labelBuffer", L"Buffer"},
                      {L"lableClocksource", L"Clock source"},
                      {L"labelInternalClock", L"V-QT7 Inner Clock"},
                      {L"labelSPDIFClock", L"V-QT7 S/PDIF Clock"},
                      {L"labelInputLatency", L"Input Latency:315 samples(6.56ms)"},
                      {L"labelOutputLatency", L"Output Latency:319 samples(6.64ms)"}},
                     {L"labelInternalClock", L"labelSPDIFClock"},
                     {L"labelTitle", L"labelBuffer", L"labelSamplerate", L"labelSafeMode"}},
        LanguageCase{1,
                     {{L"labelTitle", L"硬件配置"},
                      {L"labelBuffer", L"缓冲区"},
                      {L"labelSamplerate", L"采样率:"},
                      {L"labelAsiobfsz", L"ASIO缓冲区大小:"},
                      {L"labelSafeMode", L"安全模式"},
                      {L"lableFormat", L"格式"},
                      {L"labelInput", L"输入:"},
                      {L"labelOutput", L"输出:"},
                      {L"lableClocksource", L"时钟源"},
                      {L"labelInternalClock", L"V-QT7 内部时钟"},
                      {L"labelSPDIFClock", L"V-QT7 S/PDIF 时钟"},
                      {L"labelInputLatency", L"输入延时:315 samples(6.56ms)"},
                      {L"labelOutputLatency", L"输出延时:319 samples(6.64ms)"},
                      {L"labelASIOState", L"ASIO 未启用"}},
                     {L"labelTitle", L"labelBuffer", L"labelSamplerate", L"labelAsiobfsz", L"labelSafeMode",
                      L"lableFormat", L"labelInput", L"labelOutput", L"lableClocksource", L"labelInternalClock",
                      L"labelSPDIFClock"},
                     {}}));

struct AsioStateCase {
    bool active;
    bool dsd;
    const wchar_t* text;
};

class SettingsAsioStateTest : public SettingsWindowTest, public ::testing::WithParamInterface<AsioStateCase> {};

TEST_P(SettingsAsioStateTest, TheAsioStateFollowsTheDevicesNotification) {
    const AsioStateCase& c = GetParam();
    ASSERT_TRUE(sim.SetAsioState(!c.active, false));   // a change either way, so that kind 7 comes
    ASSERT_TRUE(OpenSettings());
    // Read after opening and before the change, so that the wait below cannot be satisfied by a
    // notification already passed on.
    const int before = panel.dispatched[tusbaudio::NotifyAsioStatusChanged];
    ASSERT_TRUE(sim.SetAsioState(c.active, c.dsd));
    ASSERT_TRUE(WaitForDispatch(tusbaudio::NotifyAsioStatusChanged, before));
    EXPECT_EQ(Text(L"labelASIOState"), c.text);
}

INSTANTIATE_TEST_SUITE_P(States, SettingsAsioStateTest,
                         ::testing::Values(AsioStateCase{false, false, L"ASIO not active"},
                                           AsioStateCase{true, false, L"ASIO active(PCM Mode)"},
                                           AsioStateCase{true, true, L"ASIO active(DSD Mode)"}));

// One ASIO record and the two labels it must give. The milliseconds are samples * 1000 / rate.
struct LatencyCase {
    std::uint32_t rate;
    std::uint32_t input;
    std::uint32_t output;
    const wchar_t* inputText;
    const wchar_t* outputText;
};

class SettingsLatencyTest : public SettingsWindowTest, public ::testing::WithParamInterface<LatencyCase> {};

// Two decimals are shown, and the third raises the second only from 6 up: at 1000000 Hz, 1005
// samples are 1.005 ms and read 1.00, while 1006 read 1.01. Ordinary rounding would turn the first
// into 1.01.
TEST_P(SettingsLatencyTest, LatenciesShowTheirMillisecondsRoundedOnlyFromSix) {
    const LatencyCase& c = GetParam();
    tusbaudio::AsioInstanceRecord record = {};
    record.sampleRate = c.rate;
    record.inputLatency = c.input;
    record.outputLatency = c.output;
    // Set before the window opens, because opening reads the record once and fills the labels from
    // it.
    fake.AnswerAsio(record);
    ASSERT_TRUE(OpenSettings());
    EXPECT_EQ(Text(L"labelInputLatency"), c.inputText);
    EXPECT_EQ(Text(L"labelOutputLatency"), c.outputText);
}

// The rows cover the edges: 999 samples carry over to 1.00, a rate of 0 gives 0.00 instead of a
// division by zero, and the largest 32-bit count at 1 Hz shows that neither the count nor its
// product with 1000 wraps.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsLatencyTest,
    ::testing::Values(
        LatencyCase{44100, 256, 256, L"Input Latency:256 samples(5.80ms)", L"Output Latency:256 samples(5.80ms)"},
        LatencyCase{1000000, 1005, 1006, L"Input Latency:1005 samples(1.00ms)", L"Output Latency:1006 samples(1.01ms)"},
        LatencyCase{1000000, 999, 0, L"Input Latency:999 samples(1.00ms)", L"Output Latency:0 samples(0.00ms)"},
        LatencyCase{0, 256, 4096, L"Input Latency:256 samples(0.00ms)", L"Output Latency:4096 samples(0.00ms)"},
        LatencyCase{1, 0xFFFFFFFFu, 1, L"Input Latency:4294967295 samples(4294967295000.00ms)",
                    L"Output Latency:1 samples(1000.00ms)"}));

TEST_F(SettingsWindowTest, ASingleFormatPerDirectionDisablesBothBoxesUntilTheDeviceOffersMoreAgain) {
    // Set directly on the device, before the window exists, so the first fill already meets the
    // rate that leaves one format per direction.
    ASSERT_EQ(real.TUSBAUDIO_SetSampleRate(device.DeviceHandle(), 192000), 0u);
    ASSERT_TRUE(OpenSettings());
    for (const wchar_t* name : {L"comboInput", L"comboOutput"}) {
        EXPECT_FALSE(Combo(name)->IsEnabled()) << name;
        EXPECT_EQ(ItemTexts(Combo(name)), L"2 channels, 24 bits") << name;
        // A disabled box still has its one entry selected, so the user can read the format in use.
        EXPECT_EQ(Selected(name), L"2 channels, 24 bits") << name;
    }

    // Taken before the rate changes back, so the wait sees the notification this change causes.
    const int before = panel.dispatched[tusbaudio::NotifyStreamFormatListChanged];
    ASSERT_EQ(real.TUSBAUDIO_SetSampleRate(device.DeviceHandle(), 48000), 0u);
    ASSERT_TRUE(WaitForDispatch(tusbaudio::NotifyStreamFormatListChanged, before));
    for (const wchar_t* name : {L"comboInput", L"comboOutput"}) {
        EXPECT_TRUE(Combo(name)->IsEnabled()) << name;
        EXPECT_EQ(Combo(name)->GetCount(), 4) << name;
        // The longer list must not reset the choice: the selection follows the device's current
        // format, not the first entry.
        EXPECT_EQ(Selected(name), L"2 channels, 24 bits") << "still the device's format: " << name;
    }
}

TEST_F(SettingsWindowTest, CountsBeyondTheArraysUseOnlyTheEntriesThatFit) {
    tusbaudio::AsioInstanceRecord record = {};
    record.sampleRate = 48000;
    // 40 is the last size that fits in the array, so selecting it proves that the final slot is
    // read, while the claimed count of 50 goes past the end.
    record.currentBufferSize = 40;
    record.bufferSizeCount = 50;
    for (std::uint32_t i = 0; i < tusbaudio::AsioMaxBufferSizes; ++i) record.bufferSizes[i] = i + 1;
    fake.AnswerAsio(record);
    // Claims 9 rates, 40 formats and 40 clock sources; the boxes below must stop at 6 rates and 32
    // formats, the room in the window's own arrays.
    fake.OverstateCounts(9, 40, 40);
    ASSERT_TRUE(OpenSettings());
    EXPECT_EQ(Combo(L"comboCSR")->GetCount(), 6);
    EXPECT_EQ(Combo(L"comboPABS")->GetCount(), 40);
    EXPECT_EQ(Selected(L"comboPABS"), L"40 samples");
    EXPECT_EQ(Combo(L"comboInput")->GetCount(), 32);
    EXPECT_EQ(Combo(L"comboOutput")->GetCount(), 32);
    // Index 31 is the last slot, so a loop that stopped one entry early would fail here.
    EXPECT_EQ(Combo(L"comboOutput")->GetItemAt(31)->GetText(), L"32 channels, 24 bits");
    EXPECT_EQ(Text(L"labelInternalState"), L"stable");
    EXPECT_EQ(Text(L"labelSPDIFState"), L"not valid");
}

TEST_F(SettingsWindowTest, ANotificationFloodRefreshesEachPartOncePerKindPassedOn) {
    ASSERT_TRUE(OpenSettings());
    // Drops the calls made while opening, so the counts below belong to the flood alone.
    ASSERT_TRUE(sim.ClearJournal());
    ASSERT_TRUE(sim.FloodNotifications(0, 200));
    // Seven kinds are expected: 1, 2, 5, 7, 8, 9 and 100, the ones summed below. The map's size
    // serves as the count, so no kind may be looked up with [] before this point, as that would
    // insert it.
    ASSERT_TRUE(PumpUntil([this] { return panel.dispatched.size() == 7; }));
    // Adds up how often the given kinds were passed on. The flood may be drained in one pass or
    // several, so the expected calls are derived from these totals and not written as fixed
    // numbers.
    auto times = [this](std::initializer_list<std::uint32_t> kinds) {
        std::size_t n = 0;
        for (std::uint32_t kind : kinds) n += panel.dispatched[kind];
        return n;
    };
    EXPECT_EQ(Calls(FnGetSupportedSampleRates), times({1}));
    EXPECT_EQ(Calls(FnGetASIOInstanceInfo), times({7}));
    // Kinds 2 and 5 both refresh the formats, with two calls each time; if each came once, that
    // makes 2 * (1 + 1) = 4.
    EXPECT_EQ(Calls(FnGetSupportedStreamFormats), 2 * times({2, 5}));
    EXPECT_EQ(Calls(FnGetSupportedClockSources), times({8, 9, 100}));
    // The flood changed nothing on the device, so after all the refreshes the window must read as
    // it did when opened.
    EXPECT_EQ(Summary(), FactorySummary);
}

}  // namespace
