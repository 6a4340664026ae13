// The front-panel codings and call shapes as tables.
#include "device/FrontPanel.h"

#include <gtest/gtest.h>

// The direction is the high byte, 1 for inputs and 0 for outputs, and channels count from 1.
TEST(FrontPanel, ChannelWordsPutTheDirectionAboveTheChannel) {
    EXPECT_EQ(ChannelWord(DirectionInput, 1), 0x0101);
    EXPECT_EQ(ChannelWord(DirectionOutput, 3), 0x0003);
    EXPECT_EQ(Output1, 0x0001);
    EXPECT_EQ(Output4, 0x0004);
    EXPECT_EQ(Input1, 0x0101);
}

// The byte is ~(position + 27), which equals 228 - position: position 0 gives 0xE4 and 100 gives
// 128. A higher position therefore means a lower byte.
TEST(FrontPanel, OutputVolumePositionsCodeAsTheirComplementOffsetBy27) {
    const struct {
        std::uint32_t position;
        std::uint8_t byte;
    } cases[] = {{0, 0xE4}, {228, 0x00}, {100, 128}, {1, 0xE3}, {227, 0x01}};
    for (const auto& c : cases) {
        EXPECT_EQ(OutputVolumeByte(c.position), c.byte) << c.position;
        EXPECT_EQ(LevelByte(OutputVolumeValue(c.position)), c.byte) << c.position;
        EXPECT_EQ(OutputVolumeFromByte(c.byte), c.position) << c.position;
    }
}

// Decoding does not limit the result to 228. Byte 0xFF gives 228 - 255 = -27, which wraps to 229,
// so a caller can receive positions from 229 to 255.
TEST(FrontPanel, OutputVolumeReadingWrapsInEightBits) {
    EXPECT_EQ(OutputVolumeFromByte(0xFF), 229u);
    EXPECT_EQ(OutputVolumeFromByte(0xE5), 255u);
}

// The low byte is taken before the limit is applied: 0x100 becomes step 0 and codes as 0xFF, where
// limiting first would give 18 and 0xED.
TEST(FrontPanel, InputGainIsLimitedToStep18OverItsLowByte) {
    const struct {
        std::uint32_t step;
        std::uint8_t byte;
    } cases[] = {{0, 0xFF}, {1, 0xFE}, {18, 0xED}, {25, 0xED}, {0x100, 0xFF}, {0x105, 0xFA}};
    for (const auto& c : cases) EXPECT_EQ(InputGainByte(c.step), c.byte) << c.step;
}

// The step is the byte's complement, so 0xEC would be 19 and 0x00 would be 255; both are held at
// 18.
TEST(FrontPanel, InputGainReadingIsLimitedToStep18) {
    const struct {
        std::uint8_t byte;
        std::uint32_t step;
    } cases[] = {{0xFF, 0}, {0xED, 18}, {0xFE, 1}, {0x00, 18}, {0xEC, 18}};
    for (const auto& c : cases) EXPECT_EQ(InputGainFromByte(c.byte), c.step) << int(c.byte);
}

// From step 1 on the gain is 6 + 3 * step, so 18 gives 60. Step 0 is 0 dB and not the 6 the
// formula would give.
TEST(FrontPanel, InputGainStepsAreThreeDecibelsAboveSixExceptStepZero) {
    EXPECT_EQ(InputGainDecibels(0), 0);
    EXPECT_EQ(InputGainDecibels(1), 9);
    EXPECT_EQ(InputGainDecibels(18), 60);
}

TEST(FrontPanel, SwitchesWriteTheirLowByteAndReadNonZeroAsOn) {
    EXPECT_EQ(SwitchByte(1), 1);
    EXPECT_EQ(SwitchByte(0), 0);
    EXPECT_EQ(SwitchByte(0x102), 2);
    EXPECT_TRUE(SwitchFromByte(2));
    EXPECT_FALSE(SwitchFromByte(0));
}

// Phantom power and output level take no channel argument and go out with channel word 0x0001,
// whereas the serial number is read with 0x0000.
TEST(FrontPanel, EachSelectorsWriteHasItsChannelWordAndByte) {
    const struct {
        FrontPanelWrite actual;
        FrontPanelWrite expected;
    } cases[] = {
        {LevelWrite(Output2, OutputVolumeValue(0)), {SelLevel, 0x0002, 0xE4}},
        {LevelWrite(Input1, InputGainValue(25)), {SelLevel, 0x0101, 0xED}},
        {MuteWrite(Output3, 1), {SelMute, 0x0003, 1}},
        {PhantomWrite(1), {SelPhantom, 0x0001, 1}},
        {OutputLevelWrite(0), {SelOutputLevel, 0x0001, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual.selector, c.expected.selector);
        EXPECT_EQ(c.actual.channelWord, c.expected.channelWord);
        EXPECT_EQ(c.actual.data, c.expected.data);
    }
    EXPECT_EQ(ReadSerial().length, 4u);
    EXPECT_EQ(ReadSerial().channelWord, 0x0000);
    EXPECT_EQ(ReadOneByte(SelMute, Input1).length, 1u);
}

// Bytes below 0x10 need their leading zero, or 0x00 0x0F would shorten the text and shift the
// digits after it.
TEST(FrontPanel, SerialBytesShowAsTwoUpperCaseHexDigitsEachFirstByteFirst) {
    const std::uint8_t serial[4] = {0x12, 0x34, 0xAB, 0xCD};
    EXPECT_EQ(FormatSerialNumber(serial), L"1234ABCD");
    const std::uint8_t zeros[4] = {0x00, 0x0F, 0xF0, 0x01};
    EXPECT_EQ(FormatSerialNumber(zeros), L"000FF001");
}
