// The crash-dump handler in a small process that crashes on purpose: the dump
// lands in the temporary folder (created level by level), named after the
// program and the local time; a second installation changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/app/ChildProcess.h"
#include "tests/app/Sandbox.h"

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::Sandbox;

namespace {

std::wstring Probe()
{
    return testing_support::BinaryFolder() + L"vqt7_crash_probe.exe";
}

// Padding gives March as 03 and nine seconds as 09, so a four-digit year makes 14 characters and
// comparing two stamps as strings compares their times.
std::wstring LocalStamp()
{
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    wchar_t text[32];
    swprintf(text, 32, L"%d%02d%02d%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
             now.wSecond);
    return text;
}

TEST(CrashDump, ACrashWritesAFullDumpNamedWithTheLocalTimeIntoATemporaryFolderWhoseParentsDidNotExist)
{
    Sandbox sandbox(L"crash-dump");
    const std::wstring temp = sandbox.Path() + L"\\not\\yet\\t";
    // Had the parent existed already, the test would not show that the handler creates it.
    ASSERT_EQ(::GetFileAttributesW((sandbox.Path() + L"\\not").c_str()), INVALID_FILE_ATTRIBUTES);

    const std::wstring before = LocalStamp();
    ChildProcess probe;
    // Set before the first assertion on the probe, because a failing one returns and the
    // destructor would then check the faults.
    probe.ExpectCrash();
    ASSERT_TRUE(probe.Start(Probe(), L"crash", {{L"TEMP", temp}, {L"TMP", temp}}));
    DWORD code = 0;
    ASSERT_TRUE(probe.WaitForExit(60s, code));
    const std::wstring after = LocalStamp();
    // The probe returns 3 if its null write does not end it, so this code also proves the crash.
    EXPECT_EQ(code, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION)) << "the system's handling follows the dump";
    // What makes every other test that starts a program fail.
    EXPECT_NE(probe.Faults().find("Unhandled"), std::string::npos) << "Wine reports the crash: " << probe.Faults();

    const std::vector<std::wstring> dumps = sandbox.FilesIn(temp, L"*.dmp");
    ASSERT_EQ(dumps.size(), 1u);
    const std::wstring prefix = L"TESSALYUsbAudioMixerControlPanel_";
    // 14 digits and the four characters of ".dmp"; checking the size first keeps the substr calls
    // below in range.
    ASSERT_EQ(dumps[0].size(), prefix.size() + 14 + 4) << dumps[0];
    EXPECT_EQ(dumps[0].substr(0, prefix.size()), prefix);
    EXPECT_EQ(dumps[0].substr(dumps[0].size() - 4), L".dmp");
    const std::wstring stamp = dumps[0].substr(prefix.size(), 14);
    // Both bounds are inclusive, since a stamp has whole seconds and all three may be equal.
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);

    // A minidump starts with "MDMP"; a full-memory dump holds the process's memory.
    const std::vector<char> bytes = sandbox.Read(temp + L"\\" + dumps[0]);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::string(bytes.data(), 4), "MDMP");
    EXPECT_GT(bytes.size(), 1024u * 1024u);
}

TEST(CrashDump, AFolderWithoutABackslashWritesNoDump)
{
    Sandbox sandbox(L"crash-no-backslash");
    ChildProcess probe;
    probe.ExpectCrash();
    // The sandbox is the working folder, so a relative "nodumps" would resolve inside it; the
    // folder and that subfolder are both searched below.
    ASSERT_TRUE(probe.Start(Probe(), L"crash", {{L"TEMP", L"nodumps"}, {L"TMP", L"nodumps"}}, sandbox.Path()));
    DWORD code = 0;
    ASSERT_TRUE(probe.WaitForExit(60s, code));
    EXPECT_EQ(code, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_TRUE(sandbox.FilesIn(sandbox.Path(), L"*.dmp").empty());
    EXPECT_TRUE(sandbox.FilesIn(sandbox.Path() + L"\\nodumps", L"*.dmp").empty());
}

// The probe puts its own filter in place between the two installations and returns 0 only if the
// second leaves that filter there. No crash is expected, so the destructor also checks that Wine
// reported no faults.
TEST(CrashDump, InstallingTwiceKeepsTheFirstInstallation)
{
    ChildProcess probe;
    ASSERT_TRUE(probe.Start(Probe(), L"install-twice"));
    DWORD code = 99;
    ASSERT_TRUE(probe.WaitForExit(30s, code));
    EXPECT_EQ(code, 0u);
}

}  // namespace
