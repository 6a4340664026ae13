// The installer as a Windows user meets it, in a Wine prefix made for this
// test alone: msiexec installs, upgrades and removes the panel quietly while
// the simulated device of the build stands in for the hardware. The installed
// panel runs as its own process; what must come through every step unchanged
// is the user's data folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PackageTestSupport.h"
#include "data/ChannelNameTable.h"
#include "data/DataFolder.h"
#include "simulator/SimControl.h"
#include "tests/app/PanelWindow.h"
#include "toolkit/base/CZipArchive.h"

using testing_support::PanelCommandExit;
using testing_support::PanelWindowClass;
using testing_support::PanelWindowTitle;

namespace {

using namespace package_test;
using Bytes = std::vector<std::uint8_t>;
using FolderImage = std::map<std::wstring, Bytes>;

// The exit code with which msiexec reports a failed installation; the tests of the refused older
// package expect it.
constexpr DWORD ErrorInstallFailure = 1603;
constexpr wchar_t RunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
// Has a subkey for each installed program. Windows Installer names the subkey of its own products
// by their product code, which is what msiexec /x takes.
constexpr wchar_t UninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr wchar_t SettingsFile[] = L"hwsetting.hwqt7";
constexpr wchar_t PresetFile[] = L"Live.cfqt7";
constexpr auto PanelTimeout = std::chrono::seconds(30);

// A path of the build (a Unix path) as the prefix's Z: drive shows it.
std::wstring BuildPath(const wchar_t* unixPath)
{
    // "/build/out/panel.msi", for instance, becomes "Z:\build\out\panel.msi". The separators are
    // turned as well, because the result also goes onto msiexec's command line, where a leading
    // slash marks an option.
    std::wstring path = std::wstring(L"Z:") + unixPath;
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    return path;
}

// Gives an empty string when the folder cannot be found, so a caller that appends to the result
// gets a path without its root.
std::wstring KnownFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    return ::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK ? path : L"";
}

std::wstring InstallFolder() { return KnownFolder(CSIDL_PROGRAM_FILES) + L"\\Tessaly\\V-QT7 Control Panel"; }
std::wstring InstalledPanel() { return InstallFolder() + L"\\MixerControlPanel.exe"; }
// True for folders as well as files; ExpectNothingInstalledLeft relies on that.
bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// One string of a program's version resource, in its first translation.
std::wstring VersionString(const std::wstring& file, const wchar_t* name)
{
    DWORD ignored = 0;
    // The size is 0 for a missing file or one without a version resource, which leaves the block
    // empty and ends in the empty result below.
    std::vector<std::uint8_t> block(::GetFileVersionInfoSizeW(file.c_str(), &ignored));
    if (block.empty() || !::GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(block.size()), block.data())) {
        return L"";
    }
    // The translation is a pair of words, language and then code page. Fewer than two words cannot
    // name a string table.
    WORD* translation = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                          &length) ||
        length < 2 * sizeof(WORD)) {
        return L"";
    }
    wchar_t query[64] = {};
    // The string table is named by both words as four hex digits each: language 0x0409 with code
    // page 0x04B0 gives "\StringFileInfo\040904b0\ProductName".
    swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translation[0], translation[1], name);
    wchar_t* value = nullptr;
    if (!::VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&value), &length) || length == 0) return L"";
    // The value points into the block, so it has to be copied into the returned string before the
    // block goes.
    return value;
}

// The program as built: the installer takes its name and version from it.
std::wstring BuiltPanel() { return ExecutableFolder() + L"MixerControlPanel.exe"; }
const std::wstring& ProductName()
{
    // Read from the file once and then kept, since the registry and shortcut lookups all ask for
    // it.
    static const std::wstring name = VersionString(BuiltPanel(), L"ProductName");
    return name;
}

