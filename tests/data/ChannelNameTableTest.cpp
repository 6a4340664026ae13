// The channel-name table and its 2000-byte file.
#include "data/ChannelNameTable.h"
#include "data/DataFolder.h"
#include "tests/data/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Gives the bytes as the file holds them, two for each character with the low byte first: V
// becomes 0x56, 0x00. No terminator is added.
std::vector<std::uint8_t> Utf16(const std::wstring& text) {
    std::vector<std::uint8_t> bytes;
    for (wchar_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return bytes;
}

class ChannelNameFile : public ::testing::Test {
protected:
    // The folder must stay declared before the path, because members are initialised in order of
    // declaration and the path is made from the folder.
    TempFolder folder;
    std::wstring path = folder.File(ChannelNameFileName);
    ChannelNameTable table;
};

}  // namespace

// The file is 20 slots of 50 characters of two bytes, 2000 in all. The placeholder is only what an
// empty slot reads as; the slot itself is saved as zeros.
TEST_F(ChannelNameFile, AFreshTableShowsThePlaceholderEverywhereAndSavesZeros) {
    for (unsigned n = 0; n < ChannelNameSlots; ++n) EXPECT_EQ(table.GetChannelName(n), L"</>");
    // No file exists yet, so loading reports failure and the table stays usable.
    EXPECT_FALSE(table.LoadChannelNames(path));
    ASSERT_TRUE(table.SaveChannelNames(path));
    EXPECT_EQ(ReadBytes(path), std::vector<std::uint8_t>(2000, 0));
}

TEST_F(ChannelNameFile, ANameIsStoredInItsSlotFollowedByZeros) {
    table.SetChannelName(3, L"Vocal");
    ASSERT_TRUE(table.SaveChannelNames(path));
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    ASSERT_EQ(bytes.size(), 2000u);
    std::vector<std::uint8_t> expected(2000, 0);
    const std::vector<std::uint8_t> vocal = Utf16(L"Vocal");
    // Slot 3 starts at byte 3 * 100 = 300.
    std::copy(vocal.begin(), vocal.end(), expected.begin() + 300);
    EXPECT_EQ(bytes, expected);

    ChannelNameTable reloaded;
    ASSERT_TRUE(reloaded.LoadChannelNames(path));
    EXPECT_EQ(reloaded.GetChannelName(3), L"Vocal");
    EXPECT_EQ(reloaded.GetChannelName(2), L"</>");
    // Slot returns the stored text, here empty, where GetChannelName puts the placeholder in its
    // place.
    EXPECT_EQ(reloaded.Slot(2), L"");
}

// Clearing a name writes the placeholder into the slot, unlike a slot that was never set, which
// stays empty.
TEST_F(ChannelNameFile, AClearedNameIsStoredAsThePlaceholder) {
    table.SetChannelName(3, L"Vocal");
    table.SetChannelName(3, L"");
    EXPECT_EQ(table.Slot(3), L"</>");
    ASSERT_TRUE(table.SaveChannelNames(path));
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    const std::vector<std::uint8_t> placeholder = Utf16(L"</>");
    EXPECT_TRUE(std::equal(placeholder.begin(), placeholder.end(), bytes.begin() + 300));
}

// Percent signs and backslashes would change if a name were used as a format string or escaped on
// the way to the file.
TEST_F(ChannelNameFile, NamesAreKeptExactlyWithPercentSignsAndOtherScripts) {
    const std::wstring names[] = {L"50% %s %d %n", L"%%", L"人声 1", L"Kick\\Snare"};
    for (unsigned n = 0; n < 4; ++n) table.SetChannelName(n, names[n]);
    ASSERT_TRUE(table.SaveChannelNames(path));
    ChannelNameTable reloaded;
    ASSERT_TRUE(reloaded.LoadChannelNames(path));
    for (unsigned n = 0; n < 4; ++n) EXPECT_EQ(reloaded.GetChannelName(n), names[n]);
}

