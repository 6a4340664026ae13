// Decoding images made at test time into premultiplied DIB sections.
#include <gtest/gtest.h>

#include "tests/toolkit/render/ImageTestSupport.h"
#include "toolkit/render/CGdiPlusSession.h"
#include "toolkit/render/CImageData.h"

namespace {

TEST(CGdiPlusSession, StartsGdiPlus)
{
    CGdiPlusSession session;
    EXPECT_TRUE(session.IsStarted());
}

TEST(DecodeImage, DecodesAPngWithAlphaIntoPremultipliedPixels)
{
    const std::vector<DWORD> pixels = {0xFFFF0000, 0x80FF0000, 0x00123456, 0xFF00FF00, 0x400000FF, 0xFFFFFFFF};
    const std::vector<unsigned char> png = MakePng(3, 2, pixels);
    CImageData image;
    ASSERT_TRUE(DecodeImage(png.data(), png.size(), 0, &image));
    ASSERT_TRUE(image.IsValid());
    EXPECT_NE(image.Get().bitmap, nullptr);
    EXPECT_EQ(image.Get().width, 3);
    EXPECT_EQ(image.Get().height, 2);
    EXPECT_TRUE(image.Get().hasAlpha);
    const DWORD* p = image.GetPixels();
    EXPECT_EQ(p[0], 0xFFFF0000u);
    EXPECT_EQ(p[1], 0x80800000u);
    EXPECT_EQ(p[2], 0x00000000u);
    EXPECT_EQ(p[3], 0xFF00FF00u);
    EXPECT_EQ(p[4], 0x40000040u);
    EXPECT_EQ(p[5], 0xFFFFFFFFu);
}

TEST(DecodeImage, DecodesAnOpaqueBitmapWithoutAlpha)
{
    const std::vector<DWORD> pixels = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
    const std::vector<unsigned char> bmp = MakeBmp(2, 2, pixels);
    CImageData image;
    ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), 0, &image));
    EXPECT_FALSE(image.Get().hasAlpha);
    EXPECT_EQ(image.GetPixels()[0], 0xFF102030u);
    EXPECT_EQ(image.GetPixels()[3], 0xFFA0B0C0u) << "rows come out top row first";
}

TEST(DecodeImage, MakesTheMaskColourTransparent)
{
    const std::vector<DWORD> pixels = {0xFF00FF, 0x00FF00, 0xFF00FE, 0xFF00FF};
    const std::vector<unsigned char> bmp = MakeBmp(2, 2, pixels);
    CImageData image;
    ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), 0xFFFF00FF, &image));
    EXPECT_TRUE(image.Get().hasAlpha);
    EXPECT_EQ(image.Get().mask, 0xFFFF00FFu);
    EXPECT_EQ(image.GetPixels()[0], 0u);
    EXPECT_EQ(image.GetPixels()[1], 0xFF00FF00u);
    EXPECT_EQ(image.GetPixels()[2], 0xFFFF00FEu);
    EXPECT_EQ(image.GetPixels()[3], 0u);
}

TEST(DecodeImage, RefusesDataItCannotDecodeAndKeepsTheImageItHad)
{
    const std::vector<unsigned char> png = MakePng(4, 4, std::vector<DWORD>(16, 0xFF336699));
    CImageData image;
    ASSERT_TRUE(DecodeImage(png.data(), png.size(), 0, &image));
    const HBITMAP kept = image.Get().bitmap;

    std::vector<std::vector<unsigned char>> broken = {
        std::vector<unsigned char>(png.begin(), png.begin() + 8),
        std::vector<unsigned char>(png.begin(), png.begin() + 33),
        std::vector<unsigned char>(100, 0xAB),
        {'B', 'M', 0, 0},
    };
    for (const auto& bytes : broken) {
        EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), 0, &image)) << bytes.size();
        EXPECT_EQ(image.Get().bitmap, kept);
    }
    EXPECT_FALSE(DecodeImage(nullptr, 10, 0, &image));
    EXPECT_FALSE(DecodeImage(png.data(), 0, 0, &image));
    EXPECT_FALSE(DecodeImage(png.data(), png.size(), 0, nullptr));
}

TEST(DecodeImage, SurvivesEveryTruncationOfAPng)
{
    const std::vector<unsigned char> png = MakePng(5, 3, std::vector<DWORD>(15, 0x80FFFFFF));
    for (size_t length = 1; length < png.size(); ++length) {
        CImageData image;
        if (DecodeImage(png.data(), length, 0, &image)) {
            EXPECT_EQ(image.Get().width, 5) << length;
        }
    }
}

TEST(CImageData, OwnsItsBitmapAndHandsItOnWhenMoved)
{
    const std::vector<unsigned char> png = MakePng(2, 2, std::vector<DWORD>(4, 0xFF000000));
    const size_t before = CountCreatableGdiObjects();
    {
        CImageData first;
        ASSERT_TRUE(DecodeImage(png.data(), png.size(), 0, &first));
        const HBITMAP bitmap = first.Get().bitmap;
        CImageData second = std::move(first);
        EXPECT_FALSE(first.IsValid());
        EXPECT_EQ(second.Get().bitmap, bitmap);
        CImageData third;
        ASSERT_TRUE(DecodeImage(png.data(), png.size(), 0, &third));
        third = std::move(second);
        EXPECT_EQ(third.Get().bitmap, bitmap);
        EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    }
    EXPECT_EQ(CountCreatableGdiObjects(), before);
}

TEST(CreateDib32, MakesATopDownBitmapOrNothing)
{
    DWORD* pixels = nullptr;
    HBITMAP bitmap = CreateDib32(3, 2, &pixels);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(pixels, nullptr);
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmBitsPixel, 32);
    DeleteObject(bitmap);
    EXPECT_EQ(CreateDib32(0, 2, &pixels), nullptr);
    EXPECT_EQ(pixels, nullptr);
}

} // namespace
