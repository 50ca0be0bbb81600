#pragma once
// The text tables of assets/tables: tab-separated rows, '#' comments, and brace patterns
// ("vs/character/{1..375}.png", "{b,g}") that stand for several names at once.
#include <map>
#include <string>
#include <vector>

namespace gen {

using Row = std::vector<std::string>;

struct Tables {
    std::string folder;
    // Rows of a table file (name relative to the folder), cached after the first read.
    const std::vector<Row>& rows(const std::string& file) const;
    // The non-empty, non-comment lines of a file.
    std::vector<std::string> lines(const std::string& file) const;

  private:
    mutable std::map<std::string, std::vector<Row>> cache_;
};

// "a{1..3}b{x,y}" -> a1bx a1by a2bx ... in that order. Ranges are inclusive.
std::vector<std::string> expandBraces(const std::string& pattern);

}  // namespace gen
