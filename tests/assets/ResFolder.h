#pragma once
// Shared helpers of the asset tests: the manifest of the generated res/ folder and the name table.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assets_test {

struct Entry {
    size_t size = 0;
    std::string hash;
    bool review = false;
};

// path under res/ -> entry
std::map<std::string, Entry> readManifest(const std::string& file);
std::string readAll(const std::string& path);
// "a{1..3}{x,y}" -> every name it stands for.
std::vector<std::string> expand(const std::string& pattern);
// Every name of tables/resources.txt, expanded.
std::vector<std::string> tableNames();
// The resource search paths, in the order the game adds them.
extern const char* const kSearchFolders[5];
// The manifest path of a resource name, or "" when no search folder holds it.
std::string findResource(const std::map<std::string, Entry>& manifest, const std::string& name);
uint64_t fnv1a(const std::string& bytes);

}  // namespace assets_test
