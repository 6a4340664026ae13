// The skin archive reader on archives written at test time, whole and damaged.
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/toolkit/render/TestFolder.h"
#include "tests/toolkit/render/ZipWriter.h"
#include "toolkit/base/CSkinResources.h"
#include "toolkit/base/CZipArchive.h"

namespace {

using Method = ZipWriter::Method;

// The two ways an archive is read: whole from memory, or from its file on disk.
enum class Where { Memory, Disk };

// Opens the first length bytes of the archive, so a test can offer a truncated one; length must
// not exceed zip.size(). On disk the length is part of the name, such as archive57.zip, which
// gives each truncation its own file in the folder.
bool OpenIn(Where where, CZipArchive& archive, const std::vector<unsigned char>& zip, size_t length, TestFolder& folder)
{
    if (where == Where::Memory) return archive.OpenMemory(zip.data(), length);
    const std::wstring path = folder.Write(L"archive" + std::to_wstring(length) + L".zip",
                                           std::vector<unsigned char>(zip.begin(), zip.begin() + length));
    return archive.OpenFileOnDisk(path.c_str());
}

std::vector<unsigned char> Repetitive(size_t size)
{
    std::vector<unsigned char> data(size);
    // The text is 20 characters long, so the index never reaches its terminating zero. The repeats
    // make the data compress very well.
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<unsigned char>("<Window size=\"1,2\"/>"[i % 20]);
    return data;
}

std::vector<unsigned char> Noise(size_t size)
{
    std::vector<unsigned char> data(size);
    unsigned v = 12345;
    // The seed is fixed, so every run gets the same bytes. Unsigned arithmetic wraps without
    // undefined behaviour, and the shift takes bits 16 to 23 because the low bits of such a
    // generator repeat after short periods. The result hardly compresses.
    for (auto& b : data) b = static_cast<unsigned char>((v = v * 1103515245u + 12345u) >> 16);
    return data;
}

struct EntryCase {
    Method method;
    size_t size;
    bool noise;
};

class AnEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(AnEntry, ReadsBackExactlyWhatWasStored)
{
    const EntryCase& c = GetParam();
    const std::vector<unsigned char> content = c.noise ? Noise(c.size) : Repetitive(c.size);
    ZipWriter writer;
    // An entry in front keeps the one under test away from offset 0, so its local header has to be
    // found through the directory.
    writer.Add("before.txt", Bytes("x"), Method::Stored);
    writer.Add("skin/UI.xml", content, c.method);
    const std::vector<unsigned char> zip = writer.Finish();

