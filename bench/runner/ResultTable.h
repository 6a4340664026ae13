// The bench's figures: one row each with its value, its aim and whether the
// aim was met, printed as a table and written as JSON.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct ResultRow {
    std::string key;       // JSON name
    std::string figure;    // what was measured, for the table
    double value = 0;      // NaN: not measured
    std::string unit;
    std::string aim;       // empty: informative only
    bool hasAim = false;
    bool met = false;
};

class ResultTable {
public:
    void Add(const std::string& key, const std::string& figure, double value, const std::string& unit);
    void AddWithAim(const std::string& key, const std::string& figure, double value, const std::string& unit,
                    const std::string& aim, bool met);
    // Free text for the notes below the table (and in the JSON).
    void Note(const std::string& text) { notes_.push_back(text); }

    void Print(std::FILE* out) const;
    bool WriteJson(const std::wstring& path, const std::string& date) const;
    bool AllAimsMet() const;

private:
    std::vector<ResultRow> rows_;
    std::vector<std::string> notes_;
};

}  // namespace bench
