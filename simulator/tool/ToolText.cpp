// Parsing and formatting for vqt7sim.exe (see ToolText.h).
#include "simulator/tool/ToolText.h"

#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "simulator/VQT7Sim.h"

namespace vqt7sim {

namespace {

// tolower is undefined for negative values, so a char above 127 has to pass through unsigned char
// first.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// "<prefix><n>" with 1 <= n <= last.
bool NumberedName(const std::string& text, const char* prefix, std::uint32_t last, std::uint32_t& n) {
    // Just the text is lowered, so prefix must be given in lower case. The size test refuses a
    // bare prefix such as "in".
    std::string lower = Lower(text), p = prefix;
    if (lower.compare(0, p.size(), p) != 0 || lower.size() == p.size()) return false;
    return ParseNumber(lower.substr(p.size()), n) && n >= 1 && n <= last;
}

}  // namespace

bool ParseNumber(const std::string& text, std::uint32_t& value) {
    // strtoull would accept a sign and wrap "-1" to a huge value, so signs are refused beforehand.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    char* end = nullptr;
    unsigned long long parsed = std::strtoull(text.c_str(), &end, 0);
    // Stopping before the terminator means trailing text, as in "12x". Input too large for 64 bits
    // comes back as the largest value and fails the range test too. The caller's value is written
    // only on success.
    if (*end != 0 || parsed > 0xFFFFFFFFull) return false;
    value = static_cast<std::uint32_t>(parsed);
    return true;
}

bool ParseCentiDb(const std::string& text, std::int32_t& centiDb) {
    if (text.empty()) return false;
    char* end = nullptr;
    double db = std::strtod(text.c_str(), &end);
    if (*end != 0 || db < -120.0 || db > 120.0) return false;
    // The cast truncates toward zero, so half a unit is added away from zero first: 0.29 * 100
    // comes out just under 29 in binary and would otherwise become 28.
    centiDb = static_cast<std::int32_t>(db * 100.0 + (db < 0 ? -0.5 : 0.5));
    return true;
}

bool ParseSwitch(const std::string& text, bool& on) {
    std::string lower = Lower(text);
    if (lower == "on" || lower == "1" || lower == "yes") return on = true, true;
    if (lower == "off" || lower == "0" || lower == "no") return on = false, true;
    return false;
}

bool ParseSource(const std::string& text, std::uint32_t& type, std::uint32_t& index) {
    std::uint32_t n = 0;
    if (NumberedName(text, "in", 4, n)) return type = 1, index = n - 1, true;
    if (NumberedName(text, "play", 6, n)) {
        // The six playback names cover two groups: play4 is type 0 index 3, and play5 is type 2
        // index 0. SourceName does the reverse.
        type = n <= 4 ? 0 : 2;
        index = n <= 4 ? n - 1 : n - 5;
        return true;
    }
    return false;
}

bool ParseDestination(const std::string& text, std::uint32_t& type, std::uint32_t& index) {
    std::uint32_t n = 0;
    if (NumberedName(text, "out", 4, n)) return type = 1, index = n - 1, true;
    if (NumberedName(text, "direct", 4, n)) return type = 0, index = n - 1, true;
    if (NumberedName(text, "rec", 6, n)) return type = 2, index = n - 1, true;
    return false;
}

std::string SourceName(std::uint32_t type, std::uint32_t index) {
    if (type == 1) return "in" + std::to_string(index + 1);
    return "play" + std::to_string(type == 0 ? index + 1 : index + 5);
}

std::string DestinationName(std::uint32_t type, std::uint32_t index) {
    static const char* const prefixes[GroupTypes] = {"direct", "out", "rec"};
    // The remainder keeps the lookup inside the table for any type value.
    return prefixes[type % GroupTypes] + std::to_string(index + 1);
}

bool ParseFunction(const std::string& text, std::uint32_t& function) {
    std::string lower = Lower(text);
    // Dropping the prefix first lets both spellings meet the same comparison, including
    // "tusbaudio_any".
    if (lower.compare(0, 10, "tusbaudio_") == 0) lower = lower.substr(10);
    if (lower == "any") return function = FnAny, true;
    for (std::uint32_t f = 1; f < FnCount; ++f)
        if (Lower(FunctionName(f)) == lower) return function = f, true;
    return false;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    // The first call measures and the second fills. Passing the length instead of -1 keeps the
    // terminator out of the count. Empty text returned earlier, since the function fails on a
    // length of 0.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string FormatLevel(std::int32_t centiDb) {
    if (centiDb <= SilentLevel) return "silent";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f dB", centiDb / 100.0);
    return text;
}

}  // namespace vqt7sim
