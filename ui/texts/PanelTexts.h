// The panel's text table: every text the program shows or announces, in
// English and in Chinese, one entry per id. Skins name entries by id
// ("textid", "tooltipid", "nameid", "descriptionid"), the program's code
// asks for them by id. The system's own strings are entries here as well,
// word for word. Entries may hold the placeholders {1}, {2}, ..., filled in
// by Format. Plain C++.
//
// Getting a text: texts::Find(L"front.mute", language) gives "MUTE" or "静音";
// texts::Format(L"name.cell", language, {source, destination}) composes one.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace texts {

constexpr int LanguageChinese = 1;

struct Entry {
    const wchar_t* id;
    const wchar_t* english;
    const wchar_t* chinese;
};

// Every entry, in table order.
std::span<const Entry> Entries();

// The entry's text in the language (1 Chinese, any other value English);
// nullptr for an id that is not in the table.
const wchar_t* Find(std::wstring_view id, int language);

// The entry with each {n} replaced by the n-th argument (from 1); a
// placeholder without an argument stays as it is. Empty for an unknown id.
std::wstring Format(std::wstring_view id, int language, std::initializer_list<std::wstring_view> args = {});
std::wstring Fill(std::wstring_view pattern, std::span<const std::wstring_view> args);

// The channels of the panel and their names: "Input 1", "Playback 3",
// "Output 2", "Virtual recording 6" (numbers from 1).
enum class Channel { Input, Playback, Output, VirtualRecording };
std::wstring ChannelName(Channel channel, unsigned number, int language);

// Accessible names composed of channels.
std::wstring ChannelNameBoxName(Channel channel, unsigned number, int language);  // "Name of input 1"
// "Input 1 level", with the user's name of the channel when one is set: "Input 1 level, Vocal".
std::wstring MeterName(Channel channel, unsigned number, std::wstring_view userName, int language);
std::wstring CellName(std::wstring_view source, std::wstring_view destination, int language);  // "Input 1 to Output 2"
// "Input 2 to Virtual recording 2, level 100 %"
std::wstring NodeName(std::wstring_view source, std::wstring_view destination, unsigned level, int language);

}  // namespace texts
