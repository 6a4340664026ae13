// The user's names for the 20 channel-name boxes, kept in memory while the
// program runs and stored in "cn.chn": 20 slots of 100 bytes, each a UTF-16
// little-endian name of at most 49 characters ended by a 0 character.
#pragma once

#include "data/FileWriter.h"

#include <array>
#include <cstdint>
#include <string>

constexpr unsigned ChannelNameSlots = 20;
constexpr unsigned ChannelNameSlotBytes = 100;
constexpr unsigned ChannelNameFileBytes = ChannelNameSlots * ChannelNameSlotBytes;   // 2000
constexpr unsigned ChannelNameMaxChars = 49;
constexpr wchar_t ChannelNameFileName[] = L"cn.chn";
// Stands for a channel without a name; stored for a name the user cleared.
constexpr wchar_t ChannelNamePlaceholder[] = L"</>";

class ChannelNameTable {
public:
    using FileImage = std::array<std::uint8_t, ChannelNameFileBytes>;

    // Replace the table from the file when it is exactly 2000 bytes long;
    // otherwise the table stays as it is.
    bool LoadChannelNames();
    bool LoadChannelNames(const std::wstring& path);

    // Write the table; false when the file could not be replaced, the
    // previous file then being unchanged.
    bool SaveChannelNames() const;
    bool SaveChannelNames(const std::wstring& path, FileWriter& writer = SystemFileWriter()) const;

    // The placeholder for an empty slot or one above 19, else the slot's text.
    std::wstring GetChannelName(unsigned slot) const;
    // Stores the text, or the placeholder when it is empty; slots above 19 are ignored.
    void SetChannelName(unsigned slot, const std::wstring& text);
    // The slot as stored, empty for a slot above 19.
    const std::wstring& Slot(unsigned slot) const;

    void FromFileImage(const FileImage& image);
    FileImage ToFileImage() const;

private:
    std::array<std::wstring, ChannelNameSlots> slots_;
};
