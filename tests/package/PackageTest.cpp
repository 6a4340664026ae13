// The portable zip as a Windows user meets it: unpacked into a fresh folder,
// the demo driver registered from there, the panel started from there. The
// panel must come up with its full skin, which switches the device's metering
// on. The build's own driver registration is restored afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include "PackageTestSupport.h"
#include "simulator/SimControl.h"
#include "tests/app/PanelWindow.h"
#include "toolkit/base/CZipArchive.h"

using testing_support::PanelCommandExit;
using testing_support::PanelWindowClass;
using testing_support::PanelWindowTitle;

namespace {

using namespace package_test;

class UnpackedPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"vqt7_package_" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
        // The call also fails if the folder already exists, so leftovers under the same process id
        // stop the test instead of mixing with it.
        ASSERT_TRUE(::CreateDirectoryW(folder_.c_str(), nullptr));
        ASSERT_TRUE(::CreateDirectoryW((folder_ + L"demo").c_str(), nullptr));
    }

    void TearDown() override
    {
        // Give the build's own library the class id back before its copy goes.
        RunToEnd(ExecutableFolder() + L"vqt7sim.exe", L"register", ExecutableFolder());
        // RemoveDirectoryW only removes empty folders, so the files go first, then demo, then the
        // folder around it.
        for (const std::wstring& name : unpacked_) ::DeleteFileW((folder_ + name).c_str());
        ::RemoveDirectoryW((folder_ + L"demo").c_str());
        ::RemoveDirectoryW(folder_.c_str());
    }

    std::wstring folder_;
    std::vector<std::wstring> unpacked_;
};

TEST_F(UnpackedPackage, StartsThePanelWithItsFullSkinAgainstTheDemoDriver)
{
    const std::wstring zipPath = ExecutableFolder() + L"..\\dist\\" VQT7_PACKAGE_FILE;
    CZipArchive zip;
    ASSERT_TRUE(zip.OpenFile(zipPath.c_str())) << "no package at the build's dist folder";
    for (const wchar_t* name : {L"MixerControlPanel.exe", L"res_s.zip", L"README.txt", L"demo\\tusbaudioapi.dll",
                                L"demo\\vqt7sim.exe", L"demo\\README.txt"}) {
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(zip.ReadEntry(name, bytes)) << "missing from the package";
        ASSERT_TRUE(WriteWholeFile(folder_ + name, bytes));
        unpacked_.push_back(name);
    }
    EXPECT_EQ(zip.GetEntryCount(), 6u);

    ASSERT_EQ(RunToEnd(folder_ + L"demo\\vqt7sim.exe", L"register", folder_ + L"demo"), 0u);
    vqt7sim::SimControl sim((folder_ + L"demo\\tusbaudioapi.dll").c_str());
    ASSERT_TRUE(sim.IsLoaded());
    ASSERT_TRUE(sim.ResetToFactory());

    ChildProcess panel(folder_ + L"MixerControlPanel.exe", L"", folder_);
    ASSERT_TRUE(panel.Started());
    const bool shown = WaitFor([] { return ::FindWindowW(PanelWindowClass, PanelWindowTitle) != nullptr; }, std::chrono::seconds(20));
    const bool metering = shown && WaitFor([&] { return sim.State().meteringEnabled == 1; }, std::chrono::seconds(20));
    HWND window = ::FindWindowW(PanelWindowClass, PanelWindowTitle);
    if (window != nullptr) ::PostMessageW(window, WM_COMMAND, PanelCommandExit, 0);
    const DWORD code = panel.WaitForExit(std::chrono::seconds(30));

    EXPECT_TRUE(shown) << "the panel's window did not appear";
    EXPECT_TRUE(metering) << "the full skin did not start the meters";
    EXPECT_EQ(code, 0u);
}

}  // namespace
