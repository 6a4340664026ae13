// Run only through tools/run_in_plain_prefix.sh: in a Wine prefix without
// font replacements GDI+ has none of its generic faces, and the panel's
// texts must still show, painted by the system's own paint messages
// (where Wine would swallow a fault) and rendered for the pixel check.
#include <gtest/gtest.h>

#include <objidl.h>
#include <gdiplus.h>

#include <string>

#include "tests/controls/ControlHost.h"

namespace {

struct TextSkin {
    const char* what;
    const wchar_t* xml;
};

// The text is green; nothing else of a skin is. Every knob and title sits
// inside the top-left 200 × 100 pixels.
const TextSkin kSkins[] = {
    {"a knob with a skin font", LR"(<Window size="220,120"><Font name="Arial" size="14"/>
  <HorizontalLayout bkcolor="#FF000000">
    <VolumeCtrl float="true" pos="10,10,90,90" font="0" textcolor="#FF00FF00" pointercolor="#FFFF0000"/>
  </HorizontalLayout></Window>)"},
    {"a knob without fonts", LR"(<Window size="220,120">
  <HorizontalLayout bkcolor="#FF000000">
    <VolumeCtrlEX float="true" pos="10,10,90,90" showtext="1" textcolor="#FF00FF00" pointercolor="#FFFF0000"/>
  </HorizontalLayout></Window>)"},
    {"a group box title", LR"(<Window size="220,120"><Font name="Tahoma" size="13"/>
  <HorizontalLayout bkcolor="#FF000000">
    <GroupBox float="true" pos="10,10,200,100" font="0" text="Inputs" textcolor="#FF00FF00"
              bordersize="1" bordercolor="#FFFF0000"/>
  </HorizontalLayout></Window>)"},
};

int GreenPixels(const Pixels& pixels)
{
    int count = 0;
    for (int y = 0; y < 100 && y < pixels.height; ++y)
        for (int x = 0; x < 200 && x < pixels.width; ++x) {
            const std::uint32_t c = pixels.At(x, y);
            if (((c >> 8) & 0xFF) > 0x80 && (c >> 16) < 0x40 && (c & 0xFF) < 0x40) ++count;
        }
    return count;
}

TEST(PlainPrefix, HasNoneOfTheGenericFaces)
{
    EXPECT_EQ(Gdiplus::FontFamily::GenericSansSerif(), nullptr)
        << "this test belongs in a prefix without font replacements";
}

TEST(PlainPrefix, KnobsAndTitlesPaintTheirTextWithoutTheGenericFaces)
{
    for (const TextSkin& skin : kSkins) {
        SCOPED_TRACE(skin.what);
        ControlHost host;
        ASSERT_TRUE(host.Open(skin.xml, 220, 120));
        // Painted by the system first, as a user would see the window.
        ::RedrawWindow(host.GetHWND(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const Pixels pixels = host.Render();
        EXPECT_GT(GreenPixels(pixels), 8);
        // For a look at what was drawn: the prefix's temporary folder.
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        (void)pixels.SavePng(std::wstring(temp) + L"plain-text-" + std::to_wstring(&skin - kSkins) + L".png");
    }
}

}  // namespace
