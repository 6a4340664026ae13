// The front-panel requests (one-byte vendor requests for the analogue front
// end and the serial number): their call shapes, selectors, channel words and
// value codings. Every caller that builds a front-panel byte uses these, so a
// coding exists once. Plain C++ with no system dependency.
#pragma once

#include <cstdint>
#include <string>

constexpr std::uint8_t FrontPanelWriteRequest = 3;
constexpr std::uint8_t FrontPanelReadRequest = 0;
constexpr std::uint32_t FrontPanelTimeoutMs = 500;
constexpr std::uint32_t SerialNumberBytes = 4;

enum FrontPanelSelector : std::uint16_t {
    SelLevel = 0,
    SelMute = 1,
    SelPhantom = 2,
    SelSerial = 3,
    SelOutputLevel = 4,
};

enum ChannelDirection : std::uint8_t {
    DirectionOutput = 0,
    DirectionInput = 1,
};

// (direction << 8) | channel, channels counted from 1.
constexpr std::uint16_t ChannelWord(std::uint8_t direction, std::uint8_t channel) {
    return static_cast<std::uint16_t>((direction << 8) | channel);
}

constexpr std::uint16_t Output1 = ChannelWord(DirectionOutput, 1);
constexpr std::uint16_t Output2 = ChannelWord(DirectionOutput, 2);
constexpr std::uint16_t Output3 = ChannelWord(DirectionOutput, 3);
constexpr std::uint16_t Output4 = ChannelWord(DirectionOutput, 4);
constexpr std::uint16_t Input1 = ChannelWord(DirectionInput, 1);
constexpr std::uint16_t SerialChannelWord = 0x0000;
constexpr std::uint16_t PhantomChannelWord = 0x0001;       // input 1's phantom power
constexpr std::uint16_t OutputLevelChannelWord = 0x0001;   // +4 dBu of outputs 1 and 2

// The varying arguments of TUSBAUDIO_ClassVendorRequestOut with request 3,
// length 1 and the 500 ms time-out.
struct FrontPanelWrite {
    std::uint16_t selector;
    std::uint16_t channelWord;
    std::uint8_t data;
};

// The varying arguments of TUSBAUDIO_ClassVendorRequestIn with request 0 and
// the 500 ms time-out.
struct FrontPanelRead {
    std::uint16_t selector;
    std::uint16_t channelWord;
    std::uint32_t length;
};

constexpr bool operator==(const FrontPanelWrite& a, const FrontPanelWrite& b) {
    return a.selector == b.selector && a.channelWord == b.channelWord && a.data == b.data;
}

constexpr FrontPanelRead ReadOneByte(std::uint16_t selector, std::uint16_t channelWord) {
    return {selector, channelWord, 1};
}

constexpr FrontPanelRead ReadSerial() {
    return {SelSerial, SerialChannelWord, SerialNumberBytes};
}

// Selector 0 carries the complement of a level value, in 8-bit arithmetic.
constexpr std::uint8_t LevelByte(std::uint32_t value) {
    return static_cast<std::uint8_t>(~value);
}

constexpr std::uint32_t OutputVolumeMaxPosition = 228;
constexpr std::uint32_t InputGainMaxStep = 18;

// The level value of an output volume knob position (what LevelByte complements).
constexpr std::uint8_t OutputVolumeValue(std::uint32_t position) {
    return static_cast<std::uint8_t>(position + 27);
}

// The level value of an input gain step: its low byte, at most 18.
constexpr std::uint8_t InputGainValue(std::uint32_t step) {
    const std::uint8_t low = static_cast<std::uint8_t>(step);
    return low < InputGainMaxStep ? low : static_cast<std::uint8_t>(InputGainMaxStep);
}

constexpr std::uint8_t OutputVolumeByte(std::uint32_t position) {
    return LevelByte(OutputVolumeValue(position));
}

constexpr std::uint8_t InputGainByte(std::uint32_t step) {
    return LevelByte(InputGainValue(step));
}

constexpr std::uint32_t OutputVolumeFromByte(std::uint8_t level) {
    return static_cast<std::uint8_t>(255 - level - 27);
}

constexpr std::uint32_t InputGainFromByte(std::uint8_t level) {
    const std::uint8_t step = static_cast<std::uint8_t>(255 - level);
    return step < InputGainMaxStep ? step : InputGainMaxStep;
}

// Step 0 is 0 dB; steps 1 to 18 are 3 x (step + 2) dB.
constexpr int InputGainDecibels(std::uint32_t step) {
    return step == 0 ? 0 : 3 * (static_cast<int>(step) + 2);
}

// Mute, phantom power and +4 dBu: written as the low byte of the value,
// read back as on when non-zero.
constexpr std::uint8_t SwitchByte(std::uint32_t value) {
    return static_cast<std::uint8_t>(value);
}

constexpr bool SwitchFromByte(std::uint8_t data) {
    return data != 0;
}

// The writes of each selector, from the value the caller holds.
constexpr FrontPanelWrite LevelWrite(std::uint16_t channelWord, std::uint32_t value) {
    return {SelLevel, channelWord, LevelByte(value)};
}

constexpr FrontPanelWrite MuteWrite(std::uint16_t channelWord, std::uint32_t value) {
    return {SelMute, channelWord, SwitchByte(value)};
}

constexpr FrontPanelWrite PhantomWrite(std::uint32_t value) {
    return {SelPhantom, PhantomChannelWord, SwitchByte(value)};
}

constexpr FrontPanelWrite OutputLevelWrite(std::uint32_t value) {
    return {SelOutputLevel, OutputLevelChannelWord, SwitchByte(value)};
}

// The serial number as shown: two upper-case hexadecimal digits per byte,
// first byte first.
std::wstring FormatSerialNumber(const std::uint8_t (&bytes)[SerialNumberBytes]);
