/*
 * Turns the manifest and the name table, both plain text, into lookups that tests can query. The
 * two parsers read through readAll and skip blank lines and lines starting with '#'; tableNames
 * also passes what remains through expand. findResource then matches a name against the manifest's
 * keys, folder by folder. Nothing is cached, so each call reads its file again.
 */
#include "ResFolder.h"

#include <fstream>
#include <sstream>

namespace assets_test {

const char* const kSearchFolders[5] = {"images/", "fonts/", "sounds/", "texts/", "pref/"};

// A file that cannot be opened reads as an empty string, so a missing manifest gives an empty map
// rather than an error.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, Entry> readManifest(const std::string& file) {
    std::map<std::string, Entry> out;
    std::istringstream in(readAll(file));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        std::string path, size, hash, flag;
        std::getline(cells, path, '\t');
        std::getline(cells, size, '\t');
        std::getline(cells, hash, '\t');
        std::getline(cells, flag, '\t');
        // std::stoul throws when the size cell is empty or not a number. A path listed twice keeps
        // its last entry.
        out[path] = {std::stoul(size), hash, flag == "review"};
    }
    return out;
}

// Expands the first brace group here and the rest by recursion, so the last group varies fastest:
// "a{1..2}{x,y}" gives a1x, a1y, a2x, a2y.
std::vector<std::string> expand(const std::string& pattern) {
    size_t open = pattern.find('{');
    if (open == std::string::npos) return {pattern};
    size_t close = pattern.find('}', open);
    std::string body = pattern.substr(open + 1, close - open - 1);
    std::vector<std::string> choices;
    if (size_t dots = body.find(".."); dots != std::string::npos) {
        // Both ends are included. A descending range such as {3..1} yields no choices, and so no
        // names for the whole pattern.
        for (int i = std::stoi(body.substr(0, dots)); i <= std::stoi(body.substr(dots + 2)); ++i)
            choices.push_back(std::to_string(i));
    } else {
        std::istringstream in(body);
        for (std::string c; std::getline(in, c, ',');) choices.push_back(c);
    }
    std::vector<std::string> out;
    for (const auto& c : choices)
        for (const auto& tail : expand(pattern.substr(close + 1)))
            out.push_back(pattern.substr(0, open) + c + tail);
    return out;
}

std::vector<std::string> tableNames() {
    std::vector<std::string> names;
    std::istringstream in(readAll(std::string(MATGO_ASSET_TABLES) + "/resources.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        for (auto& n : expand(line)) names.push_back(n);
    }
    return names;
}

std::string findResource(const std::map<std::string, Entry>& manifest, const std::string& name) {
    // The first folder that matches wins, so the array's order decides between equal names.
    for (const char* folder : kSearchFolders)
        if (manifest.count(folder + name)) return folder + name;
    return "";
}

uint64_t fnv1a(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    // Reading each byte as unsigned keeps values from 0x80 up from sign-extending into the high
    // bits of h.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace assets_test
