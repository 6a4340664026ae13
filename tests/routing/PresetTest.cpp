// Preset export and import in the real window against the simulated device,
// with the file dialogs answered through the shell seam: a round trip, the
// order of the writes, files that must be refused, saves that must fail
// without harm, garbage, failing crosspoint writes, and no mixers at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "data/DataFolder.h"
#include "data/HardwareSettingsRecord.h"
#include "data/MixerStateRecord.h"
#include "device/DspProperty.h"
#include "device/FrontPanel.h"
#include "tests/routing/RoutingTestSupport.h"
#include "toolkit/controls/COptionUI.h"
#include "ui/controls/CMixerMatrixUI.h"

using namespace routing_testing;
using panel_testing::CrosspointWrite;
using panel_testing::CrosspointWrites;
using panel_testing::LivePanel;
using panel_testing::VendorRequest;
using testing_support::RecordingShell;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A preset file is the bare bytes of one record without a header, so its exact size is what import
// can check.
constexpr std::size_t PresetSize = sizeof(MixerStateRecord);

// The process id keeps runs side by side apart. Files that one test uses at the same time need
// different stems.
std::wstring PresetPath(const std::wstring& stem)
{
    return GetDataFolder() + L"\\" + stem + std::to_wstring(::GetCurrentProcessId()) + L".cfqt7";
}

// Replaces whatever the file held. An empty vector makes an empty file, which the size test needs.
bool WriteBytes(const std::wstring& path, const Bytes& bytes)
{
    std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

// A file that can't be opened gives an empty result, so comparisons with expected bytes fail
// without an exception. Binary mode keeps line-end bytes as they are.
Bytes ReadBytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Copies the record's memory as it stands, so callers reset the record first and then set the
// fields they care about.
Bytes BytesOf(const MixerStateRecord& record)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    return Bytes(p, p + sizeof record);
}

// Fewer bytes than a record leave the rest zero, and extra bytes are dropped, so the copy never
// leaves either buffer.
MixerStateRecord RecordOf(const Bytes& bytes)
{
    MixerStateRecord record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
    return record;
}

// Mixer 1 input i / mixer 2 input i to output o, as the device addresses them.
std::uint32_t Address(unsigned list, unsigned input, unsigned output)
{
    // Mixer 1 has one source type for its inputs. Mixer 2 takes inputs 0 to 3 from type 0 and the
    // later ones from type 2, counted from zero again: its input 5 is type 2, index 1.
    const unsigned sourceType = list == 1 ? 1 : input < 4 ? 0 : 2;
    const unsigned sourceIndex = list == 1 || input < 4 ? input : input - 4;
    // Outputs 0 to 3 are destination type 1 and outputs 4 to 9 are type 2, counted from zero
    // again, so output 7 becomes type 2, index 3.
    return vqt7sim::CrosspointAddress(sourceType, sourceIndex, output < 4 ? 1 : 2, output < 4 ? output : output - 4);
}

// What import sends, in order: crosspoints ('X') and front-panel bytes ('F').
struct Sent {
    char kind;
    std::uint32_t where;   // address word, or selector << 16 | channel word
    std::uint32_t value;   // gain, or the byte
    // Lets whole vectors be compared in one EXPECT_EQ, so a wrong order fails just like a wrong
    // value.
    bool operator==(const Sent&) const = default;
};

// GoogleTest finds this by its name and argument type and uses it in failure messages. The stream
// is set back to decimal so that later numbers print normally.
void PrintTo(const Sent& sent, std::ostream* out)
{
    *out << sent.kind << "{0x" << std::hex << sent.where << ", 0x" << sent.value << std::dec << "}";
}

// Keeps the journal's order and leaves out requests of other kinds, so the result can be compared
// with a complete expected list.
std::vector<Sent> SentToDevice(const vqt7sim::SimControl& sim)
{
    std::vector<Sent> sent;
    for (const vqt7sim::JournalEntry& entry : sim.Journal()) {
        if (entry.function == vqt7sim::FnSetDspProperty && entry.request == vqt7sim::PropCrosspointGain) {
            std::uint32_t gain = 0;
            // The gain is four bytes at offset 12 of the request's data; memcpy reads it whatever
            // its alignment.
            std::memcpy(&gain, entry.data + 12, sizeof gain);
            sent.push_back({'X', entry.target, gain});
        } else if (entry.function == vqt7sim::FnClassVendorRequestOut) {
            // The selector goes into the upper half and the channel word into the lower: selector
            // 2 with channel word 0x0101 gives 0x00020101.
            sent.push_back({'F', entry.target << 16 | entry.channel, entry.data[0]});
        }
    }
    return sent;
}