// Nothing comes back for a missing key or value, for a value that is not a plain string, and for
// one that does not fit the buffer of 1024 characters. A value that exists but is empty still
// comes back as a string.
std::optional<std::wstring> RegistryString(HKEY root, const std::wstring& key, const std::wstring& name)
{
    wchar_t value[1024] = {};
    // In bytes, not characters, as the registry call counts it.
    DWORD size = sizeof(value);
    if (::RegGetValueW(root, key.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

// The installer names its Run value after the product, so no value of that name means that the
// panel does not start with Windows.
std::optional<std::wstring> RunValue() { return RegistryString(HKEY_LOCAL_MACHINE, RunKey, ProductName()); }

// Product code and version of every installed product of this name.
std::map<std::wstring, std::wstring> InstalledProducts()
{
    std::map<std::wstring, std::wstring> products;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, UninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return products;
    wchar_t code[256] = {};
    for (DWORD i = 0;; ++i) {
        // The call overwrites the length with that of the name it found, so it is set back to the
        // full buffer on each round. Otherwise a longer name after a short one would not fit and
        // would end the loop early.
        DWORD length = 256;
        // The end of the list arrives as an error code like any other, so whatever fails here ends
        // the loop.
        if (::RegEnumKeyExW(key, i, code, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        const std::wstring product = std::wstring(UninstallKey) + L"\\" + code;
        // An entry without a display name gives no string at all, which never equals the product
        // name, so it is passed over.
        if (RegistryString(HKEY_LOCAL_MACHINE, product, L"DisplayName") == ProductName()) {
            // A product without a version is still listed, as "?", so that it cannot go unnoticed
            // when the tests compare the versions.
            products[code] = RegistryString(HKEY_LOCAL_MACHINE, product, L"DisplayVersion").value_or(L"?");
        }
    }
    ::RegCloseKey(key);
    return products;
}

// One entry for each installed product, even when two have the same version. Comparing with a list
// of one version therefore also shows that no second product stayed registered beside it.
std::vector<std::wstring> InstalledVersions()
{
    std::vector<std::wstring> versions;
    for (const auto& [code, version] : InstalledProducts()) versions.push_back(version);
    return versions;
}

// Wine's msiexec puts the shortcuts of a per-machine package into the user's
// Start menu, Windows into the common one: either counts.
std::vector<std::wstring> Shortcuts()
{
    // Both folders are searched and every hit is kept, so a test that wants exactly one shortcut
    // also notices one in each folder.
    std::vector<std::wstring> found;
    for (int folder : {CSIDL_COMMON_PROGRAMS, CSIDL_PROGRAMS}) {
        const std::wstring path = KnownFolder(folder) + L"\\" + ProductName() + L".lnk";
        if (Exists(path)) found.push_back(path);
    }
    return found;
}

// A string stays empty when the shortcut or that part of it could not be read.
struct ShortcutFacts {
    std::wstring target;
    std::wstring icon;
};

ShortcutFacts ReadShortcut(const std::wstring& path)
{
    ShortcutFacts facts;
    IShellLinkW* link = nullptr;
    // Needs COM on the calling thread, which Installer::SetUpTestSuite starts.
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link)))) {
        return facts;
    }
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
            wchar_t text[MAX_PATH] = {};
            // The raw path is the one stored in the link, without environment variables being
            // expanded. It is copied out here because the icon location is read into the same
            // buffer.
            if (SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH))) facts.target = text;
            int index = 0;
            if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &index))) facts.icon = text;
        }
        file->Release();
    }
    link->Release();
    return facts;
}

// Names only, not full paths, and without descending into subfolders, whose own names are listed.
// A folder that does not exist gives an empty list, just as an empty one does.
std::vector<std::wstring> FilesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

FolderImage ImageOf(const std::wstring& folder)
{
    FolderImage image;
    // The entry is made before the file is read, so a file that cannot be read still counts by its
    // name. Two images are equal only if names and contents all match, which shows added, removed,
    // renamed and changed files alike.
    for (const std::wstring& name : FilesIn(folder)) ReadWholeFile(folder + L"\\" + name, image[name]);
    return image;
}

