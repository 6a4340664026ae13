// What an imported record sends besides the crosspoints.
#include <gtest/gtest.h>

#include <cstring>

#include "ui/main/PresetWrites.h"

// Values read from a stored record are narrowed before they go out: crosspoint elements become
// levels of 0 to 100, and front panel fields become an ordered list of one-byte writes.
TEST(PresetWrites, GridElementsAreLimitedToZeroToOneHundred)
{
    struct Case {
        std::int32_t element;
        unsigned level;
    };
    // Read as unsigned, -1 would exceed 100 and be capped there, so the expected 0 proves the sign
    // is checked.
    const Case cases[] = {{0, 0}, {1, 1}, {50, 50}, {100, 100}, {101, 100}, {0x7FFFFFFF, 100}, {-1, 0},
                          {INT32_MIN, 0}};
    for (const Case& c : cases) EXPECT_EQ(PresetCellLevel(c.element), c.level) << c.element;
}

TEST(PresetWrites, TheFrontPanelWritesGoOutInTheirOrderWithTheLowestByteOfEachField)
{
    MixerStateRecord record;
    std::memset(&record, 0, sizeof record);
    record.muteOutputs12 = 0x101;
    record.muteOutputs34 = 0;
    record.muteInput1 = 1;
    // 0xABCD must arrive as 0xCD, which rules out a conversion to 0 or 1.
    record.phantomInput1 = 0xABCD;
    record.add4dBuOutputs12 = 1;
    record.constants[0] = 7;

    const auto writes = PresetFrontPanelWrites(record);
    const FrontPanelWrite expected[] = {
        {SelMute, 0x0001, 0x01}, {SelMute, 0x0002, 0x01}, {SelMute, 0x0003, 0x00}, {SelMute, 0x0004, 0x00},
        {SelMute, 0x0101, 0x01}, {SelPhantom, 0x0001, 0xCD}, {SelOutputLevel, 0x0001, 0x01},
    };
    // The loop indexes expected by the size of writes, so unequal lengths must stop here.
    ASSERT_EQ(writes.size(), std::size(expected));
    for (std::size_t n = 0; n < writes.size(); ++n) {
        EXPECT_EQ(writes[n].selector, expected[n].selector) << n;
        EXPECT_EQ(writes[n].channelWord, expected[n].channelWord) << n;
        EXPECT_EQ(writes[n].data, expected[n].data) << n;
    }
}
