// The user's choices in the settings window, made with real mouse messages,
// and what reaches the simulated device.
#include "SettingsFixture.h"

namespace {

using namespace vqt7sim;

TEST_F(SettingsWindowTest, ChoosingASampleRateSendsItOnceAndItsNotificationRefillsTheList) {
    ASSERT_TRUE(OpenSettings());
    // Opening the window makes driver calls of its own. Clearing the journal here means that the
    // counts below come from the choice alone.
    ASSERT_TRUE(sim.ClearJournal());
    // The count is taken before the choice, so that a notification arriving quickly is not missed.
    // Indexing the map creates a 0 for a kind not yet seen.
    const int before = panel.dispatched[tusbaudio::NotifySampleRateChanged];
    ASSERT_TRUE(ChooseItem(window, Combo(L"comboCSR"), 3));
    const auto sent = Sent(FnSetSampleRate);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, 96000u);
    EXPECT_EQ(sim.State().sampleRate, 96000u);
    EXPECT_EQ(Calls(FnGetSupportedSampleRates), 0u) << "the window does not refill on its own";

    ASSERT_TRUE(WaitForDispatch(tusbaudio::NotifySampleRateChanged, before));
    EXPECT_EQ(Calls(FnGetSupportedSampleRates), 1u);
    // Still six rows: the refill replaces the list and does not append to it.
    EXPECT_EQ(Combo(L"comboCSR")->GetCount(), 6);
    EXPECT_EQ(Selected(L"comboCSR"), L"96000 Hz");
    EXPECT_EQ(Sent(FnSetSampleRate).size(), 1u) << "the refill selects without sending";
    // The rate change reaches the latencies through the ASIO notification.
    ASSERT_TRUE(PumpUntil([this] { return Text(L"labelInputLatency") == L"Input Latency:363 samples(3.78ms)"; }))
        << Text(L"labelInputLatency");
}

TEST_F(SettingsWindowTest, TheBufferSizeReachesTheDeviceWithSafeModeInBitSixteen) {
    ASSERT_TRUE(OpenSettings());
    auto expectLastSent = [this](std::uint32_t size, std::uint32_t options, std::size_t count) {
        const auto sent = Sent(FnSetASIOBufferPreferredSize);
        // The count is the running total, since the journal is not cleared between the steps. The
        // ASSERT leaves the lambda on a mismatch, before back() could be called on an empty list.
        ASSERT_EQ(sent.size(), count);
        EXPECT_EQ(DataWord(sent.back(), 0), AsioPreferredSizeWord) << "the record's word, handed back";
        EXPECT_EQ(DataWord(sent.back(), 1), size);
        EXPECT_EQ(DataWord(sent.back(), 2), options);
        EXPECT_EQ(sent.back().status, 0u);
    };
    auto waitForAsio = [this](int before) { return WaitForDispatch(tusbaudio::NotifyAsioStatusChanged, before); };

    int before = panel.dispatched[tusbaudio::NotifyAsioStatusChanged];
    ClickControl(window, Option(L"optionSafeMode"));
    // 0x10000 is 1 << 16, the safe mode bit. Size and options travel in one record, so switching
    // safe mode also sends the current size of 256.
    expectLastSent(256, 0x10000, 1);
    ASSERT_TRUE(waitForAsio(before));
    EXPECT_TRUE(Option(L"optionSafeMode")->IsSelected());
    // The two figures agree at a rate of 48000 Hz: 575 / 48000 is 11.98 ms.
    EXPECT_EQ(Text(L"labelOutputLatency"), L"Output Latency:575 samples(11.98ms)") << "one more buffer in safe mode";

    // The count is read again before each action; with the old value, the previous notification
    // would already satisfy the wait.
    before = panel.dispatched[tusbaudio::NotifyAsioStatusChanged];
    ASSERT_TRUE(ChooseItem(window, Combo(L"comboPABS"), 4));
    // A new size must carry the safe mode bit along, or choosing 128 would silently switch safe
    // mode off.
    expectLastSent(128, 0x10000, 2);
    ASSERT_TRUE(waitForAsio(before));
    EXPECT_EQ(Selected(L"comboPABS"), L"128 samples");

    ClickControl(window, Option(L"optionSafeMode"));
    // The reverse also holds: clearing safe mode sends 128 again and does not return to 256.
    expectLastSent(128, 0, 3);
    EXPECT_EQ(sim.State().asioOptions, 0u);
    EXPECT_EQ(sim.State().asioBufferSize, 128u);
}

