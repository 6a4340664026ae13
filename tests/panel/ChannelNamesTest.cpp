// Channel names as the user meets them: typed into their boxes, cleared back
// to the placeholder, written by Exit and shown again after a restart; a file
// of the wrong size is ignored.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <filesystem>

#include "data/ChannelNameTable.h"
#include "tests/panel/PanelTestSupport.h"
#include "toolkit/controls/CEditUI.h"

using namespace panel_testing;
using testing_support::PumpUntil;

namespace {

// Builds the control name with the plain decimal number, so box 3 is looked up as ChannelName3 and
// box 19 as ChannelName19.
CEditUI* Box(LivePanel& panel, unsigned n)
{
    wchar_t name[32];
    std::swprintf(name, 32, L"ChannelName%u", n);
    return Find<CEditUI>(panel.Frame(), name);
}

// Clicks into a box and waits for its native edit window to take the keys.
bool StartTyping(LivePanel& panel, CEditUI* box)
{
    // The click alone is not enough: SelectAll sends its message to whatever window has the focus,
    // so the wait covers both the creation of the edit window and its taking the focus.
    Click(panel.Window(), box);
    return PumpUntil([&] { return box->GetNativeWindow() != nullptr && ::GetFocus() == box->GetNativeWindow(); }, 2s);
}

// What is typed next replaces the whole text.
void SelectAll()
{
    ::SendMessageW(::GetFocus(), EM_SETSEL, 0, -1);
}

// The text of a slot of the file as stored: UTF-16 up to the first 0 character.
std::wstring StoredSlot(const std::vector<std::uint8_t>& file, unsigned n)
{
    // Slot n takes the 100 bytes from 100 * n, room for 50 characters stored low byte first; slot
    // 3 starts at byte 300. The file must hold at least 100 * (n + 1) bytes, which the test makes
    // sure of by asserting the size before calling. A slot without a 0 character ends after 50.
    std::wstring text;
    for (unsigned i = 0; i < 50; ++i) {
        const wchar_t c = static_cast<wchar_t>(file[100 * n + 2 * i] | file[100 * n + 2 * i + 1] << 8);
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}

// Checks the half-open range from..to, so the byte at the end index is not read and may be the
// file size.
bool OnlyZeros(const std::vector<std::uint8_t>& file, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        if (file[i] != 0) return false;
    }
    return true;
}

}  // namespace

TEST(ChannelNames, NamesTypedAndClearedAreKeptAcrossExitAndRestart)
{
    // Without a stored file the boxes must start from the placeholder, which the loop below
    // checks.
    RemoveDataFile(ChannelNameFileName);
    {
        LivePanel panel;
        ASSERT_TRUE(panel.Open());
        for (unsigned n = 0; n < ChannelNameSlots; ++n) {
            CEditUI* box = Box(panel, n);
            ASSERT_NE(box, nullptr) << "box " << n;
            EXPECT_EQ(box->GetText(), L"</>") << "box " << n;
            EXPECT_EQ(box->GetToolTip(), L"") << "box " << n;
        }

        CEditUI* box3 = Box(panel, 3);
        ASSERT_TRUE(StartTyping(panel, box3));
        SelectAll();
        Type(L"Vo");
        EXPECT_EQ(panel.Frame()->ChannelNames().Slot(3), L"Vo") << "the table follows each keystroke";
        Type(L"cal");
        EXPECT_EQ(panel.Frame()->ChannelNames().Slot(3), L"Vocal");
        EXPECT_EQ(box3->GetToolTip(), L"Vocal");

        CEditUI* box5 = Box(panel, 5);
        ASSERT_TRUE(StartTyping(panel, box5));
        SelectAll();
        // With the whole text selected, one key press empties the box.
        PressKey(VK_DELETE);
        EXPECT_EQ(box5->GetText(), L"</>") << "a cleared box shows the placeholder";
        EXPECT_EQ(box5->GetToolTip(), L"");
        EXPECT_EQ(panel.Frame()->ChannelNames().Slot(5), L"</>");

        CEditUI* box19 = Box(panel, 19);
        ASSERT_TRUE(StartTyping(panel, box19));
        SelectAll();
        Type(L"50% Mix");
        panel.Close();
    }

    const std::vector<std::uint8_t> file = ReadDataFile(ChannelNameFileName);
    // 20 slots of 100 bytes each; the slot and zero checks below index the file directly and rely
    // on this size.
    ASSERT_EQ(file.size(), 2000u);
    EXPECT_EQ(StoredSlot(file, 3), L"Vocal");
    // Vocal is 5 characters, 10 bytes, so the zeros must run from byte 310 up to 400.
    EXPECT_TRUE(OnlyZeros(file, 300 + 10, 400)) << "the rest of slot 3 is zero";
    // A cleared box stores the placeholder itself as text, whereas a slot never touched stays
    // zero; both show the placeholder after the restart.
    EXPECT_EQ(StoredSlot(file, 5), L"</>");
    EXPECT_EQ(StoredSlot(file, 19), L"50% Mix");
    EXPECT_TRUE(OnlyZeros(file, 0, 100)) << "a slot never touched holds only zero bytes";

    LivePanel again;
    ASSERT_TRUE(again.Open());
    EXPECT_EQ(Box(again, 3)->GetText(), L"Vocal");
    EXPECT_EQ(Box(again, 3)->GetToolTip(), L"Vocal");
    EXPECT_EQ(Box(again, 5)->GetText(), L"</>");
    EXPECT_EQ(Box(again, 5)->GetToolTip(), L"");
    EXPECT_EQ(Box(again, 19)->GetText(), L"50% Mix") << "every box, the last ones too";
    EXPECT_EQ(Box(again, 0)->GetText(), L"</>");
}

TEST(ChannelNames, AFileOfTheWrongSizeIsIgnored)
{
    // One byte short of the full 2000, with a readable name in slot 3, so a loader that took what
    // it could get would show Bass and fail the test.
    std::vector<std::uint8_t> image(1999, 0);
    const wchar_t name[] = L"Bass";
    std::memcpy(image.data() + 300, name, sizeof name);
    {
        // The inner scope closes the stream, which puts the bytes on disk before the panel opens
        // and looks for the file.
        std::ofstream out(std::filesystem::path(DataFile(ChannelNameFileName)), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    }
    LivePanel panel;
    ASSERT_TRUE(panel.Open());
    EXPECT_EQ(Box(panel, 3)->GetText(), L"</>");
    // The placeholder is only what the box shows here; the table slot behind it stays empty.
    EXPECT_EQ(panel.Frame()->ChannelNames().Slot(3), L"");
}
