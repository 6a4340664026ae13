// The images the skins ship with: each is of the plain kind the toolkit
// decodes itself, and decodes to the very pixels GDI+ makes of it, so the
// panel looks as it would through GDI+ alone.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/skins/SkinLocation.h"
#include "tests/toolkit/render/ImageTestSupport.h"
#include "toolkit/base/CSkinResources.h"
#include "toolkit/render/PngDecoder.h"

namespace {

std::wstring ImagesFolder()
{
    return skins::ExecutableFolder() + L"res_s\\images\\";
}

std::vector<std::wstring> SkinPngNames()
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found = {};
    HANDLE search = ::FindFirstFileW((ImagesFolder() + L"*.png").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(found.cFileName);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

TEST(SkinImages, AreAllPlainPngsDecodedToThePixelsGdiPlusMakesOfThem)
{
    const std::vector<std::wstring> names = SkinPngNames();
    ASSERT_GE(names.size(), 100u) << "the skins' images, 1x and 2x, beside the tests";
    bool dense = false;
    for (const std::wstring& name : names) {
        const std::string label(name.begin(), name.end());
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(CSkinResources::ReadSkinFile((ImagesFolder() + name).c_str(), bytes)) << label;
        PlainPng plain;
        ASSERT_TRUE(DecodePlainPng(bytes.data(), bytes.size(), 16384, 32u << 20, &plain)) << label;
        const auto system = SystemDecodedArgb(bytes);
        ASSERT_TRUE(system.has_value()) << label;
        EXPECT_EQ(plain.argb, *system) << label;
        dense = dense || name.find(L"@2x") != std::wstring::npos;
    }
    EXPECT_TRUE(dense) << "the 2x images are among them";
}

}  // namespace
