// The main window started in a Chinese locale (the test runs with LC_ALL set
// to Chinese): the language from the locale, the Chinese texts and the
// Chinese device information.
#include <gtest/gtest.h>

#include "tests/main/MainFrameHarness.h"
#include "tests/main/MainFrameTexts.h"

using testing_support::ControlText;
using testing_support::MainFrameHarness;

namespace {

TEST(MainFrameChinese, AChineseLocaleStartsInChineseWithTheChineseDeviceInformation)
{
    MainFrameHarness harness;
    ASSERT_TRUE(harness.Sim().SetSerialNumber({0x12, 0x34, 0xAB, 0x0C}));
    MainFrame* frame = harness.Create();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Language(), LanguageChinese);
    frame->ApplyLanguageTexts(frame->Language());
    frame->UpdateDeviceInfo();
    EXPECT_EQ(ControlText(frame, L"FileMenu"), L"文件");
    EXPECT_EQ(ControlText(frame, L"AboutMenu"), L"关于");
    EXPECT_EQ(ControlText(frame, L"LabelAP"), L"软件播放");
    EXPECT_EQ(ControlText(frame, L"labelSerialno"), L"序列号: 1234AB0C");
    EXPECT_EQ(ControlText(frame, L"labelSamplerate").rfind(L"采样率: ", 0), 0u);
    EXPECT_EQ(ControlText(frame, L"labelBuffersz").rfind(L"| 缓冲区大小: ", 0), 0u);
}

}  // namespace
