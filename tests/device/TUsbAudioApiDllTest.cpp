// The driver API loader: locating the library through the class registration
// or beside the executable, loading it, checking its version and binding the
// groups, with every status it reports. The odd libraries come from
// FakeApiLibrary.cpp; the registry cases use a class id of the tests' own.
#include "device/DriverStatus.h"
#include "device/TUsbAudioApiDll.h"
#include "tests/data/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr wchar_t TestClassId[] = L"{0B5C3E6A-7D21-4F88-9C14-2A6E5D9B3F70}";
const std::wstring TestClassKey = std::wstring(L"CLSID\\") + TestClassId;

std::wstring ExecutableFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    // The + 1 keeps the trailing backslash, so names can be appended directly: C:\t\x.exe gives
    // C:\t\. Without any backslash, npos + 1 wraps to 0 and the folder is empty.
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::wstring FakeApi(const wchar_t* name) {
    return ExecutableFolder() + L"fakeapi\\" + name + L".dll";
}

// Also serves as the expected row in the tables below, so the field order matters: {2, 61, 2, 1}
// is version, main, 5.1, 5.2.
struct BoundCounts {
    int version = 0, main = 0, group51 = 0, group52 = 0;
};

// Each list macro applies the macro it is given to its function names, so a function added to a
// list is counted without a change here. Every comparison adds 0 or 1.
BoundCounts CountBound(const TUsbAudioApiDll& api) {
    BoundCounts counts;
#define COUNT_VERSION(name) counts.version += api.TUSBAUDIO_##name != nullptr;
#define COUNT_MAIN(name) counts.main += api.TUSBAUDIO_##name != nullptr;
#define COUNT_51(name) counts.group51 += api.TUSBAUDIO_##name != nullptr;
#define COUNT_52(name) counts.group52 += api.TUSBAUDIO_##name != nullptr;
    TUSBAUDIO_VERSION_FUNCTIONS(COUNT_VERSION)
    TUSBAUDIO_MAIN_GROUP(COUNT_MAIN)
    TUSBAUDIO_GROUP_5_1(COUNT_51)
    TUSBAUDIO_GROUP_5_2(COUNT_52)
#undef COUNT_VERSION
#undef COUNT_MAIN
#undef COUNT_51
#undef COUNT_52
    return counts;
}

void ExpectNothingBound(const TUsbAudioApiDll& api) {
    const BoundCounts bound = CountBound(api);
    // Counts cannot be negative, so a sum of 0 means that each group is empty.
    EXPECT_EQ(bound.version + bound.main + bound.group51 + bound.group52, 0);
    EXPECT_EQ(api.ApiVersion(), 0u);
    EXPECT_FALSE(api.IsLoaded());
}

// The test class id's registration, removed again afterwards.
class Registration : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so one case's key does not reach the next. It removes the
    // class key together with its InprocServer32 subkey.
    void TearDown() override { RegDeleteTreeW(HKEY_CLASSES_ROOT, TestClassKey.c_str()); }

    void CreateClassKeyOnly() {
        HKEY key = nullptr;
        // An ASSERT in a helper returns from the helper only; the test body goes on with the
        // failure recorded. Creating the key needs write access to HKEY_CLASSES_ROOT.
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, TestClassKey.c_str(), 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    // Stores type and byte count exactly as given, so a case can write malformed values. An
    // existing key is opened and its value replaced, which lets one test register twice.
    void Register(DWORD type, const void* data, DWORD bytes) {
        HKEY key = nullptr;
        const std::wstring server = TestClassKey + L"\\InprocServer32";
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, server.c_str(), 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The null name selects the key's default value.
        ASSERT_EQ(RegSetValueExW(key, nullptr, 0, type, static_cast<const BYTE*>(data), bytes),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    void RegisterText(const std::wstring& text, DWORD type = REG_SZ) {
        // The size is in bytes and includes the terminator: 259 characters take 520 bytes.
        Register(type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }

    // The characters only, with no terminator stored.
    void RegisterUnterminated(const std::wstring& text) {
        Register(REG_SZ, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)));
    }

    // Each test gets a new fixture object and so begins with an empty table.
    TUsbAudioApiDll api;
};

}  // namespace

