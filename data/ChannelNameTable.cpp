// The channel-name table and its file image.
#include "data/ChannelNameTable.h"

#include "data/DataFolder.h"
#include "data/RecordFile.h"

namespace {

// Holds the channel names in memory and converts them to and from a fixed-size byte image. Loading
// reads a complete image before it touches a slot, and saving encodes the slots before it hands
// them to the record writer. Single-slot access checks the slot number, while the conversions walk
// the whole table.
constexpr unsigned SlotChars = ChannelNameSlotBytes / 2;

}  // namespace

bool ChannelNameTable::LoadChannelNames() {
    return LoadChannelNames(DataFilePath(ChannelNameFileName));
}

bool ChannelNameTable::LoadChannelNames(const std::wstring& path) {
    FileImage image;
    // A failed read zeroes only this local image, not the names in use.
    if (!ReadRecordFile(path, image.data(), image.size())) return false;
    FromFileImage(image);
    return true;
}

bool ChannelNameTable::SaveChannelNames() const {
    return SaveChannelNames(DataFilePath(ChannelNameFileName));
}

bool ChannelNameTable::SaveChannelNames(const std::wstring& path, FileWriter& writer) const {
    const FileImage image = ToFileImage();
    return WriteRecordFile(path, image.data(), image.size(), writer);
}

std::wstring ChannelNameTable::GetChannelName(unsigned slot) const {
    // A slot can be empty after a load, when its first character in the file is 0.
    if (slot >= ChannelNameSlots || slots_[slot].empty()) return ChannelNamePlaceholder;
    return slots_[slot];
}

void ChannelNameTable::SetChannelName(unsigned slot, const std::wstring& text) {
    if (slot >= ChannelNameSlots) return;
    slots_[slot] = text.empty() ? std::wstring(ChannelNamePlaceholder) : text;
}

const std::wstring& ChannelNameTable::Slot(unsigned slot) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::wstring none;
    return slot < ChannelNameSlots ? slots_[slot] : none;
}

void ChannelNameTable::FromFileImage(const FileImage& image) {
    for (unsigned n = 0; n < ChannelNameSlots; ++n) {
        const std::uint8_t* slot = image.data() + n * ChannelNameSlotBytes;
        std::wstring text;
        // A slot without a 0 character gives all of its 50 characters.
        for (unsigned i = 0; i < SlotChars; ++i) {
            // The low byte comes first: bytes 0x41, 0x01 give 0x0141.
            const wchar_t c = static_cast<wchar_t>(slot[2 * i] | slot[2 * i + 1] << 8);
            if (c == L'\0') break;
            text.push_back(c);
        }
        slots_[n] = std::move(text);
    }
}

ChannelNameTable::FileImage ChannelNameTable::ToFileImage() const {
    FileImage image{};
    for (unsigned n = 0; n < ChannelNameSlots; ++n) {
        std::uint8_t* slot = image.data() + n * ChannelNameSlotBytes;
        const std::wstring& text = slots_[n];
        // Stopping at 49 characters leaves the last two bytes of the slot at the 0 the image
        // starts with, which ends the name. A 60-character name is stored as its first 49.
        const std::size_t chars = text.size() < ChannelNameMaxChars ? text.size() : ChannelNameMaxChars;
        for (std::size_t i = 0; i < chars; ++i) {
            const auto c = static_cast<std::uint16_t>(text[i]);
            slot[2 * i] = static_cast<std::uint8_t>(c);
            slot[2 * i + 1] = static_cast<std::uint8_t>(c >> 8);
        }
    }
    return image;
}