TEST_F(SettingsWindowTest, TheSpdifClockIsRefusedWhileNotValidAndTakenOnceLocked) {
    ASSERT_TRUE(OpenSettings());
    ClickControl(window, Option(L"optionSPDIFClock"));
    EXPECT_FALSE(Option(L"optionSPDIFClock")->IsSelected());
    EXPECT_TRUE(Option(L"optionInternalClock")->IsSelected());
    // The refusal happens in the window itself: no request reaches the device, and the choice
    // returns to the internal clock.
    EXPECT_EQ(Calls(FnSetCurrentClockSource), 0u);
    EXPECT_EQ(Text(L"labelSPDIFState"), L"not valid");
    EXPECT_EQ(Text(L"labelSPDIFSR"), L"");

    // Locking changes the status of the source, not the source in use, so this is the kind to wait
    // for. The window shows "stable" before the user chooses anything.
    const int before = panel.dispatched[tusbaudio::NotifyClockSourceStatusChanged];
    ASSERT_TRUE(sim.SetSpdifLock(true, 48000));
    ASSERT_TRUE(WaitForDispatch(tusbaudio::NotifyClockSourceStatusChanged, before));
    EXPECT_EQ(Text(L"labelSPDIFState"), L"stable");
    EXPECT_EQ(Text(L"labelSPDIFSR"), L"48000 Hz");
    EXPECT_TRUE(Label(L"labelSPDIFState")->IsEnabled());

    // The same click that was refused above now succeeds, because the window has learnt of the
    // lock from the notification.
    ClickControl(window, Option(L"optionSPDIFClock"));
    EXPECT_TRUE(Option(L"optionSPDIFClock")->IsSelected());
    EXPECT_FALSE(Option(L"optionInternalClock")->IsSelected());
    const auto sent = Sent(FnSetCurrentClockSource);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, static_cast<std::uint32_t>(ClockSpdif));
    EXPECT_EQ(sim.State().clockSource, static_cast<std::uint32_t>(ClockSpdif));

    // Losing the signal: the device falls back to its own clock, and the window follows.
    const int lost = panel.dispatched[tusbaudio::NotifyClockSourceChanged];
    ASSERT_TRUE(sim.SetSpdifLock(false));
    // Here the wait is for the change of source, not of status, since it is the device's fallback
    // that moves the selection. No click is involved.
    ASSERT_TRUE(WaitForDispatch(tusbaudio::NotifyClockSourceChanged, lost));
    EXPECT_TRUE(Option(L"optionInternalClock")->IsSelected());
    EXPECT_FALSE(Option(L"optionSPDIFClock")->IsSelected());
    EXPECT_EQ(Text(L"labelSPDIFState"), L"not valid");
    EXPECT_FALSE(Label(L"labelSPDIFState")->IsEnabled());
}

TEST_F(SettingsWindowTest, ClickingTheChosenInternalClockKeepsItChosenAndSendsIt) {
    ASSERT_TRUE(OpenSettings());
    ClickControl(window, Option(L"optionInternalClock"));
    EXPECT_TRUE(Option(L"optionInternalClock")->IsSelected());
    EXPECT_FALSE(Option(L"optionSPDIFClock")->IsSelected());
    const auto sent = Sent(FnSetCurrentClockSource);
    // The window does not compare the choice with the current source: clicking the selected option
    // sends one request and does not clear the option.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, static_cast<std::uint32_t>(ClockInternal));
}

TEST_F(SettingsWindowTest, ChoosingAStreamFormatSendsItForItsDirection) {
    ASSERT_TRUE(OpenSettings());
    // The two rows differ on purpose, so that a mix-up of the two directions would show in the
    // values sent.
    ASSERT_TRUE(ChooseItem(window, Combo(L"comboInput"), 1));
    ASSERT_TRUE(ChooseItem(window, Combo(L"comboOutput"), 2));
    const auto sent = Sent(FnSetCurrentStreamFormat);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].target, static_cast<std::uint32_t>(FormatMulti16));
    // For this call the journal's channel holds the direction, 1 for input and 0 for output. The
    // simulator's streamFormat array is indexed the same way.
    EXPECT_EQ(sent[0].channel, 1u) << "input";
    EXPECT_EQ(sent[1].target, static_cast<std::uint32_t>(FormatMulti32));
    EXPECT_EQ(sent[1].channel, 0u) << "output";
    EXPECT_EQ(sim.State().streamFormat[1], static_cast<std::uint32_t>(FormatMulti16));
    EXPECT_EQ(sim.State().streamFormat[0], static_cast<std::uint32_t>(FormatMulti32));
}

TEST_F(SettingsWindowTest, TheCloseButtonClosesTheWindowAndFreesIt) {
    ASSERT_TRUE(OpenSettings());
    // This first proves that the owner holds the frame, so the null checked at the end is a real
    // change.
    ASSERT_EQ(panel.settings, frame);
    ClickControl(window, Control(L"closebtn"));
    ASSERT_TRUE(WaitUntilGone(window));
    // The frame no longer exists at this point, so only the owner's pointer is examined; the test
    // must not touch frame or its controls after the click.
    EXPECT_EQ(panel.settings, nullptr) << "the object went with its window";
}

}  // namespace
