/*
 * Turns the tab-separated text files of one folder into rows of cells, and short patterns into
 * lists of names. A file passes through line filtering, then cell splitting, and its rows stay in
 * a map, so later requests read no file. Pattern expansion stands apart and keeps no state.
 */
#include "Tables.h"

#include <sstream>

#include "Plan.h"

namespace gen {

std::vector<std::string> Tables::lines(const std::string& file) const {
    std::istringstream in(readFile(folder + "/" + file));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        // The carriage return goes first, so a blank line with a Windows ending still counts as
        // empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        out.push_back(line);
    }
    return out;
}

const std::vector<Row>& Tables::rows(const std::string& file) const {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    std::vector<Row> rows;
    for (const std::string& line : lines(file)) {
        Row row;
        std::string cell;
        std::istringstream cells(line);
        // Empty cells keep their place: "path, size, style, (no text), colour".
        while (std::getline(cells, cell, '\t')) row.push_back(cell);
        // Kept rows have a non-empty first cell, so callers may read row[0] unchecked.
        if (!row.empty() && !row[0].empty()) rows.push_back(row);
    }
    return cache_[file] = rows;
}

std::vector<std::string> expandBraces(const std::string& pattern) {
    size_t open = pattern.find('{');
    if (open == std::string::npos) return {pattern};
    size_t close = pattern.find('}', open);
    std::string head = pattern.substr(0, open), body = pattern.substr(open + 1, close - open - 1);
    std::vector<std::string> choices;
    size_t dots = body.find("..");
    if (dots != std::string::npos) {
        int a = std::stoi(body.substr(0, dots)), b = std::stoi(body.substr(dots + 2));
        for (int i = a; i <= b; ++i) choices.push_back(std::to_string(i));
    } else {
        std::istringstream in(body);
        for (std::string c; std::getline(in, c, ',');) choices.push_back(c);
    }
    // The leftmost group varies slowest, because the recursion expands the rest for each choice.
    std::vector<std::string> out;
    for (const std::string& c : choices)
        for (const std::string& tail : expandBraces(pattern.substr(close + 1)))
            out.push_back(head + c + tail);
    return out;
}

}  // namespace gen