TEST_F(ChannelNameFile, NamesLongerThan49CharactersAreCutAtTheTerminator) {
    table.SetChannelName(0, std::wstring(60, L'x'));
    ASSERT_TRUE(table.SaveChannelNames(path));
    const std::vector<std::uint8_t> bytes = ReadBytes(path);
    // With 49 characters kept, the last one sits at bytes 96 and 97 and the terminator at 98 and
    // 99.
    EXPECT_EQ(bytes[98], 0);
    EXPECT_EQ(bytes[99], 0);
    EXPECT_EQ(bytes[96], 'x');
    ChannelNameTable reloaded;
    ASSERT_TRUE(reloaded.LoadChannelNames(path));
    EXPECT_EQ(reloaded.GetChannelName(0), std::wstring(49, L'x'));
}

TEST_F(ChannelNameFile, ASlotWithoutATerminatorLoadsAsItsFiftyCharacters) {
    std::vector<std::uint8_t> bytes(2000, 0);
    // Fills slot 5, bytes 500 to 599, to its very end. Reading must stop after 50 characters and
    // not run on into the name in slot 6 at byte 600.
    for (unsigned i = 0; i < 50; ++i) bytes[500 + 2 * i] = static_cast<std::uint8_t>('a' + i % 26);
    const std::vector<std::uint8_t> next = Utf16(L"Next");
    std::copy(next.begin(), next.end(), bytes.begin() + 600);
    ASSERT_TRUE(WriteBytes(path, bytes));
    ASSERT_TRUE(table.LoadChannelNames(path));
    std::wstring expected;
    for (unsigned i = 0; i < 50; ++i) expected.push_back(static_cast<wchar_t>(L'a' + i % 26));
    EXPECT_EQ(table.GetChannelName(5), expected);
    EXPECT_EQ(table.GetChannelName(6), L"Next");
}

TEST_F(ChannelNameFile, AFileOfAnotherSizeLeavesTheTableAsItWas) {
    table.SetChannelName(1, L"Bass");
    for (std::size_t size : {1999u, 2001u}) {
        std::vector<std::uint8_t> bytes(size, 0);
        const std::vector<std::uint8_t> other = Utf16(L"Other");
        // Byte 100 is the start of slot 1, so a load that took in part of the file would replace
        // Bass.
        std::copy(other.begin(), other.end(), bytes.begin() + 100);
        ASSERT_TRUE(WriteBytes(path, bytes));
        EXPECT_FALSE(table.LoadChannelNames(path)) << size;
        EXPECT_EQ(table.GetChannelName(1), L"Bass") << size;
    }
}

// Slot 4 was empty when the file was saved, so loading also takes away the name set there since.
TEST_F(ChannelNameFile, ALoadReplacesEverySlotIncludingOnesSetSince) {
    table.SetChannelName(3, L"Vocal");
    ASSERT_TRUE(table.SaveChannelNames(path));
    table.SetChannelName(3, L"Edited");
    table.SetChannelName(4, L"New");
    ASSERT_TRUE(table.LoadChannelNames(path));
    EXPECT_EQ(table.GetChannelName(3), L"Vocal");
    EXPECT_EQ(table.GetChannelName(4), L"</>");
}

// Slot 20 is the first index out of range. The loop checks that the ignored write did not land in
// another slot.
TEST(ChannelNameTable, SlotsAbove19ReadAsThePlaceholderAndIgnoreWrites) {
    ChannelNameTable table;
    table.SetChannelName(20, L"Nowhere");
    EXPECT_EQ(table.GetChannelName(20), L"</>");
    EXPECT_EQ(table.Slot(20), L"");
    for (unsigned n = 0; n < ChannelNameSlots; ++n) EXPECT_EQ(table.Slot(n), L"");
}

TEST(DataFolder, IsTessalyInTheDocumentsFolderAndExists) {
    const std::wstring folder = GetDataFolder();
    // The backslash and the name make 8 characters, and at least one must stand before them; the
    // substr below relies on that length.
    ASSERT_GE(folder.size(), 9u);
    EXPECT_EQ(folder.substr(folder.size() - 8), L"\\Tessaly");
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without this check a folder that does not exist
    // would pass the directory test.
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(DataFilePath(L"cn.chn"), folder + L"\\cn.chn");
}