TEST(Loader, VersionsCompareByMajorThenMinor) {
    // The minor number counts only when the major is 5: 0x00060000 satisfies even minor 99, while
    // 0x00040009 fails minor 0. 0x0005FFFF carries the largest minor, 65535.
    const struct {
        std::uint32_t version;
        std::uint32_t minor;
        bool atLeast;
    } cases[] = {{0x00050002, 2, true},  {0x00050001, 2, false}, {0x00050001, 1, true},
                 {0x00050000, 0, true},  {0x00060000, 2, true},  {0x00060000, 99, true},
                 {0x00040009, 0, false}, {0x00000000, 0, false}, {0x0005FFFF, 65535, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(TUsbAudioApiDll::VersionIsAtLeast(c.version, c.minor), c.atLeast)
            << std::hex << c.version << " against 5." << std::dec << c.minor;
    }
}

TEST(Loader, ANewTableHoldsNothing) {
    TUsbAudioApiDll api;
    ExpectNothingBound(api);
    // With nothing loaded the version is 0, whose major is below 5, so even minor 0 is not met.
    EXPECT_FALSE(api.IsVersionAtLeast(0));
}

TEST(Loader, GroupsAreBoundUpToTheReportedVersion) {
    const struct {
        const wchar_t* library;
        std::uint32_t version;
        BoundCounts bound;
    } cases[] = {
        {L"fakeapi_v60", 0x00060000, {2, 61, 2, 1}},
        {L"fakeapi_v52", 0x00050002, {2, 61, 2, 1}},
        {L"fakeapi_v51", 0x00050001, {2, 61, 2, 0}},
    };
    for (const auto& c : cases) {
        // A new table for each row, because one that is already loaded answers 1 and stays as it
        // is.
        TUsbAudioApiDll api;
        ASSERT_EQ(api.Load(FakeApi(c.library).c_str()), 0u) << c.library;
        EXPECT_TRUE(api.IsLoaded());
        EXPECT_EQ(api.ApiVersion(), c.version) << c.library;
        const BoundCounts bound = CountBound(api);
        EXPECT_EQ(bound.version, c.bound.version) << c.library;
        EXPECT_EQ(bound.main, c.bound.main) << c.library;
        EXPECT_EQ(bound.group51, c.bound.group51) << c.library;
        EXPECT_EQ(bound.group52, c.bound.group52) << c.library;
    }
}

TEST(Loader, ALibraryReportingVersion51HasNoDeviceStatistics) {
    TUsbAudioApiDll api;
    ASSERT_EQ(api.Load(FakeApi(L"fakeapi_v51").c_str()), 0u);
    EXPECT_NE(api.TUSBAUDIO_SetPreferredASIODevice, nullptr);
    // The function of the 5.2 group stays null although Load succeeded, so a caller has to check
    // the version or the pointer before using it.
    EXPECT_EQ(api.TUSBAUDIO_QueryDeviceStatistics, nullptr);
    EXPECT_TRUE(api.IsVersionAtLeast(1));
    EXPECT_FALSE(api.IsVersionAtLeast(2));
}

TEST(Loader, ARefusedVersionCheckKeepsTheLibraryAndOnlyTheVersionFunctions) {
    TUsbAudioApiDll api;
    const std::wstring path = FakeApi(L"fakeapi_refuses");
    EXPECT_EQ(api.Load(path.c_str()), 0xEE000060u);
    // IsLoaded is true despite the failure status, so it does not show that the main functions can
    // be called; the status from Load does.
    EXPECT_TRUE(api.IsLoaded());
    EXPECT_NE(GetModuleHandleW(path.c_str()), nullptr);
    const BoundCounts bound = CountBound(api);
    EXPECT_EQ(bound.version, 2);
    EXPECT_EQ(bound.main + bound.group51 + bound.group52, 0);
    EXPECT_EQ(api.ApiVersion(), 0x00050002u);
}

TEST(Loader, ALibraryLackingAnExportIsUnloadedWithProcNotFound) {
    for (const wchar_t* library : {L"fakeapi_lacks_main", L"fakeapi_lacks_check"}) {
        TUsbAudioApiDll api;
        const std::wstring path = FakeApi(library);
        EXPECT_EQ(api.Load(path.c_str()), static_cast<DWORD>(ERROR_PROC_NOT_FOUND)) << library;
        // One missing export leaves nothing bound, not even the functions that the library does
        // have.
        ExpectNothingBound(api);
        EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr) << library;
    }
}

