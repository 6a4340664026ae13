// The panel's text table: every id once and in both languages, the system's
// own strings word for word, placeholders filled in, and the composed names.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ui/texts/PanelTexts.h"

using texts::Channel;

namespace {

constexpr int English = 0;
constexpr int Chinese = texts::LanguageChinese;

// One character from the basic block of CJK ideographs is enough, so a mixed text such as "采样率:
// {1}Hz" counts as Chinese. Full-width punctuation such as "，" lies outside the range and does not
// count by itself.
bool HasHan(const std::wstring& text)
{
    for (wchar_t c : text) {
        if (c >= 0x4E00 && c <= 0x9FFF) return true;
    }
    return false;
}

}  // namespace

TEST(PanelTexts, EveryIdIsUniqueAndHasAnEnglishAndAChineseText)
{
    std::set<std::wstring> ids;
    for (const texts::Entry& entry : texts::Entries()) {
        // insert reports false in second when the id is already in the set, which is how a
        // repeated entry is caught.
        EXPECT_TRUE(ids.insert(entry.id).second) << "twice: " << testing::PrintToString(std::wstring(entry.id));
        EXPECT_FALSE(std::wstring(entry.english).empty());
        EXPECT_FALSE(HasHan(entry.english)) << testing::PrintToString(std::wstring(entry.id));
        // Entries that only hold names and numbers are the same in both languages.
        const std::wstring chinese = entry.chinese;
        // Accepts a Chinese text that has a Han character or equals the English one exactly. One
        // that differs from the English but has no Han character fails, for instance a translation
        // left half done in Latin letters.
        EXPECT_TRUE(HasHan(chinese) || chinese == entry.english) << testing::PrintToString(std::wstring(entry.id));
    }
}

TEST(PanelTexts, TheSystemsOwnStringsStandWordForWord)
{
    struct Fixed {
        const wchar_t* id;
        const wchar_t* english;
        const wchar_t* chinese;   // nullptr: only the English one is the system's
    };
    // The patterns are compared unfilled, since Find returns the stored text with its
    // placeholders: "SN: {1}" and not a serial number. Changing a text in the panel's table
    // therefore means changing it here too.
    const Fixed fixed[] = {
        {L"title.minimize", L"Minimize", L"最小化"},
        {L"title.close", L"Close", L"关闭"},
        {L"menu.file", L"File", L"文件"},
        {L"menu.view", L"View", L"视图"},
        {L"menu.settings", L"Settings", L"设置"},
        {L"menu.about", L"About", L"关于"},
        {L"section.deviceInputs", L"Device Inputs", L"硬件输入"},
        {L"section.playback", L"Application Playback", L"软件播放"},
        {L"section.deviceOutputs", L"Device Outputs", L"硬件输出"},
        {L"section.virtualRecording", L"Virtual Recording", L"虚拟录制"},
        {L"tray.tooltip", L"Tessaly V-QT7 Audio Control Panel", L"Tessaly V-QT7音频控制面板"},
        {L"tray.show", L"Show", L"显示"},
        {L"tray.exit", L"Exit", L"退出"},
        {L"info.serial", L"SN: {1}", L"序列号: {1}"},
        {L"info.sampleRate", L"Sample Rate: {1}Hz", L"采样率: {1}Hz"},
        {L"info.bufferSize", L"| Buffer Size: {1}samples{2}", L"| 缓冲区大小: {1}samples{2}"},
        {L"info.safe", L" / safe", nullptr},
        {L"settings.title", L"Hardware Configuration", L"硬件配置"},
        {L"settings.sampleRate", L"Sample rate:", L"采样率:"},
        {L"settings.asioBufferSize", L"ASIO buffer size:", L"ASIO缓冲区大小:"},
        {L"settings.safeMode", L"Safe mode", L"安全模式"},
        {L"settings.clockSource", L"Clock source", L"时钟源"},
        {L"settings.internalClock", L"V-QT7 Inner Clock", nullptr},
        {L"settings.spdifClock", L"V-QT7 S/PDIF Clock", nullptr},
        {L"settings.inputLatency", L"Input Latency:{1} samples({2}.{3}ms)", L"输入延时:{1} samples({2}.{3}ms)"},
        {L"settings.outputLatency", L"Output Latency:{1} samples({2}.{3}ms)", L"输出延时:{1} samples({2}.{3}ms)"},
        {L"settings.asioNotActive", L"ASIO not active", nullptr},
        {L"settings.asioDsd", L"ASIO active(DSD Mode)", nullptr},
        {L"settings.asioPcm", L"ASIO active(PCM Mode)", nullptr},
        {L"settings.clockStable", L"stable", nullptr},
        {L"settings.clockNotValid", L"not valid", nullptr},
        {L"settings.rateItem", L"{1} Hz", nullptr},
        {L"settings.bufferItem", L"{1} samples", nullptr},
        {L"settings.formatItem", L"{1} channels, {2} bits", nullptr},
        {L"routing.micIn", L"Mic In {1}", nullptr},
        {L"routing.auxIn", L"Aux In {1}", nullptr},
        {L"routing.playback", L"Playback {1}", nullptr},
        {L"front.gainReadout", L"Mic 1: {1}dB", nullptr},
        {L"box.enumerateFailed", L"Enumerate devices failed.", nullptr},
        {L"box.apiNotFound", L"API DLL not found", nullptr},
        {L"box.apiIncompatible", L"API DLL version not compatible", nullptr},
        {L"box.apiLoadFailed", L"Load API DLL failed.", nullptr},
        {L"box.openFailed", L"Open device failed.", nullptr},
        {L"box.loadFailed", L"Load from file Failed.", nullptr},
        {L"box.saveFailed", L"Save Failed.", nullptr},
        {L"dialog.saveTitle", L"Save To", nullptr},
        {L"dialog.presetFiles", L"Text Files(*.cfqt7)", nullptr},
        {L"dialog.allFiles", L"All Files(*.*)", nullptr},
    };
    for (const Fixed& f : fixed) {
        const wchar_t* english = texts::Find(f.id, English);
        // Has to stop the test here: building a wstring from a null pointer on the next line would
        // be undefined behaviour.
        ASSERT_NE(english, nullptr) << testing::PrintToString(std::wstring(f.id));
        // One side is made a wstring so that the characters are compared and not the addresses of
        // two literals.
        EXPECT_EQ(std::wstring(english), f.english);
        // A null Chinese text leaves that language unchecked here; the test above still demands
        // that the entry has Han characters or repeats the English.
        if (f.chinese != nullptr) {
            EXPECT_EQ(std::wstring(texts::Find(f.id, Chinese)), f.chinese);
        }
    }
    // Any language other than 1 is English.
    EXPECT_EQ(std::wstring(texts::Find(L"menu.file", 7)), L"File");
}