    CZipArchive archive;
    ASSERT_TRUE(archive.OpenMemory(zip.data(), zip.size()));
    // The old bytes must be replaced, not added to; with an entry of size 0 they must simply be
    // gone.
    std::vector<unsigned char> out{1, 2, 3};
    ASSERT_TRUE(archive.ReadEntry(L"skin/UI.xml", out));
    EXPECT_EQ(out, content);
}

// The sizes take in the empty entry, a single byte and data beyond 65535 bytes, the most one
// uncompressed deflate block can hold. Noise and repeated text stand for the two extremes of
// compression.
INSTANTIATE_TEST_SUITE_P(Table, AnEntry, testing::Values(
    EntryCase{Method::Stored, 0, false}, EntryCase{Method::Stored, 5000, true},
    EntryCase{Method::Deflated, 0, false}, EntryCase{Method::Deflated, 1, false},
    EntryCase{Method::Deflated, 200000, false}, EntryCase{Method::Deflated, 70000, true}));

// The order matters: tests that damage the archive use Layout()[0] for the stored image and
// Layout()[1] for the deflated UI.xml. The writer is returned unfinished, so a caller can still
// set a comment and can ask for offsets after Finish.
ZipWriter TwoEntryWriter()
{
    ZipWriter writer;
    writer.Add("Images/Knob.png", Bytes("stored image"), Method::Stored);
    writer.Add("UI.xml", Repetitive(3000), Method::Deflated);
    return writer;
}

TEST(CZipArchive, FindsNamesWithoutRegardToCaseOrSlashDirection)
{
    const std::vector<unsigned char> zip = TwoEntryWriter().Finish();
    CZipArchive archive;
    ASSERT_TRUE(archive.OpenMemory(zip.data(), zip.size()));
    EXPECT_EQ(archive.GetEntryCount(), 2u);
    for (const wchar_t* name : {L"Images/Knob.png", L"images\\knob.PNG", L"IMAGES/KNOB.PNG", L"ui.xml"}) {
        EXPECT_TRUE(archive.Contains(name)) << name;
        std::vector<unsigned char> out;
        EXPECT_TRUE(archive.ReadEntry(name, out)) << name;
    }
    // A name must match as a whole: a bare file name, a folder, a shortened name, an empty one and
    // one with a leading slash all find nothing. A failed read also empties the output, so no old
    // bytes pass for content.
    for (const wchar_t* name : {L"Knob.png", L"Images", L"UI.xm", L"", L"/UI.xml"}) {
        EXPECT_FALSE(archive.Contains(name)) << name;
        std::vector<unsigned char> out{1};
        EXPECT_FALSE(archive.ReadEntry(name, out)) << name;
        EXPECT_TRUE(out.empty());
    }
    EXPECT_FALSE(archive.Contains(nullptr));
}

TEST(CZipArchive, DecodesUtf8NamesWhenTheArchiveSaysSo)
{
    ZipWriter writer;
    // The final true marks the name as UTF-8. The bytes E5 9B BE, for instance, are U+56FE, the
    // first character looked up below, where a backslash also replaces the slash.
    writer.Add("\xE5\x9B\xBE\xE7\x89\x87/\xE6\x8C\x89\xE9\x92\xAE.png", Bytes("png"), Method::Stored, true);
    const std::vector<unsigned char> zip = writer.Finish();
    CZipArchive archive;
    ASSERT_TRUE(archive.OpenMemory(zip.data(), zip.size()));
    EXPECT_TRUE(archive.Contains(L"\x56fe\x7247\\\x6309\x94ae.png"));
}

TEST(CZipArchive, OpensAnArchiveWithACommentThatLooksLikeAnEndRecord)
{
    ZipWriter writer = TwoEntryWriter();
    // An empty end record inside the comment, followed by more comment.
    writer.SetComment(std::string("PK\x05\x06", 4) + std::string(18, '\0') + "tail");
    const std::vector<unsigned char> zip = writer.Finish();
    CZipArchive archive;
    ASSERT_TRUE(archive.OpenMemory(zip.data(), zip.size()));
    std::vector<unsigned char> out;
    EXPECT_TRUE(archive.ReadEntry(L"UI.xml", out));
    EXPECT_EQ(out, Repetitive(3000));
}

TEST(CZipArchive, OpensAFileAndForgetsItOnClose)
{
    TestFolder folder;
    const std::wstring path = folder.Write(L"res_s.zip", TwoEntryWriter().Finish());
    CZipArchive archive;
    ASSERT_TRUE(archive.OpenFile(path.c_str()));
    EXPECT_TRUE(archive.IsOpen());
    EXPECT_TRUE(archive.Contains(L"UI.xml"));
    archive.Close();
    EXPECT_FALSE(archive.IsOpen());
    EXPECT_FALSE(archive.Contains(L"UI.xml"));
    EXPECT_FALSE(archive.OpenFile(folder.PathOf(L"missing.zip").c_str()));
    EXPECT_FALSE(archive.OpenFile(nullptr));
}

TEST(CZipArchive, AFailedOpenClosesWhatWasOpenBefore)
{
    const std::vector<unsigned char> zip = TwoEntryWriter().Finish();
    CZipArchive archive;
    ASSERT_TRUE(archive.OpenMemory(zip.data(), zip.size()));
    // Noise holds no end record, so the second open fails. The archive must then be closed and
    // empty rather than still serving entries of the first one.
    const std::vector<unsigned char> junk = Noise(100);
    EXPECT_FALSE(archive.OpenMemory(junk.data(), junk.size()));
    EXPECT_FALSE(archive.IsOpen());
    EXPECT_FALSE(archive.Contains(L"UI.xml"));
}

TEST(CZipArchive, RefusesEveryTruncationOfAnArchiveInMemoryOrOnDisk)
{
    const std::vector<unsigned char> zip = TwoEntryWriter().Finish();
    TestFolder folder;
    for (Where where : {Where::Memory, Where::Disk}) {
        // Each prefix is tried, from no bytes to all but the last. The end record closes the
        // archive, so every cut damages it. Opening the full length afterwards shows that the cut
        // alone caused the refusals.
        for (size_t length = 0; length < zip.size(); ++length) {
            CZipArchive archive;
            EXPECT_FALSE(OpenIn(where, archive, zip, length, folder)) << length;
        }
        CZipArchive archive;
        ASSERT_TRUE(OpenIn(where, archive, zip, zip.size(), folder));
        std::vector<unsigned char> out;
        EXPECT_TRUE(archive.ReadEntry(L"UI.xml", out));
        EXPECT_EQ(out, Repetitive(3000));
    }
}

// A skin zip that is not cached is opened for every file read from it: only
// its directory and the entry asked for may be read, not the whole archive.
// Here the entry and the directory are 300 MB apart (a hole in the file), more
// than an archive held in memory may have.
TEST(CZipArchive, AnUncachedSkinZipReadsOnlyItsDirectoryAndTheEntryAskedFor)
{
    ZipWriter writer;
    writer.Add("UI.xml", Repetitive(3000), Method::Deflated);
    std::vector<unsigned char> zip = writer.Finish();
    const size_t directory = writer.Layout()[0].directoryEntry;
    const uint64_t gap = 300u << 20;
    // Offset 16 of the end record holds where the directory starts. It is moved on by the gap of
    // 314,572,800 bytes to match the place where the directory is written below.
    PutU32(zip, writer.EndRecordOffset() + 16, static_cast<uint32_t>(directory + gap));
    TestFolder folder;
    // Only the entry data goes in at first. Writing the directory and end record past the end of
    // the file then extends it and leaves the hole between them.
    const std::wstring path = folder.Write(L"res_s.zip", std::vector<unsigned char>(zip.begin(), zip.begin() + directory));
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(directory + gap);
    DWORD written = 0;
    const bool wrote = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
                       WriteFile(file, zip.data() + directory, static_cast<DWORD>(zip.size() - directory), &written, nullptr);
    // The handle is closed before the result is asserted, since a failing ASSERT returns at once
    // and would leave the file open.
    CloseHandle(file);
    ASSERT_TRUE(wrote);

    CZipArchive whole;
    EXPECT_FALSE(whole.OpenFile(path.c_str())) << "too big to be held in memory";
    // The resource path and zip are static settings shared with other tests, so the old path is
    // kept here, and both are reset at the end.
    const CStdString resourcePath = CSkinResources::GetResourcePath();
    CSkinResources::SetResourcePath(path.substr(0, path.rfind(L'\\')).c_str());
    ASSERT_TRUE(CSkinResources::SetResourceZip(L"res_s.zip", false));
    std::vector<unsigned char> out;
    EXPECT_TRUE(CSkinResources::ReadSkinFile(L"UI.xml", out));
    EXPECT_EQ(out, Repetitive(3000));
    EXPECT_FALSE(CSkinResources::SetResourceZip(L"res_s.zip", true)) << "a cached zip is held in memory";
    EXPECT_TRUE(CSkinResources::SetResourceZip(nullptr, false));
    CSkinResources::SetResourcePath(resourcePath);
}

TEST(CZipArchive, SurvivesAnySingleDamagedByte)
{
    const std::vector<unsigned char> zip = TwoEntryWriter().Finish();
    const std::vector<unsigned char> knob = Bytes("stored image");
    for (size_t i = 0; i < zip.size(); ++i) {
        // The three masks flip the lowest bit, the highest bit and all eight. Refusing to open or
        // to read is a valid outcome at any position; only wrong content returned as a success
        // fails the test.
        for (unsigned char flip : {0x01, 0x80, 0xFF}) {
            std::vector<unsigned char> damaged = zip;
            damaged[i] ^= flip;
            CZipArchive archive;
            if (!archive.OpenMemory(damaged.data(), damaged.size())) continue;
            std::vector<unsigned char> out;
            // Whatever is read must be the real content: damage never passes unnoticed.
            if (archive.ReadEntry(L"Images/Knob.png", out)) {
                EXPECT_EQ(out, knob) << i;
            }
            if (archive.ReadEntry(L"UI.xml", out)) {
                EXPECT_EQ(out, Repetitive(3000)) << i;
            }
        }
    }
}

TEST(CZipArchive, RefusesEntryDataThatFailsItsChecksum)
{
    ZipWriter writer = TwoEntryWriter();
    std::vector<unsigned char> zip = writer.Finish();
    // This turns the r of the stored text into R, which only the checksum can reveal. The flip in
    // the middle of the deflated data may break the decoding or the checksum, and either must
    // refuse the entry. The directory is intact, so the archive still opens.
    zip[writer.Layout()[0].data + 3] ^= 0x20;
    zip[writer.Layout()[1].data + writer.Layout()[1].dataSize / 2] ^= 0x01;
    CZipArchive archive;
    ASSERT_TRUE(archive.OpenMemory(zip.data(), zip.size()));
    std::vector<unsigned char> out;
    EXPECT_FALSE(archive.ReadEntry(L"Images/Knob.png", out));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(archive.ReadEntry(L"UI.xml", out));
}

// Offsets inside a central directory entry.
constexpr size_t kDirFlags = 8, kDirMethod = 10, kDirCompressed = 20, kDirSize = 24, kDirLocal = 42;

// One false value for a field of the directory entry. The wide flag selects a 4-byte write; flags
// and method have only 2 bytes, and a wide write there would overwrite the field behind them.
struct DirectoryLie {
    const char* what;
    size_t field;
    uint32_t value;
    bool wide;
};

class AnEntryWithALyingDirectory : public testing::TestWithParam<DirectoryLie> {};

TEST_P(AnEntryWithALyingDirectory, CannotBeReadFromMemoryOrDisk)
{
    ZipWriter writer = TwoEntryWriter();
    std::vector<unsigned char> zip = writer.Finish();
    const size_t entry = writer.Layout()[1].directoryEntry;
    if (GetParam().wide) {
        PutU32(zip, entry + GetParam().field, GetParam().value);
    } else {
        PutU16(zip, entry + GetParam().field, static_cast<uint16_t>(GetParam().value));
    }
    TestFolder folder;
    for (Where where : {Where::Memory, Where::Disk}) {
        CZipArchive archive;
        // Opening must succeed although an entry lies: the lie is found when that entry is read,
        // and it costs only that entry.
        ASSERT_TRUE(OpenIn(where, archive, zip, zip.size(), folder));
        std::vector<unsigned char> out;
        EXPECT_FALSE(archive.ReadEntry(L"UI.xml", out)) << GetParam().what;
        EXPECT_TRUE(out.empty());
        EXPECT_TRUE(archive.ReadEntry(L"Images/Knob.png", out)) << "the other entry stays readable";
    }
}

// The true size is 3000, so 3001 and 2999 check that the size must match exactly. The values near
// the 32-bit limit would wrap if added to an offset in 32 bits and then seem to lie inside the
// archive.
INSTANTIATE_TEST_SUITE_P(Table, AnEntryWithALyingDirectory, testing::Values(
    DirectoryLie{"size of 1 GB", kDirSize, 1u << 30, true},
    DirectoryLie{"size of 60 MB from a few bytes", kDirSize, 60u << 20, true},
    DirectoryLie{"size one too large", kDirSize, 3001, true},
    DirectoryLie{"size one too small", kDirSize, 2999, true},
    DirectoryLie{"compressed size past the end", kDirCompressed, 0xFFFFFFF0u, true},
    DirectoryLie{"local header past the end", kDirLocal, 0x7FFFFFFFu, true},
    DirectoryLie{"local header at the other entry's data", kDirLocal, 40, true},
    DirectoryLie{"bzip2 method", kDirMethod, 12, false},
    DirectoryLie{"encrypted", kDirFlags, 1, false}));

TEST(CZipArchive, RefusesADirectoryThatReachesPastTheEndRecord)
{
    ZipWriter writer = TwoEntryWriter();
    std::vector<unsigned char> zip = writer.Finish();
    // Offset 12 of the end record is the directory's size. 256 MB is far more than the archive
    // holds, so the open itself must fail.
    PutU32(zip, writer.EndRecordOffset() + 12, 0x10000000u);
    CZipArchive archive;
    EXPECT_FALSE(archive.OpenMemory(zip.data(), zip.size()));
}

TEST(CZipArchive, RefusesAnEntryCountTheDirectoryCannotHold)
{
    ZipWriter writer = TwoEntryWriter();
    std::vector<unsigned char> zip = writer.Finish();
    // Both counts, for this disk and in total, get the same value, so they do not contradict each
    // other. A directory entry takes at least 46 bytes, so 65534 of them need 3,014,564, far more
    // than is there. 0xFFFF is avoided because it has a special meaning in ZIP64.
    PutU16(zip, writer.EndRecordOffset() + 8, 0xFFFE);
    PutU16(zip, writer.EndRecordOffset() + 10, 0xFFFE);
    CZipArchive archive;
    EXPECT_FALSE(archive.OpenMemory(zip.data(), zip.size()));
}

} // namespace
