// The three record files: accepted only at their exact size, and a save that
// fails at any step leaves the previous file byte for byte, with no
// temporary file left behind.
#include "data/ChannelNameTable.h"
#include "data/HardwareSettingsRecord.h"
#include "data/MixerStateRecord.h"
#include "data/RecordFile.h"
#include "device/WnHandle.h"
#include "tests/data/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Saves a record whose every field depends on seed; loads report success.
struct Format {
    // Appears in failure messages and, with its blanks replaced, in the test names, so it has to
    // differ between formats.
    const char* name;
    std::size_t size;
    // The writer is a parameter so that a test can make one step of the save fail. Different seeds
    // must give different bytes, since the tests tell an old file from a new one by its content.
    std::function<bool(const std::wstring&, std::uint8_t seed, FileWriter&)> save;
    std::function<bool(const std::wstring&)> load;
};

// GoogleTest finds this by argument-dependent lookup and prints the name; otherwise it would dump
// the bytes of the struct.
void PrintTo(const Format& format, std::ostream* out) {
    *out << format.name;
}

std::vector<Format> Formats() {
    return {
        {"channel names", 2000,
         [](const std::wstring& path, std::uint8_t seed, FileWriter& writer) {
             ChannelNameTable table;
             for (unsigned n = 0; n < ChannelNameSlots; ++n) {
                 // Slot n gets n + 1 equal letters, so the names differ in length as well. Seed 1
                 // gives B and seed 2 gives C.
                 table.SetChannelName(n, std::wstring(n + 1, static_cast<wchar_t>(L'A' + seed % 20)));
             }
             return table.SaveChannelNames(path, writer);
         },
         [](const std::wstring& path) { return ChannelNameTable().LoadChannelNames(path); }},
        {"hardware settings", 172,
         [](const std::wstring& path, std::uint8_t seed, FileWriter& writer) {
             HardwareSettingsRecord record{};
             record.volumeOutputs12 = seed;
             // Keeps the step within 0 to 18.
             record.gainInput1 = seed % 19;
             record.add4dBuOutputs12 = 1;
             return SaveHardwareSettings(path, record, writer);
         },
         [](const std::wstring& path) {
             HardwareSettingsRecord record;
             return LoadHardwareSettings(path, record);
         }},
        {"preset", 3384,
         [](const std::wstring& path, std::uint8_t seed, FileWriter& writer) {
             MixerStateRecord record;
             ResetMixerStateRecord(record);
             // Keeps each cell within 0 to 100, and a change of seed shifts the whole pattern:
             // cell 0 is 1 for seed 1 and 2 for seed 2.
             for (unsigned i = 0; i < MixerGridCells; ++i) record.mixer1[i] = (i + seed) % 101;
             record.knobs[0] = seed;
             return WritePresetFile(path, record, writer);
         },
         [](const std::wstring& path) {
             MixerStateRecord record;
             return ReadPresetFile(path, record);
         }},
    };
}

// Writes the first half of the data, then fails as a full disk would.
class WriterFailingHalfWay : public FileWriter {
public:
    bool Write(HANDLE file, const std::uint8_t* data, DWORD size, DWORD& written) override {
        // Really writes half, for example 86 of 172 bytes, so that a partly filled file exists
        // when the failure is reported. The error code is set afterwards because the real write
        // may change it.
        FileWriter::Write(file, data, size / 2, written);
        SetLastError(ERROR_DISK_FULL);
        return false;
    }
};

// Reports success for a write that stopped short.
class WriterStoppingShort : public FileWriter {
public:
    bool Write(HANDLE file, const std::uint8_t* data, DWORD size, DWORD& written) override {
        // The result is still true when the shorter write succeeds; only comparing written with
        // the requested size reveals the missing byte.
        return FileWriter::Write(file, data, size - 1, written);
    }
};

// Writes everything but cannot put the new file in place.
class WriterFailingToReplace : public FileWriter {
public:
    // Write is not overridden, so the data goes out in full and the save fails at its last step,
    // with a complete temporary file to clean up.
    bool Replace(const wchar_t*, const wchar_t*) override {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
};

class RecordFiles : public ::testing::TestWithParam<Format> {
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // folder that is removed at its end.
    TempFolder folder;
};

}  // namespace

