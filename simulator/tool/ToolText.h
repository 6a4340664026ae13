// Small text helpers of vqt7sim.exe: parsing the command line's numbers,
// names and switches, and printing UTF-16 text on the console.
#pragma once

#include <cstdint>
#include <string>

namespace vqt7sim {

// Decimal or 0x-prefixed hexadecimal, the whole text.
bool ParseNumber(const std::string& text, std::uint32_t& value);
// A level in dB with an optional fraction ("-18", "-6.5"), as hundredths.
bool ParseCentiDb(const std::string& text, std::int32_t& centiDb);
// "on"/"off" (also 1/0, yes/no).
bool ParseSwitch(const std::string& text, bool& on);

// A source ("in1".."in4", "play1".."play6") or destination ("out1".."out4",
// "direct1".."direct4", "rec1".."rec6") as group type and index.
bool ParseSource(const std::string& text, std::uint32_t& type, std::uint32_t& index);
bool ParseDestination(const std::string& text, std::uint32_t& type, std::uint32_t& index);
std::string SourceName(std::uint32_t type, std::uint32_t index);
std::string DestinationName(std::uint32_t type, std::uint32_t index);

// A driver function by name, with or without "TUSBAUDIO_", any case; "any" = FnAny.
bool ParseFunction(const std::string& text, std::uint32_t& function);

std::string Utf8(const std::wstring& text);
// Hundredths of a dB as "-18.0 dB", or "silent".
std::string FormatLevel(std::int32_t centiDb);

}  // namespace vqt7sim