// Builds an expected entry with the same packing as SentToDevice; the two must change together or
// no front-panel entry will match.
Sent FrontPanel(std::uint16_t selector, std::uint16_t channelWord, std::uint8_t byte)
{
    return {'F', static_cast<std::uint32_t>(selector) << 16 | channelWord, byte};
}

// Starts a unix command of the machine under the program and waits for it.
// The test runs as root, to whom only an immutable folder is read-only.
void RunUnixCommand(const std::wstring& commandLine)
{
    // CreateProcessW may write into the command line, so it gets a copy of its own.
    std::wstring line = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // A failed start isn't reported here; ImmutableFolder notices it because the folder doesn't
    // change.
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return;
    ::WaitForSingleObject(process.hProcess, 10000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
}

std::wstring UnixPathOf(const std::wstring& path)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    // Wine's kernel32 exports this function and Windows' doesn't. On Windows the result is
    // therefore empty, and ImmutableFolder then does nothing.
    if (toUnix == nullptr) return {};
    // The returned text is allocated on the process heap and is the caller's to free once it has
    // been copied.
    char* unixPath = toUnix(path.c_str());
    if (unixPath == nullptr) return {};
    std::wstring result(unixPath, unixPath + std::strlen(unixPath));
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return result;
}

// Whether a new file can be made in the folder. Each try makes a file of a
// new name; one that could not be removed again (the folder became immutable
// in between) is left for Sweep.
bool CanMakeFileIn(const std::wstring& folder)
{
    // Counts across calls so that no name comes twice. CREATE_NEW also fails when the file already
    // exists, and a leftover probe would then look like an immutable folder.
    static int tries = 0;
    const std::wstring probe = folder + L"\\probe" + std::to_wstring(++tries);
    HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    ::DeleteFileW(probe.c_str());
    return true;
}