TEST(Loader, ASecondLoadReturns1AndChangesNothing) {
    TUsbAudioApiDll api;
    ASSERT_EQ(api.Load(FakeApi(L"fakeapi_v51").c_str()), 0u);
    const HMODULE module = api.Module();
    const auto openDevice = api.TUSBAUDIO_OpenDeviceByIndex;
    // The second path names a different library, so a replacement would show in the module, the
    // version or the 5.2 function checked below.
    EXPECT_EQ(api.Load(FakeApi(L"fakeapi_v60").c_str()), 1u);
    EXPECT_EQ(api.Module(), module);
    EXPECT_EQ(api.TUSBAUDIO_OpenDeviceByIndex, openDevice);
    EXPECT_EQ(api.ApiVersion(), 0x00050001u);
    EXPECT_EQ(api.TUSBAUDIO_QueryDeviceStatistics, nullptr);
    EXPECT_EQ(GetModuleHandleW(FakeApi(L"fakeapi_v60").c_str()), nullptr);
}

TEST(Loader, UnloadFreesTheLibraryAndClearsTheTable) {
    const std::wstring path = FakeApi(L"fakeapi_v60");
    {
        TUsbAudioApiDll api;
        ASSERT_EQ(api.Load(path.c_str()), 0u);
        api.Unload();
        ExpectNothingBound(api);
        EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
        // After Unload the same table loads again with 0, not with the 1 of a second load. The
        // library is then left loaded for the end of the block.
        ASSERT_EQ(api.Load(path.c_str()), 0u);
    }
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);   // the destructor frees it too
}

TEST(Loader, AMissingFileOrFolderGivesStatus2) {
    TUsbAudioApiDll api;
    // Windows tells a missing file (2) from a missing folder (3), and LoadLibrary commonly reports
    // 126 for both; the loader gives 2 in either case.
    const std::wstring missing[] = {ExecutableFolder() + L"fakeapi\\absent.dll",
                                    ExecutableFolder() + L"absent_folder\\tusbaudioapi.dll"};
    for (const std::wstring& path : missing) {
        // Both paths go through the same table, so a failed load must leave it ready for another
        // try.
        EXPECT_EQ(api.Load(path.c_str()), 2u);
        ExpectNothingBound(api);
    }
}

TEST(Loader, AFileThatIsNoLibraryGivesTheSystemError) {
    TempFolder folder;
    const std::wstring path = folder.File(L"notalibrary.dll");
    // 600 bytes of 'x' exist as a file but have no executable header.
    ASSERT_TRUE(WriteBytes(path, std::vector<std::uint8_t>(600, 'x')));
    TUsbAudioApiDll api;
    const DWORD status = api.Load(path.c_str());
    // The exact system code is left open; it only has to differ from success (0), already loaded
    // (1) and missing file (2).
    EXPECT_NE(status, 0u);
    EXPECT_NE(status, 1u);
    EXPECT_NE(status, 2u);
    ExpectNothingBound(api);
}

