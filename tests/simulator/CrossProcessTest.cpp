// vqt7sim.exe in another process changes the device this process uses: its
// changes show in requests, in device notifications and as plug-and-play
// messages, and it refuses bad arguments with a message and exit code 1.
#include <string>

#include "simulator/UniqueHandle.h"
#include "tests/simulator/PnpWindow.h"
#include "tests/simulator/SimTest.h"

namespace vqt7sim {
namespace {

struct ToolRun {
    DWORD exitCode = ~0u;
    std::string output;   // stdout and stderr together
};

// Runs bin/vqt7sim.exe with the arguments and waits for it; it inherits the
// environment, VQT7SIM_INSTANCE included, and so drives the same device.
ToolRun RunTool(const std::string& arguments) {
    ToolRun run;
    std::wstring library = SimControl::DefaultLibraryPath();
    std::wstring tool = library.substr(0, library.find_last_of(L"\\/") + 1) + L"vqt7sim.exe";
    std::wstring commandLine = L"\"" + tool + L"\" " + std::wstring(arguments.begin(), arguments.end());

    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return run;
    UniqueHandle reader(readEnd), writer(writeEnd);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(tool.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return run;
    UniqueHandle processHandle(process.hProcess), threadHandle(process.hThread);
    writer.Reset();   // the child holds the only write end now, so reading ends when it exits

    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) run.output.append(buffer, got);
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &run.exitCode);
    return run;
}

using CrossProcess = SimTest;

TEST_F(CrossProcess, KnobsAndSwitchesSetByTheToolAreReadBackHere) {
    ASSERT_EQ(RunTool("knob out12 100").exitCode, 0u);
    ASSERT_EQ(RunTool("mute out34 on").exitCode, 0u);
    ASSERT_EQ(RunTool("gain 1").exitCode, 0u);
    std::uint8_t byte = 0;
    ASSERT_EQ(ReadFrontPanel(SelLevel, 0x0002, byte), 0u);
    EXPECT_EQ(byte, 128);
    ASSERT_EQ(ReadFrontPanel(SelMute, 0x0004, byte), 0u);
    EXPECT_EQ(byte, 1);
    ASSERT_EQ(ReadFrontPanel(SelLevel, ChannelWordInput1, byte), 0u);
    EXPECT_EQ(byte, 254);
}

TEST_F(CrossProcess, ALockGainedInTheToolQueuesANotificationHere) {
    UniqueHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    ASSERT_EQ(api.RegisterDeviceNotification(handle, 0xFFFFFFFF, event.Get(), 0), 0u);
    ASSERT_EQ(RunTool("spdif lock 44100").exitCode, 0u);
    ASSERT_EQ(WaitForSingleObject(event.Get(), 5000), WAIT_OBJECT_0);
    std::uint32_t kind = 0, clock = 0, length = 0;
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
    ASSERT_EQ(RunTool("unplug").exitCode, 0u);
    EXPECT_EQ(window.WaitFor(1), std::vector<WPARAM>{tusbaudio::PnpDeviceRemoved});
    std::uint32_t rate = 0;
    EXPECT_EQ(api.GetCurrentSampleRate(handle, &rate), StatusDeviceRemoved);
    ASSERT_EQ(RunTool("plug").exitCode, 0u);
    EXPECT_EQ(window.WaitFor(2), (std::vector<WPARAM>{tusbaudio::PnpDeviceRemoved, tusbaudio::PnpDeviceArrived}));
}

TEST_F(CrossProcess, TheToolShowsTheStateAndTheJournalOfThisProcess) {
    ASSERT_EQ(api.SetSampleRate(handle, 96000), 0u);
    ToolRun status = RunTool("status");
    EXPECT_EQ(status.exitCode, 0u);
    EXPECT_NE(status.output.find("Tessaly V-QT7"), std::string::npos);
    EXPECT_NE(status.output.find("sample rate      96000 Hz"), std::string::npos) << status.output;
    EXPECT_NE(status.output.find("play1  -> out1"), std::string::npos) << status.output;
    ToolRun journal = RunTool("journal");
    EXPECT_EQ(journal.exitCode, 0u);
    EXPECT_NE(journal.output.find("SetSampleRate"), std::string::npos) << journal.output;
}

TEST_F(CrossProcess, BadArgumentsGetAMessageAndExitCodeOne) {
    const char* const bad[] = {"",          "frobnicate",       "knob out12 229", "knob out56 10", "gain 19",
                               "mute in2 on", "signal in9 -10",  "signal in1 +3",  "route in1 rec7 50",
                               "spdif lock 12345", "fault NoSuchFunction", "fault any status",
                               "counts 1 2 3", "counts 9 0 0 0 0 0", "api-version five", "flood 3 10",
                               "byte 9 1 1", "status extra", "plug now", "journal everything"};
    for (const char* arguments : bad) {
        ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, 1u) << arguments;
        EXPECT_FALSE(run.output.empty()) << arguments;
    }
    EXPECT_EQ(sim.State().level[0], 20) << "nothing changed";
}

TEST_F(CrossProcess, FaultsSetInTheToolHitRequestsHere) {
    ASSERT_EQ(RunTool("fault GetCurrentSampleRate status 0xE0000099 times 1").exitCode, 0u);
    std::uint32_t rate = 0;
    EXPECT_EQ(api.GetCurrentSampleRate(handle, &rate), 0xE0000099u);
    EXPECT_EQ(api.GetCurrentSampleRate(handle, &rate), 0u);
    ASSERT_EQ(RunTool("metering refuse").exitCode, 0u);
    EXPECT_EQ(EnableMetering(), StatusRequestRejected);
    ASSERT_EQ(RunTool("reset").exitCode, 0u);
    EXPECT_EQ(EnableMetering(), 0u);
}

TEST_F(CrossProcess, RegisteringPointsTheClassIdAtTheLibraryBesideTheTool) {
    ASSERT_EQ(RunTool("register").exitCode, 0u);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{EEBAC841-AAB2-4DB5-B6C3-181E288CC43B}\\InprocServer32", 0,
                            KEY_QUERY_VALUE, &key),
              ERROR_SUCCESS);
    wchar_t value[MAX_PATH] = {};
    DWORD bytes = sizeof value, type = 0;
    LONG result = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &bytes);
    RegCloseKey(key);
    ASSERT_EQ(result, ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(_wcsicmp(value, SimControl::DefaultLibraryPath().c_str()), 0);
}

}  // namespace
}  // namespace vqt7sim