// Deletes only files whose names start with "probe" and leaves the test's own file alone. It works
// only once the folder can be changed again.
void Sweep(const std::wstring& folder)
{
    WIN32_FIND_DATAW found = {};
    HANDLE search = ::FindFirstFileW((folder + L"\\probe*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        ::DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// A folder in which no new file can be made, for as long as this lives. The
// unix command may finish after the process handle says so: the folder's
// state is what is waited for.
class ImmutableFolder {
public:
    // Made() is true only if the folder was seen to refuse a new file within ten seconds;
    // otherwise it stays false and the test is skipped.
    explicit ImmutableFolder(std::wstring path) : path_(std::move(path)), unixPath_(UnixPathOf(path_))
    {
        if (unixPath_.empty()) return;
        // Under Wine, drive Z: is normally the root of the unix file system, so this runs
        // /usr/bin/chattr.
        RunUnixCommand(L"Z:\\usr\\bin\\chattr +i " + unixPath_);
        made_ = testing_support::PumpUntil([this] { return !CanMakeFileIn(path_); }, std::chrono::seconds(10));
    }
    // Undoes the flag even when Made() is false, since the command may have taken effect after the
    // wait ended. The sweep comes last because nothing can be deleted while the folder is
    // immutable.
    ~ImmutableFolder()
    {
        if (unixPath_.empty()) return;
        RunUnixCommand(L"Z:\\usr\\bin\\chattr -i " + unixPath_);
        EXPECT_TRUE(testing_support::PumpUntil([this] { return CanMakeFileIn(path_); }, std::chrono::seconds(10)));
        Sweep(path_);
    }
    // A copy would lift the flag while the original still relied on it.
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    bool Made() const { return made_; }

private:
    // Must be declared before unixPath_: members are initialised in this order, and unixPath_ is
    // worked out from path_ after the argument has been moved into it.
    std::wstring path_;
    std::wstring unixPath_;
    bool made_ = false;
};

// The tests share one open window and one simulated device through the static panel, so each test
// inherits what the one before left behind unless SetUp clears it.
class Presets : public panel_testing::SharedPanelTest<Presets> {
public:
    // The front panel starts from the device's factory state.
    static void BeforeOpening(LivePanel&) { panel_testing::RemoveDataFile(HardwareSettingsFileName); }

protected:
    // Messages, queued answers and recorded dialogs go after the graph is cleared, so nothing that
    // clearing causes is counted as the test's own. Tests that compare everything sent rely on
    // starting with no earlier writes in the journal.
    void SetUp() override
    {
        SharedPanelTest::SetUp();
        ClearGraph(Frame(), Sim());
        Shell().messages.clear();
        Shell().presetAnswers.clear();
        Shell().presetDialogsSave.clear();
    }

    static MainFrame* Frame() { return panel->Frame(); }
    static vqt7sim::SimControl& Sim() { return panel->Sim(); }
    static RecordingShell& Shell() { return panel->Harness().Shell(); }
    static CMixerMatrixUI* Mixer(unsigned list)
    {
        return panel_testing::Find<CMixerMatrixUI>(Frame(), list == 1 ? L"mixer1" : L"mixer2");
    }
    // The answer is queued before the call because the window asks the shell for a file during
    // ImportPreset. Export does the same for saving.
    static void Import(const std::wstring& path)
    {
        Shell().presetAnswers.push_back(path);
        Frame()->ImportPreset();
    }
    static void Export(const std::wstring& path)
    {
        Shell().presetAnswers.push_back(path);
        Frame()->ExportPreset();
    }
    // The count is asserted first, so messages[0] exists. A failed ASSERT leaves only this helper,
    // not the calling test.
    static void ExpectOnlyError(const wchar_t* text)
    {
        ASSERT_EQ(Shell().messages.size(), 1u);
        EXPECT_EQ(Shell().messages[0].text, text);
        EXPECT_EQ(Shell().messages[0].caption, L"Mixer Control Panel");
        EXPECT_EQ(Shell().messages[0].flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
    }
    // The front panel as the hardware would set it, and the window's
    // controls brought to it by a read-back.
    static void SetFrontPanel(std::uint32_t volume12, std::uint32_t volume34, std::uint32_t gain, bool mute12,
                              bool mute34, bool muteInput, bool phantom, bool add4dBu)
    {
        // The first two knobs each drive a pair of outputs, 1 and 2 or 3 and 4; the third sets the
        // input gain.
        ASSERT_TRUE(Sim().TurnOutputKnob(1, volume12));
        ASSERT_TRUE(Sim().TurnOutputKnob(2, volume34));
        ASSERT_TRUE(Sim().TurnGainKnob(gain));
        for (std::uint16_t channel : {Output1, Output2})
            ASSERT_TRUE(Sim().SetFrontPanelByte(SelMute, channel, mute12 ? 1 : 0));
        for (std::uint16_t channel : {Output3, Output4})
            ASSERT_TRUE(Sim().SetFrontPanelByte(SelMute, channel, mute34 ? 1 : 0));
        ASSERT_TRUE(Sim().SetFrontPanelByte(SelMute, Input1, muteInput ? 1 : 0));
        ASSERT_TRUE(Sim().SetFrontPanelByte(SelPhantom, PhantomChannelWord, phantom ? 1 : 0));
        ASSERT_TRUE(Sim().SetFrontPanelByte(SelOutputLevel, OutputLevelChannelWord, add4dBu ? 1 : 0));
        // Without this wait the window's controls could still hold the old values, and an export
        // would save those.
        ASSERT_TRUE(panel->AwaitReadBack());
    }
    // A whole record, every field of the right size holding the given byte.
    static Bytes FileOfSize(std::size_t size) { return Bytes(size, 100); }
};

}  // namespace

TEST_F(Presets, ExportingChangingEverythingAndImportingBringsTheDeviceBackAndLeavesTheFile)
{
    // The arguments are input, output, percent and mixer. The three cells cover both mixers and
    // both groups of outputs, with a full and two partial levels.
    Frame()->SetCrosspoint(0, 1, 100, 1);
    Frame()->SetCrosspoint(2, 7, 50, 1);
    Frame()->SetCrosspoint(4, 9, 75, 2);
    SetFrontPanel(100, 50, 9, true, false, false, true, true);
    const std::wstring path = PresetPath(L"roundtrip");
    Export(path);
    ASSERT_TRUE(Shell().messages.empty());
    EXPECT_EQ(Shell().presetDialogsSave, std::vector<bool>{true});

    const Bytes exported = ReadBytes(path);
    ASSERT_EQ(exported.size(), PresetSize);
    const MixerStateRecord record = RecordOf(exported);
    // The last argument of MixerGridIndex is the mixer's number of inputs, 4 for mixer 1 and 6 for
    // mixer 2.
    EXPECT_EQ(record.mixer1[MixerGridIndex(0, 1, 4)], 100);
    EXPECT_EQ(record.mixer1[MixerGridIndex(2, 7, 4)], 50);
    EXPECT_EQ(record.mixer2[MixerGridIndex(4, 9, 6)], 75);
    EXPECT_EQ(record.knobs[0], 100);
    EXPECT_EQ(record.knobs[1], 50);
    EXPECT_EQ(record.knobs[2], 9);
    EXPECT_EQ(record.muteOutputs12, 1u);
    EXPECT_EQ(record.muteOutputs34, 0u);
    EXPECT_EQ(record.muteInput1, 0u);
    EXPECT_EQ(record.phantomInput1, 1u);
    EXPECT_EQ(record.add4dBuOutputs12, 1u);
    // These fields don't come from the window's state; an export is expected to write 0, 0 and 1
    // in them.
    EXPECT_EQ(record.constants[0], 0u);
    EXPECT_EQ(record.constants[1], 0u);
    EXPECT_EQ(record.constants[2], 1u);

    // Everything is moved away from the exported state, so a field that import left out would show
    // up below.
    ClearGraph(Frame(), Sim());
    Frame()->SetCrosspoint(3, 3, 100, 1);
    SetFrontPanel(0, 0, 0, false, true, true, false, false);
    Import(path);
    ASSERT_TRUE(Shell().messages.empty());

    const vqt7sim::DeviceState state = Sim().State();
    // The indexes are source type, source index, destination type and destination index, as in
    // Address: mixer 1's input 2 to output 7 is [1][2][2][3], and mixer 2's input 4 to output 9 is
    // [2][0][2][5].
    EXPECT_EQ(state.crosspoint[1][0][1][1], UnityGain);
    EXPECT_EQ(state.crosspoint[1][2][2][3], UnityGain / 2);
    EXPECT_EQ(state.crosspoint[2][0][2][5], GainFromPercent(75));
    // This cell was set after the export. It goes back to zero only because import also sends the
    // cells that are zero in the file.
    EXPECT_EQ(state.crosspoint[1][3][1][3], 0u);
    // One stored knob value sets both outputs of its pair.
    EXPECT_EQ(state.level[0], OutputVolumeByte(100));
    EXPECT_EQ(state.level[1], OutputVolumeByte(100));
    EXPECT_EQ(state.level[2], OutputVolumeByte(50));
    EXPECT_EQ(state.level[3], OutputVolumeByte(50));
    EXPECT_EQ(state.level[4], InputGainByte(9));
    EXPECT_EQ(state.mute[0], 1);
    EXPECT_EQ(state.mute[1], 1);
    EXPECT_EQ(state.mute[2], 0);
    EXPECT_EQ(state.mute[3], 0);
    EXPECT_EQ(state.mute[4], 0);
    EXPECT_EQ(state.phantom, 1);
    EXPECT_EQ(state.outputLevel, 1);
    EXPECT_EQ(Mixer(1)->GetCellLevel(2, 7), 50u);
    EXPECT_EQ(Mixer(1)->GetCellLevel(3, 3), 0u);
    EXPECT_EQ(TextsOf(Row(Frame(), 2)), std::vector<std::wstring>{L"1"}) << "the graph was rebuilt";
    // Importing must leave the file's bytes as they were.
    EXPECT_EQ(ReadBytes(path), exported);

    // Once the controls have followed, the same state exports to the same file.
    ASSERT_TRUE(panel->AwaitReadBack());
    const std::wstring again = PresetPath(L"roundtrip_again");
    Export(again);
    EXPECT_EQ(ReadBytes(again), exported);
    ::DeleteFileW(path.c_str());
    ::DeleteFileW(again.c_str());
}

TEST_F(Presets, ImportSendsBothMixersTheDirectRoutingTheKnobsAndThenTheFrontPanelInThatOrder)
{
    MixerStateRecord record;
    // Gives the fields and cells not set below defined values before the record's memory is
    // written out.
    ResetMixerStateRecord(record);
    record.mixer1[4] = 100;   // input 0 to output 1
    record.mixer2[MixerGridIndex(5, 9, 6)] = 40;
    record.knobs[0] = 10;
    record.knobs[1] = 20;
    record.knobs[2] = 3;
    record.muteOutputs12 = 1;
    record.muteOutputs34 = 0;
    record.muteInput1 = 1;
    record.phantomInput1 = 0;
    record.add4dBuOutputs12 = 1;
    const std::wstring path = PresetPath(L"order");
    ASSERT_TRUE(WriteBytes(path, BytesOf(record)));
    Import(path);
    ASSERT_TRUE(Shell().messages.empty());

    std::vector<Sent> expected;
    // Import sends all 40 cells of mixer 1, zeros included, with the output changing fastest.
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned o = 0; o < 10; ++o)
            expected.push_back({'X', Address(1, i, o), i == 0 && o == 1 ? UnityGain : 0});
    // Mixer 2 follows with 60 cells, of which only input 5 to output 9 has a gain.
    for (unsigned i = 0; i < 6; ++i)
        for (unsigned o = 0; o < 10; ++o)
            expected.push_back({'X', Address(2, i, o), i == 5 && o == 9 ? GainFromPercent(40) : 0});
    // These 16 writes don't depend on the file's cells: source i goes to destination i at unity
    // gain, and the other pairs are set to zero.
    for (unsigned i = 0; i < 4; ++i)
        for (unsigned j = 0; j < 4; ++j)
            expected.push_back({'X', vqt7sim::CrosspointAddress(1, i, 0, j), i == j ? UnityGain : 0});
    // The front panel adds 12 writes in the order levels, mutes, phantom, output level. With the
    // 116 crosspoints before them that makes 128 entries.
    expected.push_back(FrontPanel(SelLevel, Output1, OutputVolumeByte(10)));
    expected.push_back(FrontPanel(SelLevel, Output2, OutputVolumeByte(10)));
    expected.push_back(FrontPanel(SelLevel, Output3, OutputVolumeByte(20)));
    expected.push_back(FrontPanel(SelLevel, Output4, OutputVolumeByte(20)));
    expected.push_back(FrontPanel(SelLevel, Input1, InputGainByte(3)));
    expected.push_back(FrontPanel(SelMute, Output1, 1));
    expected.push_back(FrontPanel(SelMute, Output2, 1));
    expected.push_back(FrontPanel(SelMute, Output3, 0));
    expected.push_back(FrontPanel(SelMute, Output4, 0));
    expected.push_back(FrontPanel(SelMute, Input1, 1));
    expected.push_back(FrontPanel(SelPhantom, PhantomChannelWord, 0));
    expected.push_back(FrontPanel(SelOutputLevel, OutputLevelChannelWord, 1));
    // Compares the whole list, so an extra, missing or misplaced write fails.
    EXPECT_EQ(SentToDevice(Sim()), expected);
    // Rows and labels count from one: input 0 to output 1 shows as "1" in row 2, and input 5 to
    // output 9 as "6" in row 10.
    EXPECT_EQ(TextsOf(Row(Frame(), 2)), std::vector<std::wstring>{L"1"});
    EXPECT_EQ(TextsOf(Row(Frame(), 10)), std::vector<std::wstring>{L"6"});
    ::DeleteFileW(path.c_str());
}

TEST_F(Presets, FilesOfAnyOtherSizeAreRefusedAndNothingIsSent)
{
    // An empty file, one far too short, and one byte to either side of the right size, so an
    // at-least or at-most check would be caught.
    for (const std::size_t size : {std::size_t{0}, std::size_t{3000}, PresetSize - 1, PresetSize + 1}) {
        Shell().messages.clear();
        ASSERT_TRUE(Sim().ClearJournal());
        // The underscore keeps the size and the process id from running together in the name.
        const std::wstring path = PresetPath(L"size" + std::to_wstring(size) + L"_");
        ASSERT_TRUE(WriteBytes(path, FileOfSize(size)));
        Import(path);
        SCOPED_TRACE(size);
        ExpectOnlyError(L"Load from file Failed.");
        EXPECT_TRUE(SentToDevice(Sim()).empty());
        ::DeleteFileW(path.c_str());
    }
    // The files are filled with the byte 100, so a cell above zero would mean that part of a
    // refused file had been applied.
    EXPECT_EQ(Mixer(1)->GetCellLevel(0, 0), 0u);
}

TEST_F(Presets, CancellingEitherDialogChangesNothingAndSaysNothing)
{
    const std::wstring path = PresetPath(L"never");
    // With no answer queued, the recording shell acts as if the user had cancelled.
    Frame()->ImportPreset();
    Frame()->ExportPreset();
    // An empty path as the answer must count as cancelling too.
    Shell().presetAnswers.push_back(L"");
    Frame()->ExportPreset();
    EXPECT_EQ(Shell().presetDialogsSave, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(Shell().messages.empty());
    EXPECT_TRUE(SentToDevice(Sim()).empty());
    EXPECT_EQ(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Presets, AFileThatVanishedOrIsLockedAfterTheDialogIsRefused)
{
    // Removes a leftover of that name first, so the answer surely points to a file that isn't
    // there.
    const std::wstring gone = PresetPath(L"vanished");
    ::DeleteFileW(gone.c_str());
    Import(gone);
    ExpectOnlyError(L"Load from file Failed.");
    EXPECT_TRUE(SentToDevice(Sim()).empty());

    Shell().messages.clear();
    const std::wstring locked = PresetPath(L"locked");
    // The size is right, so only the lock can be the reason for the refusal.
    ASSERT_TRUE(WriteBytes(locked, FileOfSize(PresetSize)));
    // Share mode 0 makes any other open fail until the handle is closed, which also has to happen
    // before the file can be deleted.
    HANDLE holder = ::CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    Import(locked);
    ::CloseHandle(holder);
    ExpectOnlyError(L"Load from file Failed.");
    EXPECT_TRUE(SentToDevice(Sim()).empty());
    ::DeleteFileW(locked.c_str());
}

TEST_F(Presets, AnExportThatCannotBeSavedSaysSoAndThePreviousFileSurvives)
{
    // A repeated byte unlike a real export, so even a partial overwrite would show when the file
    // is compared.
    const Bytes previous(PresetSize, 0x5A);
    Frame()->SetCrosspoint(1, 1, 100, 1);

    // A file the user made read-only.
    const std::wstring readOnly = PresetPath(L"readonly");
    ASSERT_TRUE(WriteBytes(readOnly, previous));
    ASSERT_TRUE(::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    Export(readOnly);
    ExpectOnlyError(L"Save Failed.");
    EXPECT_EQ(ReadBytes(readOnly), previous);
    ::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(readOnly.c_str());

    // A folder in which nothing new can be made.
    Shell().messages.clear();
    const std::wstring folder = GetDataFolder() + L"\\locked" + std::to_wstring(::GetCurrentProcessId());
    // A folder left by an earlier process with the same id is accepted.
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
    const std::wstring target = folder + L"\\kept.cfqt7";
    ASSERT_TRUE(WriteBytes(target, previous));
    {
        // The inner block ends the immutable state, through the destructor, before the files are
        // counted and removed.
        ImmutableFolder immutable(folder);
        if (!immutable.Made()) GTEST_SKIP() << "this machine cannot make a folder read-only for the test";
        // An immutable folder still allows writing into a file that already exists. The failure
        // expected here therefore shows that export needs to make a new file and doesn't write
        // over the old one in place.
        Export(target);
        ExpectOnlyError(L"Save Failed.");
    }
    EXPECT_EQ(ReadBytes(target), previous);
    WIN32_FIND_DATAW found = {};
    int files = 0;
    HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // Skips the entries "." and "..", which the search also returns.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) ++files;
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    // Counted after the destructor has swept up its probes, so a second file would be one that the
    // failed export left behind.
    EXPECT_EQ(files, 1) << "nothing left beside the kept file";
    ::DeleteFileW(target.c_str());
    ::RemoveDirectoryW(folder.c_str());
}

TEST_F(Presets, GarbageOfTheRightSizeIsAppliedWithLevelsWithinTheirLimits)
{
    // The seed is fixed and the standard defines the generator's sequence, so each run tests the
    // same bytes.
    std::mt19937 random(7);
    Bytes garbage(PresetSize);
    for (std::uint8_t& byte : garbage) byte = static_cast<std::uint8_t>(random());
    const std::wstring path = PresetPath(L"garbage");
    ASSERT_TRUE(WriteBytes(path, garbage));
    Import(path);
    EXPECT_TRUE(Shell().messages.empty());

    // The expected values are worked out from the same bytes that import reads.
    const MixerStateRecord record = RecordOf(garbage);
    const std::vector<CrosspointWrite> writes = CrosspointWrites(Sim());
    // One write for each cell of mixer 1 and mixer 2, plus the 16 of the direct routing, however
    // odd the cell values are.
    ASSERT_EQ(writes.size(), 40u + 60u + 16u);
    // Runs through the writes across both mixers, in step with the order in which import sends
    // them.
    std::size_t n = 0;
    for (unsigned list : {1u, 2u}) {
        const unsigned inputs = list == 1 ? 4 : 6;
        for (unsigned i = 0; i < inputs; ++i) {
            for (unsigned o = 0; o < 10; ++o, ++n) {
                const std::int32_t element = (list == 1 ? record.mixer1 : record.mixer2)[MixerGridIndex(i, o, inputs)];
                // Levels are brought into 0 to 100 before they become a gain: -5 gives 0 and 250
                // gives 100.
                const unsigned level = element <= 0 ? 0 : element > 100 ? 100 : static_cast<unsigned>(element);
                EXPECT_EQ(writes[n], (CrosspointWrite{Address(list, i, o), GainFromPercent(static_cast<int>(level))}))
                    << "list " << list << " cell " << i << "/" << o;
                // The window's own cells must keep to the limit as well, not just what is sent.
                EXPECT_LE(Mixer(list)->GetCellLevel(i, o), 100u);
            }
        }
    }
    const std::vector<VendorRequest> panelWrites = panel_testing::FrontPanelWrites(Sim());
    // Knob values beyond their knobs are not sent; every other field is.
    const auto inRange = [&](std::size_t k, std::int32_t max) { return record.knobs[k] >= 0 && record.knobs[k] <= max; };
    // An output knob in range causes two writes, one for each output of its pair, and the gain
    // knob causes one. If only the first is in range, the total is 2.
    const std::size_t knobWrites = (inRange(0, 228) ? 2 : 0) + (inRange(1, 228) ? 2 : 0) + (inRange(2, 18) ? 1 : 0);
    // The seven others are five mutes, phantom and output level.
    ASSERT_EQ(panelWrites.size(), knobWrites + 7u);
    // The mutes start right after the level writes that were sent, so the position depends on
    // knobWrites. Only the low byte of a field reaches the device: 0x12345678 is sent as 0x78.
    EXPECT_EQ(panelWrites[knobWrites], (VendorRequest{SelMute, Output1, static_cast<std::uint8_t>(record.muteOutputs12)}));
    EXPECT_EQ(panelWrites[knobWrites + 5], (VendorRequest{SelPhantom, PhantomChannelWord,
                                                          static_cast<std::uint8_t>(record.phantomInput1)}));
    EXPECT_EQ(panelWrites[knobWrites + 6], (VendorRequest{SelOutputLevel, OutputLevelChannelWord,
                                                          static_cast<std::uint8_t>(record.add4dBuOutputs12)}));
    ::DeleteFileW(path.c_str());
}

TEST_F(Presets, AKnobValueBeyondItsKnobIsDamageAndIsNotSentWhileTheOtherFieldsAre)
{
    // Knob slot, the value in the file, and whether it reaches the device.
    const struct {
        std::size_t knob;
        // The values sit at both edges of the ranges, 0 to 228 for the outputs and 0 to 18 for the
        // gain. 484 is 228 + 256, so its low byte alone would pass for a valid volume; the range
        // has to be checked on the whole number.
        std::int32_t value;
        bool sent;
    } cases[] = {
        {0, 0, true},         {0, 228, true},   {0, 229, false}, {0, 255, false},
        {0, 484, false},      {0, -1, false},   {1, 228, true},  {1, 229, false},
        {1, static_cast<std::int32_t>(0xFFFFFFFFu), false},      {2, 18, true},
        {2, 19, false},       {2, 255, false},  {2, 484, false}, {2, -1, false},
    };
    // The gain knob has a single channel, repeated to fill the row.
    const std::uint16_t channels[3][2] = {{Output1, Output2}, {Output3, Output4}, {Input1, Input1}};
    const std::int32_t fine[3] = {50, 60, 5};   // in range for the knobs of the other slots
    const std::wstring path = PresetPath(L"knobs");
    for (const auto& c : cases) {
        MixerStateRecord record;
        // Each case starts from a clean record, so a bad value doesn't carry over to the next one.
        ResetMixerStateRecord(record);
        for (std::size_t k = 0; k < 3; ++k) record.knobs[k] = fine[k];
        record.knobs[c.knob] = c.value;
        record.muteOutputs12 = 1;
        ASSERT_TRUE(WriteBytes(path, BytesOf(record)));
        // Cleared for each case, so the writes read below belong to this import alone.
        ASSERT_TRUE(Sim().ClearJournal());
        Import(path);
        const std::vector<VendorRequest> writes = panel_testing::FrontPanelWrites(Sim());
        for (std::size_t k = 0; k < 3; ++k) {
            // The two knobs not under test must be sent in each case; the one under test follows
            // the table.
            const bool expected = k != c.knob || c.sent;
            const auto value = static_cast<std::uint32_t>(record.knobs[k]);
            const std::uint8_t byte = k == 2 ? InputGainByte(value) : OutputVolumeByte(value);
            // Picks out the level writes for this knob's channels in the order they were sent, so
            // a duplicate or a swapped pair fails too.
            std::vector<VendorRequest> levels;
            for (const VendorRequest& w : writes)
                if (w.selector == SelLevel && (w.channelWord == channels[k][0] || w.channelWord == channels[k][1]))
                    levels.push_back(w);
            std::vector<VendorRequest> want;
            if (expected) {
                want.push_back({SelLevel, channels[k][0], byte});
                // Output knobs send the same byte to their second channel; the gain knob has none.
                if (k != 2) want.push_back({SelLevel, channels[k][1], byte});
            }
            EXPECT_EQ(levels, want) << "slot " << c.knob << " holding " << c.value << ", knob " << k;
        }
        // The mute comes after the levels, so its presence shows that a rejected knob doesn't end
        // the import.
        EXPECT_NE(std::find(writes.begin(), writes.end(), VendorRequest{SelMute, Output1, 1}), writes.end())
            << "the other fields are sent, slot " << c.knob << " holding " << c.value;
        EXPECT_TRUE(Shell().messages.empty());
    }
    ::DeleteFileW(path.c_str());
}

TEST_F(Presets, ACrosspointWriteThatFailsDoesNotStopTheImport)
{
    MixerStateRecord record;
    ResetMixerStateRecord(record);
    // With each cell of mixer 1 at 100, a write that was skipped leaves a visible zero in the
    // device.
    for (std::int32_t& cell : record.mixer1) cell = 100;
    record.muteInput1 = 1;
    const std::wstring path = PresetPath(L"failing");
    ASSERT_TRUE(WriteBytes(path, BytesOf(record)));
    // The fault is tied to the address of input 0 to output 1, the second write import sends, so
    // one write has succeeded before it and the rest come after it.
    ASSERT_TRUE(Sim().FailRequest(vqt7sim::FnSetDspProperty, vqt7sim::PropCrosspointGain,
                                  vqt7sim::StatusInjectedFailure, Address(1, 0, 1), vqt7sim::Any, 1));
    Import(path);
    // The simulated device is shared with the other tests, so the fault must not outlive this one.
    Sim().ClearFaults();

    EXPECT_TRUE(Shell().messages.empty()) << "device writes are not reported";
    const std::vector<vqt7sim::JournalEntry> journal = Sim().Journal(vqt7sim::FnSetDspProperty);
    // The failed write is in the journal as well, and the unchanged total shows that it was
    // neither repeated nor followed by a stop.
    ASSERT_EQ(journal.size(), 40u + 60u + 16u);
    EXPECT_EQ(journal[1].target, Address(1, 0, 1));
    EXPECT_NE(journal[1].status, 0u);
    EXPECT_EQ(journal[2].status, 0u);
    EXPECT_EQ(Sim().State().crosspoint[1][0][1][2], UnityGain) << "the next write went on";
    // The window shows the value from the file even though the device refused it.
    EXPECT_EQ(Mixer(1)->GetCellLevel(0, 1), 100u) << "the cell keeps the value";
    EXPECT_EQ(Sim().State().mute[4], 1) << "the front panel followed";
    ::DeleteFileW(path.c_str());
}

TEST(PresetsWithoutMixers, ImportAndExportOpenNoDialogAndAskForTheDeviceInTheCurrentLanguage)
{
    // Uses its own harness instead of the shared fixture, because the device has to be unplugged
    // before the window is created.
    testing_support::MainFrameHarness harness;
    ASSERT_TRUE(harness.Sim().Unplug());
    MainFrame* frame = harness.Create(true);
    ASSERT_NE(frame, nullptr);
    // The rest of the test has meaning only if the window really came up without its mixers.
    ASSERT_EQ(frame->GetPaintManager().FindControl(L"mixer1"), nullptr);
    RecordingShell& shell = harness.Shell();
    // With an answer ready, a dialog opened by mistake would go through and be recorded in
    // presetDialogsSave.
    shell.presetAnswers.push_back(PresetPath(L"unused"));

    frame->ImportPreset();
    frame->ExportPreset();
    // The language changes between calls, so the third message shows that the text is picked when
    // it is shown, not when the window is made.
    frame->SetLanguage(LanguageChinese);
    frame->ImportPreset();

    EXPECT_TRUE(shell.presetDialogsSave.empty());
    ASSERT_EQ(shell.messages.size(), 3u);
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(shell.messages[n].caption, L"Mixer Control Panel");
        // A missing device is reported as information, unlike the error icon used for failed loads
        // and saves.
        EXPECT_EQ(shell.messages[n].flags, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    }
    EXPECT_EQ(shell.messages[0].text, L"Connect the V-QT7 to import or export presets.");
    EXPECT_EQ(shell.messages[1].text, L"Connect the V-QT7 to import or export presets.");
    EXPECT_EQ(shell.messages[2].text, L"请连接 V-QT7 后再导入或导出预设。");
    harness.Exit();
}