TEST(Loader, TheProgramFolderGivesTheLibraryBesideTheExecutable) {
    TUsbAudioApiDll api;
    ASSERT_EQ(api.LoadFromModuleFolder(), 0u);
    // Compared by full path, so a library of the same name loaded from another folder would fail
    // here.
    EXPECT_EQ(api.Module(), GetModuleHandleW((ExecutableFolder() + L"tusbaudioapi.dll").c_str()));
    EXPECT_EQ(CountBound(api).main, 61);
}

TEST(Loader, TheProcessHasOneTable) {
    EXPECT_EQ(&UsbAudioApi(), &UsbAudioApi());
}

TEST_F(Registration, AMissingClassIdOrServerKeyGivesStatus2) {
    EXPECT_EQ(api.LoadByClassId(TestClassId), 2u);
    // The second stage: the class id now exists, but its InprocServer32 key does not.
    CreateClassKeyOnly();
    EXPECT_EQ(api.LoadByClassId(TestClassId), 2u);
    ExpectNothingBound(api);
}

TEST_F(Registration, ARegisteredPathIsLoaded) {
    RegisterText(FakeApi(L"fakeapi_v52"));
    EXPECT_EQ(api.LoadByClassId(TestClassId), 0u);
    EXPECT_EQ(api.Module(), GetModuleHandleW(FakeApi(L"fakeapi_v52").c_str()));
}

TEST_F(Registration, ARegisteredPathToNoFileGivesStatus2) {
    RegisterText(ExecutableFolder() + L"fakeapi\\absent.dll");
    EXPECT_EQ(api.LoadByClassId(TestClassId), 2u);
}

TEST_F(Registration, AnExpandableValueIsUsedAsStored) {
    RegisterText(L"%SystemRoot%\\tusbaudioapi.dll", REG_EXPAND_SZ);
    std::wstring path;
    EXPECT_EQ(TUsbAudioApiDll::ReadInprocServerPath(TestClassId, path), 0u);
    EXPECT_EQ(path, L"%SystemRoot%\\tusbaudioapi.dll");
    // The variable is not expanded, so the load looks for a folder literally named %SystemRoot%
    // and finds no file.
    EXPECT_EQ(api.LoadByClassId(TestClassId), 2u);

    // With a real path the same value type loads, so the status 2 above came from the unexpanded
    // text and not from REG_EXPAND_SZ.
    RegisterText(FakeApi(L"fakeapi_v52"), REG_EXPAND_SZ);
    EXPECT_EQ(api.LoadByClassId(TestClassId), 0u);
}

TEST_F(Registration, AValueThatIsNotTextGivesStatus11) {
    const DWORD number = 5;
    Register(REG_DWORD, &number, sizeof number);
    // Filled beforehand so that the check below proves the path is cleared on failure.
    std::wstring path = L"left over";
    // 11 is ERROR_BAD_FORMAT, and LoadByClassId passes it on.
    EXPECT_EQ(TUsbAudioApiDll::ReadInprocServerPath(TestClassId, path), 11u);
    EXPECT_EQ(path, L"");
    EXPECT_EQ(api.LoadByClassId(TestClassId), 11u);
    ExpectNothingBound(api);
}

TEST_F(Registration, AnEmptyValueGivesAnEmptyPathWithStatus0) {
    // Stores zero bytes, not even a terminator.
    Register(REG_SZ, L"", 0);
    std::wstring path = L"left over";
    EXPECT_EQ(TUsbAudioApiDll::ReadInprocServerPath(TestClassId, path), 0u);
    EXPECT_EQ(path, L"");
    // Reading the value succeeds, so the failure comes from loading without a path; the code is
    // left open.
    EXPECT_NE(api.LoadByClassId(TestClassId), 0u);
    ExpectNothingBound(api);
}

TEST_F(Registration, AValueWithoutTerminatorIsTerminatedAfterItsLastCharacter) {
    RegisterUnterminated(FakeApi(L"fakeapi_v52"));
    std::wstring path;
    EXPECT_EQ(TUsbAudioApiDll::ReadInprocServerPath(TestClassId, path), 0u);
    EXPECT_EQ(path, FakeApi(L"fakeapi_v52"));
    EXPECT_EQ(api.LoadByClassId(TestClassId), 0u);
}