TEST_P(RecordFiles, OnlyTheExactSizeIsAccepted) {
    const Format& format = GetParam();
    const std::wstring path = folder.File(L"record");
    // The files hold only zeros, so the size alone decides: the exact one passes, while one byte
    // less, one byte more and an empty file are refused.
    const struct {
        std::size_t size;
        bool accepted;
    } cases[] = {{format.size, true}, {format.size - 1, false}, {format.size + 1, false}, {0, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteBytes(path, std::vector<std::uint8_t>(c.size, 0)));
        EXPECT_EQ(format.load(path), c.accepted) << format.name << ", " << c.size << " bytes";
    }
    EXPECT_FALSE(format.load(folder.File(L"missing"))) << format.name;
}

TEST_P(RecordFiles, ASaveWritesTheExactSizeAndReplacesAnyOlderFile) {
    const Format& format = GetParam();
    const std::wstring path = folder.File(L"record");
    // Seven bytes longer than the record: a save that wrote over the old file without shortening
    // it would leave the wrong size.
    ASSERT_TRUE(WriteBytes(path, std::vector<std::uint8_t>(format.size + 7, 0xEE)));
    ASSERT_TRUE(format.save(path, 1, SystemFileWriter()));
    EXPECT_EQ(ReadBytes(path).size(), format.size);
    EXPECT_TRUE(format.load(path));
    // The listing also shows that no temporary file is left after a successful save.
    EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"record"});
}

TEST_P(RecordFiles, ASaveFailingPartWayLeavesThePreviousFileByteForByte) {
    const Format& format = GetParam();
    const std::wstring path = folder.File(L"record");
    ASSERT_TRUE(format.save(path, 1, SystemFileWriter()));
    const std::vector<std::uint8_t> before = ReadBytes(path);

    WriterFailingHalfWay halfWay;
    WriterStoppingShort shortWrite;
    WriterFailingToReplace noReplace;
    // The faults cover a reported write error, an unreported short write and a failed replacement.
    // All three run against the same file, which works because each must leave it equal to the
    // bytes read before.
    const struct {
        const char* fault;
        FileWriter& writer;
    } faults[] = {{"write fails half way", halfWay},
                  {"write stops short", shortWrite},
                  {"replace fails", noReplace}};
    for (const auto& f : faults) {
        EXPECT_FALSE(format.save(path, 2, f.writer)) << format.name << ": " << f.fault;
        EXPECT_EQ(ReadBytes(path), before) << format.name << ": " << f.fault;
        EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"record"}) << format.name << ": " << f.fault;
    }
}

TEST_P(RecordFiles, ASaveFailingWithoutAnEarlierFileLeavesNoFileAtAll) {
    const Format& format = GetParam();
    WriterFailingHalfWay halfWay;
    EXPECT_FALSE(format.save(folder.File(L"record"), 2, halfWay));
    // Half of the data was written before the failure, so an empty folder means that the partial
    // file was removed again.
    EXPECT_TRUE(folder.Files().empty()) << format.name;
}

TEST_P(RecordFiles, AFileHeldOpenByAnotherKeepsItsContentWhenASaveFails) {
    const Format& format = GetParam();
    const std::wstring path = folder.File(L"record");
    ASSERT_TRUE(format.save(path, 1, SystemFileWriter()));
    const std::vector<std::uint8_t> before = ReadBytes(path);
    {
        // Share mode 0 refuses every other open of the file, so here the real writer fails without
        // any simulated fault. The block ends before ReadBytes, which could not open the file
        // either while this handle is held.
        WnHandle holder(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_NE(holder.Get(), INVALID_HANDLE_VALUE);
        EXPECT_FALSE(format.save(path, 2, SystemFileWriter())) << format.name;
    }
    EXPECT_EQ(ReadBytes(path), before) << format.name;
    EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"record"}) << format.name;
}

TEST_P(RecordFiles, ASaveIntoAMissingFolderFailsQuietly) {
    const Format& format = GetParam();
    // The folder "absent" is not created by the test, and the save must report false instead of
    // creating it.
    EXPECT_FALSE(format.save(folder.File(L"absent\\record"), 1, SystemFileWriter()));
    EXPECT_FALSE(format.save(L"", 1, SystemFileWriter()));
}