TEST(PanelTexts, UnknownIdsGiveNothingAndPlaceholdersAreFilledInOrder)
{
    // Find answers an unknown id with null, while Format turns the same case into an empty string,
    // so callers of Format need no null check.
    EXPECT_EQ(texts::Find(L"no.such.id", English), nullptr);
    EXPECT_EQ(texts::Find(L"", Chinese), nullptr);
    EXPECT_EQ(texts::Format(L"no.such.id", English, {L"1"}), L"");
    struct Case {
        const wchar_t* pattern;
        // The views point at string literals, which live as long as the program, so keeping them
        // in the table is sound.
        std::vector<std::wstring_view> args;
        const wchar_t* expected;
    };
    // Placeholders count from 1 and are matched by number, not by position, so {2} may come before
    // {1}. Whatever has no argument stays as written: {3} with one argument, {0}, {x}, an empty
    // pair and a lone brace. The last case passes "{1}" as the argument and expects it twice,
    // which shows that inserted text is not scanned for placeholders again.
    const Case cases[] = {
        {L"{1} to {2}", {L"a", L"b"}, L"a to b"},
        {L"{2} before {1}", {L"a", L"b"}, L"b before a"},
        {L"{1} and {3}", {L"a"}, L"a and {3}"},
        {L"{x} {} {0} {", {L"a"}, L"{x} {} {0} {"},
        {L"{1}{1}", {L"{1}"}, L"{1}{1}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts::Fill(c.pattern, c.args), c.expected)
            << testing::PrintToString(std::wstring(c.pattern));
    }
}

// Channel numbers are given from 1 here and appear unchanged in the names, unlike the channels
// counted from 0 that routes use.
TEST(PanelTexts, ComposedNamesNameTheChannelsInTheLanguage)
{
    EXPECT_EQ(texts::ChannelName(Channel::Input, 1, English), L"Input 1");
    EXPECT_EQ(texts::ChannelName(Channel::VirtualRecording, 6, Chinese), L"虚拟录制 6");
    // The kind of channel is written in lower case inside the English phrase, "input 1" against
    // "Input 1" alone, so the phrase is not simply built around the result of ChannelName.
    EXPECT_EQ(texts::ChannelNameBoxName(Channel::Input, 1, English), L"Name of input 1");
    EXPECT_EQ(texts::ChannelNameBoxName(Channel::Output, 2, Chinese), L"输出 2 的名称");
    // An empty user name drops the separator along with the name, so the text ends at "level" with
    // no trailing comma. With a name, English joins it with ", " and Chinese with the full-width
    // comma and no space.
    EXPECT_EQ(texts::MeterName(Channel::Playback, 3, L"", English), L"Playback 3 level");
    EXPECT_EQ(texts::MeterName(Channel::Input, 2, L"Vocal", English), L"Input 2 level, Vocal");
    EXPECT_EQ(texts::MeterName(Channel::Input, 2, L"Vocal", Chinese), L"输入 2 电平，Vocal");
    const std::wstring source = texts::ChannelName(Channel::Input, 1, English);
    const std::wstring destination = texts::ChannelName(Channel::Output, 2, English);
    // CellName and NodeName take finished channel names and add only the joining words, so the
    // caller must build those names in the same language as the one passed here. The level is a
    // plain percentage: 100 reads "level 100 %".
    EXPECT_EQ(texts::CellName(source, destination, English), L"Input 1 to Output 2");
    EXPECT_EQ(texts::NodeName(source, destination, 100, English), L"Input 1 to Output 2, level 100 %");
    EXPECT_EQ(texts::NodeName(L"输入 1", L"输出 2", 40, Chinese), L"输入 1 到 输出 2，电平 40 %");
}
