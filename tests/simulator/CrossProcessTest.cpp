// vqt7sim.exe in another process changes the device this process uses: its
// changes show in requests, in device notifications and as plug-and-play
// messages, and it refuses bad arguments with a message and exit code 1.
#include <algorithm>
#include <string>

#include "simulator/UniqueHandle.h"
#include "tests/simulator/PnpWindow.h"
#include "tests/simulator/SimTest.h"

namespace vqt7sim {
namespace {

// What one run of the tool left behind. The exit code starts at ~0u, so a run that never got one
// cannot pass for success or for the expected refusal with code 1.
struct ToolRun {
    DWORD exitCode = ~0u;
    std::string output;   // stdout and stderr together
    std::string failure;  // why there is no exit code, when there is none

    // For a failed expectation: what the tool said, or why it said nothing.
    std::string Report() const { return failure.empty() ? output : failure + "\n" + output; }
};

constexpr DWORD ToolDeadlineMs = 60000;

// Runs bin/vqt7sim.exe with the arguments and waits for it; it inherits the
// environment, VQT7SIM_INSTANCE included, and so drives the same device. The
// output is drained while the tool runs, and one deadline covers the whole
// run; a tool still running then is ended, and every way of getting no exit
// code says so in `failure`.
ToolRun RunTool(const std::string& arguments) {
    ToolRun run;
    std::wstring library = SimControl::DefaultLibraryPath();
    // The tool is looked for in the library's own folder; the + 1 keeps the separator. With no
    // separator in the path, npos + 1 wraps to 0 and the bare file name remains.
    std::wstring tool = library.substr(0, library.find_last_of(L"\\/") + 1) + L"vqt7sim.exe";
    // The quotes keep a tool path with spaces in one piece. The arguments follow unquoted and are
    // split by the tool, and each char is widened by itself, so they have to be plain ASCII.
    std::wstring commandLine = L"\"" + tool + L"\" " + std::wstring(arguments.begin(), arguments.end());
    // Call it straight after the call that failed: the error code belongs to the thread, and a
    // later API call may overwrite it.
    auto fail = [&](const char* step) {
        run.failure = std::string(step) + " failed with error " + std::to_string(GetLastError());
        return run;
    };

    // TRUE makes both ends of the pipe inheritable, which the child needs for its output.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return fail("CreatePipe");
    UniqueHandle reader(readEnd), writer(writeEnd);
    // Takes the read end back out of the inheritance, so that the child gets only the end it
    // writes to.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant. Handle inheritance must be on for the redirected output to work.
    if (!CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return fail("CreateProcessW");
    UniqueHandle processHandle(process.hProcess), threadHandle(process.hThread);
    writer.Reset();   // the child holds the only write end now

    // Takes what is in the pipe now and returns. Peeking first matters because ReadFile on an
    // empty pipe would block as long as the child holds its write end, and the deadline would no
    // longer be checked.
    auto drain = [&] {
        DWORD available = 0;
        char buffer[4096];
        while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            DWORD got = 0;
            if (!ReadFile(readEnd, buffer, std::min<DWORD>(available, sizeof buffer), &got, nullptr) || got == 0) return;
            run.output.append(buffer, got);
        }
    };
    const ULONGLONG deadline = GetTickCount64() + ToolDeadlineMs;
    // Waits in slices of 20 ms and empties the pipe between them. A pipe holds a limited amount,
    // so a tool with much to say would otherwise block in its write and never end.
    DWORD waited;
    while ((waited = WaitForSingleObject(process.hProcess, 20)) == WAIT_TIMEOUT && GetTickCount64() < deadline) drain();
    // Picks up what the tool wrote between the last slice and its end; these bytes stay in the
    // pipe after the process is gone.
    drain();
    // Still a time-out here means the deadline has passed. A tool that ended during the last slice
    // gave WAIT_OBJECT_0 and counts as a normal run.
    if (waited == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, ~0u);
        // TerminateProcess only starts the ending, so this gives the process up to five seconds to
        // be gone.
        WaitForSingleObject(process.hProcess, 5000);
        run.failure = "the tool was still running after " + std::to_string(ToolDeadlineMs) + " ms";
        return run;
    }
    if (waited != WAIT_OBJECT_0) return fail("waiting for the tool");
    if (!GetExitCodeProcess(process.hProcess, &run.exitCode)) return fail("GetExitCodeProcess");
    return run;
}

// Exit code 0, or a failure that shows what the tool said or why it said nothing.
::testing::AssertionResult ToolSucceeds(const std::string& arguments) {
    const ToolRun run = RunTool(arguments);
    if (run.exitCode == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "vqt7sim " << arguments << ": exit code " << run.exitCode << "\n"
                                         << run.Report();
}

using CrossProcess = SimTest;

TEST_F(CrossProcess, KnobsAndSwitchesSetByTheToolAreReadBackHere) {
    ASSERT_TRUE(ToolSucceeds("knob out12 100"));
    ASSERT_TRUE(ToolSucceeds("mute out34 on"));
    ASSERT_TRUE(ToolSucceeds("gain 1"));
    std::uint8_t byte = 0;
    // The knob is named for a pair of outputs, and the second of the pair is read here. The knob
    // at 100 reads back as byte 128.
    ASSERT_EQ(ReadFrontPanel(SelLevel, 0x0002, byte), 0u);
    EXPECT_EQ(byte, 128);
    ASSERT_EQ(ReadFrontPanel(SelMute, 0x0004, byte), 0u);
    EXPECT_EQ(byte, 1);
    ASSERT_EQ(ReadFrontPanel(SelLevel, ChannelWordInput1, byte), 0u);
    // The gain byte runs downwards from 255: a gain of 1 reads as 255 - 1 = 254.
    EXPECT_EQ(byte, 254);
}

TEST_F(CrossProcess, ALockGainedInTheToolQueuesANotificationHere) {
    UniqueHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    // Registered before the tool runs, as the lock has to find a listener. The event resets itself
    // when the wait below succeeds.
    ASSERT_EQ(api.RegisterDeviceNotification(handle, 0xFFFFFFFF, event.Get(), 0), 0u);
    ASSERT_TRUE(ToolSucceeds("spdif lock 44100"));
    ASSERT_EQ(WaitForSingleObject(event.Get(), 5000), WAIT_OBJECT_0);
    std::uint32_t kind = 0, clock = 0, length = 0;
    // The event only says that something is queued; the kind and its four bytes of data, the
    // clock's id, are fetched separately.
    ASSERT_EQ(api.ReadDeviceNotification(handle, &kind, reinterpret_cast<std::uint8_t*>(&clock), 4, &length), 0u);
    EXPECT_EQ(kind, 9u);
    EXPECT_EQ(clock, ClockSpdif);
    std::uint32_t valid = 0;
    ASSERT_EQ(api.GetClockSourceStatus(handle, ClockSpdif, &valid), 0u);
    EXPECT_NE(valid, 0u);
}

TEST_F(CrossProcess, UnpluggingInTheToolReachesTheRegisteredWindow) {
    PnpWindow window;
    ASSERT_EQ(api.RegisterPnpNotification(nullptr, nullptr, window.Get(), PnpWindow::Message, 0), 0u);
    ASSERT_TRUE(ToolSucceeds("unplug"));
    // WaitFor returns the messages received so far, not just the new ones: the second call below
    // therefore expects the removal again, followed by the arrival.
    EXPECT_EQ(window.WaitFor(1), std::vector<WPARAM>{tusbaudio::PnpDeviceRemoved});
    std::uint32_t rate = 0;
    // The handle opened before the removal stays in use, and requests through it report the
    // removal by their status.
    EXPECT_EQ(api.GetCurrentSampleRate(handle, &rate), StatusDeviceRemoved);
    ASSERT_TRUE(ToolSucceeds("plug"));
    EXPECT_EQ(window.WaitFor(2), (std::vector<WPARAM>{tusbaudio::PnpDeviceRemoved, tusbaudio::PnpDeviceArrived}));
}

TEST_F(CrossProcess, TheToolShowsTheStateAndTheJournalOfThisProcess) {
    ASSERT_EQ(api.SetSampleRate(handle, 96000), 0u);
    // Runs the tool directly instead of through ToolSucceeds, because the output itself is
    // examined.
    ToolRun status = RunTool("status");
    EXPECT_EQ(status.exitCode, 0u) << status.Report();
    EXPECT_NE(status.output.find("Tessaly V-QT7"), std::string::npos);
    EXPECT_NE(status.output.find("sample rate      96000 Hz"), std::string::npos) << status.output;
    EXPECT_NE(status.output.find("play1  -> out1"), std::string::npos) << status.output;
    ToolRun journal = RunTool("journal");
    EXPECT_EQ(journal.exitCode, 0u) << journal.Report();
    EXPECT_NE(journal.output.find("SetSampleRate"), std::string::npos) << journal.output;
}

TEST_F(CrossProcess, BadArgumentsGetAMessageAndExitCodeOne) {
    // Covers no command at all, unknown commands, values out of range, missing or malformed
    // values, and surplus words after commands that are otherwise valid, such as "plug now".
    const char* const bad[] = {"",          "frobnicate",       "knob out12 229", "knob out56 10", "gain 19",
                               "mute in2 on", "signal in9 -10",  "signal in1 +3",  "route in1 rec7 50",
                               "spdif lock 12345", "fault NoSuchFunction", "fault any status",
                               "counts 1 2 3", "counts 9 0 0 0 0 0", "api-version five", "flood 3 10",
                               "byte 9 1 1", "status extra", "plug now", "journal everything"};
    for (const char* arguments : bad) {
        ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, 1u) << arguments << "\n" << run.Report();
        EXPECT_FALSE(run.output.empty()) << arguments;
    }
    EXPECT_EQ(sim.State().level[0], 20) << "nothing changed";
}

TEST_F(CrossProcess, FaultsSetInTheToolHitRequestsHere) {
    // The fault is limited to one use, so the first request here gets the given status and the
    // second goes through.
    ASSERT_TRUE(ToolSucceeds("fault GetCurrentSampleRate status 0xE0000099 times 1"));
    std::uint32_t rate = 0;
    EXPECT_EQ(api.GetCurrentSampleRate(handle, &rate), 0xE0000099u);
    EXPECT_EQ(api.GetCurrentSampleRate(handle, &rate), 0u);
    ASSERT_TRUE(ToolSucceeds("metering refuse"));
    EXPECT_EQ(EnableMetering(), StatusRequestRejected);
    // The refusal of metering has no such limit and lasts until the reset withdraws it.
    ASSERT_TRUE(ToolSucceeds("reset"));
    EXPECT_EQ(EnableMetering(), 0u);
}

TEST_F(CrossProcess, RegisteringPointsTheClassIdAtTheLibraryBesideTheTool) {
    ASSERT_TRUE(ToolSucceeds("register"));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{EEBAC841-AAB2-4DB5-B6C3-181E288CC43B}\\InprocServer32", 0,
                            KEY_QUERY_VALUE, &key),
              ERROR_SUCCESS);
    // Filled with zeros because a registry string may be stored without its terminating null.
    wchar_t value[MAX_PATH] = {};
    DWORD bytes = sizeof value, type = 0;
    // A null value name reads the key's default value, where the library path of an in-process
    // server is kept. The size goes in and out in bytes, not characters.
    LONG result = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
    // Closed before the result is asserted, since a failed ASSERT leaves the function and would
    // leak the key.
    RegCloseKey(key);
    ASSERT_EQ(result, ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // Compared without regard to case, as Windows paths are.
    EXPECT_EQ(_wcsicmp(value, SimControl::DefaultLibraryPath().c_str()), 0);
}

}  // namespace
}  // namespace vqt7sim