TEST(RegistryValue, TheStoredValueBecomesThePathByTypeAndTerminator) {
    // One character too many for a 260-character buffer that must also hold a terminator; the 259
    // below just fit.
    const std::wstring full(260, L'a');
    const std::wstring almost(259, L'b');
    const struct {
        const char* what;
        DWORD type;
        std::wstring value;
        // Counted in bytes, two per character: the eight characters of C:\x.dll take 16, or 18
        // with the terminator. The odd case's 5 bytes are two characters and half a terminator.
        DWORD bytes;   // as the query reports them
        DWORD status;
        // Status 111 (ERROR_BUFFER_OVERFLOW) still comes with a path, cut to 259 characters, so
        // callers must go by the status.
        std::wstring path;
    } cases[] = {
        {"terminated text", REG_SZ, L"C:\\x.dll", 18, 0, L"C:\\x.dll"},
        {"text without terminator", REG_SZ, L"C:\\x.dll", 16, 0, L"C:\\x.dll"},
        {"expandable text as stored", REG_EXPAND_SZ, L"%TEMP%\\x.dll", 26, 0, L"%TEMP%\\x.dll"},
        {"a number", REG_DWORD, L"ab", 4, 11, L""},
        {"binary data", REG_BINARY, L"ab", 4, 11, L""},
        {"no characters", REG_SZ, L"", 0, 0, L""},
        {"an odd last byte", REG_SZ, L"ab", 5, 0, L"ab"},
        {"259 characters and terminator", REG_SZ, almost, 520, 0, almost},
        {"all 260 characters, no terminator", REG_SZ, full, 520, 111, std::wstring(259, L'a')},
    };
    for (const auto& c : cases) {
        // Always one character longer than the value, so the memory past the reported bytes still
        // belongs to the vector.
        std::vector<std::uint8_t> data((c.value.size() + 1) * sizeof(wchar_t));
        std::memcpy(data.data(), c.value.c_str(), data.size());
        std::wstring path = L"left over";
        EXPECT_EQ(TUsbAudioApiDll::ServerPathFromValue(c.type, data.data(), c.bytes, path), c.status)
            << c.what;
        EXPECT_EQ(path, c.path) << c.what;
    }
}

// Windows reports the 520 bytes stored and so the status 111 of the table
// above; Wine reports room for a terminator, 522 bytes, which the
// 260-character buffer cannot take. Either way the library is not loaded.
TEST_F(Registration, AValueFillingAll260CharactersWithoutTerminatorIsRefused) {
    RegisterUnterminated(std::wstring(260, L'a'));
    std::wstring path;
    const DWORD status = TUsbAudioApiDll::ReadInprocServerPath(TestClassId, path);
    EXPECT_TRUE(status == ERROR_BUFFER_OVERFLOW || status == ERROR_MORE_DATA) << status;
    // LoadByClassId returns the read's status unchanged, whichever of the two it is.
    EXPECT_EQ(api.LoadByClassId(TestClassId), status);
    ExpectNothingBound(api);
}

TEST_F(Registration, AValueOf259CharactersWithTerminatorIsAccepted) {
    RegisterText(std::wstring(259, L'b'));
    std::wstring path;
    EXPECT_EQ(TUsbAudioApiDll::ReadInprocServerPath(TestClassId, path), 0u);
    EXPECT_EQ(path, std::wstring(259, L'b'));
}

TEST_F(Registration, AValueLongerThanTheBufferGivesTheQueryError) {
    // 301 characters with the terminator are 602 bytes, more than the 520 the buffer holds.
    RegisterText(std::wstring(300, L'c'));
    std::wstring path;
    EXPECT_EQ(TUsbAudioApiDll::ReadInprocServerPath(TestClassId, path),
              static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(api.LoadByClassId(TestClassId), static_cast<DWORD>(ERROR_MORE_DATA));
}
