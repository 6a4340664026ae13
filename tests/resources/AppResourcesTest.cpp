// The executable's own resources besides the menus: the application icon in
// the sizes the shell asks for, the manifest and the version information, which
// carry the project's version (given to this test by the build).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "resources/ResourceIds.h"

namespace {

// Returns the raw bytes of a resource of this executable, or an empty string when it isn't found
// or can't be locked, so callers assert that the result isn't empty before they search it.
std::string ResourceText(LPCWSTR id, LPCWSTR type)
{
    HMODULE self = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceW(self, id, type);
    if (found == nullptr) return {};
    HGLOBAL loaded = ::LoadResource(self, found);
    const auto* bytes = static_cast<const char*>(::LockResource(loaded));
    // The length comes from SizeofResource because resource data need not end in a zero, and a PNG
    // has zero bytes inside that a C string would stop at.
    return bytes != nullptr ? std::string(bytes, ::SizeofResource(self, found)) : std::string();
}

TEST(AppResourcesTest, TheApplicationIconHoldsEachSizeTheShellAsksForDrawnForThatSize)
{
    HMODULE self = ::GetModuleHandleW(nullptr);
    // A group icon is only a directory; its images are separate RT_ICON resources, reached through
    // the id the directory yields for a size.
    HRSRC group = ::FindResourceW(self, MAKEINTRESOURCEW(IDI_APPLICATION_ICON), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    auto* directory = static_cast<PBYTE>(::LockResource(::LoadResource(self, group)));
    ASSERT_NE(directory, nullptr);
    for (int size : {16, 20, 24, 32, 48, 256}) {
        // The image chosen for this size is one of exactly that size, not a scaled neighbour.
        const int id = ::LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
        ASSERT_NE(id, 0) << size;
        HRSRC image = ::FindResourceW(self, MAKEINTRESOURCEW(id), RT_ICON);
        ASSERT_NE(image, nullptr) << size;
        const auto* bytes = static_cast<const BYTE*>(::LockResource(::LoadResource(self, image)));
        if (size == 256) {
            // A PNG file starts with the byte 0x89 followed by the letters PNG, so the comparison
            // begins one byte in.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 1, 3), "PNG");
            continue;
        }
        // The smaller images are bitmaps that start directly with their info header. Its height
        // counts the colour image and the mask together, so the width is the field that equals the
        // size.
        const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(bytes);
        EXPECT_EQ(header->biWidth, size);
        EXPECT_EQ(header->biBitCount, 32);
    }
    // Loaded without LR_SHARED, so the handle belongs to this test and is destroyed by it.
    HICON small = static_cast<HICON>(::LoadImageW(self, MAKEINTRESOURCEW(IDI_APPLICATION_ICON), IMAGE_ICON, 16, 16, 0));
    ASSERT_NE(small, nullptr);
    ::DestroyIcon(small);
}

TEST(AppResourcesTest, TheManifestAsksForCommonControlsSixAndTheCallersRights)
{
    // Id 1 is the one under which the system looks for the manifest of an executable.
    const std::string manifest = ResourceText(MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_FALSE(manifest.empty());
    // This is a plain text search, so the order of the attributes and the spaces between them
    // count too.
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find("version=\"" VQT7_VERSION ".0\""), std::string::npos);
}

TEST(AppResourcesTest, TheManifestDeclaresPerMonitorDpiAwarenessWithoutGdiScaling)
{
    const std::string manifest = ResourceText(MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_FALSE(manifest.empty());
    // Per-monitor v2 where the system knows it, per-monitor before that, and
    // the older per-monitor form for systems that read only dpiAware.
    EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                            "PerMonitorV2, PerMonitor</dpiAwareness>"),
              std::string::npos);
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">"
                            "true/pm</dpiAware>"),
              std::string::npos);
    EXPECT_NE(manifest.find("<gdiScaling xmlns=\"http://schemas.microsoft.com/SMI/2017/WindowsSettings\">"
                            "false</gdiScaling>"),
              std::string::npos);
    EXPECT_NE(manifest.find("<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">"), std::string::npos);
}

TEST(AppResourcesTest, EachMenuIconHasATwiceAsLargeImageUnderTheNameTheToolkitLooksFor)
{
    // The dense images have string names, not numeric ids. The number in each name is written out
    // by hand and must change together with its IDB constant.
    const std::pair<int, const wchar_t*> icons[] = {{IDB_MENU_LANGUAGE, L"122@2x"}, {IDB_MENU_IMPORT, L"125@2x"},
                                                    {IDB_MENU_EXPORT, L"126@2x"},   {IDB_MENU_UPDATE, L"127@2x"},
                                                    {IDB_MENU_CURRENT, L"128@2x"}};
    // The width and height of a PNG stand big-endian at bytes 16 and 20.
    auto side = [](const std::string& png, size_t at) {
        // A text too short to hold the four bytes gives 0 instead of a read past its end.
        if (png.size() < at + 4) return 0u;
        unsigned value = 0;
        // The bytes 00 00 00 20 give 32. The cast to unsigned char keeps a byte above 0x7F from
        // being sign-extended over the higher bits.
        for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(png[at + i]);
        return value;
    };
    for (const auto& [id, dense] : icons) {
        const std::string one = ResourceText(MAKEINTRESOURCEW(id), L"PNG");
        const std::string two = ResourceText(dense, L"PNG");
        ASSERT_FALSE(one.empty()) << id;
        ASSERT_FALSE(two.empty()) << testing::PrintToString(std::wstring(dense));
        EXPECT_EQ(side(two, 16), 2 * side(one, 16)) << id;
        EXPECT_EQ(side(two, 20), 2 * side(one, 20)) << id;
    }
}

TEST(AppResourcesTest, TheVersionInformationNamesTheProductAndTheProjectsVersion)
{
    wchar_t path[MAX_PATH] = {};
    // The version functions read a file by its path, not a loaded module.
    ASSERT_GT(::GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path, &ignored);
    ASSERT_GT(size, 0u);
    // VerQueryValueW hands out pointers into this block, so it must outlive fixed and each value
    // the lambda reads.
    std::vector<BYTE> info(size);
    ASSERT_TRUE(::GetFileVersionInfoW(path, 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first: version 1.2.3 is 0x00010002 here and 0x00030000 in the
    // lower half.
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(VQT7_VERSION_MINOR, VQT7_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, VQT7_VERSION_PATCH)));

    auto text = [&info](const wchar_t* key) {
        wchar_t* value = nullptr;
        UINT chars = 0;
        // The block is named by language and code page: 0409 is US English and 04B0 is Unicode.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
        // A missing key gives an empty string, which fails the comparison instead of reading
        // through a null pointer.
        if (!::VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &chars)) return std::wstring();
        return std::wstring(value);
    };
    EXPECT_EQ(text(L"FileDescription"), L"Tessaly V-QT7 Mixer Control Panel");
    EXPECT_EQ(text(L"ProductName"), L"Tessaly V-QT7 Mixer Control Panel");
    // The empty wide literal in front makes the joined narrow version literal wide.
    EXPECT_EQ(text(L"FileVersion"), L"" VQT7_VERSION);
    EXPECT_EQ(text(L"ProductVersion"), L"" VQT7_VERSION);
}

}  // namespace
