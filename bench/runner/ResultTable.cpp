// Table and JSON of the figures; numbers with as many digits as they mean.
#include "bench/runner/ResultTable.h"

#include <windows.h>

#include <cmath>

namespace bench {

namespace {

// "n/a" (null in JSON) for a figure that could not be measured.
std::string Number(double value, const char* missing = "n/a") {
    // NaN marks a figure that was not measured. It is caught before formatting because printf
    // would write it as a nan text, which JSON does not allow; WriteJson passes "null" as the
    // replacement.
    if (std::isnan(value)) return missing;
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    // Three significant digits turn large values into exponent form: 1234.6 would read 1.23e+03.
    // From 1000 up, and from -1000 down, the text is written again as a whole number, here 1235.
    if (value >= 1000 || value <= -1000) std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// Returns the text with its surrounding quotes, so callers insert it into the JSON as it is.
// Quotes and backslashes get a backslash in front; control characters such as line breaks are
// dropped, not escaped.
std::string JsonText(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // dropped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

void ResultTable::Add(const std::string& key, const std::string& figure, double value, const std::string& unit) {
    // With hasAim false the Met column stays blank, WriteJson leaves out aim and met, and
    // AllAimsMet passes over the row.
    rows_.push_back({key, figure, value, unit, "", false, false});
}

void ResultTable::AddWithAim(const std::string& key, const std::string& figure, double value, const std::string& unit,
                             const std::string& aim, bool met) {
    rows_.push_back({key, figure, value, unit, aim, true, met});
}

void ResultTable::Print(std::FILE* out) const {
    std::fprintf(out, "| %-68s | %12s | %-14s | %-4s |\n", "Figure", "Value", "Aim", "Met");
    std::fprintf(out, "|%s|%s|%s|%s|\n", std::string(70, '-').c_str(), std::string(14, '-').c_str(),
                 std::string(16, '-').c_str(), std::string(6, '-').c_str());
    for (const ResultRow& row : rows_) {
        // The unit follows only a measured value, so a NaN row shows a bare n/a.
        const std::string value =
            Number(row.value) + (row.unit.empty() || std::isnan(row.value) ? "" : " " + row.unit);
        std::fprintf(out, "| %-68s | %12s | %-14s | %-4s |\n", row.figure.c_str(), value.c_str(), row.aim.c_str(),
                     row.hasAim ? (row.met ? "yes" : "no") : "");
    }
    for (const std::string& note : notes_) std::fprintf(out, "%s\n", note.c_str());
    std::fflush(out);
}

// Rows without an aim do not count, and a table with no rows passes. A figure that was not
// measured fails only if its caller added it with met false.
bool ResultTable::AllAimsMet() const {
    for (const ResultRow& row : rows_)
        if (row.hasAim && !row.met) return false;
    return true;
}

bool ResultTable::WriteJson(const std::wstring& path, const std::string& date) const {
    std::FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr) return false;
    std::fprintf(file, "{\n  \"date\": %s,\n  \"figures\": [\n", JsonText(date).c_str());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const ResultRow& row = rows_[i];
        std::fprintf(file, "    {\"key\": %s, \"figure\": %s, \"value\": %s, \"unit\": %s", JsonText(row.key).c_str(),
                     JsonText(row.figure).c_str(), Number(row.value, "null").c_str(), JsonText(row.unit).c_str());
        if (row.hasAim)
            std::fprintf(file, ", \"aim\": %s, \"met\": %s", JsonText(row.aim).c_str(), row.met ? "true" : "false");
        // JSON allows no comma after the last element, so the last row gets none.
        std::fprintf(file, "}%s\n", i + 1 < rows_.size() ? "," : "");
    }
    std::fprintf(file, "  ],\n  \"notes\": [");
    for (std::size_t i = 0; i < notes_.size(); ++i)
        std::fprintf(file, "%s\n    %s", i ? "," : "", JsonText(notes_[i]).c_str());
    // With no notes the brackets close on the same line as []; otherwise the closing one goes on
    // its own line.
    std::fprintf(file, "%s]\n}\n", notes_.empty() ? "" : "\n  ");
    const bool ok = std::ferror(file) == 0;
    // The error flag is read before fclose, since the stream is gone afterwards. fclose stands
    // first in the condition so that the file is closed even after a write error, and its own
    // result counts because it flushes what is still buffered.
    return std::fclose(file) == 0 && ok;
}

}  // namespace bench