Bytes FileBytes(const std::wstring& path)
{
    Bytes bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

// Finds the window whether or not it is visible, so it also works for a panel started with
// "-hide".
HWND PanelWindow() { return ::FindWindowW(PanelWindowClass, PanelWindowTitle); }

// The text of a message box on the screen that contains the words, or empty.
std::wstring FindMessageBoxSaying(const std::wstring& words, HWND* box)
{
    // The window callback is a plain function and can capture nothing, so the words go in and the
    // result comes out through this structure, passed as the callback's parameter.
    struct Search {
        const std::wstring* words;
        HWND box = nullptr;
        std::wstring text;
    } search{&words};
    ::EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* s = reinterpret_cast<Search*>(parameter);
            wchar_t text[1024] = {};
            // The text of a message box is the static control 0xFFFF.
            if (::IsWindowVisible(window) && ::GetDlgItemTextW(window, 0xFFFF, text, 1024) > 0 &&
                std::wstring(text).find(*s->words) != std::wstring::npos) {
                s->box = window;
                s->text = text;
                // Ends the enumeration at the first match. If none is found, the box stays null
                // and the text empty.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    *box = search.box;
    return search.text;
}

// Every test works on the same registry, install folder, data folder and simulated device of the
// prefix. SetUp therefore first brings these to a known state, and the tests cannot run side by
// side in one prefix.
class Installer : public ::testing::Test {
protected:
    // For ReadShortcut, which creates a COM object on the test's thread.
    static void SetUpTestSuite() { ::CoInitialize(nullptr); }
    static void TearDownTestSuite() { ::CoUninitialize(); }

    void SetUp() override
    {
        // Comes first because the product name is the key to the Run value, the shortcut and the
        // installed products; without it, none of the later checks would mean anything.
        ASSERT_FALSE(ProductName().empty()) << "no product name in the built panel's version resource";
        CZipArchive zip;
        ASSERT_TRUE(zip.OpenFile(BuildPath(VQT7_PACKAGE).c_str()));
        // These two files are all that an installation may contain. Their bytes from the zip
        // package are what ExpectCurrentFilesInstalled compares with, so installer and zip must
        // ship the same files.
        for (const wchar_t* name : {L"MixerControlPanel.exe", L"res_s.zip"}) {
            ASSERT_TRUE(zip.ReadEntry(name, shipped_[name])) << "missing from the zip";
        }
        ASSERT_TRUE(sim_.IsLoaded());
        ASSERT_TRUE(sim_.ResetToFactory());
        // A run that was broken off may have left a panel installed. The removal ignores msiexec's
        // exit codes, so the empty list checked next is the proof that it worked.
        RemoveEveryInstalledPanel();
        ASSERT_TRUE(InstalledVersions().empty());
        dataFolder_ = GetDataFolder();
        ASSERT_FALSE(dataFolder_.empty());
    }

    void TearDown() override
    {
        RemoveEveryInstalledPanel();
        for (const std::wstring& name : FilesIn(dataFolder_)) ::DeleteFileW((dataFolder_ + L"\\" + name).c_str());
    }

    // Waits for msiexec to end and returns its exit code, 0 for success.
    static DWORD MsiExec(const std::wstring& arguments)
    {
        const std::wstring system = KnownFolder(CSIDL_SYSTEM);
        return RunToEnd(system + L"\\msiexec.exe", arguments, system);
    }
    static DWORD Install(const std::wstring& package, const std::wstring& properties = L"")
    {
        // "/qn" shows no windows at all, so nothing waits for an answer. Properties follow as
        // NAME=value, as in: /i "Z:\out\panel.msi" /qn STARTWITHWINDOWS=0.
        return MsiExec(L"/i \"" + package + L"\" /qn" + (properties.empty() ? L"" : L" " + properties));
    }
    static DWORD Uninstall(const std::wstring& package) { return MsiExec(L"/x \"" + package + L"\" /qn"); }
    static void RemoveEveryInstalledPanel()
    {
        // Removes by product code, so it needs no package file and takes older and current
        // versions alike. The list is complete before the first removal, which changes the
        // registry keys it was read from.
        for (const auto& [code, version] : InstalledProducts()) MsiExec(L"/x " + code + L" /qn");
    }

    static std::wstring CurrentPackage() { return BuildPath(VQT7_INSTALLER); }
    static std::wstring OlderPackage() { return BuildPath(VQT7_OLDER_INSTALLER); }
    static std::wstring CurrentVersion() { return VersionString(BuiltPanel(), L"ProductVersion"); }

    // The installed panel, started as the Run value starts it or as from the
    // Start menu, up with its full skin (which switches metering on).
    std::unique_ptr<ChildProcess> StartInstalledPanel(const std::wstring& arguments)
    {
        // The checks below are expectations rather than assertions, since an assertion cannot
        // leave a function that returns a value. The caller gets the process even if the panel did
        // not come up.
        auto panel = std::make_unique<ChildProcess>(InstalledPanel(), arguments, InstallFolder());
        EXPECT_TRUE(panel->Started());
        EXPECT_TRUE(WaitFor([] { return PanelWindow() != nullptr; }, PanelTimeout)) << "no panel window";
        // In a test that starts the panel twice, this tells something about the second start only
        // because the first panel switched metering off when it ended.
        EXPECT_TRUE(WaitFor([&] { return sim_.State().meteringEnabled == 1; }, PanelTimeout)) << "no full skin";
        return panel;
    }

    // Channel names and a preset of the user's; the panel adds its settings
    // file. Once it has ended through Exit, the folder is as the user keeps it.
    FolderImage PrepareUserData()
    {
        ChannelNameTable names;
        names.SetChannelName(0, L"Vocal");
        names.SetChannelName(3, L"Bass DI");
        names.SetChannelName(19, L"Talkback");
        EXPECT_TRUE(names.SaveChannelNames(DataFilePath(ChannelNameFileName)));
        // The installer never reads a preset: any bytes do.
        EXPECT_TRUE(WriteWholeFile(DataFilePath(PresetFile), Bytes{'c', 'f', 'q', 't', '7', 0, 1, 2, 3}));
        const auto panel = StartInstalledPanel(L"");
        // The panel must have written its settings before it is told to exit, or the image could
        // lack them.
        EXPECT_TRUE(WaitFor([] { return Exists(DataFilePath(SettingsFile)); }, PanelTimeout));
        // Posted, not sent, so that the test does not hang in the call while the panel shuts down.
        if (HWND window = PanelWindow()) ::PostMessageW(window, WM_COMMAND, PanelCommandExit, 0);
        // The image is taken only after the process has ended, when the panel can no longer write
        // to the folder.
        EXPECT_EQ(panel->WaitForExit(PanelTimeout), 0u);
        const FolderImage image = ImageOf(dataFolder_);
        // Channel names, preset and settings. Any other count means that a file is missing or that
        // the folder was not empty at the start.
        EXPECT_EQ(image.size(), 3u);
        return image;
    }

    // Ended through "-exitall": with exit code 0 and metering switched off,
    // which a killed panel leaves on.
    void ExpectEndedThroughExitAll(ChildProcess& panel)
    {
        // Called after msiexec has returned, by which time the panel should be gone already; hence
        // a much shorter limit than PanelTimeout.
        EXPECT_EQ(panel.WaitForExit(std::chrono::seconds(5)), 0u) << "the panel was not ended, or killed";
        EXPECT_EQ(sim_.State().meteringEnabled, 0u) << "the panel did not end through its own Exit";
    }

    void ExpectCurrentFilesInstalled()
    {
        // The count rules out extra files and the loop rules out missing or different ones; only
        // together do they show that exactly the shipped files are there.
        EXPECT_EQ(FilesIn(InstallFolder()).size(), shipped_.size()) << "more or fewer files than the panel's";
        for (const auto& [name, bytes] : shipped_) {
            EXPECT_TRUE(FileBytes(InstallFolder() + L"\\" + name) == bytes) << "not the shipped file";
        }
    }

    // The Run value starts the installed panel hidden in the notification area.
    static void ExpectStartWithWindows(bool on)
    {
        if (on) {
            // The path needs its quotes because it contains spaces. A missing value is compared as
            // "none", so that the failure message shows it.
            EXPECT_EQ(RunValue().value_or(L"none"), L"\"" + InstalledPanel() + L"\" -hide");
        } else {
            EXPECT_FALSE(RunValue().has_value());
        }
    }

    void ExpectNothingInstalledLeft()
    {
        EXPECT_FALSE(Exists(InstallFolder()));
        // The panel's folder lies inside this one, so checking the inner folder alone would miss
        // an outer one left behind.
        EXPECT_FALSE(Exists(KnownFolder(CSIDL_PROGRAM_FILES) + L"\\Tessaly")) << "the empty maker folder stays";
        EXPECT_TRUE(Shortcuts().empty());
        EXPECT_FALSE(RunValue().has_value());
        EXPECT_TRUE(InstalledVersions().empty());
    }

    // Shows the state of the simulated device that the panel, a process of its own, works on. This
    // is how the tests see metering go on and off.
    vqt7sim::SimControl sim_;
    // File name to expected contents, filled from the zip package in SetUp.
    std::map<std::wstring, Bytes> shipped_;
    std::wstring dataFolder_;
};

// What is added to msiexec's command line, and whether the Run value must exist afterwards.
struct StartOption {
    const wchar_t* properties;
    bool runValue;
};

class InstallerStartOption : public Installer, public ::testing::WithParamInterface<StartOption> {};

TEST_P(InstallerStartOption, InstallsThePanelItsShortcutAndTheChosenStartWithWindows)
{
    ASSERT_EQ(Install(CurrentPackage(), GetParam().properties), 0u);

    ExpectCurrentFilesInstalled();
    const std::vector<std::wstring> shortcuts = Shortcuts();
    ASSERT_EQ(shortcuts.size(), 1u) << "not one Start-menu shortcut";
    const ShortcutFacts facts = ReadShortcut(shortcuts[0]);
    // Compared without regard to case, as Windows treats paths; -1 means that the strings end at
    // their null.
    EXPECT_EQ(::CompareStringOrdinal(facts.target.c_str(), -1, InstalledPanel().c_str(), -1, TRUE), CSTR_EQUAL)
        << "the shortcut points at " << std::string(facts.target.begin(), facts.target.end());
    // Compared by content, since the installer may keep the icon in a file of its own choosing.
    EXPECT_TRUE(FileBytes(facts.icon) == FileBytes(BuildPath(VQT7_APP_ICON))) << "not the application icon";
    ExpectStartWithWindows(GetParam().runValue);
    EXPECT_EQ(InstalledVersions(), std::vector<std::wstring>{CurrentVersion()});
}

// Starting with Windows is the default: no property, 1 and an empty value all set the Run value,
// and only 0 leaves it out.
INSTANTIATE_TEST_SUITE_P(Options, InstallerStartOption,
                         ::testing::Values(StartOption{L"", true}, StartOption{L"STARTWITHWINDOWS=1", true},
                                           StartOption{L"STARTWITHWINDOWS=0", false},
                                           StartOption{L"STARTWITHWINDOWS=\"\"", true}));

TEST_F(Installer, UninstallingEndsTheRunningPanelAndRemovesAllButTheUserData)
{
    ASSERT_EQ(Install(CurrentPackage()), 0u);
    const FolderImage data = PrepareUserData();
    // Started after the image was taken, so the comparison at the end also covers what this panel
    // writes while it runs and when it is ended.
    const auto panel = StartInstalledPanel(L"-hide");

    ASSERT_EQ(Uninstall(CurrentPackage()), 0u);

    ExpectEndedThroughExitAll(*panel);
    ExpectNothingInstalledLeft();
    EXPECT_TRUE(ImageOf(dataFolder_) == data) << "the data folder changed";
}

TEST_F(Installer, UpgradingEndsTheRunningOlderPanelReplacesItsFilesAndKeepsTheUserData)
{
    ASSERT_EQ(Install(OlderPackage()), 0u);
    const std::vector<std::wstring> older = InstalledVersions();
    ASSERT_EQ(older.size(), 1u);
    // This and the next check make sure that the upgrade has something to change. With equal
    // versions or equal programs, the checks after it would pass even if nothing had been
    // replaced.
    ASSERT_NE(older[0], CurrentVersion());
    ASSERT_FALSE(FileBytes(InstalledPanel()) == shipped_[L"MixerControlPanel.exe"]) << "the packages do not differ";
    const FolderImage data = PrepareUserData();
    const auto panel = StartInstalledPanel(L"-hide");

    ASSERT_EQ(Install(CurrentPackage()), 0u);

    ExpectEndedThroughExitAll(*panel);
    ExpectCurrentFilesInstalled();
    // A single entry also means that the older product is no longer registered.
    EXPECT_EQ(InstalledVersions(), std::vector<std::wstring>{CurrentVersion()});
    EXPECT_TRUE(ImageOf(dataFolder_) == data) << "the data folder changed";
}

// The properties given to the older and then to the current package, and whether the Run value
// must exist after both.
struct UpgradeOption {
    const wchar_t* olderProperties;
    const wchar_t* currentProperties;
    bool runValue;
};

class InstallerUpgradeOption : public Installer, public ::testing::WithParamInterface<UpgradeOption> {};

TEST_P(InstallerUpgradeOption, AnUpgradeKeepsTheStartWithWindowsOfTheOlderVersionUnlessToldOtherwise)
{
    ASSERT_EQ(Install(OlderPackage(), GetParam().olderProperties), 0u);
    ASSERT_EQ(Install(CurrentPackage(), GetParam().currentProperties), 0u);

    EXPECT_EQ(InstalledVersions(), std::vector<std::wstring>{CurrentVersion()});
    ExpectStartWithWindows(GetParam().runValue);
}

// Without a property the upgrade keeps the earlier choice: on stays on, and 0 stays off although a
// fresh installation would default to on. A property given to the current package wins in both
// directions.
INSTANTIATE_TEST_SUITE_P(Options, InstallerUpgradeOption,
                         ::testing::Values(UpgradeOption{L"", L"", true},
                                           UpgradeOption{L"STARTWITHWINDOWS=0", L"", false},
                                           UpgradeOption{L"STARTWITHWINDOWS=0", L"STARTWITHWINDOWS=1", true},
                                           UpgradeOption{L"", L"STARTWITHWINDOWS=0", false}));

TEST_F(Installer, RefusesAnOlderPackageOverANewerOneWithAMessage)
{
    ASSERT_EQ(Install(CurrentPackage()), 0u);

    EXPECT_EQ(Install(OlderPackage()), ErrorInstallFailure);
    // The refusal must leave the newer installation as it was, both its registration and its
    // files.
    EXPECT_EQ(InstalledVersions(), std::vector<std::wstring>{CurrentVersion()});
    ExpectCurrentFilesInstalled();

    // With the basic user interface the refusal is told in a message box.
    const std::wstring system = KnownFolder(CSIDL_SYSTEM);
    // Run as a child process rather than through MsiExec, which would wait for the end while
    // msiexec itself waits for its message box to be answered.
    ChildProcess msiexec(system + L"\\msiexec.exe", L"/i \"" + OlderPackage() + L"\" /qb", system);
    ASSERT_TRUE(msiexec.Started());
    HWND box = nullptr;
    const std::wstring words = L"A newer version of " + ProductName() + L" is already installed.";
    EXPECT_TRUE(WaitFor([&] { return !FindMessageBoxSaying(words, &box).empty(); }, PanelTimeout));
    // Has the effect of pressing OK. Until the box is answered, msiexec does not end and the wait
    // below would run out.
    if (box != nullptr) ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(msiexec.WaitForExit(PanelTimeout), ErrorInstallFailure);
    EXPECT_EQ(InstalledVersions(), std::vector<std::wstring>{CurrentVersion()});
}

TEST_F(Installer, TheInstalledPanelStartsAgainstTheSimulatedDeviceAndEndsWithExit)
{
    ASSERT_EQ(Install(CurrentPackage()), 0u);
    const auto panel = StartInstalledPanel(L"");
    HWND window = PanelWindow();
    ASSERT_NE(window, nullptr);
    // Started without "-hide", the panel must show its window; PanelWindow alone would find a
    // hidden one too.
    EXPECT_TRUE(::IsWindowVisible(window));

    ::PostMessageW(window, WM_COMMAND, PanelCommandExit, 0);

    EXPECT_EQ(panel->WaitForExit(PanelTimeout), 0u);
    EXPECT_EQ(sim_.State().meteringEnabled, 0u);
    EXPECT_EQ(PanelWindow(), nullptr);
}

}  // namespace