TEST_P(RecordFiles, AUsersOwnFileNamedLikeATemporaryOneSurvivesEverySave) {
    const Format& format = GetParam();
    const std::wstring path = folder.File(L"record");
    // The target's name with .tmp added is an obvious choice for a temporary file. A save that
    // used it without checking would overwrite this file or delete it during clean-up.
    const std::wstring users = folder.File(L"record.tmp");
    const std::vector<std::uint8_t> content(37, 0x5C);
    ASSERT_TRUE(WriteBytes(users, content));

    WriterFailingHalfWay halfWay;
    EXPECT_TRUE(format.save(path, 1, SystemFileWriter())) << format.name << ": the first save";
    EXPECT_TRUE(format.save(path, 2, SystemFileWriter())) << format.name << ": a save over it";
    // The failing save matters most here, because it has to delete its own temporary file and must
    // not pick the user's.
    EXPECT_FALSE(format.save(path, 3, halfWay)) << format.name << ": a failing save";
    EXPECT_EQ(ReadBytes(users), content) << format.name;
    // Sorted, because the order in which the system lists two files depends on the file system.
    EXPECT_EQ(folder.SortedFiles(), (std::vector<std::wstring>{L"record", L"record.tmp"})) << format.name;
}

TEST_P(RecordFiles, ASaveKeepsTheTargetsAttributesAndLeavesAReadOnlyFileAsItWas) {
    const Format& format = GetParam();
    const std::wstring path = folder.File(L"record");
    // Limits the comparisons to these three bits; the file system may set others by itself, such
    // as the archive bit.
    constexpr DWORD Watched = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    const struct {
        DWORD attributes;
        bool saved;
    } cases[] = {
        {FILE_ATTRIBUTE_HIDDEN, true},
        {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, true},
        {FILE_ATTRIBUTE_READONLY, false},
        {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, false},
    };
    for (const auto& c : cases) {
        // Each round starts by saving seed 1 over a file with normal attributes, so that the save
        // of seed 2 below brings different content.
        ASSERT_TRUE(format.save(path, 1, SystemFileWriter()));
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), c.attributes));
        // A precondition: if the file system dropped the attributes, the checks after the save
        // would prove nothing.
        ASSERT_EQ(GetFileAttributesW(path.c_str()) & Watched, c.attributes) << "the file system keeps them";
        const std::vector<std::uint8_t> before = ReadBytes(path);

        EXPECT_EQ(format.save(path, 2, SystemFileWriter()), c.saved) << format.name << ", 0x" << std::hex << c.attributes;
        EXPECT_EQ(GetFileAttributesW(path.c_str()) & Watched, c.attributes) << format.name << ", 0x" << std::hex << c.attributes;
        if (c.saved) {
            // Unchanged attributes alone could also mean that nothing was saved, so the content
            // must have changed as well.
            EXPECT_NE(ReadBytes(path), before) << format.name << ", 0x" << std::hex << c.attributes;
            EXPECT_TRUE(format.load(path)) << format.name;
        } else {
            EXPECT_EQ(ReadBytes(path), before) << format.name << ", 0x" << std::hex << c.attributes;
        }
        EXPECT_EQ(folder.Files(), std::vector<std::wstring>{L"record"}) << format.name;
        // Lifts the read-only attribute again; otherwise the first save of the next round would be
        // refused.
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    }
}

INSTANTIATE_TEST_SUITE_P(EachFormat, RecordFiles, ::testing::ValuesIn(Formats()),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter name, so "hardware settings" becomes hardware_settings.
                             std::string name = info.param.name;
                             for (char& c : name) if (c == ' ') c = '_';
                             return name;
                         });

TEST(RecordFile, AFailedReadLeavesTheRecordAllZero) {
    TempFolder folder;
    const std::wstring path = folder.File(L"short");
    // One byte short of the 16 requested. Neither these bytes nor the 0x77 fill may show in the
    // record after the failed read.
    ASSERT_TRUE(WriteBytes(path, std::vector<std::uint8_t>(15, 0x5A)));
    std::uint8_t record[16];
    std::memset(record, 0x77, sizeof record);
    EXPECT_FALSE(ReadRecordFile(path, record, sizeof record));
    for (std::uint8_t b : record) EXPECT_EQ(b, 0);
}
